#include "game/save_problem_notice.hpp"

#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"

#include <set>

namespace {

std::set<std::string>& toldPlaces() {
    static std::set<std::string> places;
    return places;
}

} // namespace

bool SaveProblemNotice::told(const std::string& place) {
    return toldPlaces().contains(place);
}

void SaveProblemNotice::forgetTold() {
    toldPlaces().clear();
}

void SaveProblemNotice::onFrame() {
    if (shownFor_ >= 0.0f) {
        shownFor_ += engine().time().realDeltaTime;
        if (shownFor_ >= showSeconds && banner) {
            banner->setActive(false);
        }
        return;
    }
    const std::string& problem = engine::prefs::active().saveProblem();
    if (problem.empty() || told(place)) {
        return;
    }
    toldPlaces().insert(place);
    shownFor_ = 0.0f;
    if (message) {
        message->text = "Progress cannot be saved: " + problem + ".";
    }
    if (banner) {
        banner->setActive(true);
    }
}

void SaveProblemNotice::describe(engine::ClassBuilder& c) {
    c.field("banner", &SaveProblemNotice::banner);
    c.field("message", &SaveProblemNotice::message);
    c.field("place", &SaveProblemNotice::place);
    c.field("showSeconds", &SaveProblemNotice::showSeconds);
}
