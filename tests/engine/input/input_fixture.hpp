#pragma once
// A headless engine with its input service, and a probe that reads keys and axes inside callbacks.
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

class InputFixture : public ::testing::Test {
protected:
    engine::InputSystem& input() { return engine.system<engine::InputSystem>(); }
    engine::Engine engine;
};

// Calls `read` with the callback's name from every physics step, frame and after-frame.
class InputProbe : public engine::Component {
public:
    explicit InputProbe(std::function<void(const char*)> read) : read_(std::move(read)) {}
    void onPhysicsStep() override { read_("physics"); }
    void onFrame() override { read_("frame"); }
    void onAfterFrame() override { read_("after"); }

private:
    std::function<void(const char*)> read_;
};

} // namespace test
