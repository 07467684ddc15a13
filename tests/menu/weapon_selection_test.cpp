/*
 * Drives the main menu by operation name and checks what is on show, what the store holds, what
 * the ad network was asked and whether the button clicked. A test usually seeds the store before
 * openMenu, because the menu takes its balance, unlocked drones, choice and volume levels from
 * there at its start; it then presses and compares. Tables of cases cover prices, panels, volume
 * levels and reward days. The purchase also runs in child processes that are killed at their
 * writes, to check that payment and unlock reach the file together.
 */
#include "game/data.hpp"
#include "kills_at_each_write.hpp"
#include "menu/volume_level.hpp"
#include "menu_fixture.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using menutest::MenuTest;
using Indices = std::vector<int>;

// --- Menu start ----------------------------------------------------------------------------------

TEST_F(MenuTest, FirstStartUnlocksDroneZeroAndShowsTheLocksOfTheOthers) {
    createAdManager();
    openMenu();
    EXPECT_EQ(balanceText(), "0");
    EXPECT_EQ(Data::totalWeapons[0], 1);
    EXPECT_EQ(store.getInt("totalWeapons0", 0), 1) << "drone 0 is stored as unlocked";
    for (int i = 1; i < 5; ++i) {
        // The default of -1 differs from 0, so this passes only if the menu start has stored the
        // zeros itself.
        EXPECT_EQ(store.getInt("totalWeapons" + std::to_string(i), -1), 0);
    }
    EXPECT_EQ(shownEntries(scene.models), Indices{0});
    EXPECT_EQ(shownEntries(scene.data), Indices{0});
    EXPECT_EQ(shownEntries(scene.locks), (Indices{1, 2, 3, 4}));
    EXPECT_EQ(shownEntries(scene.watchAd), (Indices{1, 2, 3, 4}));
    // The select objects are authored inactive, so the menu start has turned them on, for the
    // locked drones as well as for drone 0.
    EXPECT_EQ(shownEntries(scene.select), (Indices{0, 1, 2, 3, 4}));
    EXPECT_FALSE(clicked());
}

TEST_F(MenuTest, StartAsksForTheAppOpenAdvertisementThenHidesTheBanner) {
    AdManager& ads = createAdManager();
    ads.ToggleBannerVisibility(); // shown, as the play button leaves it
    network.setReady(FullScreenAdFormat::AppOpen, true);
    // Removes the call made by ToggleBannerVisibility, so the list below holds only what the menu
    // start asks for, in order.
    network.clearCalls();
    openMenu();
    EXPECT_EQ(network.callNames(),
              (std::vector<std::string>{"isReady AppOpen", "show AppOpen", "hideView Banner"}));
    EXPECT_FALSE(ads.isBannerShowing);
}

TEST_F(MenuTest, StartShowsTheStoredChoiceAndWhatWasBoughtBefore) {
    store.setInt("SelectedWeapon", 3);
    store.setInt("totalWeapons2", 1);
    store.setInt("totalWeapons3", 1);
    store.setInt("totalWeapons4", 7); // neither locked nor unlocked: left as authored
    openMenu();
    EXPECT_EQ(shownEntries(scene.models), Indices{3});
    EXPECT_EQ(shownEntries(scene.data), Indices{3});
    // The 4 in these lists comes from the way the scene was built: 7 is neither state, so its lock
    // and ad button stay active and its select object stays inactive. Drone 1 has no stored value
    // and counts as locked; drone 0 is unlocked by the start itself.
    EXPECT_EQ(shownEntries(scene.locks), (Indices{1, 4}));
    EXPECT_EQ(shownEntries(scene.watchAd), (Indices{1, 4}));
    EXPECT_EQ(shownEntries(scene.select), (Indices{0, 1, 2, 3}));
}

TEST_F(MenuTest, WithoutAudioOrAdManagerTheMenuStillStartsAndItsButtonsStillWork) {
    audio->gameObject().destroy();
    // Runs a frame after destroy() so that the manager is gone before the menu opens.
    engine.runFrame(menutest::kFrame);
    store.setInt("Coins", 700);
    store.setInt("SelectedWeapon", 2);
    store.setInt("totalWeapons2", 1);
    openMenu();
    EXPECT_EQ(balanceText(), "700");
    EXPECT_EQ(shownEntries(scene.models), Indices{2});
    // Fixes the starting point, so that the panel seen after the press was opened by that press.
    ASSERT_FALSE(shown(scene.droneSelectionPanel));
    press("DroneSelectButton");
    EXPECT_TRUE(shown(scene.droneSelectionPanel));
    EXPECT_FALSE(shown(scene.mainMenuPanel));
    press("LockedWeaponButtonPressed", 1);
    ASSERT_TRUE(shown(scene.buyDronePanel));
    press("AdOnBuyDroneButton"); // no advertisement to watch, so no reward
    EXPECT_EQ(Data::Coins(), 700);
    EXPECT_TRUE(shown(scene.buyDronePanel));
}

// --- Buying --------------------------------------------------------------------------------------

struct BuyCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* what;
    int drone;
    int coins;
    int coinsAfter;
    bool unlocked;
    // Whether the buy panel is open afterwards; in the table below it is open just when the drone
    // stays locked.
    bool buyPanel;
    friend void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.what; }
};

// Each case gets its own fixture, and with it an empty store, so a drone bought in one case is
// locked again in the next.
class MenuBuying : public MenuTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(MenuBuying, ChargesThePriceOnlyWhenTheCoinsCoverIt) {
    const BuyCase& c = GetParam();
    store.setInt("Coins", c.coins);
    openMenu();
    press("LockedWeaponButtonPressed", c.drone);
    EXPECT_EQ(store.getInt("Coins", -1), c.coinsAfter);
    EXPECT_EQ(balanceText(), std::to_string(c.coinsAfter));
    EXPECT_EQ(shown(scene.buyDronePanel), c.buyPanel);
    // The unlock has to reach both the array in memory and the store, from which the next menu
    // start reads it.
    EXPECT_EQ(Data::totalWeapons[static_cast<std::size_t>(c.drone)], c.unlocked ? 1 : 0);
    EXPECT_EQ(store.getInt("totalWeapons" + std::to_string(c.drone), 0), c.unlocked ? 1 : 0);
    EXPECT_EQ(shown(scene.locks[static_cast<std::size_t>(c.drone)]), !c.unlocked);
    EXPECT_EQ(shown(scene.watchAd[static_cast<std::size_t>(c.drone)]), !c.unlocked);
    EXPECT_EQ(shownEntries(scene.models), Indices{c.drone}) << "the drone is previewed either way";
    EXPECT_TRUE(clicked());
}

// The balances give the prices away: drone 1 costs 2000, since 2500 leaves 500, drone 2 costs 3000
// and drone 4 costs 5000, both leaving 0. The cases one coin short catch a comparison that is off
// by one; those with exactly enough catch one that demands more than the price.
INSTANTIATE_TEST_SUITE_P(Prices, MenuBuying,
                         ::testing::Values(BuyCase{"drone2_one_coin_short", 2, 2999, 2999, false, true},
                                           BuyCase{"drone2_exactly_enough", 2, 3000, 0, true, false},
                                           BuyCase{"drone1_with_change", 1, 2500, 500, true, false},
                                           BuyCase{"drone3_one_coin_short", 3, 3999, 3999, false, true},
                                           BuyCase{"drone4_exactly_enough", 4, 5000, 0, true, false},
                                           BuyCase{"drone4_nothing", 4, 0, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A purchase killed at each of its writes in turn, until one runs to its end: the file then holds the
// drone paid and unlocked, or neither, never one without the other.
TEST_F(MenuTest, AKillAtAnyWriteOfAPurchasePaysAndUnlocksTogetherOrNotAtAll) {
    const test::TempDir temp;
    int interrupted = 0;
    const bool finished = menutest::killAtEachWrite(
        temp.path() / "prefs.db",
        [this](engine::prefs::Store& fileStore) {
            // Runs in the child, on its copy of the fixture. The menu opened here does not exist
            // in the parent, so the file alone carries the result back. The coins go into
            // fileStore because that is the active store there, not the fixture's in-memory one.
            fileStore.setInt("Coins", 2500);
            openMenu();
        },
        [this] { press("LockedWeaponButtonPressed", 1); },
        [&interrupted](engine::prefs::Store& reopened, menutest::KilledRun run) {
            const int coins = reopened.getInt("Coins", -1);
            // The menu start has already stored 0 for drone 1, so a missing key, read as -1,
            // matches neither accepted outcome.
            const int unlocked = reopened.getInt("totalWeapons1", -1);
            SCOPED_TRACE("kill at write " + std::to_string(run.kill));
            // Drone 1 costs 2000, so the file may hold 500 coins with the drone unlocked or the
            // untouched 2500 with it locked. A kill between two separate commits would show up as
            // 500 and 0, or as 2500 and 1.
            EXPECT_TRUE((coins == 500 && unlocked == 1) || (coins == 2500 && unlocked == 0))
                << coins << " coins, drone 1 " << unlocked;
            // This run was not killed, so the old state is no longer an acceptable outcome.
            if (run.finished) {
                EXPECT_EQ(coins, 500);
            }
            interrupted += run.finished ? 0 : 1;
        });
    EXPECT_TRUE(finished) << "the purchase never completed";
    // At least one run has to be killed. If the first one already finished, no write was
    // interrupted and the check above proved nothing about kills.
    EXPECT_GT(interrupted, 0) << "the purchase writes the file";
}

TEST_F(MenuTest, ABoughtDroneStaysUnlockedAtTheNextMenuStart) {
    store.setInt("Coins", 3000);
    openMenu();
    press("LockedWeaponButtonPressed", 2);
    // The second load builds a new scene with every lock active, so the hidden lock of drone 2
    // comes from the purchase having been kept, not from objects left over.
    openMenu();
    EXPECT_EQ(shownEntries(scene.locks), (Indices{1, 3, 4}));
    EXPECT_EQ(balanceText(), "0");
}

TEST_F(MenuTest, BuyingPreviewsTheDroneWithoutChoosingIt) {
    store.setInt("Coins", 10000);
    openMenu();
    // The choice is made first and has to outlive the purchase: model 3 is on show afterwards,
    // while both stored keys still hold 1.
    press("SelectWeaponButtonPressed", 1);
    press("LockedWeaponButtonPressed", 3);
    EXPECT_EQ(shownEntries(scene.models), Indices{3});
    EXPECT_EQ(store.getInt("SelectedWeapon", -1), 1);
    EXPECT_EQ(store.getInt("CurrentDrone", -1), 1);
}

TEST_F(MenuTest, NumbersWithoutAPriceOnlyPreviewAndClick) {
    store.setInt("Coins", 10000);
    openMenu();
    // 0 is the drone unlocked from the start, 5 is one past the last drone and -1 lies before the
    // first. With 10000 coins in store, a missing charge cannot be put down to a low balance.
    for (int number : {0, 5, -1}) {
        press("LockedWeaponButtonPressed", number);
        EXPECT_EQ(store.getInt("Coins", 0), 10000) << number;
        EXPECT_FALSE(shown(scene.buyDronePanel)) << number;
        // No model has the index 5 or -1, so after those presses none is left on show.
        const Indices expected = number == 0 ? Indices{0} : Indices{};
        EXPECT_EQ(shownEntries(scene.models), expected) << number;
        EXPECT_TRUE(clicked()) << number;
    }
    EXPECT_EQ(shownEntries(scene.locks), (Indices{1, 2, 3, 4}));
}

// --- Choosing ------------------------------------------------------------------------------------

TEST_F(MenuTest, ChoosingADroneThenGoingBackShowsItsModelAndTheCityFliesIt) {
    openMenu();
    press("DroneSelectButton");
    press("SelectWeaponButtonPressed", 3);
    EXPECT_EQ(shownEntries(scene.data), Indices{3});
    press("BackButtonPressed");
    EXPECT_EQ(shownEntries(scene.models), Indices{3});
    EXPECT_TRUE(shown(scene.mainMenuPanel));
    EXPECT_FALSE(shown(scene.droneSelectionPanel));
    // The choice is stored under two keys. SelectedWeapon decides which model the next menu start
    // shows, and CurrentDrone has to hold the same number.
    EXPECT_EQ(Data::CurrentDrone(), 3);
    EXPECT_EQ(Data::SelectedWeapon(), 3);
    EXPECT_TRUE(clicked());
}

TEST_F(MenuTest, BackAfterAPreviewShowsTheChosenModelAgainButLeavesTheInformation) {
    openMenu();
    press("SelectWeaponButtonPressed", 1);
    // There are no coins, so this is only a preview: model and information move to drone 4 while
    // the choice stays at 1, the model that back returns to.
    press("LockedWeaponButtonPressed", 4);
    press("BackButtonPressed");
    EXPECT_EQ(shownEntries(scene.models), Indices{1});
    EXPECT_EQ(shownEntries(scene.data), Indices{4}) << "back leaves the information displays as they are";
}

// --- Rewarded advertisement ----------------------------------------------------------------------

TEST_F(MenuTest, RewardedAdvertisementPaysOnlyOnItsRewardNotification) {
    createAdManager();
    store.setInt("Coins", 100);
    openMenu();
    press("LockedWeaponButtonPressed", 1);
    ASSERT_TRUE(shown(scene.buyDronePanel));

    // Not ready: nothing is shown and nothing will be paid.
    press("AdOnBuyDroneButton");
    EXPECT_TRUE(clicked());
    EXPECT_EQ(network.count("show Rewarded"), 0);
    // The network reports a reward although no advertisement was shown; the refused press must not
    // have left a payment waiting.
    network.triggerRewardReceived();
    EXPECT_EQ(Data::Coins(), 100);

    // Shown, then closed without a reward.
    network.setReady(FullScreenAdFormat::Rewarded, true);
    press("AdOnBuyDroneButton");
    EXPECT_EQ(network.count("show Rewarded"), 1);
    network.triggerDisplayed(FullScreenAdFormat::Rewarded);
    network.triggerHidden(FullScreenAdFormat::Rewarded);
    EXPECT_EQ(Data::Coins(), 100);
    EXPECT_TRUE(shown(scene.buyDronePanel));

    // Shown and watched to the end.
    network.setReady(FullScreenAdFormat::Rewarded, true);
    press("AdOnBuyDroneButton");
    EXPECT_EQ(Data::Coins(), 100) << "nothing is paid before the reward";
    // Takes the click of the button press, so that the check after the reward hears only what the
    // reward itself plays.
    clicked();
    network.triggerRewardReceived();
    // The reward is 200 coins on top of the 100 in store.
    EXPECT_EQ(Data::Coins(), 300);
    EXPECT_EQ(balanceText(), "300");
    EXPECT_FALSE(shown(scene.buyDronePanel));
    EXPECT_FALSE(clicked()) << "the reward itself does not click";
    // The first notification has used up the payment, so a repeated one finds nothing to pay.
    network.triggerRewardReceived();
    EXPECT_EQ(Data::Coins(), 300) << "one reward per advertisement";
}

TEST_F(MenuTest, ARewardArrivingAfterTheMenuIsGonePaysNothing) {
    createAdManager();
    openMenu();
    network.setReady(FullScreenAdFormat::Rewarded, true);
    press("AdOnBuyDroneButton");
    // Replaces the menu scene while the reward is still outstanding. The AdManager persists across
    // the load, so the notification does arrive, but the menu that asked for it is gone.
    engine.loadSceneNow("Gameplay");
    network.triggerRewardReceived();
    EXPECT_EQ(Data::Coins(), 0);
}

TEST_F(MenuTest, LaterClosesTheBuyPanel) {
    openMenu();
    // The balance is 0, so the press cannot buy the drone and opens the panel instead.
    press("LockedWeaponButtonPressed", 2);
    press("LaterBuyDroneButton");
    EXPECT_FALSE(shown(scene.buyDronePanel));
    EXPECT_TRUE(clicked());
}

TEST_F(MenuTest, CoinsStopAtTheIntegerLimit) {
    store.setInt("Coins", std::numeric_limits<int>::max() - 50);
    openMenu();
    // The reward of 200 is more than the 50 left below the limit, so a plain addition would
    // overflow int. The balance stops at the limit, and stays there when day 5 offers another 600.
    press("AdOnBuyMainWork");
    EXPECT_EQ(Data::Coins(), std::numeric_limits<int>::max());
    press("DailyRewards", 5);
    EXPECT_EQ(Data::Coins(), std::numeric_limits<int>::max());
    press("LockedWeaponButtonPressed", 1);
    // A balance at the limit is still an ordinary one to spend from: drone 1 takes its 2000.
    EXPECT_EQ(Data::Coins(), std::numeric_limits<int>::max() - 2000);
    EXPECT_EQ(Data::totalWeapons[1], 1);
    // A tampered negative balance at the other end: no purchase, and a reward counts from 0.
    store.setInt("Coins", std::numeric_limits<int>::min());
    // Taking the price of 3000 from the smallest int would overflow, so the refusal must not
    // depend on that subtraction.
    press("LockedWeaponButtonPressed", 2);
    EXPECT_EQ(Data::Coins(), std::numeric_limits<int>::min());
    EXPECT_EQ(Data::totalWeapons[2], 0);
    press("AdOnBuyMainWork");
    EXPECT_EQ(Data::Coins(), 200);
}

// A damaged or hand-edited store may hold a balance below 0: the player sees 0 and earns from there;
// the store keeps its value until the balance changes.
TEST_F(MenuTest, ANegativeStoredBalanceShowsAsZero) {
    store.setInt("Coins", -5000);
    openMenu();
    EXPECT_EQ(balanceText(), "0");
    press("LockedWeaponButtonPressed", 1);
    EXPECT_EQ(balanceText(), "0");
    EXPECT_EQ(store.getInt("Coins", 0), -5000);
    // Day 0 pays 100, counted from 0; added to the stored -5000 it would have left -4900.
    press("DailyRewards", 0);
    EXPECT_EQ(balanceText(), "100");
    EXPECT_EQ(store.getInt("Coins", 0), 100);
}

// --- Entering the city ---------------------------------------------------------------------------

TEST_F(MenuTest, PlayShowsLoadingAtOnceAsksForAdvertisementsAndLoadsTheCityTwoSecondsLater) {
    AdManager& ads = createAdManager();
    openMenu();
    network.setReady(FullScreenAdFormat::Interstitial, true);
    // Drops what the menu start asked for, so the list below belongs to the play button alone.
    network.clearCalls();
    press("PlayButton");
    EXPECT_TRUE(shown(scene.loadingPanel));
    EXPECT_FALSE(shown(scene.currencyBG));
    EXPECT_TRUE(clicked());
    EXPECT_EQ(network.callNames(),
              (std::vector<std::string>{"isReady Interstitial", "show Interstitial", "showView Banner"}));
    EXPECT_TRUE(ads.isBannerShowing);
    // 127 frames stop one short of the 2 s delay, and the 2 that follow end one past it. The load
    // is thus pinned to the due time with one frame of tolerance on either side.
    runSeconds(2.0 - menutest::kFrame);
    EXPECT_EQ(engine.sceneName(), "MainMenu");
    runSeconds(2 * menutest::kFrame);
    EXPECT_EQ(engine.sceneName(), "Gameplay");
}

TEST_F(MenuTest, NextLoadsTheCityWithoutAdvertisementsAndKeepsTheCoinDisplay) {
    createAdManager();
    openMenu();
    // An interstitial is ready, so if none is shown, that is the button's doing and not the
    // network's. The empty call list at the end shows that readiness was not even asked about.
    network.setReady(FullScreenAdFormat::Interstitial, true);
    network.clearCalls();
    press("DroneSelectButton");
    press("NextButtonPressed");
    EXPECT_TRUE(shown(scene.loadingPanel));
    EXPECT_TRUE(shown(scene.currencyBG));
    runSeconds(2.0 - menutest::kFrame);
    EXPECT_EQ(engine.sceneName(), "MainMenu");
    runSeconds(2 * menutest::kFrame);
    EXPECT_EQ(engine.sceneName(), "Gameplay");
    EXPECT_TRUE(network.calls().empty());
}

// --- Panels --------------------------------------------------------------------------------------

using Panel = engine::Ref<engine::GameObject> menutest::MenuScene::*;

// Panels are given as pointers to members because the table is built before any scene exists; each
// test applies them to its own scene with scene.*panel.
struct PanelCase {
    const char* operation;
    std::vector<Panel> shownAfter;
    std::vector<Panel> hiddenAfter;
    friend void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.operation; }
};

class MenuPanels : public MenuTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanels, EachButtonSwitchesItsPanelsLeavesTheOthersAndClicks) {
    const PanelCase& c = GetParam();
    openMenu();
    // Each panel starts the other way round, so the operation must switch every one of them.
    for (Panel panel : c.shownAfter) {
        (scene.*panel)->setActive(false);
    }
    for (Panel panel : c.hiddenAfter) {
        (scene.*panel)->setActive(true);
    }
    // All eight panels are watched, not just those of the case, so a button that also switches
    // someone else's panel is caught.
    const Panel all[] = {&menutest::MenuScene::currencyBG,          &menutest::MenuScene::settingPanel,
                         &menutest::MenuScene::exitPanel,           &menutest::MenuScene::dailyRewardPanel,
                         &menutest::MenuScene::droneSelectionPanel, &menutest::MenuScene::mainMenuPanel,
                         &menutest::MenuScene::buyDronePanel,       &menutest::MenuScene::loadingPanel};
    // Taken after the panels were turned round and just before the press, so a difference can only
    // come from the operation.
    std::vector<bool> before;
    for (Panel panel : all) {
        before.push_back(shown(scene.*panel));
    }
    press(c.operation);
    for (std::size_t i = 0; i < std::size(all); ++i) {
        const Panel panel = all[i];
        const bool listed =
            std::find(c.shownAfter.begin(), c.shownAfter.end(), panel) != c.shownAfter.end() ||
            std::find(c.hiddenAfter.begin(), c.hiddenAfter.end(), panel) != c.hiddenAfter.end();
        if (!listed) {
            EXPECT_EQ(shown(scene.*panel), before[i]) << "panel " << i << " is not this button's";
        }
    }
    for (Panel panel : c.shownAfter) {
        EXPECT_TRUE(shown(scene.*panel));
    }
    for (Panel panel : c.hiddenAfter) {
        EXPECT_FALSE(shown(scene.*panel));
    }
    EXPECT_TRUE(clicked());
    // Matters for ExitButton and ExitNoButton: opening or declining the exit question must not
    // quit.
    EXPECT_FALSE(engine.quitRequested());
}

using S = menutest::MenuScene;
// A panel in neither list falls under the unchanged check. For the two daily reward buttons that
// includes the coin display, which the settings and exit buttons hide and bring back.
INSTANTIATE_TEST_SUITE_P(
    Operations, MenuPanels,
    ::testing::Values(PanelCase{"SettingButton", {&S::settingPanel}, {&S::currencyBG}},
                      PanelCase{"SettingSaveButton", {&S::currencyBG}, {&S::settingPanel}},
                      PanelCase{"ExitButton", {&S::exitPanel}, {&S::currencyBG}},
                      PanelCase{"ExitNoButton", {&S::currencyBG}, {&S::exitPanel}},
                      PanelCase{"DailyRewardButton", {&S::dailyRewardPanel}, {}},
                      PanelCase{"DailyRewardBackButton", {}, {&S::dailyRewardPanel}},
                      PanelCase{"DroneSelectButton", {&S::droneSelectionPanel}, {&S::mainMenuPanel}},
                      PanelCase{"SettingButtonPressed", {}, {}}), // a click and nothing else
    [](const auto& info) { return std::string(info.param.operation); });

// Every button of the menu ends with the click; what no button calls (a reward arriving, a slider
// moving) plays none.
TEST_F(MenuTest, EveryButtonClicksAndNothingElseDoes) {
    store.setInt("Coins", 100);
    openMenu();
    // The operations run in turn on one open menu with no frame between them. The city load that
    // NextButtonPressed and PlayButton ask for is therefore still pending when ExitYesButton is
    // pressed, and the menu is there to answer. With 100 coins the press on drone 1 cannot buy,
    // and without an AdManager the advertisement button has nothing to show; both still click.
    const struct {
        const char* operation;
        engine::OperationArgument argument;
        bool clicks;
    } cases[] = {
        {"SettingButtonPressed", {}, true},
        {"DroneSelectButton", {}, true},
        {"SelectWeaponButtonPressed", 0, true},
        {"LockedWeaponButtonPressed", 1, true},
        {"AdOnBuyDroneButton", {}, true},
        {"AdOnBuyMainWork", {}, false},
        {"LaterBuyDroneButton", {}, true},
        {"BackButtonPressed", {}, true},
        {"SettingButton", {}, true},
        {"OnMusicSlider", {}, false},
        {"OnSoundSlider", {}, false},
        {"SettingSaveButton", {}, true},
        {"DailyRewardButton", {}, true},
        {"DailyRewards", 0, true},
        {"DailyRewardBackButton", {}, true},
        {"ExitButton", {}, true},
        {"ExitNoButton", {}, true},
        {"NextButtonPressed", {}, true},
        {"PlayButton", {}, true},
        {"ExitYesButton", {}, true},
    };
    for (const auto& c : cases) {
        press(c.operation, c.argument);
        // clicked() also stops the sound, so a click cannot be credited to the operation after it.
        EXPECT_EQ(clicked(), c.clicks) << c.operation;
    }
}

TEST_F(MenuTest, LoadTheMainMenuSceneLoadsTheMenuAgain) {
    openMenu();
    // Copied because buildMenu fills scene.menu anew on each load. The copy goes on referring to
    // the first menu and turns false once that one is destroyed.
    const engine::Ref<WeaponSelection> first = scene.menu;
    press("LoadTheMainMenuScene");
    engine.runFrame(menutest::kFrame);
    EXPECT_FALSE(first) << "the scene was loaded again";
    EXPECT_EQ(engine.sceneName(), "MainMenu");
}

TEST_F(MenuTest, ExitYesAsksTheEngineToQuit) {
    openMenu();
    press("ExitButton");
    // ExitButton has just hidden the coin display and opened the exit panel, so the checks below
    // show that this press switches both back. Quitting is only a request to the engine, which
    // leaves the scene in place to be looked at.
    press("ExitYesButton");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(shown(scene.currencyBG));
    EXPECT_FALSE(shown(scene.exitPanel));
    EXPECT_TRUE(clicked());
}

// --- Volume levels -------------------------------------------------------------------------------

struct LevelCase {
    const char* what;
    float value;
    // The expected mixer level, 20 * log10(value), but not below -80.
    float decibels;
    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.what; }
};

class MenuVolume : public MenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MenuVolume, SlidersStoreTheirValueAndSetTheMixerInDecibels) {
    const LevelCase& c = GetParam();
    openMenu();
    scene.music->setValue(c.value);
    scene.sound->setValue(c.value);
    // The store keeps the slider's own value, not the decibels, so that the next menu start can
    // put the slider back where it was.
    EXPECT_FLOAT_EQ(store.getFloat("Music", -1.0f), c.value);
    EXPECT_FLOAT_EQ(store.getFloat("Sound", -1.0f), c.value);
    EXPECT_NEAR(mixerLevel("Music"), c.decibels, 0.01f);
    EXPECT_NEAR(mixerLevel("Sound"), c.decibels, 0.01f);
    EXPECT_NEAR(volumeToDecibels(c.value), c.decibels, 0.01f) << "the menu sends a finite level";
    EXPECT_FALSE(clicked()) << "sliders do not click";
}

// Halving the value takes off about 6.02 dB, and a tenth gives 20 * log10(0.1) = -20. The formula
// would give -100 for 0.00001 and minus infinity for 0; both are held at the floor of -80.
INSTANTIATE_TEST_SUITE_P(Levels, MenuVolume,
                         ::testing::Values(LevelCase{"full", 1.0f, 0.0f}, LevelCase{"half", 0.5f, -6.0206f},
                                           LevelCase{"tenth", 0.1f, -20.0f},
                                           LevelCase{"hundredth", 0.01f, -40.0f},
                                           LevelCase{"below_the_floor", 0.00001f, -80.0f},
                                           LevelCase{"zero_is_the_floor_not_minus_infinity", 0.0f, -80.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, StartMovesTheSlidersToTheStoredLevelsAndAppliesThem) {
    store.setFloat("Music", 0.25f);
    store.setFloat("Sound", 1.0f);
    openMenu();
    EXPECT_FLOAT_EQ(scene.music->value(), 0.25f);
    EXPECT_FLOAT_EQ(scene.sound->value(), 1.0f);
    // No slider was moved by hand: the stored 0.25 alone gives 20 * log10(0.25), about -12.04 dB.
    EXPECT_NEAR(mixerLevel("Music"), -12.04f, 0.01f);
    EXPECT_NEAR(mixerLevel("Sound"), 0.0f, 0.01f);
}

// --- Daily rewards -------------------------------------------------------------------------------

struct DayCase {
    const char* what;
    // Counts from 0, so 5 is the sixth day, 6 the seventh, and 7 is outside the week.
    int day;
    int coinsBefore;
    int coinsAfter;
    friend void PrintTo(const DayCase& c, std::ostream* out) { *out << c.what; }
};

class MenuDailyRewards : public MenuTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(MenuDailyRewards, CoinDaysPayTheirCoinsAndOtherNumbersOnlyClick) {
    const DayCase& c = GetParam();
    store.setInt("Coins", c.coinsBefore);
    openMenu();
    press("DailyRewards", c.day);
    EXPECT_EQ(Data::Coins(), c.coinsAfter);
    EXPECT_EQ(balanceText(), std::to_string(c.coinsAfter));
    EXPECT_TRUE(clicked());
    // Drone 4 is the prize of day 6, which has its own test, so none of these numbers may unlock
    // it.
    EXPECT_EQ(Data::totalWeapons[4], 0);
}

// The paying cases follow 100 * (day + 1): day 0 gives 100, day 1 gives 200 and day 5 gives 600,
// from 1000 to 1600. For the two numbers that are no day, the starting 50 coins make both a
// payment and a loss visible.
INSTANTIATE_TEST_SUITE_P(Days, MenuDailyRewards,
                         ::testing::Values(DayCase{"first_day", 0, 0, 100}, DayCase{"second_day", 1, 0, 200},
                                           DayCase{"sixth_day", 5, 1000, 1600},
                                           DayCase{"day_seven_is_no_day", 7, 50, 50},
                                           DayCase{"negative_day", -1, 50, 50}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, TheSeventhDayUnlocksDroneFourWithoutTouchingTheCoins) {
    store.setInt("Coins", 1234);
    openMenu();
    // A marker in place of the balance: had the operation written the display again, even with the
    // same 1234, the marker would be gone.
    scene.coins->text = "untouched";
    press("DailyRewards", 6);
    EXPECT_EQ(Data::Coins(), 1234);
    EXPECT_EQ(scene.coins->text, "untouched");
    EXPECT_FALSE(shown(scene.locks[4]));
    EXPECT_FALSE(shown(scene.watchAd[4]));
    EXPECT_TRUE(shown(scene.select[4]));
    EXPECT_EQ(store.getInt("totalWeapons4", 0), 1);
    EXPECT_TRUE(clicked());

    press("SelectWeaponButtonPressed", 4);
    EXPECT_EQ(Data::CurrentDrone(), 4);
    // The reload starts from a scene with every lock and model active, so the missing lock 4 and
    // the single model 4 come from the unlock and the choice that were kept.
    openMenu();
    EXPECT_EQ(shownEntries(scene.locks), (Indices{1, 2, 3}));
    EXPECT_EQ(shownEntries(scene.models), Indices{4});
}

} // namespace
