#pragma once
// Tells the player once per run of the game, in whichever scene comes first, that no sound device
// opened and so the game is silent. The banner shows for `showSeconds` of real time (so also while
// paused) and then hides. Silence that the run asked for (a headless run, DRONEPATROL_AUDIO=silent) is
// not told.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"
#include "game/notice_banner.hpp"

class SoundOffNotice : public engine::Component {
public:
    static constexpr const char* kMessage = "No sound device: the game is silent";

    engine::Ref<engine::GameObject> banner; // authored inactive
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> after; // another notice's banner in the same place: wait while it shows
    float showSeconds = 8.0f;              // real time

    void onFrame() override;

    // Whether this run has told it.
    static bool told();
    // Starts a new run as far as the notice knows; for tests that play several runs in one process.
    static void forgetTold();

    static void describe(engine::ClassBuilder& c);

private:
    NoticeBanner banner_;
};
