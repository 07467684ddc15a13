#pragma once
// Marks the indicator's offender on the HUD minimap, so the player always knows where to fly: a blip
// at its place on the map, or an edge pointer on the map's rim towards it when it lies beyond the map,
// with the distance from the drone beside it ("85 m"); and the drone's heading as an arrow at the
// drone's place. The offender is the target of `indicator` while the indicator's object is active (the
// mission flow shows it on take action, the scanner hides it when a scan begins). The drone is the
// object that carries the minimap's shown camera.
//
// The pieces are UI objects below the minimap's rectangle, anchored at its lower-left corner; this
// component moves, turns, shows and hides them every frame after the others have moved, touching
// only what changed.
#include "detection/dynamic_ui.hpp"
#include "engine/core/component.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <glm/glm.hpp>
#include <string>

class MinimapOffenderMarker : public engine::Component {
public:
    engine::Ref<DynamicUI> indicator;
    engine::Ref<engine::Minimap> minimap;
    engine::Ref<engine::Image> blip;         // drawn pointing nowhere; pulses while shown
    engine::Ref<engine::Image> edgePointer;  // an arrow drawn pointing up
    engine::Ref<engine::Text> distanceText;  // its object (and any backing image there) follows the marker
    engine::Ref<engine::Image> droneHeading; // an arrow drawn pointing up
    float rimInset = 22.0f;                  // canvas units between the map's edge and the pointer's centre
    float labelGap = 44.0f;                  // canvas units between the blip or pointer and its label

    // What the marker shows now: the offender on the map, beyond it, or nothing to mark.
    bool offenderOnMap() const { return shown_ && onMap_; }
    bool offenderBeyondMap() const { return shown_ && !onMap_; }
    float distanceMetres() const { return distance_; }

    // "85 m": whole metres.
    static std::string distanceLabel(float metres);

    void onAfterFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    static long wholeMetres(float metres);
    void hideOffender();
    void placeLabel(glm::vec2 at, glm::vec2 towardsCentre, glm::vec2 mapSize);

    bool shown_ = false;
    bool onMap_ = false;
    float distance_ = 0.0f;
    long labelMetres_ = -1;     // what distanceText reads
    glm::vec2 headingAt_{0.0f}; // canvas units from the map's lower-left corner
};
