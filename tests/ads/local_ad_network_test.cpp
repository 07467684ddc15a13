/*
 * Drives the in-process ad network with simulated time, first alone and then under an AdManager on
 * an engine. Calls on the network run no handler themselves: deliverEvents moves the clock on by a
 * frame and runs the handlers that are due, which write into the Listener's journal. Tests compare
 * that journal as a whole, so the order of events counts too. State such as isReady, fullScreenAd
 * and visibleViews is read directly, since it can change before the matching event is delivered.
 */
#include "ad_test_fixture.hpp"
#include "ads/ad_network_pump.hpp"
#include "ads/local_ad_network.hpp"

#include <map>
#include <set>
#include <vector>

namespace {

using adtest::kFrame;
using Events = std::vector<std::string>;

constexpr auto kInterstitial = FullScreenAdFormat::Interstitial;
constexpr auto kRewarded = FullScreenAdFormat::Rewarded;
constexpr auto kAppOpen = FullScreenAdFormat::AppOpen;
constexpr std::uint32_t kSeed = 1234;

// Writes every notification of the network into a journal, as "<format> <event>[ <detail>]".
struct Listener {
    Events events;

    // The handlers capture this, so a Listener has to stay where it was built for as long as the
    // network delivers. A copy would leave them writing into the original's journal.
    explicit Listener(AdNetwork& network) {
        network.setInitializedHandler([this] { events.push_back("initialized"); });
        for (const FullScreenAdFormat format : {kInterstitial, kRewarded, kAppOpen}) {
            const std::string name(adFormatName(format));
            FullScreenAdHandlers handlers;
            handlers.loaded = [this, name](const std::string&) { events.push_back(name + " loaded"); };
            handlers.loadFailed = [this, name](const std::string&, AdErrorCode code) {
                events.push_back(name + " loadFailed " + std::string(adErrorName(code)));
            };
            handlers.displayed = [this, name](const std::string&) { events.push_back(name + " displayed"); };
            handlers.displayFailed = [this, name](const std::string&, AdErrorCode code) {
                events.push_back(name + " displayFailed " + std::string(adErrorName(code)));
            };
            handlers.clicked = [this, name](const std::string&) { events.push_back(name + " clicked"); };
            handlers.hidden = [this, name](const std::string&) { events.push_back(name + " hidden"); };
            handlers.rewardReceived = [this, name](const std::string&, const AdReward&) {
                events.push_back(name + " reward");
            };
            network.setHandlers(format, std::move(handlers));
        }
        for (const AdViewFormat format : {AdViewFormat::Banner, AdViewFormat::MRec}) {
            const std::string name(adFormatName(format));
            AdViewHandlers handlers;
            handlers.loaded = [this, name](const std::string&) { events.push_back(name + " loaded"); };
            handlers.loadFailed = [this, name](const std::string&, AdErrorCode code) {
                events.push_back(name + " loadFailed " + std::string(adErrorName(code)));
            };
            handlers.clicked = [this, name](const std::string&) { events.push_back(name + " clicked"); };
            network.setHandlers(format, std::move(handlers));
        }
    }
};

// Fills the aggregate by position, so the arguments must keep the order of the fields in
// LocalAdNetworkSettings.
LocalAdNetworkSettings settings(float fillRate, float loadDelaySeconds, float rewardedSeconds = 5.0f) {
    return {fillRate, loadDelaySeconds, rewardedSeconds};
}

// Fills every load after 1 s and plays rewarded advertisements for 5 s. The listener comes after
// the network because its constructor registers handlers there.
struct LocalFixture : ::testing::Test {
    LocalAdNetwork network{settings(1.0f, 1.0f, 5.0f), kSeed};
    Listener listener{network};

    // Rounds to whole frames: truncating a quotient that lands a hair under a whole number would
    // lose the frame on which an event falls due.
    void pump(double seconds) {
        const auto frames = static_cast<long>(std::llround(seconds / kFrame));
        for (long i = 0; i < frames; ++i) {
            network.deliverEvents(static_cast<float>(kFrame));
        }
    }
    void loadAndWait(FullScreenAdFormat format, const std::string& unit) {
        network.load(format, unit);
        pump(1.0);
    }
};

TEST_F(LocalFixture, InitialisationCompletesAtTheNextDelivery) {
    network.initialize();
    EXPECT_TRUE(listener.events.empty());
    network.deliverEvents(static_cast<float>(kFrame));
    EXPECT_EQ(listener.events, Events{"initialized"});
}

// Stops one frame short of the 1 s delay, then runs that frame, which pins the answer to it.
// Readiness belongs to the pair of format and unit.
TEST_F(LocalFixture, LoadAnswersAfterTheLoadDelayAndNotBefore) {
    network.load(kInterstitial, "unit");
    pump(1.0 - kFrame);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(network.isReady(kInterstitial, "unit"));
    pump(kFrame);
    EXPECT_EQ(listener.events, Events{"Interstitial loaded"});
    EXPECT_TRUE(network.isReady(kInterstitial, "unit"));
    EXPECT_FALSE(network.isReady(kInterstitial, "other unit"));
    EXPECT_FALSE(network.isReady(kRewarded, "unit"));
}

// The second request comes at 0.5 s, midway through the load, and the third at 1 s, when it is
// ready. Had either started a load, a second answer would arrive by 2 s, within the 3 s that run.
TEST_F(LocalFixture, ALoadUnderWayOrDoneIsNotStartedAgain) {
    network.load(kRewarded, "unit");
    pump(0.5);
    network.load(kRewarded, "unit");
    pump(0.5);
    network.load(kRewarded, "unit");
    pump(2.0);
    EXPECT_EQ(listener.events, Events{"Rewarded loaded"});
}

// A fill rate of 0 fails every load and a delay of 0 answers it at the next delivery, so 40 rounds
// give 40 events. A failed load leaves the unit free to be requested again.
TEST(LocalAdNetwork, FailedLoadsCarryNamedCodesDrawnFromTheSeed) {
    const auto failures = [](std::uint32_t seed) {
        LocalAdNetwork network(settings(0.0f, 0.0f), seed);
        Listener listener(network);
        for (int i = 0; i < 40; ++i) {
            network.load(kInterstitial, "unit");
            network.deliverEvents(static_cast<float>(kFrame));
        }
        return listener.events;
    };
    const Events first = failures(kSeed);
    ASSERT_EQ(first.size(), 40u);
    std::map<std::string, int> codes;
    for (const std::string& event : first) {
        ++codes[event];
    }
    const std::set<std::string> expected = {"Interstitial loadFailed NoFill",
                                            "Interstitial loadFailed NetworkTimeout",
                                            "Interstitial loadFailed NetworkError"};
    for (const auto& [event, count] : codes) {
        EXPECT_TRUE(expected.count(event)) << event;
    }
    // As the loop above accepts three codes only, a size of 3 means each was drawn at least once.
    // This check precedes the next line because operator[] there would add an absent code.
    EXPECT_EQ(codes.size(), 3u);
    EXPECT_GT(codes["Interstitial loadFailed NoFill"], codes["Interstitial loadFailed NetworkError"]);
    EXPECT_EQ(failures(kSeed), first) << "the same seed replays the same failures";
    EXPECT_NE(failures(kSeed + 1), first);
}

// A rate of 0.25 over 2000 loads should give about 500 successes. The standard deviation is
// sqrt(2000 * 0.25 * 0.75), about 19, so 400 and 600 lie roughly five of them away.
TEST(LocalAdNetwork, FillRateIsTheShareOfLoadsThatSucceed) {
    LocalAdNetwork network(settings(0.25f, 0.0f), kSeed);
    int loaded = 0;
    FullScreenAdHandlers handlers;
    handlers.loaded = [&](const std::string&) { ++loaded; };
    network.setHandlers(kAppOpen, handlers);
    for (int i = 0; i < 2000; ++i) {
        // A shown advertisement frees the slot for the next load.
        network.load(kAppOpen, "unit");
        network.deliverEvents(static_cast<float>(kFrame));
        // Without the show, the first success would block later loads and the count would stop at
        // 1. Without the close, the next show would fail with AdAlreadyShowing.
        if (network.isReady(kAppOpen, "unit")) {
            network.show(kAppOpen, "unit");
            network.closeFullScreenAd();
        }
    }
    EXPECT_GT(loaded, 400);
    EXPECT_LT(loaded, 600);
}

// With a fill rate of 1 the failure can come only from the empty unit. createView starts a load by
// itself, so the banner reports one too.
TEST(LocalAdNetwork, EmptyAdUnitFailsAsInvalid) {
    LocalAdNetwork network(settings(1.0f, 0.0f), kSeed);
    Listener listener(network);
    network.load(kRewarded, "");
    network.createView(AdViewFormat::Banner, "", AdViewPosition::TopCenter);
    network.deliverEvents(static_cast<float>(kFrame));
    EXPECT_EQ(listener.events,
              (Events{"Rewarded loadFailed InvalidAdUnit", "Banner loadFailed InvalidAdUnit"}));
}

// NaN falls back to the default, -3 rises to 0 and 500 drops to 60. NaN compares unequal even to
// itself, so the first check would catch it passing through unchanged.
TEST(LocalAdNetwork, OutOfRangeSettingsAreBroughtIntoRange) {
    const LocalAdNetwork network(settings(std::nanf(""), -3.0f, 500.0f), kSeed);
    EXPECT_EQ(network.settings().fillRate, LocalAdNetworkSettings{}.fillRate);
    EXPECT_EQ(network.settings().loadDelaySeconds, 0.0f);
    EXPECT_EQ(network.settings().rewardedSeconds, 60.0f);
}

// Nothing is loaded at the first show. Its failure is delivered during the wait that follows,
// ahead of the load's own event.
TEST_F(LocalFixture, ShowingWhatIsNotLoadedOrWhileAnotherShowsFailsToDisplay) {
    network.show(kInterstitial, "unit");
    loadAndWait(kInterstitial, "unit");
    loadAndWait(kAppOpen, "unit");
    network.show(kInterstitial, "unit");
    network.show(kAppOpen, "unit");
    // Zero seconds hand over what is already due without moving the clock.
    network.deliverEvents(0.0f);
    EXPECT_EQ(listener.events,
              (Events{"Interstitial displayFailed AdNotReady", "Interstitial loaded", "AppOpen loaded",
                      "Interstitial displayed", "AppOpen displayFailed AdAlreadyShowing"}));
    EXPECT_FALSE(network.isReady(kInterstitial, "unit")) << "a show takes the loaded advertisement";
    EXPECT_TRUE(network.isReady(kAppOpen, "unit"));
}

TEST_F(LocalFixture, InterstitialStaysOnScreenUntilClosed) {
    loadAndWait(kInterstitial, "unit");
    network.show(kInterstitial, "unit");
    pump(30.0);
    ASSERT_TRUE(network.fullScreenAd());
    EXPECT_EQ(network.fullScreenAd()->format, kInterstitial);
    network.clickFullScreenAd();
    network.closeFullScreenAd();
    // Closing empties the screen at once, while the clicked and hidden events wait for the next
    // delivery.
    EXPECT_FALSE(network.fullScreenAd());
    network.deliverEvents(0.0f);
    EXPECT_EQ(listener.events, (Events{"Interstitial loaded", "Interstitial displayed",
                                       "Interstitial clicked", "Interstitial hidden"}));
}

// One viewing is closed after 2 of its 5 s, the other runs out. Closing ends the countdown, so the
// 10 s after it bring no late reward.
TEST_F(LocalFixture, RewardedGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    loadAndWait(kRewarded, "unit");
    network.show(kRewarded, "unit");
    pump(2.0);
    ASSERT_TRUE(network.fullScreenAd());
    EXPECT_FLOAT_EQ(network.fullScreenAd()->secondsLeft, 3.0f);
    EXPECT_FALSE(network.fullScreenAd()->watchedToEnd);
    network.closeFullScreenAd();
    pump(10.0);
    EXPECT_EQ(listener.events, (Events{"Rewarded loaded", "Rewarded displayed", "Rewarded hidden"}));

    listener.events.clear();
    loadAndWait(kRewarded, "unit");
    network.show(kRewarded, "unit");
    // Nothing is granted one frame before the end. The 10 s after the last frame check that the
    // reward comes once and the advertisement stays up until closed.
    pump(5.0 - kFrame);
    EXPECT_FALSE(network.fullScreenAd()->watchedToEnd);
    pump(kFrame);
    EXPECT_TRUE(network.fullScreenAd()->watchedToEnd);
    EXPECT_EQ(network.fullScreenAd()->secondsLeft, 0.0f);
    pump(10.0);
    network.closeFullScreenAd();
    network.deliverEvents(0.0f);
    EXPECT_EQ(listener.events,
              (Events{"Rewarded loaded", "Rewarded displayed", "Rewarded reward", "Rewarded hidden"}));
}

// A view has to be both shown and loaded to be visible: the banner is shown while still loading,
// and the MRec loads but is not shown.
TEST_F(LocalFixture, ViewsAreVisibleOnceShownAndLoaded) {
    network.createView(AdViewFormat::Banner, "banner", AdViewPosition::TopCenter);
    network.setViewBackgroundColor(AdViewFormat::Banner, "banner", {0.0f, 0.5f, 1.0f, 1.0f});
    network.createView(AdViewFormat::MRec, "mrec", AdViewPosition::TopCenter);
    network.showView(AdViewFormat::Banner, "banner");
    EXPECT_TRUE(network.visibleViews().empty()) << "still loading";
    pump(1.0);
    ASSERT_EQ(network.visibleViews().size(), 1u);
    const AdViewOnScreen banner = network.visibleViews()[0];
    EXPECT_EQ(banner.format, AdViewFormat::Banner);
    EXPECT_EQ(banner.adUnitId, "banner");
    EXPECT_EQ(banner.position, AdViewPosition::TopCenter);
    EXPECT_EQ(banner.backgroundColor, (AdColor{0.0f, 0.5f, 1.0f, 1.0f}));

    network.clickView(AdViewFormat::Banner);
    network.clickView(AdViewFormat::MRec); // hidden: no click
    // Hiding does not take back the click made before it, which the delivery below still reports.
    network.hideView(AdViewFormat::Banner, "banner");
    network.deliverEvents(0.0f);
    EXPECT_TRUE(network.visibleViews().empty());
    EXPECT_EQ(listener.events, (Events{"Banner loaded", "MRec loaded", "Banner clicked"}));
}

// The first attempt fails at 1 s. The retry starts kViewRetrySeconds later and needs another 1 s,
// so the second failure is due at 2 s plus kViewRetrySeconds and not a frame sooner.
TEST(LocalAdNetwork, AViewWhoseLoadFailedTriesAgainLater) {
    LocalAdNetwork network(settings(0.0f, 1.0f), kSeed);
    Listener listener(network);
    network.createView(AdViewFormat::MRec, "mrec", AdViewPosition::TopCenter);
    const auto pump = [&](double seconds) {
        for (long i = 0; i < std::llround(seconds / kFrame); ++i) {
            network.deliverEvents(static_cast<float>(kFrame));
        }
    };
    pump(1.0);
    ASSERT_EQ(listener.events.size(), 1u);
    pump(LocalAdNetwork::kViewRetrySeconds + 1.0 - kFrame);
    EXPECT_EQ(listener.events.size(), 1u);
    pump(kFrame);
    EXPECT_EQ(listener.events.size(), 2u);
}

// The handler shows again from inside a delivery, and that show fails too. Answering it within the
// same delivery would go round without end; instead each delivery adds one failure.
TEST_F(LocalFixture, HandlersThatCallBackAreAnsweredAtTheNextDelivery) {
    FullScreenAdHandlers handlers;
    int displayFailures = 0;
    handlers.displayFailed = [&](const std::string& unit, AdErrorCode) {
        ++displayFailures;
        network.show(kInterstitial, unit);
    };
    network.setHandlers(kInterstitial, handlers);
    network.show(kInterstitial, "unit");
    network.deliverEvents(0.0f);
    EXPECT_EQ(displayFailures, 1);
    network.deliverEvents(0.0f);
    EXPECT_EQ(displayFailures, 2);
}

// --- With the ad manager on an engine ------------------------------------------------------------

struct LocalGame : ::testing::Test {
    // The store and the network precede the scopes that make them active. The engine comes last,
    // so it is destroyed first, while everything it runs on still exists.
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    LocalAdNetwork network{settings(1.0f, 1.0f, 5.0f), kSeed};
    AdNetworkScope networkScope{network};
    engine::log::StderrSilence quiet;
    engine::log::CaptureSink log;
    engine::Engine engine;

    void run(double seconds) {
        for (long i = 0; i < std::llround(seconds / kFrame); ++i) {
            engine.runFrame(kFrame);
        }
    }
};

TEST_F(LocalGame, RewardedAdPlayedToTheEndRunsTheCompletionDuringAFrame) {
    AdManager& manager = engine.createObject("AdManager").addComponent<AdManager>();
    // The pump appears during the first frame. From then on, running frames is enough for the
    // network's events to arrive, so these tests never call deliverEvents.
    EXPECT_EQ(engine.findSystem<AdNetworkPump>(), nullptr);
    engine.runFrame(kFrame);
    EXPECT_NE(engine.findSystem<AdNetworkPump>(), nullptr);
    EXPECT_TRUE(log.contains("Ad SDK initialized"));
    run(1.0);
    EXPECT_TRUE(log.contains("Interstitial loaded"));
    EXPECT_TRUE(log.contains("Rewarded ad loaded"));
    EXPECT_TRUE(log.contains("Banner ad loaded"));
    EXPECT_TRUE(log.contains("MRec ad loaded"));

    int coins = 0;
    manager.ShowRewardedAd([&coins] { coins += 200; });
    AdPanels* panels = network.panels();
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(panels->fullScreenAd());
    EXPECT_EQ(panels->fullScreenAd()->format, kRewarded);
    run(5.0);
    EXPECT_EQ(coins, 200);
    EXPECT_TRUE(panels->fullScreenAd()->watchedToEnd);
    panels->closeFullScreenAd();
    engine.runFrame(kFrame);
    EXPECT_TRUE(log.contains("Rewarded ad dismissed"));
    EXPECT_TRUE(manager.suppressAppOpenAd);
    run(1.0);
    EXPECT_EQ(log.count("Rewarded ad loaded"), 2) << "the next one loaded after the dismissal";
    // With the 1 s above, 60 s have passed since the dismissal, and app open advertisements are no
    // longer held back. Coins still at 200 show that the completion ran once.
    run(59.0);
    EXPECT_FALSE(manager.suppressAppOpenAd);
    EXPECT_EQ(coins, 200);
}

// Two seconds cover start-up and the 1 s load, so the banner is missing only because it has not
// been shown. Toggling and hiding reach the network at once, with no frame in between.
TEST_F(LocalGame, BannerShowsThroughTheToggle) {
    AdManager& manager = engine.createObject("AdManager").addComponent<AdManager>();
    manager.BannerColor = {1.0f, 1.0f, 1.0f, 0.5f};
    run(2.0);
    EXPECT_TRUE(network.visibleViews().empty());
    manager.ToggleBannerVisibility();
    ASSERT_EQ(network.visibleViews().size(), 1u);
    EXPECT_EQ(network.visibleViews()[0].backgroundColor, manager.BannerColor);
    manager.HideBannerAd();
    EXPECT_TRUE(network.visibleViews().empty());
}

} // namespace
