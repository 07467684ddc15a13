/*
 * Polls the preference store each frame until it has a problem to tell, then hands the text to the
 * banner and from there on only counts its time. The places already told are kept outside the
 * components, so a scene loaded again does not repeat its notice.
 */
#include "game/save_problem_notice.hpp"

#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"

#include <set>

namespace {

// One set for the whole process, shared by all instances and created at the first use.
std::set<std::string>& toldPlaces() {
    static std::set<std::string> places;
    return places;
}

// Saving that fails matters more than a damaged store replaced by a new one that saves.
std::string noticeOf(const engine::prefs::Store& store) {
    if (!store.saveProblem().empty()) {
        return "Progress cannot be saved: " + store.saveProblem() + ".";
    }
    if (!store.setAsideCopy().empty()) {
        return "Saved progress was damaged and has been set aside as " + store.setAsideCopy().string() +
               "; a new save was started.";
    }
    // An empty text means there is nothing to tell.
    return {};
}

} // namespace

bool SaveProblemNotice::told(const std::string& place) {
    return toldPlaces().contains(place);
}

void SaveProblemNotice::forgetTold() {
    toldPlaces().clear();
}

void SaveProblemNotice::onFrame() {
    if (banner_.shown()) {
        banner_.advance(engine().time().realDeltaTime, showSeconds, banner);
        return;
    }
    const std::string notice = noticeOf(engine::prefs::active());
    if (notice.empty() || told(place)) {
        return;
    }
    // Recorded as the banner goes up, so another instance with the same place stays quiet.
    toldPlaces().insert(place);
    banner_.show(banner, message, notice);
}

void SaveProblemNotice::describe(engine::ClassBuilder& c) {
    c.field("banner", &SaveProblemNotice::banner);
    c.field("message", &SaveProblemNotice::message);
    c.field("place", &SaveProblemNotice::place);
    c.field("showSeconds", &SaveProblemNotice::showSeconds);
}
