#include "detection/minimap_offender_marker.hpp"

#include "engine/core/engine.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPulsePerSecond = 1.5f; // the blip's pulses, real time, so it also pulses while paused
constexpr float kPulseGrowth = 0.25f;   // of its size at the top of a pulse
constexpr float kHeadingReach = 10.0f;  // metres ahead of the drone that set its heading on the map

void show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) {
        image->gameObject().setActive(shown);
    }
}

// Puts a piece anchored at the map's lower-left corner at `at` (canvas units from that corner), turned
// `degrees` about the screen's normal. A piece already there is left alone: a move lays the piece and
// its children out again, and most frames leave the heading arrow where it was.
void place(engine::GameObject& piece, glm::vec2 at, float degrees) {
    if (auto* rect = piece.getComponent<engine::RectTransform>(); rect && rect->anchoredPosition() != at) {
        rect->setAnchoredPosition(at);
    }
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    if (piece.transform().localRotation() != turn) {
        piece.transform().setLocalRotation(turn);
    }
}

// The direction of a map vector as a turn of an arrow drawn pointing up: 0 up, 90 left.
float arrowDegrees(glm::vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f;
}

} // namespace

long MinimapOffenderMarker::wholeMetres(float metres) {
    return std::lround(std::max(metres, 0.0f));
}

std::string MinimapOffenderMarker::distanceLabel(float metres) {
    return std::to_string(wholeMetres(metres)) + " m";
}

void MinimapOffenderMarker::onAfterFrame() {
    const engine::Minimap* map = minimap.get();
    const engine::MinimapCamera* camera = map ? map->shownCamera() : nullptr;
    const auto* mapRect = map ? map->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!camera || !mapRect) {
        show(droneHeading, false);
        hideOffender();
        return;
    }
    const glm::vec2 size = mapRect->size();
    const engine::GameObject* droneObject = camera->gameObject().parent();
    const glm::vec3 drone =
        droneObject ? droneObject->transform().position() : camera->transform().position();
    const glm::mat4 toClip = camera->worldToClip();

    if (droneHeading) {
        glm::vec3 ahead = droneObject ? droneObject->transform().forward() : camera->transform().up();
        ahead.y = 0.0f;
        const glm::vec2 at = engine::MinimapCamera::mapPoint(toClip, drone);
        glm::vec2 direction{0.0f, 1.0f};
        if (glm::length(ahead) > 1e-4f) {
            direction =
                engine::MinimapCamera::mapPoint(toClip, drone + glm::normalize(ahead) * kHeadingReach) - at;
        }
        show(droneHeading, true);
        headingAt_ = at * size;
        place(droneHeading->gameObject(), headingAt_, arrowDegrees(direction));
    }

    const engine::GameObject* target = nullptr;
    if (indicator && indicator->gameObject().activeInHierarchy()) {
        target = indicator->targetTransform.get();
    }
    if (!target) {
        hideOffender();
        return;
    }
    shown_ = true;
    const glm::vec3 offender = target->transform().position();
    distance_ = glm::distance(drone, offender);
    // From the map's centre, in canvas units; the rim keeps the pointer whole inside the map.
    const glm::vec2 fromCentre = (engine::MinimapCamera::mapPoint(toClip, offender) - glm::vec2(0.5f)) * size;
    const glm::vec2 reach = glm::max(size * 0.5f - glm::vec2(rimInset), glm::vec2(1.0f));
    const float beyond = std::max(std::abs(fromCentre.x) / reach.x, std::abs(fromCentre.y) / reach.y);
    onMap_ = beyond <= 1.0f;
    const glm::vec2 centre = size * 0.5f;
    glm::vec2 at = centre + fromCentre;
    show(blip, onMap_);
    show(edgePointer, !onMap_);
    if (onMap_ && blip) {
        const double seconds = engine().time().realTime;
        const float pulse =
            1.0f + kPulseGrowth * 0.5f *
                       (1.0f + static_cast<float>(std::sin(seconds * kPulsePerSecond * 6.2831853)));
        place(blip->gameObject(), at, 0.0f);
        if (const glm::vec3 scale{pulse, pulse, 1.0f}; blip->transform().localScale() != scale) {
            blip->transform().setLocalScale(scale);
        }
    } else if (edgePointer) {
        at = centre + fromCentre / beyond;
        place(edgePointer->gameObject(), at, arrowDegrees(fromCentre));
    }
    placeLabel(at, centre - at, size);
}

void MinimapOffenderMarker::placeLabel(glm::vec2 at, glm::vec2 towardsCentre, glm::vec2 mapSize) {
    engine::Text* text = distanceText.get();
    if (!text) {
        return;
    }
    engine::GameObject& label = text->gameObject();
    label.setActive(true);
    // Written only when the whole metres change, which is seldom from one frame to the next.
    if (const long metres = wholeMetres(distance_); metres != labelMetres_ || text->text.empty()) {
        text->text = distanceLabel(distance_);
        labelMetres_ = metres;
    }
    const auto* rect = label.getComponent<engine::RectTransform>();
    const glm::vec2 half = rect ? rect->sizeDelta() * 0.5f : glm::vec2(0.0f);
    // Beside the marker on the side of the map's centre, above it when the marker sits low, below it
    // otherwise; never past the map's edge, and on the other side when the drone's arrow is in the way.
    const auto spotOn = [&](float side) {
        return glm::clamp(at + glm::vec2(0.0f, side * labelGap), half, glm::max(mapSize - half, half));
    };
    const auto coversHeading = [&](glm::vec2 spot) {
        const auto* heading =
            droneHeading ? droneHeading->gameObject().getComponent<engine::RectTransform>() : nullptr;
        if (!heading || !droneHeading->gameObject().activeSelf()) {
            return false;
        }
        const glm::vec2 reach = half + heading->sizeDelta() * 0.5f;
        return std::abs(spot.x - headingAt_.x) < reach.x && std::abs(spot.y - headingAt_.y) < reach.y;
    };
    const float side = towardsCentre.y >= 0.0f ? 1.0f : -1.0f;
    glm::vec2 spot = spotOn(side);
    if (coversHeading(spot) && !coversHeading(spotOn(-side))) {
        spot = spotOn(-side);
    }
    place(label, spot, 0.0f);
}

void MinimapOffenderMarker::hideOffender() {
    shown_ = false;
    onMap_ = false;
    show(blip, false);
    show(edgePointer, false);
    if (distanceText) {
        distanceText->gameObject().setActive(false);
    }
}

void MinimapOffenderMarker::describe(engine::ClassBuilder& c) {
    c.field("indicator", &MinimapOffenderMarker::indicator);
    c.field("minimap", &MinimapOffenderMarker::minimap);
    c.field("blip", &MinimapOffenderMarker::blip);
    c.field("edgePointer", &MinimapOffenderMarker::edgePointer);
    c.field("distanceText", &MinimapOffenderMarker::distanceText);
    c.field("droneHeading", &MinimapOffenderMarker::droneHeading);
    c.field("rimInset", &MinimapOffenderMarker::rimInset);
    c.field("labelGap", &MinimapOffenderMarker::labelGap);
    c.field("offenderOnMap", [](const MinimapOffenderMarker& m) { return m.offenderOnMap(); });
    c.field("offenderBeyondMap", [](const MinimapOffenderMarker& m) { return m.offenderBeyondMap(); });
    c.field("distanceMetres", [](const MinimapOffenderMarker& m) { return m.distanceMetres(); });
}
