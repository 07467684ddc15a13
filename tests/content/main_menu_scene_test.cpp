/*
 * Loads the game's own main menu scene and checks it from the outside: references, layout on
 * screen, stored data and the effect of taps. One fixture loads the scene and keeps a pointer to
 * its menu component; a second builds on it and walks through the settings card to the key binding
 * panel by tapping, as a player would. Values that the menu picks up on loading, such as the
 * chosen drone or the volume, are stored before the load. Steps that the scene answers over time
 * are followed by some frames or seconds of running before the result is read.
 */
#include "ads/ad_manager.hpp"
#include "ads/ad_network.hpp"
#include "ads/ad_panel_view.hpp"
#include "ads/local_ad_network.hpp"
#include "content/house_ads.hpp"
#include "drone/action_controls.hpp"
#include "drone/controls_panel.hpp"
#include "drone/default_bindings.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/effects/object_pictures.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/ui_navigator.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/pause_on_focus_loss.hpp"
#include "menu/daily_reward_calendar.hpp"
#include "menu/weapon_selection.hpp"
#include "scene_fixture.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace test {
namespace {

// Shared start for the menu tests. Loading is left to each test instead of a SetUp, because
// several must store data, size the screen or install an ad network first.
class ContentMainMenuTest : public ContentSceneTest {
protected:
    // Looks the menu component up again after each load, so a test that loads the scene repeatedly
    // does not keep a pointer into the previous one.
    void loadMenu() {
        load("MainMenu");
        menu = &only<WeaponSelection>();
    }

    // Null until loadMenu() has run; it refers to the component of the scene loaded last and owns
    // nothing.
    WeaponSelection* menu = nullptr;
};

TEST_F(ContentMainMenuTest, TheMenuHoldsEveryReference) {
    loadMenu();
    // The five lists run in parallel, index for index by drone. The size is asserted before the
    // entries because other tests index up to 4 without checking.
    for (const auto* list : {&menu->weaponsModels, &menu->weaponsData, &menu->weaponsLockedImage,
                             &menu->weaponsWatchAdButton, &menu->weaponsSelectButton}) {
        ASSERT_EQ(list->size(), 5u);
        for (const auto& entry : *list) {
            EXPECT_TRUE(entry);
        }
    }
    // One combined expectation: a failure says that some reference is empty, not which one.
    EXPECT_TRUE(menu->gameAudioMixer && menu->musicSlider && menu->soundSlider && menu->currencyText &&
                menu->currencyBG && menu->buyDronePanel && menu->mainMenuPanel && menu->droneSelectionPanel &&
                menu->settingPanel && menu->exitPanel && menu->loadingPanel && menu->dailyRewardPanel);
    // Only the main menu and the coins show when the menu opens.
    EXPECT_TRUE(menu->mainMenuPanel->activeSelf());
    EXPECT_TRUE(menu->currencyBG->activeSelf());
    for (const auto& panel : {menu->buyDronePanel, menu->droneSelectionPanel, menu->settingPanel,
                              menu->exitPanel, menu->loadingPanel, menu->dailyRewardPanel}) {
        EXPECT_FALSE(panel->activeSelf()) << panel->name();
    }
}

// The gold focus frame around a locked card's BUY or AD button leaves the card's "LOCKED" readable, at the
// landscape and the portrait layouts.
TEST_F(ContentMainMenuTest, TheFocusFrameOnALockedCardLeavesLockedClear) {
    // The screen size is set before the scene loads, so each pass starts with the menu already in
    // that shape.
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(1080, 1920)}) {
        engine.system<engine::Screen>().setSize(size.x, size.y);
        loadMenu();
        menu->mainMenuPanel->setActive(false);
        menu->droneSelectionPanel->setActive(true);
        // Gives the newly opened panel time to settle before its rectangles are measured.
        runSeconds(0.4);
        const engine::UiNavigator& navigator = only<engine::UiNavigator>();
        // The margin is given in canvas units while screenRect() is in screen pixels, so it is
        // scaled first: a margin of 6 on a canvas scaled by 1.5 would reach 9 pixels beyond the
        // button.
        const float margin =
            navigator.frameMargin *
            navigator.focusFrame->getComponent<engine::RectTransform>()->canvas()->scaleFactor();
        // Starts at 1 because drone 0 is never locked and so has no word to keep clear.
        for (int drone = 1; drone < 5; ++drone) {
            engine::GameObject& lock = *menu->weaponsLockedImage[static_cast<std::size_t>(drone)];
            const auto& word = *lock.findChild("Locked")->getComponent<engine::Text>();
            const engine::UiRect box = word.getComponent<engine::RectTransform>()->screenRect();
            // Takes the font size, in pixels, as the height of the word. The text's rectangle may
            // be taller than its letters, and only the letters have to stay readable.
            const float glyphs =
                word.fontSize * word.getComponent<engine::RectTransform>()->canvas()->scaleFactor();
            // Screen y grows upwards, and the word is taken as centred in its rectangle. With a
            // centre at y = 400 and letters 40 pixels high, the lower edge is 380.
            const float wordBottom = box.center().y - glyphs * 0.5f;
            for (const engine::GameObject* button :
                 {lock.findChild("BuyButton"),
                  &*menu->weaponsWatchAdButton[static_cast<std::size_t>(drone)]}) {
                // The frame surrounds the button, so its upper edge lies one margin above the
                // button's own.
                const float frameTop =
                    button->getComponent<engine::RectTransform>()->screenRect().max.y + margin;
                // Half a pixel is allowed for rounding: with the word's lower edge at 380, a frame
                // reaching 380.5 still passes.
                EXPECT_LE(frameTop, wordBottom + 0.5f) << size.x << "x" << size.y << " drone " << drone
                                                       << ": the frame around " << button->name();
            }
        }
    }
}

// The local network's advertisements are the game's own: each drone of the shop with its price and its
// picture, the daily rewards, the coins of a rewarded advertisement; both scenes draw the pictures.
TEST_F(ContentMainMenuTest, TheAdvertisementsShowTheShopTheDailyRewardsAndTheAdCoins) {
    const std::vector<HouseAd> ads = content::houseAds();
    // Searches the three texts of an advertisement at once. The "|" between them keeps a match
    // from running over the end of one text into the next; ads.end() means that none holds the
    // part.
    const auto find = [&](const std::string& part) {
        return std::find_if(ads.begin(), ads.end(), [&](const HouseAd& ad) {
            return (ad.headline + "|" + ad.detail + "|" + ad.offer).find(part) != std::string::npos;
        });
    };
    // Drone 0 is skipped, as it is unlocked from the start and not for sale.
    for (int drone = 1; drone < WeaponSelection::kDroneCount; ++drone) {
        // The expected text is built from the shop's price table, so a price changed there but not
        // in the advertisement fails here.
        const auto ad =
            find(std::to_string(WeaponSelection::kDronePrices[static_cast<std::size_t>(drone)]) + " coins");
        ASSERT_NE(ad, ads.end()) << "drone " << drone;
        EXPECT_EQ(ad->picture, content::houseAdPicture(drone));
    }
    EXPECT_NE(find("day 7"), ads.end());
    EXPECT_NE(find("+200 coins"), ads.end());
    for (const char* scene : {"MainMenu", "Gameplay"}) {
        load(scene);
        // One frame lets the scene's components put in their picture requests before these are
        // read.
        runFrames(1);
        std::set<std::string> drawn;
        for (const engine::PictureRequest& picture : engine.system<engine::ObjectPictures>().requests()) {
            drawn.insert(picture.sprite);
        }
        // An advertisement names its picture by sprite, so a scene that does not request that
        // sprite would have nothing to show for it.
        for (int drone = 1; drone < WeaponSelection::kDroneCount; ++drone) {
            EXPECT_TRUE(drawn.contains(content::houseAdPicture(drone))) << scene << " drone " << drone;
        }
        EXPECT_EQ(only<AdPanelView>().houseAds.size(), ads.size()) << scene;
    }
}

TEST_F(ContentMainMenuTest, TheFiveDronesLookDifferent) {
    loadMenu();
    // Sets keep distinct values only, so their sizes tell how many different part counts and hull
    // materials the five models have.
    std::set<std::size_t> partCounts;
    std::set<const engine::Material*> hulls;
    for (const auto& model : menu->weaponsModels) {
        std::vector<engine::MeshRenderer*> parts;
        model->getComponentsInChildren(parts, true);
        partCounts.insert(parts.size());
        ASSERT_FALSE(parts.empty());
        // The first renderer found stands for the hull. Materials are compared by address: two
        // drones sharing one material object would count once.
        hulls.insert(parts.front()->material.get());
    }
    // Each hull needs a material of its own, while part counts may repeat: counts of 8, 8, 10, 12
    // and 12 would give three distinct values and pass.
    EXPECT_EQ(hulls.size(), 5u);
    EXPECT_GE(partCounts.size(), 3u); // frames and rotor counts differ
}

TEST_F(ContentMainMenuTest, TheStoredChoiceIsOnTheTurntable) {
    // Stored before the scene loads, since the menu takes its first selection from the saved data.
    Data::SelectedWeapon(3);
    loadMenu();
    runFrames(2);
    // Model and data panel must switch together: index 3 is on and the other four are off, so two
    // drones never show at once.
    for (std::size_t i = 0; i < menu->weaponsModels.size(); ++i) {
        EXPECT_EQ(menu->weaponsModels[i]->activeSelf(), i == 3) << i;
        EXPECT_EQ(menu->weaponsData[i]->activeSelf(), i == 3) << i;
    }
    // Drone 0 is unlocked at every start; the others wait behind their locks.
    EXPECT_FALSE(menu->weaponsLockedImage[0]->activeSelf());
    EXPECT_TRUE(menu->weaponsLockedImage[1]->activeSelf());
    EXPECT_TRUE(menu->weaponsWatchAdButton[4]->activeSelf());
}

TEST_F(ContentMainMenuTest, TheSlidersDriveTheMixerGroups) {
    // The saved volume has to be there before the load, as the slider and the mixer both start
    // from it.
    Data::Music(0.25f);
    loadMenu();
    runFrames(2);
    engine::AudioMixer& mixer = engine.system<engine::AudioSystem>().mixer();
    float music = 0.0f;
    ASSERT_TRUE(mixer.getFloat("Music", music));
    // The slider is linear and the mixer works in decibels: 20 * log10(0.25) is about -12.04.
    EXPECT_NEAR(music, 20.0f * std::log10(0.25f), 0.01f);
    EXPECT_FLOAT_EQ(menu->musicSlider->value(), 0.25f);
    // Moving the slider must reach both the mixer and the saved data. Half volume is 20 *
    // log10(0.5), about -6.02 dB.
    menu->soundSlider->setValue(0.5f);
    float sound = 0.0f;
    ASSERT_TRUE(mixer.getFloat("Sound", sound));
    EXPECT_NEAR(sound, -6.02f, 0.01f);
    EXPECT_FLOAT_EQ(Data::Sound(), 0.5f);
}

TEST_F(ContentMainMenuTest, TheAudioManagerPlaysThroughTheTwoGroups) {
    loadMenu();
    runFrames(1);
    ASSERT_TRUE(AudioManager::Instance);
    const AudioManager& audio = *AudioManager::Instance;
    const engine::Ref<engine::AudioSource> sources[] = {audio.mainMenuMusic, audio.buttonSound,
                                                        audio.violationSound, audio.droneScannerSound,
                                                        audio.detectedSound};
    // Collects clip addresses; five distinct ones prove that no two sources share a clip.
    std::set<const engine::AudioClip*> clips;
    for (const auto& source : sources) {
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->clip());
        EXPECT_FALSE(source->clip()->empty());
        clips.insert(source->clip().get());
        // The group names are the ones the two sliders drive, so a source in the wrong group would
        // follow the wrong slider.
        EXPECT_EQ(source->outputGroup(), source == audio.mainMenuMusic ? "Music" : "Sound");
    }
    EXPECT_EQ(clips.size(), 5u);
    EXPECT_TRUE(audio.mainMenuMusic->isPlaying());
    EXPECT_TRUE(audio.mainMenuMusic->loop());
}

TEST_F(ContentMainMenuTest, TheDailyRewardPanelHasSevenSlotsThatPay) {
    loadMenu();
    const DailyRewardCalendar& calendar = only<DailyRewardCalendar>();
    ASSERT_EQ(calendar.slots.size(), 7u);
    // The calendar must point at this very menu, not merely at some menu.
    EXPECT_EQ(calendar.weaponSelection.get(), menu);
    for (const DailyRewardSlotView& slot : calendar.slots) {
        EXPECT_TRUE(slot.claimButton && slot.label && slot.claimedMark);
    }
    ASSERT_TRUE(menu->callOperation("DailyRewardButton"));
    runFrames(1);
    // Read after the panel is open, so the difference below comes from the claim alone.
    const int coins = Data::Coins();
    // Fires the button's click event directly, without hit testing; the first slot pays 100 coins.
    calendar.slots[0].claimButton->onClick.invoke();
    runFrames(1);
    EXPECT_EQ(Data::Coins(), coins + 100);
}

TEST_F(ContentMainMenuTest, PlayLoadsTheCityAndTheAudioManagerStays) {
    loadMenu();
    runFrames(1);
    // Kept from before the scene change, to be compared with the instance found afterwards.
    const engine::Ref<AudioManager> first = AudioManager::Instance;
    ASSERT_TRUE(menu->callOperation("PlayButton"));
    runFrames(1);
    EXPECT_TRUE(menu->loadingPanel->activeSelf());
    // Long enough for the loading panel's wait to end and the city to replace the menu.
    runSeconds(2.2);
    EXPECT_EQ(engine.sceneName(), "Gameplay");
    // Same object and a count of one: the manager outlived the change of scene, and no second one
    // is left beside it. The music therefore plays on without a restart.
    EXPECT_EQ(AudioManager::Instance.get(), first.get());
    EXPECT_EQ(all<AudioManager>().size(), 1u);
    EXPECT_TRUE(first->mainMenuMusic->isPlaying());
}

TEST_F(ContentMainMenuTest, TheAdViewShowsAndClosesAnInterstitial) {
    LocalAdNetwork network(LocalAdNetworkSettings{1.0f, 0.1f, 1.0f}, 3);
    // Installed before the scene loads, so that the scene's ad code finds this network. Being
    // declared after the network, the scope is also destroyed before it.
    AdNetworkScope installed(network);
    loadMenu();
    runSeconds(1.0); // initialised, the interstitial loaded
    AdPanelView& view = only<AdPanelView>();
    ASSERT_TRUE(view.fullScreenPanel && view.bannerView && view.mrecView);
    EXPECT_FALSE(view.fullScreenPanel->activeSelf());
    ASSERT_TRUE(AdManager::Instance);
    AdManager::Instance->ShowInterstitial();
    runFrames(2);
    EXPECT_TRUE(view.fullScreenPanel->activeSelf());
    ASSERT_TRUE(view.fullScreenPanel->getComponentInChildren<engine::Button>());
    ASSERT_TRUE(view.callOperation("CloseFullScreenAd"));
    runFrames(2);
    EXPECT_FALSE(view.fullScreenPanel->activeSelf());
}

// The settings as the player reaches them: every tap goes through hit testing, so a control that
// another covers fails here.
class ContentSettingsTest : public ContentMainMenuTest {
protected:
    // Ends with the settings open and `card` and `controls` set; the other members stay null until
    // openControls(). The frame before the tap lets the loaded menu run once, so there is
    // something to hit.
    void openSettings() {
        loadMenu();
        runFrames(1);
        tap(*menu->mainMenuPanel->findChild("SettingButton"));
        runSeconds(0.5); // the card's opening pop
        ASSERT_TRUE(menu->settingPanel->activeSelf());
        card = menu->settingPanel->findChild("SettingPanelCard");
        controls = menu->settingPanel->findChild("ControlsPanel");
        ASSERT_TRUE(card && controls);
    }
    // Goes through openSettings() first, then waits out the second card's opening before looking
    // up its parts, so that later taps land on a card at rest.
    void openControls() {
        openSettings();
        tap(*card->findChild("ControlsButton"));
        runSeconds(0.5);
        ASSERT_TRUE(controls->activeSelf());
        controlsCard = controls->findChild("ControlsPanelCard");
        ASSERT_NE(controlsCard, nullptr);
        panel = controlsCard->getComponent<ControlsPanel>();
        ASSERT_NE(panel, nullptr);
    }
    // Valid only after openControls(). Slots are numbered in one run: the flight keys, then one
    // key for each action, then one controller button for each action.
    engine::GameObject& slot(std::size_t index) const {
        return *controlsCard->findChild("Slot" + std::to_string(index));
    }
    // Down for a frame, up for a frame.
    template <class Control> void press(void (engine::InputSystem::*set)(Control, bool), Control control) {
        engine::InputSystem& input = engine.system<engine::InputSystem>();
        (input.*set)(control, true);
        // A frame has to pass while the control is down; set and released within the same frame,
        // the press could go unnoticed.
        runFrames(1);
        (input.*set)(control, false);
        runFrames(1);
    }
    // The setter passed as a member pointer fixes the type of control, so one press() serves both
    // keys and controller buttons.
    void pressButton(engine::ControllerButton button) {
        press(&engine::InputSystem::setControllerButton, button);
    }
    void pressKey(engine::Key key) { press(&engine::InputSystem::setKey, key); }

    engine::GameObject* card = nullptr;
    engine::GameObject* controls = nullptr;
    engine::GameObject* controlsCard = nullptr;
    ControlsPanel* panel = nullptr;
};

// Every button of `card` lies inside it and clear of the others, so each label reads and each tap lands.
void expectButtonsInsideAndApart(const engine::GameObject& card) {
    // A card without buttons fails at once instead of passing with nothing compared.
    const engine::UiRect outline = card.getComponent<engine::RectTransform>()->screenRect();
    std::vector<engine::Button*> buttons;
    card.getComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty());
    std::vector<engine::UiRect> rects;
    for (const engine::Button* button : buttons) {
        const engine::UiRect rect = button->getComponent<engine::RectTransform>()->screenRect();
        // The rectangles are axis-aligned, so two opposite corners inside the outline put the
        // whole button inside.
        EXPECT_TRUE(outline.contains(rect.min) && outline.contains(rect.max)) << button->gameObject().name();
        // Compares with the buttons already seen, which covers each pair once.
        for (const engine::UiRect& other : rects) {
            // Separation along one axis is enough. Touching edges count as apart: a button ending
            // at x = 100 and another starting at 100 pass.
            const bool apart = rect.max.x <= other.min.x || other.max.x <= rect.min.x ||
                               rect.max.y <= other.min.y || other.max.y <= rect.min.y;
            EXPECT_TRUE(apart) << button->gameObject().name() << " overlaps another button";
        }
        rects.push_back(rect);
    }
}

TEST_F(ContentSettingsTest, TheFocusRowSwitchesPausingWhenTheWindowLosesFocus) {
    openSettings();
    engine::GameObject& row = *card->findChild("PauseOnFocusLossButton");
    const PauseOnFocusLoss& setting = *row.getComponent<PauseOnFocusLoss>();
    ASSERT_TRUE(setting.label);
    EXPECT_EQ(setting.label->text, "Pause when the window loses focus: On");
    tap(row);
    // The default of -1 tells a stored 0 (off) from a setting that was never written.
    EXPECT_EQ(store.getInt(PauseOnFocusLoss::kSettingKey, -1), 0);
    EXPECT_EQ(setting.label->text, "Pause when the window loses focus: Off");
    tap(row);
    EXPECT_EQ(store.getInt(PauseOnFocusLoss::kSettingKey, -1), 1);
    EXPECT_EQ(setting.label->text, "Pause when the window loses focus: On");
    // In the menu losing the focus pauses nothing.
    engine.setApplicationPaused(true);
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(ContentSettingsTest, EveryButtonRebindsItsOwnControl) {
    openControls();
    ASSERT_EQ(panel->slotLabels.size(), kControlPanelSlots);
    const ControlKeys defaults = defaultControlKeys();
    // The eight flight keys.
    for (std::size_t i = 0; i < kControlSlots; ++i) {
        // Adds the control's name to any failure in this pass, as the loop repeats the same checks
        // for each slot.
        SCOPED_TRACE(controlSlotName(i));
        // The button shows its own label.
        EXPECT_EQ(panel->slotLabels[i]->gameObject().parent(), &slot(i));
        EXPECT_EQ(panel->slotLabels[i]->text,
                  controlSlotName(i) + ": " + std::string(engine::keyName(defaults[i])));
        tap(slot(i));
        EXPECT_EQ(panel->prompt->text, "Press a key for " + controlSlotName(i) + " (Escape cancels)");
        // Gives each slot a key of its own, counting up from F3: slot 0 gets F3, slot 7 gets F10.
        // Distinct keys keep one binding from clashing with another.
        pressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::F3) + static_cast<int>(i)));
        EXPECT_EQ(savedControlKeys()[i],
                  static_cast<engine::Key>(static_cast<int>(engine::Key::F3) + static_cast<int>(i)));
        // The prompt returning to its resting text shows that the wait has ended, so the next tap
        // starts a fresh one.
        EXPECT_EQ(panel->prompt->text, "Choose a control to change it");
    }
    // Each action's key, then its controller button; a key press does not bind a controller slot.
    const ActionControls actionDefaults = defaultActionControls();
    for (std::size_t a = 0; a < kGameActions; ++a) {
        const auto action = static_cast<GameAction>(a);
        SCOPED_TRACE(actionName(action));
        // With eight flight keys, action 0 has its key in slot 8, and the controller slots begin
        // kGameActions further on.
        const std::size_t keySlot = kControlSlots + a;
        const std::size_t padSlot = kControlSlots + kGameActions + a;
        EXPECT_EQ(panel->slotLabels[keySlot]->text,
                  actionName(action) + ": " + std::string(engine::keyName(actionDefaults[a].key)));
        EXPECT_EQ(panel->slotLabels[padSlot]->text,
                  actionName(action) +
                      " (pad): " + std::string(engine::controllerButtonName(actionDefaults[a].button)));
        // Keys count up from G, away from the function keys bound above, so no action takes a key
        // that a flight control has just received.
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::G) + static_cast<int>(a));
        tap(slot(keySlot));
        pressKey(key);
        EXPECT_EQ(savedActionControls()[a].key, key);
        // Counts down from DPadUp, giving each action a different button.
        const auto button = static_cast<engine::ControllerButton>(
            static_cast<int>(engine::ControllerButton::DPadUp) - static_cast<int>(a));
        tap(slot(padSlot));
        EXPECT_EQ(panel->prompt->text,
                  "Press a controller button for " + actionName(action) + " (pad) (Escape cancels)");
        // The key must leave both the binding and the wait untouched: the controller button that
        // follows is accepted without another tap on the slot.
        pressKey(engine::Key::Q);
        EXPECT_EQ(savedActionControls()[a].button, actionDefaults[a].button);
        pressButton(button);
        EXPECT_EQ(savedActionControls()[a].button, button);
        EXPECT_EQ(panel->slotLabels[padSlot]->text,
                  actionName(action) + " (pad): " + std::string(engine::controllerButtonName(button)));
    }
    // One reset restores both kinds of binding. The flight keys are compared as a whole, the
    // actions by one key and one button, and a label is read to show that the panel is redrawn
    // too.
    tap(*controlsCard->findChild("ResetButton"));
    EXPECT_EQ(savedControlKeys(), defaults);
    EXPECT_EQ(savedActionControls()[0].key, actionDefaults[0].key);
    EXPECT_EQ(savedActionControls()[4].button, actionDefaults[4].button);
    EXPECT_EQ(panel->slotLabels[7]->text, "Throttle up: UpArrow");
}

// While a control waits for its key the keys do not navigate: Escape cancels the wait and nothing else.
TEST_F(ContentSettingsTest, AwaitingAKeyHoldsTheNavigationStill) {
    openControls();
    auto& navigator = only<engine::UiNavigator>();
    tap(slot(0));
    // The flag is what stops the navigator from acting on the key meant for the binding.
    EXPECT_TRUE(navigator.suspended);
    pressKey(engine::Key::Escape);
    EXPECT_FALSE(navigator.suspended);
    // Escape was used up by the wait, so the panel is still open and the old key is kept.
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(savedControlKeys()[0], defaultControlKeys()[0]);
    // Enter on a focused slot asks for a key; the Enter that asked is not taken as the answer.
    pressKey(engine::Key::Enter);
    // Still waiting after Enter went down and up, which shows that neither step was taken as the
    // new key.
    EXPECT_TRUE(navigator.suspended);
    pressKey(engine::Key::K);
    EXPECT_FALSE(navigator.suspended);
    const ControlKeys saved = savedControlKeys();
    // Counted over all flight keys, so the check does not depend on which slot had the focus: K
    // must be bound exactly once.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), engine::Key::K), 1);
}

TEST_F(ContentSettingsTest, BackLeavesTheControlsForTheSettings) {
    openControls();
    tap(*controlsCard->findChild("BackButton"));
    // Going back closes only the inner panel; the settings around it stay open.
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(menu->settingPanel->activeSelf());
    tap(*card->findChild("CloseButton"));
    EXPECT_FALSE(menu->settingPanel->activeSelf());
    // Closing the settings has to leave the coins showing, as they did when the menu opened.
    EXPECT_TRUE(menu->currencyBG->activeSelf());
    // Opened again, the settings show their card, not the controls left behind.
    tap(*menu->mainMenuPanel->findChild("SettingButton"));
    EXPECT_TRUE(menu->settingPanel->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(ContentSettingsTest, TheSettingsAndTheControlsKeepTheirButtonsApart) {
    // With the controls open, the settings card is still active beneath them, so both cards can be
    // measured in one run.
    openControls();
    expectButtonsInsideAndApart(*card);
    expectButtonsInsideAndApart(*controlsCard);
}

} // namespace
} // namespace test
