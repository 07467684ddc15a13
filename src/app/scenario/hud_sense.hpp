#pragma once
// Finds the offender the way a player does, from the HUD alone, never from the offender's position in
// the scene:
// - the minimap's blip is a sure sighting: its place on the map, through the minimap's camera, is the
//   offender's spot on the street; beyond the map, the pointer on the map's rim gives the direction and
//   the distance beside it how far;
// - the marker over the offender (shown while it is near the centre of the view) is a sure sighting:
//   seen through the main camera, its pixel meets the street, where the offenders stand;
// - the arrow at the screen's edge says which way to turn; once the offender has been seen it is a
//   sighting too, where the arrow is not pushed against an edge: its position and its angle give the
//   pixel it points at. Such a sighting counts only near where the offender was expected, since an
//   offender behind the camera makes the arrow point through the centre the other way;
// - between sightings (the marker is hidden while the offender is on screen away from the centre) the
//   last one is carried on at the velocity the sightings showed.
#include "app/scenario/target_sense.hpp"

#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <string>

class UIManager;

namespace scenario {

struct HudSenseSettings {
    float streetLevel = 0.0f;    // m: the height a sighting's pixel is taken to lie at
    float gate = 8.0f;           // m from the expected spot within which a sighting continues the track
    float fastestTarget = 20.0f; // m/s: the gate widens by this for every second since the last sighting
    float velocityWindow = 0.6f; // game seconds of sightings the velocity is measured over
    float stillSpeed = 0.5f;     // m/s: slower counts as standing still
    float movingCoast = 2.5f; // game seconds a moving target's last sighting is carried on; then look again
};

class HudSense final : public TargetSense {
public:
    explicit HudSense(HudSenseSettings settings = {}) : settings_(settings) {}

    bool sense(engine::Engine& engine, SensedTarget& sensed, std::string& problem) override;
    std::string status() const override;

    int minimapSightings() const { return minimapSightings_; }
    int markerSightings() const { return markerSightings_; }
    int arrowSightings() const { return arrowSightings_; }

private:
    struct Sighting {
        double time = 0.0;
        glm::vec3 point{0.0f};
    };

    void see(double time, glm::vec3 point);
    // A sure sighting: one far from the track starts a new track.
    void seeSurely(double time, glm::vec3 point);
    // The minimap's sighting, if it shows one.
    std::optional<glm::vec3> minimapSighting(const UIManager& ui) const;
    glm::vec3 expected(double time) const;
    // Whether `point`, seen at `time`, can be the target the track follows.
    bool fits(double time, glm::vec3 point) const;

    HudSenseSettings settings_;
    std::deque<Sighting> recent_;
    glm::vec3 velocity_{0.0f};
    float turn_ = 1.0f;
    bool below_ = false; // the last arrow pointed down; a hidden marker keeps it so
    int minimapSightings_ = 0;
    int markerSightings_ = 0;
    int arrowSightings_ = 0;
};

// The screen pixel an edge arrow points at, or none when the arrow sits against an edge on both axes (or
// points along the edge it sits on). `arrowAt` is its centre in pixels from the lower-left corner,
// `radians` the direction it points, from the x axis toward the y axis; the arrow keeps `edgeOffset`
// pixels from the edges of a `screen` of that size.
std::optional<glm::vec2> arrowTargetPixel(glm::vec2 arrowAt, float radians, glm::vec2 screen,
                                          float edgeOffset);

// The distance a label such as "85 m" gives, in metres; none for another text.
std::optional<float> metresIn(const std::string& label);

// Where the ray through `viewport` (0..1 from the lower-left corner) of a camera with this inverse
// view-projection meets the level plane at height `level`; none when it does not, in front of the camera.
std::optional<glm::vec3> pointAtLevel(const glm::mat4& inverseViewProjection, glm::vec2 viewport,
                                      float level);

} // namespace scenario
