/*
 * Gives each UI test its own engine and canvas, with the screen sized before the canvas is added.
 * At that size the scale is 1, so canvas units equal screen pixels until a test changes the screen
 * or the canvas settings. The builders stack: a button is added to an image's object, and an image
 * to a rect's. What they return belongs to the engine, so it must not outlive the fixture.
 */
#pragma once
// A headless engine with one canvas at the reference resolution, and helpers that build UI objects.
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <string>

namespace test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine.system<engine::Screen>().setSize(1920, 1080);
        canvasObject = &engine.createObject("Canvas");
        canvas = &canvasObject->addComponent<engine::Canvas>();
    }

    engine::UiSystem& ui() { return engine.system<engine::UiSystem>(); }

    // A rect of `size` canvas units centred at `center` (canvas units from the canvas's lower-left).
    engine::RectTransform& rectAt(const std::string& name, glm::vec2 center, glm::vec2 size,
                                  engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine.createObject(name, parent ? parent : canvasObject);
        auto& rect = object.addComponent<engine::RectTransform>();
        // With both anchors on the parent's lower-left corner nothing stretches, so the size delta
        // is the whole size. The pivot keeps its default, the middle, which makes the anchored
        // position the centre.
        rect.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(center);
        return rect;
    }

    engine::Image& imageAt(const std::string& name, glm::vec2 center, glm::vec2 size,
                           engine::GameObject* parent = nullptr) {
        return rectAt(name, center, size, parent).gameObject().addComponent<engine::Image>();
    }

    engine::Button& buttonAt(const std::string& name, glm::vec2 center, glm::vec2 size) {
        engine::Image& image = imageAt(name, center, size);
        return image.gameObject().addComponent<engine::Button>();
    }

    void click(glm::vec2 at) {
        // Press and release share pointer 0 and one point, with no frame run between them.
        ui().pointerDown(0, at);
        ui().pointerUp(0, at);
    }

    engine::Engine engine;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace test
