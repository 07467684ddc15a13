#include "game/sound_off_notice.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"

namespace {

bool& toldThisRun() {
    static bool told = false;
    return told;
}

} // namespace

bool SoundOffNotice::told() {
    return toldThisRun();
}

void SoundOffNotice::forgetTold() {
    toldThisRun() = false;
}

void SoundOffNotice::onFrame() {
    if (shownFor_ >= 0.0f) {
        shownFor_ += engine().time().realDeltaTime;
        if (shownFor_ >= showSeconds && banner) {
            banner->setActive(false);
        }
        return;
    }
    if (told() || (after && after->activeSelf()) ||
        !engine().system<engine::AudioSystem>().soundDeviceMissing()) {
        return;
    }
    toldThisRun() = true;
    shownFor_ = 0.0f;
    if (message) {
        message->text = kMessage;
    }
    if (banner) {
        banner->setActive(true);
    }
}

void SoundOffNotice::describe(engine::ClassBuilder& c) {
    c.field("banner", &SoundOffNotice::banner);
    c.field("message", &SoundOffNotice::message);
    c.field("after", &SoundOffNotice::after);
    c.field("showSeconds", &SoundOffNotice::showSeconds);
}
