/*
 * Walks the pedestrians over the crossing and wins the mission when enough have arrived. Entries
 * of civillian and civillianDestination belong together by index, and each complete pair gets its
 * own position tween. A tween's completion calls CivillianReachedDestination, which ends the
 * walking animation and raises the shared count that decides the win.
 */
#include "detection/traffic_signal_properties.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/ui_manager.hpp"

#include <string>

void TrafficSignalProperties::NowStartCivillianToCrossRoad() {
    // The count starts afresh with each crossing but missionCompleted does not, so a crossing
    // after a win starts no second win routine.
    civiliansFinished = 0;
    // Sized up front so that movingTween[i] matches pedestrian i even when others are skipped.
    movingTween.assign(civillian.size(), engine::Tween{});
    auto& tweens = engine().system<engine::TweenSystem>();
    for (std::size_t i = 0; i < civillian.size(); ++i) {
        engine::Animator* pedestrian = civillian[i].get();
        // The destination list may be the shorter one; the bounds test yields null instead of
        // reading past its end.
        engine::GameObject* destination =
            i < civillianDestination.size() ? civillianDestination[i].get() : nullptr;
        if (!pedestrian || !destination) {
            engine::log::warning("Civilian or destination not assigned at index " + std::to_string(i));
            continue;
        }
        pedestrian->setBool("walking", true);
        // The callback fires long after the loop has moved on, so it keeps its own copy of the
        // index and a Ref that tells whether this component still exists.
        const engine::Ref<TrafficSignalProperties> self(this);
        const int index = static_cast<int>(i);
        movingTween[i] = tweens.tweenPosition(pedestrian->transform(), destination->transform().position(),
                                              civillianSpeed);
        movingTween[i].setLink(*this).onComplete([self, index] {
            if (self) {
                self->CivillianReachedDestination(index);
            }
        });
    }
}

void TrafficSignalProperties::CivillianReachedDestination(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < civillian.size()) {
        if (engine::Animator* pedestrian = civillian[static_cast<std::size_t>(index)].get()) {
            pedestrian->setBool("walking", false);
        }
    }
    ++civiliansFinished;
    // With three pedestrians the first two arrivals return here at counts 1 and 2, and the third
    // goes on.
    if (missionCompleted || civiliansFinished < static_cast<int>(civillian.size())) {
        return;
    }
    // Set before the routine starts, so a further arrival cannot start it again.
    missionCompleted = true;
    if (UIManager* ui = UIManager::instance.get()) {
        startRoutine(ui->OnMissionWin());
    }
}

// movingTween is not registered, as it is rebuilt at every start of the crossing.
void TrafficSignalProperties::describe(engine::ClassBuilder& c) {
    c.field("highlightEffectScript", &TrafficSignalProperties::highlightEffectScript);
    c.field("crossingCamera", &TrafficSignalProperties::crossingCamera);
    c.field("civillianSpeed", &TrafficSignalProperties::civillianSpeed);
    c.field("trafficSignals", &TrafficSignalProperties::trafficSignals);
    c.field("civillianDestination", &TrafficSignalProperties::civillianDestination);
    c.field("civillian", &TrafficSignalProperties::civillian);
    c.field("civiliansFinished", &TrafficSignalProperties::civiliansFinished);
    c.field("missionCompleted", &TrafficSignalProperties::missionCompleted);
    c.operation("NowStartCivillianToCrossRoad", &TrafficSignalProperties::NowStartCivillianToCrossRoad);
    c.operation("CivillianReachedDestination", &TrafficSignalProperties::CivillianReachedDestination);
}
