/*
 * Records the animation events sent to its object as plain strings, in order of arrival, for tests
 * to compare. Clip events reach its methods through the operation names registered in describe().
 */
#pragma once
// A component that writes down the animation events it receives, with the clip time they fired at.
#include "engine/anim/animation.hpp"
#include "engine/core/engine.hpp"

#include <string>
#include <vector>

namespace test {

class EventLog : public engine::Component {
public:
    std::vector<std::string> received;
    engine::Ref<engine::Animation> animation;

    // These strings must match the operation names given to addEvent(); the lookup goes by name,
    // not by method.
    static void describe(engine::ClassBuilder& c) {
        c.operation("Quarter", &EventLog::Quarter);
        c.operation("ThreeQuarters", &EventLog::ThreeQuarters);
        c.operation("End", &EventLog::End);
        c.operation("Start", &EventLog::Start);
        c.operation("Count", &EventLog::Count);
        c.operation("HideSelf", &EventLog::HideSelf);
    }
    void Quarter() { received.push_back("Quarter"); }
    void ThreeQuarters() { received.push_back("ThreeQuarters"); }
    void End() { received.push_back("End"); }
    void Start() { received.push_back("Start"); }
    void Count(int n) { received.push_back("Count " + std::to_string(n)); }
    // Logs first, then deactivates its own object from inside the event.
    void HideSelf() {
        received.push_back("HideSelf");
        gameObject().setActive(false);
    }
};

} // namespace test
