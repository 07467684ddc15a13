/*
 * Estimates where the offender is from what the HUD displays: the minimap's blip or edge pointer,
 * the on-screen marker, and the arrow at the screen's edge. sense() turns each into a point at
 * street level and stores it as a sighting. The recent sightings give a velocity, which carries
 * the last point forward while nothing new is seen. Minimap and marker sightings may replace the
 * whole history, but an arrow sighting is used only if it agrees with it.
 */
#include "app/scenario/hud_sense.hpp"

#include "detection/dynamic_ui.hpp"
#include "detection/minimap_offender_marker.hpp"
#include "engine/camera/camera.hpp"
#include "engine/core/charconv.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui_manager.hpp"

#include <cmath>

namespace scenario {
namespace {

constexpr float kEdgeSlack = 0.5f;  // pixels: an arrow this close to its limit counts as pushed against it
constexpr float kAlongEdge = 1e-4f; // a direction component this small gives no crossing

} // namespace

// Recovers a pixel outside the screen from an arrow held at the edge. On a 1000 x 800 screen with
// offset 50, an arrow at (950, 550) pointing along (900, 150) is pushed against x only; y gives
// the distance along the line, and the result is (1400, 550). In a corner both axes are held, so
// nothing can be recovered.
std::optional<glm::vec2> arrowTargetPixel(glm::vec2 arrowAt, float radians, glm::vec2 screen,
                                          float edgeOffset) {
    const glm::vec2 centre = screen * 0.5f;
    const glm::vec2 direction(std::cos(radians), std::sin(radians));
    const auto free = [&](float at, float size) {
        return at > edgeOffset + kEdgeSlack && at < size - edgeOffset - kEdgeSlack;
    };
    // The arrow lies on the line from the centre toward the pixel; an axis it is not pushed against is
    // the pixel's own coordinate.
    for (int axis = 0; axis < 2; ++axis) {
        if (free(arrowAt[axis], screen[axis]) && std::abs(direction[axis]) > kAlongEdge) {
            const float along = (arrowAt[axis] - centre[axis]) / direction[axis];
            // A crossing behind the centre contradicts the arrow's direction, so it is skipped.
            if (along > 0.0f) {
                return centre + direction * along;
            }
        }
    }
    return std::nullopt;
}

// Takes a viewport point in 0..1 and follows its view ray from the near plane to the given height.
// If the ray falls from y = 10 to y = -90, level 0 lies at 0.1 of the way.
std::optional<glm::vec3> pointAtLevel(const glm::mat4& inverseViewProjection, glm::vec2 viewport,
                                      float level) {
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    const auto unproject = [&](float depth) {
        const glm::vec4 p = inverseViewProjection * glm::vec4(ndc, depth, 1.0f);
        return glm::vec3(p) / p.w;
    };
    const glm::vec3 near = unproject(-1.0f);
    const glm::vec3 far = unproject(1.0f);
    const float rise = far.y - near.y;
    // A ray this close to horizontal would meet the level extremely far away or not at all.
    if (std::abs(rise) < 1e-6f) {
        return std::nullopt;
    }
    const float along = (level - near.y) / rise;
    // The level is at or behind the near plane, as for a pixel above the horizon. There is no
    // upper limit, so points beyond the far plane are accepted.
    if (along <= 0.0f) {
        return std::nullopt;
    }
    return near + (far - near) * along;
}

std::optional<float> metresIn(const std::string& label) {
    float metres = 0.0f;
    const char* end = label.data() + label.size();
    const auto [after, error] = engine::fromChars(label.data(), end, metres);
    if (error != std::errc() || std::string_view(after, static_cast<std::size_t>(end - after)) != " m") {
        return std::nullopt;
    }
    return metres;
}

// The blip gives the position directly and is preferred. Without it, the edge pointer gives only a
// direction, and the distance label supplies how far to go.
std::optional<glm::vec3> HudSense::minimapSighting(const UIManager& ui) const {
    const engine::Minimap* map = ui.minimapRendererScript.get();
    const MinimapOffenderMarker* marks = map ? map->getComponent<MinimapOffenderMarker>() : nullptr;
    const engine::MinimapCamera* camera = map ? map->shownCamera() : nullptr;
    const auto* mapRect = map ? map->getComponent<engine::RectTransform>() : nullptr;
    if (!marks || !camera || !mapRect) {
        return std::nullopt;
    }
    const glm::vec2 size = mapRect->size();
    const glm::mat4 inverse = glm::inverse(camera->projectionMatrix() * camera->viewMatrix());
    // A map point (0..1 from the lower-left corner) on the street; the map looks straight down.
    const auto onStreet = [&](glm::vec2 mapPoint) {
        // The depth passed in does not matter when looking straight down, since x and z are the
        // same along the ray; the height is replaced by the street level.
        const glm::vec4 p = inverse * glm::vec4(mapPoint * 2.0f - 1.0f, 0.0f, 1.0f);
        return glm::vec3(p.x / p.w, settings_.streetLevel, p.z / p.w);
    };
    const auto shown = [](const engine::Ref<engine::Image>& piece) {
        return piece && piece->gameObject().activeInHierarchy() && piece->enabled();
    };
    const auto mapPointOf = [&](const engine::Image& piece) {
        // Dividing by the map's size turns the piece's anchored position into the 0..1 point that
        // onStreet expects.
        return piece.getComponent<engine::RectTransform>()->anchoredPosition() / size;
    };
    if (shown(marks->blip)) {
        return onStreet(mapPointOf(*marks->blip));
    }
    if (!shown(marks->edgePointer) || !marks->distanceText) {
        return std::nullopt;
    }
    const std::optional<float> distance = metresIn(marks->distanceText->text);
    const engine::GameObject* drone = camera->gameObject().parent();
    if (!distance || !drone) {
        return std::nullopt;
    }
    // The pointer sits on the rim, on the line from the map's centre toward the offender.
    const glm::vec3 centre = onStreet(glm::vec2(0.5f));
    glm::vec3 toward = onStreet(mapPointOf(*marks->edgePointer)) - centre;
    // Normalizing a vector of almost no length would give a meaningless direction.
    if (glm::length(toward) < 1e-3f) {
        return std::nullopt;
    }
    const float height = drone->transform().position().y - settings_.streetLevel;
    // The label is treated as a straight-line distance, so the drone's height is taken out by
    // Pythagoras: 50 m at a height of 30 m leaves 40 m along the ground. The max keeps a label
    // smaller than the height from taking the root of a negative number.
    const float across = std::sqrt(std::max(0.0f, *distance * *distance - height * height));
    const glm::vec3 below(drone->transform().position().x, settings_.streetLevel,
                          drone->transform().position().z);
    return below + glm::normalize(toward) * across;
}

// For sources that outrank the history: a point that does not fit starts a new history, so that a
// jump to another place is not measured as an enormous velocity.
void HudSense::seeSurely(double time, glm::vec3 point) {
    if (!recent_.empty() && !fits(time, point)) {
        recent_.clear();
        velocity_ = glm::vec3(0.0f);
    }
    see(time, point);
}

void HudSense::see(double time, glm::vec3 point) {
    recent_.push_back({time, point});
    // Drops the oldest sighting only while the next one is already old enough to span the window.
    // With a 1 s window and sightings at 0, 0.4, 0.9 and 1.5 s, the first goes and the velocity is
    // measured from 0.4 s.
    while (recent_.size() > 2 && time - recent_[1].time >= settings_.velocityWindow) {
        recent_.pop_front();
    }
    const Sighting& oldest = recent_.front();
    // Below half a window, small errors in position would dominate the quotient, so the previous
    // velocity stands. With a positive window this also keeps a lone sighting from dividing by
    // zero.
    if (time - oldest.time >= settings_.velocityWindow * 0.5) {
        glm::vec3 measured = (point - oldest.point) / static_cast<float>(time - oldest.time);
        measured.y = 0.0f;
        // Slow apparent motion counts as standing still, which also exempts the estimate from the
        // movingCoast limit in sense().
        velocity_ = glm::length(measured) < settings_.stillSpeed ? glm::vec3(0.0f) : measured;
    }
}

// Needs at least one sighting, as does fits(); callers check recent_ first.
glm::vec3 HudSense::expected(double time) const {
    const Sighting& last = recent_.back();
    return last.point + velocity_ * static_cast<float>(time - last.time);
}

// The allowance grows with time since the last sighting. With a gate of 5 and a fastestTarget of
// 20, a point seen half a second later may be 15 m off the prediction.
bool HudSense::fits(double time, glm::vec3 point) const {
    const float since = static_cast<float>(time - recent_.back().time);
    return glm::distance(point, expected(time)) <= settings_.gate + settings_.fastestTarget * since;
}

// False, with `problem` set, means nothing is marked and nothing is remembered. True can still
// come without a point, when only the turning hint is available.
bool HudSense::sense(engine::Engine& engine, SensedTarget& sensed, std::string& problem) {
    UIManager* ui = UIManager::instance.get();
    DynamicUI* indicator = ui ? ui->onScreenIndicator.get() : nullptr;
    const bool marking = indicator && indicator->gameObject().activeInHierarchy();
    // A hidden indicator alone does not end the pursuit: with sightings in memory the code below
    // skips the HUD and extrapolates.
    if (!marking && recent_.empty()) {
        problem = "no offender is marked: the on-screen indicator is hidden";
        return false;
    }
    const double now = engine.time().time;
    // The minimap goes first, so the marker and arrow are judged against a history that already
    // holds its sighting.
    if (const auto point = marking ? minimapSighting(*ui) : std::nullopt) {
        seeSurely(now, *point);
        ++minimapSightings_;
    }
    const engine::Camera* camera = marking ? indicator->mainCam.get() : nullptr;
    const engine::Image* image = marking ? indicator->uiImage.get() : nullptr;
    if (camera && image && image->enabled()) {
        const engine::ScreenSize size = camera->screenSize();
        const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        const engine::Transform& shown = image->transform();
        const glm::vec2 at(shown.position());
        const glm::mat4 inverse = glm::inverse(camera->projectionMatrix() * camera->viewMatrix());
        if (image->sprite == indicator->onScreenSprite) {
            if (const auto point = pointAtLevel(inverse, at / screen, settings_.streetLevel)) {
                seeSurely(now, *point);
                ++markerSightings_;
            }
            // Positive means the marker is in the right half of the screen.
            turn_ = at.x >= screen.x * 0.5f ? 1.0f : -1.0f;
            below_ = false;
        } else if (image->sprite == indicator->offScreenSprite) {
            // Drawn pointing up, turned by (angle - 90) degrees about the screen's normal.
            const glm::quat rotation = shown.rotation();
            // For a turn about z alone, twice atan2(z, w) is the angle; the added quarter turn
            // makes an unrotated arrow point up, at 90 degrees.
            const float radians = 2.0f * std::atan2(rotation.z, rotation.w) + 1.5707963f;
            // Pointing to one side: turn that way. Pointing down from near the middle of the bottom edge,
            // the offender lies ahead of the drone but too close below the view: no turn brings it in,
            // backing away does.
            const float across = std::cos(radians);
            below_ = std::sin(radians) < -0.5f && std::abs(at.x - screen.x * 0.5f) < screen.x * 0.15f;
            if (below_) {
                turn_ = 0.0f;
            } else if (std::abs(across) > 0.3f) {
                // An arrow close to vertical says little about the side, so the earlier turn is
                // kept rather than flipping back and forth. With no earlier turn, 1 is chosen
                // below.
                turn_ = across > 0.0f ? 1.0f : -1.0f;
            } else if (turn_ == 0.0f) {
                turn_ = 1.0f;
            }
            // The arrow is the weakest source: it counts only when nothing else was seen at this
            // time and there is a history to test it against.
            if (!recent_.empty() && recent_.back().time < now) {
                const auto pixel = arrowTargetPixel(at, radians, screen, indicator->edgeOffset);
                const auto point =
                    pixel ? pointAtLevel(inverse, *pixel / screen, settings_.streetLevel) : std::nullopt;
                if (point && fits(now, *point)) {
                    see(now, *point);
                    ++arrowSightings_;
                }
            }
        }
    }
    sensed.turn = turn_;
    sensed.below = below_;
    const bool moving = glm::length(velocity_) > 0.0f;
    // A moving target's prediction drifts, so it expires after movingCoast; a target standing
    // still is remembered without limit. When the point is withheld, the caller's velocity is left
    // untouched.
    if (recent_.empty() || (moving && now - recent_.back().time > settings_.movingCoast)) {
        sensed.point.reset();
        return true;
    }
    sensed.point = expected(now);
    sensed.velocity = velocity_;
    return true;
}

std::string HudSense::status() const {
    if (recent_.empty()) {
        return "looking for the offender (nothing seen on the HUD yet)";
    }
    // Reports the last sighting itself, not the prediction. The counts survive when seeSurely
    // clears the history, so they can exceed what the current track rests on.
    return "offender seen at " + vectorText(recent_.back().point) + " (" + std::to_string(minimapSightings_) +
           " minimap, " + std::to_string(markerSightings_) + " marker and " +
           std::to_string(arrowSightings_) + " arrow sightings)";
}

} // namespace scenario
