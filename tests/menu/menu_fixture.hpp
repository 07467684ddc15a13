#pragma once
// A headless main menu for tests: the "MainMenu" scene with every object WeaponSelection references,
// an empty "Gameplay" scene, a persistent AudioManager whose click is observable, and optionally a
// persistent AdManager over a scripted ad network. Fixed 1/64 s frames, an in-memory preference store,
// the silent audio backend and a log capture.
#include "ads/ad_manager.hpp"
#include "ads/scripted_ad_network.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/audio_manager.hpp"
#include "menu/weapon_selection.hpp"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace menutest {

// 1/64 s is exact in binary, so whole seconds of frames land exactly on due times.
inline constexpr double kFrame = 1.0 / 64.0;

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// What the menu scene holds, as the builder authored it.
struct MenuScene {
    engine::Ref<WeaponSelection> menu;
    ObjectList models;  // authored active
    ObjectList data;    // authored active
    ObjectList locks;   // authored active
    ObjectList watchAd; // authored active
    ObjectList select;  // authored inactive
    engine::Ref<engine::Slider> music;
    engine::Ref<engine::Slider> sound;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::GameObject> currencyBG;
    engine::Ref<engine::GameObject> buyDronePanel;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> droneSelectionPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> dailyRewardPanel;
};

class MenuTest : public ::testing::Test {
protected:
    MenuTest();

    // A persistent AdManager whose network has initialised; the set-up calls are cleared.
    AdManager& createAdManager();
    // Loads "MainMenu" now and runs its first frame (menu start).
    void openMenu();
    void runSeconds(double seconds);
    // Calls a menu operation by name, as its button or slider would.
    void press(std::string_view operation, engine::OperationArgument argument = {});
    // Whether the button click has played since the last call.
    bool clicked();
    static bool shown(const engine::Ref<engine::GameObject>& object);
    // Indices of the entries of `list` that are active.
    static std::vector<int> shownEntries(const ObjectList& list);
    std::string balanceText() const { return scene.coins->text; }
    float mixerLevel(std::string_view parameter) const;

    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    ScriptedAdNetwork network;
    AdNetworkScope networkScope{network};
    engine::log::StderrSilence quiet;
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine::Ref<AudioManager> audio;
    engine::Ref<engine::AudioMixer> mixer;
    MenuScene scene;

private:
    void buildMenu(engine::Engine& e);
};

} // namespace menutest
