/*
 * Builds the engine, scenes and objects that the menu tests run on, and drives them. The
 * constructor sets up silent audio, resets the shared game data, creates the AudioManager and
 * registers two scenes. Loading "MainMenu" calls buildMenu, which creates the objects and wires
 * them into both WeaponSelection and `scene`. After openMenu, tests act through press and
 * runSeconds and read the outcome with shown, shownEntries, clicked and mixerLevel.
 */
#include "menu_fixture.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/synthesis.hpp"
#include "game/data.hpp"

#include <cmath>
#include <string>

namespace menutest {

MenuTest::MenuTest() {
    engine::AudioOptions silent;
    silent.output = engine::AudioOutput::Silent;
    engine.system<engine::AudioSystem>().configure(silent);
    mixer = engine.system<engine::AudioSystem>().mixer();
    // These arrays are static and outlive the fixture, so drones unlocked by one test would
    // otherwise reach the next in the same process.
    Data::totalWeapons = {};
    Data::totalLevel = {};
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& object = engine.createObject("AudioManager");
        auto& source = object.addComponent<engine::AudioSource>();
        // clicked() recognises a click by the source still playing, so the source gets a real,
        // synthesised clip.
        source.setClip(engine::synth::makeClip("Click", engine::synth::renderTone({})));
        auto& manager = object.addComponent<AudioManager>();
        manager.buttonSound = source;
        audio = manager;
    }
    engine.registerScene("MainMenu", [this](engine::Engine& e) { buildMenu(e); });
    engine.registerScene("Gameplay", [](engine::Engine& e) { e.createObject("City"); });
}

// Call it before openMenu if the menu is to find the manager at its start. The frame runs first so
// that the new component has started when the network completes its initialisation.
AdManager& MenuTest::createAdManager() {
    AdManager& manager = engine.createObject("AdManager").addComponent<AdManager>();
    engine.runFrame(kFrame);
    network.completeInitialization();
    network.clearCalls();
    return manager;
}

void MenuTest::buildMenu(engine::Engine& e) {
    // The lists below are appended to, so without this reset a second load would keep the old
    // references in front of the new ones.
    scene = {};
    auto object = [&e](const std::string& name, bool active, engine::GameObject* parent = nullptr) {
        engine::GameObject& created = e.createObject(name, parent);
        created.setActive(active);
        return engine::Ref<engine::GameObject>(created);
    };
    engine::GameObject& root = e.createObject("Menu");
    for (int i = 0; i < WeaponSelection::kDroneCount; ++i) {
        const std::string n = std::to_string(i);
        scene.models.push_back(object("Model" + n, true, &root));
        scene.data.push_back(object("Data" + n, true, &root));
        scene.locks.push_back(object("Lock" + n, true, &root));
        scene.watchAd.push_back(object("WatchAd" + n, true, &root));
        scene.select.push_back(object("Select" + n, false, &root));
    }
    scene.currencyBG = object("CurrencyBG", true, &root);
    scene.coins = e.createObject("Coins", scene.currencyBG.get()).addComponent<engine::Text>();
    scene.buyDronePanel = object("BuyDronePanel", false, &root);
    scene.mainMenuPanel = object("MainMenuPanel", true, &root);
    scene.droneSelectionPanel = object("DroneSelectionPanel", false, &root);
    scene.settingPanel = object("SettingPanel", false, &root);
    scene.exitPanel = object("ExitPanel", false, &root);
    scene.loadingPanel = object("LoadingPanel", false, &root);
    scene.dailyRewardPanel = object("DailyRewardPanel", false, &root);
    scene.music = e.createObject("MusicSlider", scene.settingPanel.get()).addComponent<engine::Slider>();
    scene.sound = e.createObject("SoundSlider", scene.settingPanel.get()).addComponent<engine::Slider>();

    // The menu gets the same references that `scene` holds, so tests look at the very objects the
    // menu switches.
    WeaponSelection& menu = root.addComponent<WeaponSelection>();
    menu.weaponsModels = scene.models;
    menu.weaponsData = scene.data;
    menu.weaponsLockedImage = scene.locks;
    menu.weaponsWatchAdButton = scene.watchAd;
    menu.weaponsSelectButton = scene.select;
    menu.gameAudioMixer = mixer;
    menu.musicSlider = scene.music;
    menu.soundSlider = scene.sound;
    menu.currencyText = scene.coins;
    menu.currencyBG = scene.currencyBG;
    menu.buyDronePanel = scene.buyDronePanel;
    menu.mainMenuPanel = scene.mainMenuPanel;
    menu.droneSelectionPanel = scene.droneSelectionPanel;
    menu.settingPanel = scene.settingPanel;
    menu.exitPanel = scene.exitPanel;
    menu.loadingPanel = scene.loadingPanel;
    menu.dailyRewardPanel = scene.dailyRewardPanel;
    // Bound by operation name, so a test that calls setValue on a slider runs the menu's own
    // handler.
    scene.music->onValueChanged.bind(menu, "OnMusicSlider");
    scene.sound->onValueChanged.bind(menu, "OnSoundSlider");
    scene.menu = menu;
}

void MenuTest::openMenu() {
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    engine.runFrame(kFrame);
    clicked();
}

// Rounds to the nearest whole frame: 2 s gives 128 frames, and 2 s less one frame gives 127.
void MenuTest::runSeconds(double seconds) {
    const auto frames = static_cast<long>(std::llround(seconds / kFrame));
    for (long i = 0; i < frames; ++i) {
        engine.runFrame(kFrame);
    }
}

// A failed ASSERT returns from press only; the calling test goes on with its next line.
void MenuTest::press(std::string_view operation, engine::OperationArgument argument) {
    ASSERT_TRUE(scene.menu) << "the menu is not open";
    ASSERT_TRUE(engine.callOperation(*scene.menu, operation, argument)) << operation;
}

// Stops the source once it is seen playing, so a click is reported once, and two presses without a
// call between them count as one. Without an AudioManager the answer is false.
bool MenuTest::clicked() {
    engine::AudioSource* source = audio ? audio->buttonSound.get() : nullptr;
    if (source == nullptr || !source->isPlaying()) {
        return false;
    }
    source->stop();
    return true;
}

// Reads the object's own flag, not that of its parents; an empty reference counts as hidden.
bool MenuTest::shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

std::vector<int> MenuTest::shownEntries(const ObjectList& list) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (shown(list[i])) {
            indices.push_back(static_cast<int>(i));
        }
    }
    return indices;
}

float MenuTest::mixerLevel(std::string_view parameter) const {
    // If getFloat writes nothing, 1000 comes back, far from every level the tests expect.
    float decibels = 1000.0f;
    mixer->getFloat(parameter, decibels);
    return decibels;
}

} // namespace menutest
