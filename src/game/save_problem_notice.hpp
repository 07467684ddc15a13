#pragma once
// Tells the player that this run's progress cannot be saved, and why ("Progress cannot be saved: the
// disk is full."), as soon as the preference store reports it (at start-up, or when a write fails
// later); or, while saving works, that the store found at start-up was damaged and moved aside
// ("Saved progress was damaged and has been set aside as FILE; a new save was started."). The menu and
// the city each tell it once per run of the game: the banner shows for `showSeconds` of real time (so
// also while paused) and then hides. Nothing shows while saving works on the store found.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"
#include "game/notice_banner.hpp"

#include <string>

class SaveProblemNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> banner; // authored inactive
    engine::Ref<engine::Text> message;
    std::string place = "menu"; // "menu" or "city": each is told once per run
    float showSeconds = 8.0f;   // real time

    void onFrame() override;

    // Whether `place` has been told in this run.
    static bool told(const std::string& place);
    // Starts a new run as far as the notices know; for tests that play several runs in one process.
    static void forgetTold();

    static void describe(engine::ClassBuilder& c);

private:
    NoticeBanner banner_;
};
