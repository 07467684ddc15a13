/*
 * Builds the audio and advertisement objects and sets the mixer's levels. A sound's loudness is
 * set in two places: a fixed volume on its source, which balances the cues against each other, and
 * the player's stored level on the mixer group the source plays through. The builders leave the
 * stored levels alone, so applyStoredVolumes has to be called as well.
 */
#include "content/services.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_panel_view.hpp"
#include "content/house_ads.hpp"
#include "content/sounds.hpp"
#include "content/ui_helpers.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "menu/volume_level.hpp"

#include <string_view>

namespace content {
namespace {

constexpr int kAdCanvasOrder = 100;

// The returned handle is what the manager keeps; the source itself belongs to the object, which
// carries all five.
engine::Ref<engine::AudioSource> addSource(engine::GameObject& object, const engine::AudioClipPtr& clip,
                                           std::string_view group, float volume, bool loop = false) {
    auto& source = object.addComponent<engine::AudioSource>();
    source.setClip(clip);
    source.setOutputGroup(std::string(group));
    source.setVolume(volume);
    source.setLoop(loop);
    return source;
}

} // namespace

AudioManager& buildAudioManager(engine::Engine& engine) {
    const GameSounds& sounds = gameSounds();
    engine::GameObject& object = engine.createObject("AudioManager");
    auto& manager = object.addComponent<AudioManager>();
    manager.mainMenuMusic = addSource(object, sounds.music, engine::AudioMixer::kMusicGroup, 0.6f, true);
    // Only the music is told to start on creation; the scanner hum loops too, but is not given
    // this setting.
    manager.mainMenuMusic->setPlayOnCreate(true);
    manager.buttonSound = addSource(object, sounds.click, engine::AudioMixer::kSoundGroup, 0.8f);
    manager.violationSound = addSource(object, sounds.siren, engine::AudioMixer::kSoundGroup, 0.6f);
    manager.droneScannerSound =
        addSource(object, sounds.scannerHum, engine::AudioMixer::kSoundGroup, 0.5f, true);
    manager.detectedSound = addSource(object, sounds.chime, engine::AudioMixer::kSoundGroup, 0.8f);
    return manager;
}

AdManager& buildAdManager(engine::Engine& engine, const AdUnitIds& adUnits) {
    engine::GameObject& canvas = ui::makeCanvas(engine, "AdManager", kAdCanvasOrder);
    auto& manager = canvas.addComponent<AdManager>();
    manager.setAdUnitIds(adUnits);
    manager.BannerColor = AdColor{0.12f, 0.12f, 0.16f, 1.0f};
    AdPanelView& view = buildAdPanelView(canvas);
    view.houseAds = houseAds();
    // Keys and a controller reach the advertisement's close button like the game's panels.
    engine::GameObject& fullScreen = *view.fullScreenPanel;
    // The child is looked up by name, so buildAdPanelView must have made the panel with a "Close"
    // child that carries a Button before this runs.
    ui::focusScope(fullScreen, fullScreen.findChild("Close")->getComponent<engine::Button>());
    return manager;
}

void applyStoredVolumes(engine::Engine& engine) {
    engine::AudioMixer& mixer = engine.system<engine::AudioSystem>().mixer();
    // The stored levels are converted because the mixer takes decibels; the group's name also
    // names the parameter to set.
    mixer.setFloat(engine::AudioMixer::kMusicGroup, volumeToDecibels(Data::Music()));
    mixer.setFloat(engine::AudioMixer::kSoundGroup, volumeToDecibels(Data::Sound()));
}

} // namespace content
