#include "content/services.hpp"

#include "ads/ad_manager.hpp"
#include "content/ad_panels_view.hpp"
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
    auto& view = canvas.addComponent<AdPanelsView>();

    engine::GameObject& fullScreen = ui::makeFill(engine, canvas, "FullScreenAd", false);
    ui::addImage(fullScreen, {0.05f, 0.05f, 0.08f, 0.97f}, "", true);
    view.fullScreenPanel = fullScreen;
    view.fullScreenTitle = ui::makeText(engine, fullScreen, "Title", "Advertisement", 64.0f, ui::kCentre,
                                        {0.0f, 120.0f}, {1200.0f, 100.0f});
    ui::makeActionButton(engine, fullScreen, "TapArea", "Drone Patrol - play now!", ui::kCentre,
                         {0.0f, -20.0f}, {800.0f, 120.0f}, view, "TapAd", ui::kMuted);
    view.fullScreenCountdown = ui::makeText(engine, fullScreen, "Countdown", "", 40.0f, ui::kCentre,
                                            {0.0f, -160.0f}, {800.0f, 60.0f});
    ui::makeActionButton(engine, fullScreen, "Close", "X", ui::kTopRight, {-70.0f, -70.0f}, {90.0f, 90.0f},
                         view, "CloseAd", ui::kStop);

    engine::GameObject& banner =
        ui::makeRect(engine, canvas, "Banner", ui::kTop, {0.0f, -45.0f}, {728.0f, 90.0f}, false);
    view.bannerBackground = ui::addImage(banner, {0.12f, 0.12f, 0.16f, 1.0f}, "", true);
    banner.addComponent<engine::Button>().onClick.bind(view, "TapBanner");
    ui::makeText(engine, banner, "Label", "Advertisement", 32.0f, ui::kCentre, {0.0f, 0.0f}, {700.0f, 80.0f});
    view.banner = banner;

    engine::GameObject& rectangle =
        ui::makeRect(engine, canvas, "MediumRectangle", ui::kTop, {0.0f, -250.0f}, {300.0f, 250.0f}, false);
    ui::addImage(rectangle, {0.12f, 0.12f, 0.16f, 1.0f}, "", true);
    rectangle.addComponent<engine::Button>().onClick.bind(view, "TapMediumRectangle");
    ui::makeText(engine, rectangle, "Label", "Advertisement", 32.0f, ui::kCentre, {0.0f, 0.0f},
                 {280.0f, 80.0f});
    view.mediumRectangle = rectangle;
    return manager;
}

void applyStoredVolumes(engine::Engine& engine) {
    engine::AudioMixer& mixer = engine.system<engine::AudioSystem>().mixer();
    mixer.setFloat(engine::AudioMixer::kMusicGroup, volumeToDecibels(Data::Music()));
    mixer.setFloat(engine::AudioMixer::kSoundGroup, volumeToDecibels(Data::Sound()));
}

} // namespace content
