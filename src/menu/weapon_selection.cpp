/*
 * Runs the main menu. onCreate loads the stored data, and onStart then brings the texts, sliders,
 * mixer and drone locks into line with it. After that, control comes in through the operations
 * that describe registers by name, called from buttons, sliders and delayed calls. They switch
 * panels, change the stored data or the coins, and redraw what depends on them. Missing references
 * and a missing AdManager are tolerated.
 */
#include "menu/weapon_selection.hpp"

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/scene_lists.hpp"
#include "menu/volume_level.hpp"

#include <string>
#include <string_view>

namespace {

// The mixer's exposed levels.
constexpr std::string_view kMusicParameter = "Music";
constexpr std::string_view kSoundParameter = "Sound";

// An unset reference is skipped, so a scene may leave panels out.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

// Skips the entry when entryAt finds no object, so callers can loop over drone numbers without
// checking each list's length.
void setEntryActive(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool active) {
    if (engine::GameObject* object = entryAt(list, index)) {
        object->setActive(active);
    }
}

void click() {
    playSound(&AudioManager::buttonSound);
}

// Stores a slider's level under its key and sets the mixer parameter of the same name.
void applyVolume(const engine::Ref<engine::Slider>& slider, void (*store)(float), float (*stored)(),
                 const engine::Ref<engine::AudioMixer>& mixer, std::string_view parameter) {
    if (!slider) {
        return;
    }
    // Store first, then read back: the mixer is set from the level Data reports, the same source
    // onStart uses. Without a mixer the level is still stored.
    store(slider->value());
    if (mixer) {
        mixer->setFloat(parameter, volumeToDecibels(stored()));
    }
}

} // namespace

void WeaponSelection::describe(engine::ClassBuilder& c) {
    // These strings are what scenes refer to, and PlayButton and NextButtonPressed pass
    // "LoadTheGameplayScene" to invoke. Renaming one here means changing its users too.
    c.operation("SettingButtonPressed", &WeaponSelection::SettingButtonPressed);
    c.operation("DroneSelectButton", &WeaponSelection::DroneSelectButton);
    c.operation("SelectWeaponButtonPressed", &WeaponSelection::SelectWeaponButtonPressed);
    c.operation("LockedWeaponButtonPressed", &WeaponSelection::LockedWeaponButtonPressed);
    c.operation("BackButtonPressed", &WeaponSelection::BackButtonPressed);
    c.operation("AdOnBuyDroneButton", &WeaponSelection::AdOnBuyDroneButton);
    c.operation("AdOnBuyMainWork", &WeaponSelection::AdOnBuyMainWork);
    c.operation("LaterBuyDroneButton", &WeaponSelection::LaterBuyDroneButton);
    c.operation("PlayButton", &WeaponSelection::PlayButton);
    c.operation("NextButtonPressed", &WeaponSelection::NextButtonPressed);
    c.operation("LoadTheGameplayScene", &WeaponSelection::LoadTheGameplayScene);
    c.operation("LoadTheMainMenuScene", &WeaponSelection::LoadTheMainMenuScene);
    c.operation("SettingButton", &WeaponSelection::SettingButton);
    c.operation("OnMusicSlider", &WeaponSelection::OnMusicSlider);
    c.operation("OnSoundSlider", &WeaponSelection::OnSoundSlider);
    c.operation("SettingSaveButton", &WeaponSelection::SettingSaveButton);
    c.operation("ExitButton", &WeaponSelection::ExitButton);
    c.operation("ExitYesButton", &WeaponSelection::ExitYesButton);
    c.operation("ExitNoButton", &WeaponSelection::ExitNoButton);
    c.operation("DailyRewardButton", &WeaponSelection::DailyRewardButton);
    c.operation("DailyRewardBackButton", &WeaponSelection::DailyRewardBackButton);
    c.operation("DailyRewards", &WeaponSelection::DailyRewards);
    c.field("weaponsModels", &WeaponSelection::weaponsModels);
    c.field("weaponsData", &WeaponSelection::weaponsData);
    c.field("weaponsLockedImage", &WeaponSelection::weaponsLockedImage);
    c.field("weaponsWatchAdButton", &WeaponSelection::weaponsWatchAdButton);
    c.field("weaponsSelectButton", &WeaponSelection::weaponsSelectButton);
    c.field("musicSlider", &WeaponSelection::musicSlider);
    c.field("soundSlider", &WeaponSelection::soundSlider);
    c.field("currencyText", &WeaponSelection::currencyText);
    c.field("currencyBG", &WeaponSelection::currencyBG);
    c.field("buyDronePanel", &WeaponSelection::buyDronePanel);
    c.field("mainMenuPanel", &WeaponSelection::mainMenuPanel);
    c.field("droneSelectionPanel", &WeaponSelection::droneSelectionPanel);
    c.field("settingPanel", &WeaponSelection::settingPanel);
    c.field("exitPanel", &WeaponSelection::exitPanel);
    c.field("loadingPanel", &WeaponSelection::loadingPanel);
    c.field("dailyRewardPanel", &WeaponSelection::dailyRewardPanel);
}

void WeaponSelection::onCreate() {
    // onStart reads the volumes, the chosen drone and the unlock flags, so they have to be loaded
    // by then.
    Data::LoadData();
}

void WeaponSelection::onStart() {
    showBalance();
    if (musicSlider) {
        musicSlider->setValue(Data::Music());
    }
    if (soundSlider) {
        soundSlider->setValue(Data::Sound());
    }
    // The sliders notify only when they move; the mixer gets the stored levels either way.
    if (gameAudioMixer) {
        gameAudioMixer->setFloat(kMusicParameter, volumeToDecibels(Data::Music()));
        gameAudioMixer->setFloat(kSoundParameter, volumeToDecibels(Data::Sound()));
    }
    // Must come before the loop below, so that drone 0 is drawn as unlocked even on a first run.
    Data::totalWeapons[0] = 1;
    Data::SaveData();
    showOnlyModel(Data::SelectedWeapon());
    for (int i = 0; i < Data::kArraySize; ++i) {
        // 0 is locked and 1 is unlocked; for another value the drone's objects stay as the scene
        // has them. The select button is shown in both cases, while the lock and the advert button
        // tell them apart.
        const int unlocked = Data::totalWeapons[static_cast<std::size_t>(i)];
        if (unlocked == 0) {
            setEntryActive(weaponsLockedImage, i, true);
            setEntryActive(weaponsWatchAdButton, i, true);
            setEntryActive(weaponsSelectButton, i, true);
        } else if (unlocked == 1) {
            showUnlocked(i);
            setEntryActive(weaponsSelectButton, i, true);
        }
    }
    // Without an AdManager the menu starts just the same, only without advertisements.
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->ShowAppOpenAdIfReady();
        ads->HideBannerAd();
    }
}

void WeaponSelection::showOnlyModel(int drone) const {
    // The length of weaponsModels sets the range for both lists. A number outside it matches no
    // entry, so every model is hidden.
    for (std::size_t i = 0; i < weaponsModels.size(); ++i) {
        const bool shown = static_cast<int>(i) == drone;
        setEntryActive(weaponsModels, static_cast<int>(i), shown);
        setEntryActive(weaponsData, static_cast<int>(i), shown);
    }
}

void WeaponSelection::showBalance() const {
    if (currencyText) {
        currencyText->text = std::to_string(coinBalance());
    }
}

// Leaves the select button alone; callers that need it shown do that themselves.
void WeaponSelection::showUnlocked(int drone) const {
    setEntryActive(weaponsLockedImage, drone, false);
    setEntryActive(weaponsWatchAdButton, drone, false);
}

void WeaponSelection::SettingButtonPressed() {
    click();
}

void WeaponSelection::DroneSelectButton() {
    setActive(mainMenuPanel, false);
    setActive(droneSelectionPanel, true);
    click();
}

void WeaponSelection::SelectWeaponButtonPressed(int _currentDrone) {
    // Both values are written because they are read in different places: onStart shows the model
    // of SelectedWeapon, BackButtonPressed that of CurrentDrone.
    Data::SelectedWeapon(_currentDrone);
    Data::CurrentDrone(_currentDrone);
    showOnlyModel(_currentDrone);
    click();
}

void WeaponSelection::LockedWeaponButtonPressed(int _lockedNumber) {
    // Keeps the price lookup in range and leaves out drone 0, which is free. Other numbers skip
    // the purchase but still reach the preview below.
    if (_lockedNumber >= 1 && _lockedNumber < kDroneCount) {
        const int price = kDronePrices[static_cast<std::size_t>(_lockedNumber)];
        // Having exactly the price is enough: 2000 coins buy drone 1, while 1999 open the panel.
        if (Data::Coins() < price) {
            setActive(buyDronePanel, true);
        } else {
            // Paid and unlocked together or not at all, whenever the game ends.
            const engine::prefs::Store::Transaction purchase(engine::prefs::active());
            addCoins(-price);
            showUnlocked(_lockedNumber);
            // The flag is set in memory and then written by SaveData. Both belong inside this
            // block, because the transaction ends with it.
            Data::totalWeapons[static_cast<std::size_t>(_lockedNumber)] = 1;
            Data::SaveData();
        }
    }
    // Runs after the transaction has ended and on every path, so the display also follows a
    // purchase.
    showBalance();
    showOnlyModel(_lockedNumber);
    click();
}

void WeaponSelection::BackButtonPressed() {
    setActive(mainMenuPanel, true);
    setActive(droneSelectionPanel, false);
    // Previewing a locked drone does not change CurrentDrone, so going back replaces the previewed
    // model with the chosen one.
    const int chosen = Data::CurrentDrone();
    for (std::size_t i = 0; i < weaponsModels.size(); ++i) {
        setEntryActive(weaponsModels, static_cast<int>(i), static_cast<int>(i) == chosen);
    }
    click();
}

void WeaponSelection::AdOnBuyDroneButton() {
    if (AdManager* ads = AdManager::Instance.get()) {
        // The manager outlives this scene: hold the menu by Ref, so a late reward finds it gone.
        ads->ShowRewardedAd([menu = engine::Ref<WeaponSelection>(this)] {
            if (WeaponSelection* live = menu.get()) {
                live->AdOnBuyMainWork();
            }
        });
    }
    click();
}

// Kept apart from the button's own operation because it runs later, from the advertisement's
// reward callback, and not on the press.
void WeaponSelection::AdOnBuyMainWork() {
    setActive(buyDronePanel, false);
    addCoins(kRewardedAdCoins);
    showBalance();
}

void WeaponSelection::LaterBuyDroneButton() {
    setActive(buyDronePanel, false);
    click();
}

void WeaponSelection::PlayButton() {
    setActive(currencyBG, false);
    setActive(loadingPanel, true);
    // The delay leaves the loading panel on screen before the scene changes. The call goes by
    // name, so the name must match the one registered in describe.
    invoke("LoadTheGameplayScene", kSceneLoadDelaySeconds);
    click();
    // Comes after the load has been scheduled, so the game starts whether or not there is an
    // AdManager.
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->ShowInterstitial();
        ads->ToggleBannerVisibility();
    }
}

void WeaponSelection::NextButtonPressed() {
    setActive(loadingPanel, true);
    invoke("LoadTheGameplayScene", kSceneLoadDelaySeconds);
    click();
}

void WeaponSelection::LoadTheGameplayScene() {
    engine().loadScene("Gameplay");
}

void WeaponSelection::LoadTheMainMenuScene() {
    engine().loadScene("MainMenu");
}

void WeaponSelection::SettingButton() {
    // The coin display is hidden while this panel is open; SettingSaveButton brings it back.
    // ExitButton and its two answers follow the same pattern, so a new way of closing either panel
    // must restore it too.
    setActive(currencyBG, false);
    setActive(settingPanel, true);
    click();
}

void WeaponSelection::OnMusicSlider() {
    // Data::Music is passed twice on purpose: the parameter types of applyVolume pick the setter
    // overload first and the getter second.
    applyVolume(musicSlider, &Data::Music, &Data::Music, gameAudioMixer, kMusicParameter);
}

void WeaponSelection::OnSoundSlider() {
    applyVolume(soundSlider, &Data::Sound, &Data::Sound, gameAudioMixer, kSoundParameter);
}

// Stores nothing itself, since OnMusicSlider and OnSoundSlider have already stored the levels as
// they were called.
void WeaponSelection::SettingSaveButton() {
    setActive(currencyBG, true);
    setActive(settingPanel, false);
    click();
}

void WeaponSelection::ExitButton() {
    setActive(currencyBG, false);
    setActive(exitPanel, true);
    click();
}

void WeaponSelection::ExitYesButton() {
    setActive(currencyBG, true);
    setActive(exitPanel, false);
    engine().requestQuit();
    click();
}

void WeaponSelection::ExitNoButton() {
    setActive(currencyBG, true);
    setActive(exitPanel, false);
    click();
}

// Opens over whatever is showing: no other panel is hidden, so closing it has nothing to restore.
void WeaponSelection::DailyRewardButton() {
    setActive(dailyRewardPanel, true);
    click();
}

void WeaponSelection::DailyRewardBackButton() {
    setActive(dailyRewardPanel, false);
    click();
}

void WeaponSelection::DailyRewards(int dayNo) {
    // The table's size sets the range, so day 2 pays 300 coins and day 6 falls through to the
    // drone. Lengthening the table to seven entries would make day 6 pay coins and leave the drone
    // branch unreached.
    if (dayNo >= 0 && dayNo < static_cast<int>(kDailyRewardCoins.size())) {
        addCoins(kDailyRewardCoins[static_cast<std::size_t>(dayNo)]);
        showBalance();
    } else if (dayNo == kDroneRewardDay) {
        showUnlocked(kDailyRewardDrone);
        setEntryActive(weaponsSelectButton, kDailyRewardDrone, true);
        // Sets the same flag as a purchase, so onStart draws the drone as unlocked from then on.
        // If it was already owned, the flag just stays 1 and no coins are paid in its place.
        Data::totalWeapons[kDailyRewardDrone] = 1;
        Data::SaveData();
    }
    click();
}
