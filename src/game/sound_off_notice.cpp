/*
 * Checks each frame for a missing sound device and, once it finds one, shows the banner and then
 * only counts its time. The told flag is shared by all instances in the process, so a later
 * scene's notice stays quiet.
 */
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
    if (banner_.shown()) {
        banner_.advance(engine().time().realDeltaTime, showSeconds, banner);
        return;
    }
    // While the other banner is up nothing is marked as told, so this notice is only put off and
    // the next frame asks again.
    if (told() || (after && after->activeSelf()) ||
        !engine().system<engine::AudioSystem>().soundDeviceMissing()) {
        return;
    }
    toldThisRun() = true;
    banner_.show(banner, message, kMessage);
}

void SoundOffNotice::describe(engine::ClassBuilder& c) {
    c.field("banner", &SoundOffNotice::banner);
    c.field("message", &SoundOffNotice::message);
    c.field("after", &SoundOffNotice::after);
    c.field("showSeconds", &SoundOffNotice::showSeconds);
}
