/*
 * Projects the target through the main camera each frame and puts one image in one of three
 * states: arrow at the edge, marker over the target, or hidden. `onFrame()` makes the choice, and
 * the two show methods set sprite, position, rotation and scale. Both reuse the same image, so
 * each has to set all of these to undo what the other left.
 */
#include "detection/dynamic_ui.hpp"

#include "engine/core/engine.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Limits `value` to [low, high]; the lower bound wins when the range is empty.
float limit(float value, float low, float high) {
    return std::max(low, std::min(value, high));
}

} // namespace

void DynamicUI::onCreate() {
    mainCam = engine::Camera::findMain(engine());
    // Hidden until a frame has a target and a camera to place it by.
    if (uiImage) {
        uiImage->setEnabled(false);
    }
}

void DynamicUI::onFrame() {
    // Without a target the image is left as it last was.
    if (!targetTransform || !uiImage) {
        return;
    }
    if (!mainCam) {
        // The main camera may have been built after this marker.
        mainCam = engine::Camera::findMain(engine());
        if (!mainCam) {
            return;
        }
    }
    const glm::vec3 target = targetTransform->transform().position();
    const engine::ScreenSize screen = mainCam->screenSize();
    const glm::vec3 viewport = mainCam->worldToViewportPoint(target);
    // Camera::worldToScreenPoint, without projecting the point a second time.
    glm::vec3 screenPoint{viewport.x * float(screen.width), viewport.y * float(screen.height), viewport.z};
    // A point behind the camera projects mirrored, so its coordinates are negated for the arrow.
    // The test below reads `viewport`, whose z is still negative, so such a target gets the arrow.
    if (viewport.z < 0.0f) {
        screenPoint = -screenPoint;
    }
    const bool onScreen =
        viewport.z > 0.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
    if (!onScreen) {
        showAtEdge(screenPoint, screen);
        return;
    }
    // Measured in viewport units: with a threshold of 0.3, a target at (0.5, 0.75) is 0.25 away
    // and marked, while one at (0.9, 0.5) is 0.4 away and hides the image.
    const float fromCentre = glm::length(glm::vec2(viewport.x, viewport.y) - glm::vec2(0.5f));
    if (fromCentre >= centerThreshold) {
        uiImage->setEnabled(false);
        return;
    }
    showOnScreen(screenPoint);
}

void DynamicUI::showOnScreen(glm::vec3 screenPoint) {
    uiImage->setEnabled(true);
    uiImage->sprite = onScreenSprite;
    engine::Transform& marker = uiImage->transform();
    marker.setPosition(screenPoint);
    // The identity rotation clears any turn left by the edge arrow.
    marker.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    marker.setLocalScale({onScreenScale.x, onScreenScale.y, 0.0f});
}

void DynamicUI::showAtEdge(glm::vec3 screenPoint, engine::ScreenSize screen) {
    uiImage->setEnabled(true);
    uiImage->sprite = offScreenSprite;
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // On a screen 1920 wide with an offset of 50, x = 2500 becomes 1870 and x = -300 becomes 50.
    const float x = limit(screenPoint.x, edgeOffset, width - edgeOffset);
    const float y = limit(screenPoint.y, edgeOffset, height - edgeOffset);
    engine::Transform& arrow = uiImage->transform();
    arrow.setPosition({x, y, screenPoint.z});
    // The angle uses the unclamped point, seen from the screen's centre. Straight right gives 0
    // degrees, and taking off 90 turns the upward-drawn arrow a quarter clockwise to point right.
    const float angle =
        std::atan2(screenPoint.y - height * 0.5f, screenPoint.x - width * 0.5f) * kDegreesPerRadian;
    arrow.setRotation(glm::angleAxis((angle - 90.0f) * kRadiansPerDegree, glm::vec3(0.0f, 0.0f, 1.0f)));
    arrow.setLocalScale({offScreenScale.x, offScreenScale.y, 0.0f});
}

void DynamicUI::describe(engine::ClassBuilder& c) {
    c.field("targetTransform", &DynamicUI::targetTransform);
    c.field("mainCam", &DynamicUI::mainCam);
    c.field("uiImage", &DynamicUI::uiImage);
    c.field("onScreenSprite", &DynamicUI::onScreenSprite);
    c.field("offScreenSprite", &DynamicUI::offScreenSprite);
    c.field("centerThreshold", &DynamicUI::centerThreshold);
    c.field("edgeOffset", &DynamicUI::edgeOffset);
    c.field("onScreenScale", &DynamicUI::onScreenScale);
    c.field("offScreenScale", &DynamicUI::offScreenScale);
}
