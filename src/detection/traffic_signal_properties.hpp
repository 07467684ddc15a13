#pragma once
// A school crossing of the traffic-signal mission: the signal's lamps, the crossing's camera and its
// pedestrians with the points they walk to. Turned green, it sends every pedestrian across at once and
// starts the mission-win routine on itself when the last one arrives.
#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/effects/outline.hpp"
#include "engine/tween/tween.hpp"

#include <vector>

class TrafficSignalProperties : public engine::Component {
public:
    static constexpr int kRedLamp = 0;
    static constexpr int kYellowLamp = 1;
    static constexpr int kGreenLamp = 2;

    engine::Ref<engine::Outline> highlightEffectScript;          // switched off at the decision screen
    engine::Ref<engine::GameObject> crossingCamera;              // camera view, on at the decision screen
    float civillianSpeed = 5.0f;                                 // seconds every pedestrian takes to cross
    std::vector<engine::Ref<engine::GameObject>> trafficSignals; // lamps: 0 red, 1 yellow, 2 green
    std::vector<engine::Ref<engine::GameObject>> civillianDestination; // where pedestrian i walks to
    std::vector<engine::Ref<engine::Animator>> civillian;              // the pedestrians' animators
    int civiliansFinished = 0;                                         // arrivals since the crossing started
    bool missionCompleted = false;                                     // the win has been reported
    std::vector<engine::Tween> movingTween; // walking tween by pedestrian, run time

    // Starts every assigned pedestrian walking to its destination.
    void NowStartCivillianToCrossRoad();
    // Counts the arrival of pedestrian `index`; the last one starts the mission-win routine.
    void CivillianReachedDestination(int index);

    static void describe(engine::ClassBuilder& c);
};
