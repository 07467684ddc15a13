/*
 * Tests the on-screen ad panels by tapping them as a player would. A tap goes through the UI
 * system to a panel, the panel reports to the network, and the network's events reach the
 * AdManager and its log during later frames. The tests therefore run a frame or more after an
 * action before they look at the panels, the reward count or the log. A button on a separate game
 * canvas shows whether taps get past the panels.
 */
#include "ads/ad_manager.hpp"
#include "ads/ad_panel_view.hpp"
#include "ads/local_ad_network.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// 1/64 s is exact in binary, so whole seconds of frames land exactly on due times.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kRewardedSeconds = 5.0f;
// Both the button's anchored position and the screen point the tests tap. The two agree because
// the button is anchored to the canvas's zero corner.
constexpr glm::vec2 kGameButtonAt{960.0f, 300.0f};

// The in-process network that fills every load at once, an AdManager over it, a game canvas with one
// button, and the ad panels on a canvas of their own.
class AdPanelViewTest : public ::testing::Test {
protected:
    // The members below are ready by now, so the manager finds the network already active. The
    // fixed screen size gives the coordinates in the tests their meaning: 960 is the middle and
    // 1080 the top.
    AdPanelViewTest() {
        engine.system<engine::Screen>().setSize(1920, 1080);
        ads = engine.createObject("AdManager").addComponent<AdManager>();

        engine::GameObject& game = engine.createObject("GameCanvas");
        game.addComponent<engine::Canvas>();
        engine::GameObject& buttonObject = engine.createObject("PlayButton", &game);
        auto& rect = buttonObject.addComponent<engine::RectTransform>();
        rect.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.setSizeDelta({400.0f, 120.0f});
        rect.setAnchoredPosition(kGameButtonAt);
        buttonObject.addComponent<engine::Image>();
        buttonObject.addComponent<engine::Button>().onClick.addListener([this] { ++gameClicks; });

        engine::GameObject& adCanvas = engine.createObject("AdCanvas");
        adCanvas.addComponent<engine::Canvas>();
        view = buildAdPanelView(adCanvas);
        run(0.25); // initialisation, the first loads
    }
    // Puts back the setting that stderrWas saved, so later tests in the process log as before.
    ~AdPanelViewTest() override { engine::log::setStderrEnabled(stderrWas); }

    void run(double seconds) {
        const auto frames = static_cast<long>(std::llround(seconds / kFrame));
        for (long i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }
    // Presses and releases with no frame between. A button's click runs inside this call, so
    // gameClicks can be read straight after it.
    void tap(glm::vec2 at) {
        ui().pointerDown(0, at);
        ui().pointerUp(0, at);
    }
    glm::vec2 centreOf(const engine::GameObject& object) const {
        return object.getComponent<engine::RectTransform>()->screenRect().center();
    }
    engine::GameObject& closeButton() const { return *view->fullScreenPanel->findChild("Close"); }
    bool panelShown() const { return view->fullScreenPanel->activeSelf(); }
    engine::UiSystem& ui() { return engine.system<engine::UiSystem>(); }
    // Leaves the advertisement on screen with one frame already run. A failed ASSERT returns from
    // this helper only, not from the test that called it.
    void showRewarded() {
        ASSERT_TRUE(network.isReady(FullScreenAdFormat::Rewarded, ads->RewardedAdUnitId));
        ads->ShowRewardedAd([this] { ++rewards; });
        run(kFrame);
        ASSERT_TRUE(panelShown());
    }

    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    // Every load succeeds with no delay, so the quarter second in the constructor is enough to
    // have each format ready.
    LocalAdNetwork network{LocalAdNetworkSettings{1.0f, 0.0f, kRewardedSeconds}, 7};
    AdNetworkScope networkScope{network};
    // Silences stderr and keeps the earlier setting in one step. It stands before the engine so
    // that the engine's start-up is quiet too.
    bool stderrWas = engine::log::setStderrEnabled(false);
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine::Ref<AdManager> ads;
    engine::Ref<AdPanelView> view;
    int gameClicks = 0;
    int rewards = 0;
};

// After 2 of the 5 s, about 3 s are left. The 5 s run after closing outlast them, so a countdown
// that went on unseen would show up as a reward.
TEST_F(AdPanelViewTest, ARewardedAdvertisementClosedEarlyGrantsNothing) {
    showRewarded();
    run(2.0);
    EXPECT_EQ(view->rewardText->text, "Reward in 3 s");
    tap(centreOf(closeButton()));
    run(kRewardedSeconds);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(log.count("Rewarded ad dismissed"), 1);
}

// Checks a quarter second either side of the 5 s, at 4.75 s and 5.25 s, so the odd frame run by
// showRewarded does not matter.
TEST_F(AdPanelViewTest, ARewardedAdvertisementWatchedToTheEndGrantsOnce) {
    showRewarded();
    run(kRewardedSeconds - 0.25);
    EXPECT_EQ(rewards, 0);
    run(0.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(panelShown()) << "the player closes it";
    EXPECT_EQ(view->rewardText->text, "Reward earned");
    run(3.0);
    tap(centreOf(closeButton()));
    run(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(panelShown());
}

// The first tap proves that the button can be reached, without which the unchanged count under the
// panel would mean nothing.
TEST_F(AdPanelViewTest, TheFullScreenPanelBlocksTheGameBehindItUntilClosed) {
    tap(kGameButtonAt);
    ASSERT_EQ(gameClicks, 1);
    ads->ShowInterstitial();
    run(kFrame);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(view->titleText->text, "Advertisement");
    EXPECT_EQ(view->rewardText->text, "");
    tap(kGameButtonAt);
    tap({10.0f, 10.0f});
    EXPECT_EQ(gameClicks, 1);

    tap(centreOf(closeButton()));
    run(kFrame * 2);
    EXPECT_FALSE(panelShown());
    tap(kGameButtonAt);
    EXPECT_EQ(gameClicks, 2);
    EXPECT_EQ(log.count("Interstitial dismissed"), 1);
}

// Each advertisement shows the next of the game's house advertisements, over an opaque panel.
TEST_F(AdPanelViewTest, EachAdvertisementShowsTheNextHouseAdvertisement) {
    // Two entries, so the third advertisement comes round to the first again. The second names no
    // picture, so the image that the first one turned on has to be turned off.
    view->houseAds = {{"The Falcon drone", "Top speed 20 m/s", "2000 coins in the drone shop",
                       "HouseAdDrone1", glm::vec4(1.0f), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)},
                      {"+200 coins", "Watch an advertisement in the shop", "AD +200", "", glm::vec4(1.0f),
                       glm::vec4(0.9f, 0.6f, 0.1f, 1.0f)}};
    const auto showInterstitial = [&] {
        ads->ShowInterstitial();
        run(kFrame);
        ASSERT_TRUE(panelShown());
    };
    const auto close = [&] {
        tap(centreOf(closeButton()));
        run(1.5); // the next one loads
    };
    showInterstitial();
    EXPECT_EQ(view->fullScreenPanel->getComponent<engine::Image>()->color.a, 1.0f)
        << "the game shows through";
    EXPECT_EQ(view->headlineText->text, "The Falcon drone");
    EXPECT_EQ(view->detailText->text, "Top speed 20 m/s");
    EXPECT_EQ(view->offerText->text, "2000 coins in the drone shop");
    EXPECT_EQ(view->offerText->color, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    EXPECT_TRUE(view->pictureImage->enabled());
    EXPECT_EQ(view->pictureImage->sprite, "HouseAdDrone1");
    close();
    showInterstitial();
    EXPECT_EQ(view->headlineText->text, "+200 coins");
    EXPECT_FALSE(view->pictureImage->enabled()) << "a house advertisement without a picture";
    close();
    showInterstitial();
    EXPECT_EQ(view->headlineText->text, "The Falcon drone") << "round again";
    close();

    // The banner draws from the same rotation: the interstitials took the first, second and first
    // entries, so it gets the second. It joins headline and offer on one line and leaves out the
    // detail.
    ads->ToggleBannerVisibility();
    run(kFrame);
    ASSERT_TRUE(view->bannerView->activeSelf());
    EXPECT_EQ(view->bannerText->text, "+200 coins  ·  AD +200");
}

// With houseAds empty there is nothing to rotate through, and the panel has to appear all the
// same, with a blank headline and no picture.
TEST_F(AdPanelViewTest, WithoutHouseAdvertisementsOnlyTheFormatShows) {
    ads->ShowInterstitial();
    run(kFrame);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(view->titleText->text, "Advertisement");
    EXPECT_EQ(view->headlineText->text, "");
    EXPECT_FALSE(view->pictureImage->enabled());
}

TEST_F(AdPanelViewTest, TheBannerShowsAtTheTopCentreInItsColourAndReportsTaps) {
    ads->BannerColor = {0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_FALSE(view->bannerView->activeSelf());
    ads->ToggleBannerVisibility();
    run(kFrame);
    ASSERT_TRUE(view->bannerView->activeSelf());
    EXPECT_FALSE(view->mrecView->activeSelf());
    // On a 1920 by 1080 screen the top centre means a middle at 1920 / 2 = 960 and an upper edge
    // at 1080, as y grows upwards.
    const engine::UiRect rect = view->bannerView->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(rect.center().x, 960.0f);
    EXPECT_FLOAT_EQ(rect.max.y, 1080.0f);
    tap(rect.center());
    run(kFrame);
    EXPECT_EQ(log.count("Banner ad clicked"), 1);
    ads->HideBannerAd();
    run(kFrame);
    EXPECT_FALSE(view->bannerView->activeSelf());
}

// AdCanvas is also created last, so its place at the back of the list would not be proof enough;
// the sort order is checked as well.
TEST_F(AdPanelViewTest, TheBuilderPutsThePanelsAboveEveryGameCanvas) {
    const std::vector<engine::Canvas*> canvases = ui().canvases();
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases.back()->gameObject().name(), "AdCanvas");
    EXPECT_GE(canvases.back()->sortOrder(), AdPanelView::kCanvasSortOrder);
}

} // namespace
