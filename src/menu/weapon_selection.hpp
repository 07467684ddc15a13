#pragma once
// The main menu ("MainMenu"): coin balance, the five drones with their locks, choosing, previewing and
// buying drones, coins for a rewarded advertisement, the music and sound levels, the daily rewards,
// quitting, and the way into the city behind the loading panel. Every field is a reference that the
// menu scene fills; the operations are what its buttons and sliders call by name.
//
// Drones are numbered 0..4, as in Data::totalWeapons and the city's drone array. Drone 0 is free and
// unlocked at every menu start; the others are bought, and drone 4 is also the seventh daily reward.
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

#include <array>
#include <vector>

class WeaponSelection : public engine::Component {
public:
    static constexpr int kDroneCount = 5;
    // Coins to unlock each drone; drone 0 is free.
    static constexpr std::array<int, kDroneCount> kDronePrices = {0, 2000, 3000, 4000, 5000};
    static constexpr int kRewardedAdCoins = 200; // per rewarded advertisement watched to the end
    static constexpr int kDailyRewardDrone = 4;  // the seventh daily reward
    // Coins of daily-reward days 0..5; the day after them (6) pays kDailyRewardDrone.
    static constexpr std::array<int, 6> kDailyRewardCoins = {100, 200, 300, 400, 500, 600};
    static constexpr int kDroneRewardDay = 6;
    static constexpr float kSceneLoadDelaySeconds = 2.0f; // game seconds behind the loading panel

    std::vector<engine::Ref<engine::GameObject>> weaponsModels;      // 3D model per drone; one shown
    std::vector<engine::Ref<engine::GameObject>> weaponsData;        // information per drone, with its model
    std::vector<engine::Ref<engine::GameObject>> weaponsLockedImage; // lock overlay per drone (5)
    std::vector<engine::Ref<engine::GameObject>> weaponsWatchAdButton; // watch-advert button per drone (5)
    std::vector<engine::Ref<engine::GameObject>> weaponsSelectButton;  // select button per drone (5)
    engine::Ref<engine::AudioMixer> gameAudioMixer;                    // exposes "Music" and "Sound" in dB
    engine::Ref<engine::Slider> musicSlider;       // its value is the stored "Music", 0..1
    engine::Ref<engine::Slider> soundSlider;       // its value is the stored "Sound", 0..1
    engine::Ref<engine::Text> currencyText;        // the balance as a plain decimal, "2500"
    engine::Ref<engine::GameObject> currencyBG;    // the coin display
    engine::Ref<engine::GameObject> buyDronePanel; // too few coins: watch an advert, or later
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> droneSelectionPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> dailyRewardPanel;

    // Data::LoadData.
    void onCreate() override;
    // Menu start: balance, sliders, drone 0 unlocked and saved, the chosen drone's model, the locks,
    // then the app-open advertisement and the banner hidden.
    void onStart() override;

    void SettingButtonPressed();
    void DroneSelectButton();
    // Chooses the drone (SelectedWeapon and CurrentDrone) and shows its model; the lock is not tested.
    void SelectWeaponButtonPressed(int _currentDrone);
    // Buys drone 1..4 when the coins cover its price, else opens buyDronePanel; previews it either way.
    void LockedWeaponButtonPressed(int _lockedNumber);
    // Back to the main menu, showing the model of the drone stored under CurrentDrone.
    void BackButtonPressed();
    // Asks for a rewarded advertisement that pays AdOnBuyMainWork when it grants its reward.
    void AdOnBuyDroneButton();
    // The reward: buyDronePanel hidden, 200 coins added. No click.
    void AdOnBuyMainWork();
    void LaterBuyDroneButton();
    // Loading panel, "Gameplay" in 2 s, an interstitial and the banner toggled.
    void PlayButton();
    // Loading panel and "Gameplay" in 2 s, without advertisements.
    void NextButtonPressed();
    void LoadTheGameplayScene();
    void LoadTheMainMenuScene();
    void SettingButton();
    // Store the slider's level and set the mixer to 20 log10(level) dB (-80 dB for 0). No click.
    void OnMusicSlider();
    void OnSoundSlider();
    void SettingSaveButton();
    void ExitButton();
    // Asks the engine to quit.
    void ExitYesButton();
    void ExitNoButton();
    void DailyRewardButton();
    void DailyRewardBackButton();
    // Pays day 0..5 in coins (100..600) and day 6 with drone 4; other numbers only click.
    void DailyRewards(int dayNo);

    // Operations by name for buttons, sliders and delayed calls; fields for tools.
    static void describe(engine::ClassBuilder& c);

private:
    // Shows model and information of `drone` and hides every other one.
    void showOnlyModel(int drone) const;
    void showBalance() const;
    // Hides the lock and the watch-advert button of an unlocked drone.
    void showUnlocked(int drone) const;
};
