#pragma once
// The shipped city in a 1280 x 720 window of the offscreen driver, flown to a typical view: the fake
// plate mission taken, the drone climbed and flown forward for a few seconds, as a player starts out.
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/render/window.hpp"

#include <memory>
#include <string>

namespace render_bench {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

class FlightView {
public:
    // Empty window() and the reason in error() when no GL context or the flight failed.
    FlightView();

    engine::Engine& engine() { return *engine_; }
    engine::render::Window* window() { return window_.get(); }
    const std::string& error() const { return error_; }
    // One game frame of 1/60 s and the camera views applied, ready to render.
    void step();

private:
    engine::prefs::Store store_;
    engine::prefs::ActiveStoreScope scope_;
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::Engine> engine_;
    std::string error_;
};

} // namespace render_bench
