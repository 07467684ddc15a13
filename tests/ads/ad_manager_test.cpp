/*
 * Drives an AdManager against a scripted ad network and checks the calls it makes, the lines it
 * logs and its public flags. A typical test takes a started manager, sets which formats are ready,
 * calls a show method or fires a network notification, and compares the recorded calls in order.
 * Time moves only through run and runFrame, so delays are checked to the frame: one frame short
 * nothing has happened, one frame later it has. Exact lists after startedManager rely on the call
 * and log records being empty at that point. The last two tests build their own surroundings, one
 * without a network and one whose network outlives the engine.
 */
#include "ad_test_fixture.hpp"

#include <optional>
#include <vector>

namespace {

using adtest::AdFixture;
using adtest::kFrame;
using Calls = std::vector<std::string>;
using engine::log::Level;

constexpr auto kInterstitial = FullScreenAdFormat::Interstitial;
constexpr auto kRewarded = FullScreenAdFormat::Rewarded;
constexpr auto kAppOpen = FullScreenAdFormat::AppOpen;

// --- Start-up ------------------------------------------------------------------------------------

TEST_F(AdFixture, StartUpInitialisesThenSetsUpEachFormatInOrder) {
    AdManager& manager = engine.createObject("AdManager").addComponent<AdManager>();
    manager.BannerColor = {0.1f, 0.2f, 0.3f, 1.0f};
    // Adding the component alone must not touch the network; the initialize call belongs to the
    // first frame. That leaves room to set colours and unit ids after addComponent.
    EXPECT_TRUE(network.calls().empty());

    engine.runFrame(kFrame);
    EXPECT_EQ(network.callNames(), Calls{"initialize"});

    network.completeInitialization();
    EXPECT_EQ(infoLines("Ad SDK initialized"), 1);
    // Everything after initialize waits for the network's completion notice. The whole list is
    // compared, so an extra call or a changed order fails too.
    EXPECT_EQ(network.callNames(),
              (Calls{"initialize", "load Interstitial", "load Rewarded", "createView Banner TopCenter",
                     "setViewBackgroundColor Banner", "createView MRec TopCenter"}));
    // The indices follow the list above. Entry 4 is the background colour call, checked through
    // viewBackgroundColor instead.
    const auto& calls = network.calls();
    EXPECT_EQ(calls[1].adUnitId, "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE");
    EXPECT_EQ(calls[2].adUnitId, "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE");
    EXPECT_EQ(calls[3].adUnitId, "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(calls[5].adUnitId, "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE");
    EXPECT_EQ(network.viewBackgroundColor(AdViewFormat::Banner), (AdColor{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_FALSE(manager.isBannerShowing);
}

TEST_F(AdFixture, AdUnitIdsSetBeforeTheFirstFrameAreTheOnesUsed) {
    AdManager& manager = engine.createObject("AdManager").addComponent<AdManager>();
    manager.setAdUnitIds({"inter-1", "reward-1", "banner-1", "mrec-1", "open-1"});
    engine.runFrame(kFrame);
    network.completeInitialization();
    // No app-open advertisement is ready yet, so this call asks once and then loads. These are the
    // two open-1 entries at the end of the list.
    manager.ShowAppOpenAdIfReady();
    std::vector<std::string> units;
    for (const auto& call : network.calls()) {
        units.push_back(call.adUnitId);
    }
    // One entry per call in order: initialize carries no unit, and banner-1 appears twice because
    // both creating the view and colouring it name the banner's unit.
    EXPECT_EQ(units,
              (Calls{"", "inter-1", "reward-1", "banner-1", "banner-1", "mrec-1", "open-1", "open-1"}));
}

// --- First instance wins -------------------------------------------------------------------------

TEST_F(AdFixture, SecondManagerDestroysItsOwnObjectAndNeverInitialisesTheNetworkAgain) {
    engine.registerScene("MainMenu", [](engine::Engine& e) {
        e.createObject("Menu");
        e.createObject("AdManager").addComponent<AdManager>();
    });
    engine.loadSceneNow("MainMenu");
    engine.runFrame(kFrame);
    AdManager* first = AdManager::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().persistent());
    network.completeInitialization();
    // Starts a 2 s retry timer on the first manager just before the scene is loaded again, to see
    // whether the timer survives.
    network.triggerLoadFailed(kInterstitial, AdErrorCode::NoFill);
    network.clearCalls();

    // The scene builds another AdManager while the first, being persistent, is still there. The 2
    // s run covers both the load and the pending retry.
    engine.loadScene("MainMenu");
    run(2.0);
    EXPECT_EQ(AdManager::Instance.get(), first);
    EXPECT_EQ(engine.findComponents<AdManager>().size(), 1u);
    // The calls were cleared above, so 0 means that the second manager did not initialise the
    // network during or after the load.
    EXPECT_EQ(network.count("initialize"), 0);
    // The survivor's retry timer went on through the scene load.
    EXPECT_EQ(network.count("load Interstitial"), 1);
}

TEST_F(AdFixture, DoomedSecondManagerIgnoresItsFirstFrameAndTheForegroundReturn) {
    AdManager& first = startedManager();
    AdManager& second = engine.createObject("AdManager (2)").addComponent<AdManager>();
    // The second manager marks its object for destruction while the component is being added, but
    // the object lives until a frame has run. The steps below use that gap.
    EXPECT_TRUE(second.gameObject().destroyPending());

    // Both managers still exist here. One isReady call instead of two shows that the doomed one
    // ignored the return to the foreground.
    engine.setApplicationPaused(false);
    EXPECT_EQ(network.count("isReady AppOpen"), 1);
    engine.runFrame(kFrame);
    EXPECT_EQ(network.count("initialize"), 0);
    EXPECT_EQ(AdManager::Instance.get(), &first);
    EXPECT_EQ(engine.findObject("AdManager (2)"), nullptr);
}

// --- Retries -------------------------------------------------------------------------------------

struct RetryCase {
    FullScreenAdFormat format;
    const char* loadCall;
    const char* failureLog;
    const char* loadedLog;
    // Pointer to the manager's retry counter for this format, so one test body can read either
    // counter as manager.*row.attempts.
    int AdManager::*attempts;
    // GoogleTest finds this through the argument's type and prints the format's name in failure
    // messages instead of the raw bytes of the row.
    friend void PrintTo(const RetryCase& row, std::ostream* out) { *out << adFormatName(row.format); }
};

class AdRetry : public AdFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdRetry, SevenFailuresRetryAfterTheDoublingDelaysCappedAt64Seconds) {
    const RetryCase& row = GetParam();
    AdManager& manager = startedManager();
    // The delay is 2 to the power of the attempt: 2 s after the first failure, 64 s after the
    // sixth. The seventh would be 128 s and is held at 64.
    const double delays[] = {2, 4, 8, 16, 32, 64, 64};
    int attempt = 0;
    for (const double delay : delays) {
        ++attempt;
        network.triggerLoadFailed(row.format, AdErrorCode::NoFill);
        EXPECT_EQ(manager.*row.attempts, attempt);
        EXPECT_EQ(infoLines(std::string(row.failureLog) + "NoFill"), attempt);
        // Stops one frame before the retry is due. Calls are not cleared between rounds, so the
        // count must still be that of the earlier retries, and the single frame below must add
        // exactly one.
        run(delay - kFrame);
        EXPECT_EQ(network.count(row.loadCall), attempt - 1) << "retry " << attempt << " came early";
        engine.runFrame(kFrame);
        EXPECT_EQ(network.count(row.loadCall), attempt) << "retry " << attempt << " after " << delay << " s";
    }
}

TEST_P(AdRetry, ALoadThatSucceedsStartsTheDelaysAgainAtTwoSeconds) {
    const RetryCase& row = GetParam();
    AdManager& manager = startedManager();
    for (int i = 0; i < 3; ++i) {
        network.triggerLoadFailed(row.format, AdErrorCode::NetworkTimeout);
        // The first three delays are 2, 4 and 8 s, so 64 s lets each retry go out before the next
        // failure and leaves no timer pending.
        run(64.0);
    }
    network.triggerLoaded(row.format);
    EXPECT_EQ(infoLines(row.loadedLog), 1);
    EXPECT_EQ(manager.*row.attempts, 0);

    network.clearCalls();
    // Without the reset this would be the fourth failure in a row and wait 16 s. The error code
    // differs from the one in the loop, so the log count below starts from 0.
    network.triggerLoadFailed(row.format, AdErrorCode::NetworkError);
    EXPECT_EQ(infoLines(std::string(row.failureLog) + "NetworkError"), 1);
    run(2.0 - kFrame);
    EXPECT_EQ(network.count(row.loadCall), 0);
    engine.runFrame(kFrame);
    EXPECT_EQ(network.count(row.loadCall), 1);
}

TEST_P(AdRetry, RetryTimersStandStillWhileTheGameIsPaused) {
    const RetryCase& row = GetParam();
    startedManager();
    network.triggerLoadFailed(row.format, AdErrorCode::NoFill);
    engine.setTimeScale(0.0f);
    // Five times the 2 s delay passes at time scale 0, which shows that the timer runs on game
    // time.
    run(10.0);
    EXPECT_EQ(network.count(row.loadCall), 0);
    engine.setTimeScale(1.0f);
    // None of the paused time was credited: the retry goes out once these 2 s of game time have
    // passed.
    run(2.0);
    EXPECT_EQ(network.count(row.loadCall), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdRetry,
                         ::testing::Values(
                             // The interstitial's timer calls "LoadInterstitial".
                             RetryCase{kInterstitial, "load Interstitial",
                                       "Interstitial failed to load with error code: ", "Interstitial loaded",
                                       &AdManager::interstitialRetryAttempt},
                             // The rewarded advertisement's calls "LoadRewardedAd".
                             RetryCase{kRewarded, "load Rewarded",
                                       "Rewarded ad failed to load with error code: ", "Rewarded ad loaded",
                                       &AdManager::rewardedRetryAttempt}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) {
                             // The returned text becomes part of the test's name. GoogleTest
                             // requires it to be unique within the suite and free of spaces and
                             // punctuation.
                             return std::string(adFormatName(info.param.format));
                         });

TEST_F(AdFixture, DisplayFailuresReloadAtOnceAndKeepTheSuppression) {
    AdManager& manager = startedManager();
    network.setReady(kInterstitial, true);
    manager.ShowInterstitial();
    network.triggerDisplayFailed(kInterstitial, AdErrorCode::AdAlreadyShowing);
    EXPECT_EQ(infoLines("Interstitial failed to display with error code: AdAlreadyShowing"), 1);

    network.setReady(kRewarded, true);
    manager.ShowRewardedAd([] {});
    network.triggerDisplayFailed(kRewarded, AdErrorCode::AdNotReady);
    EXPECT_EQ(infoLines("Rewarded ad failed to display with error code: AdNotReady"), 1);

    // Each failed display is followed directly by a load of the same format, with no retry delay
    // and no frame run in between.
    EXPECT_EQ(network.callNames(), (Calls{"isReady Interstitial", "show Interstitial", "load Interstitial",
                                          "isReady Rewarded", "show Rewarded", "load Rewarded"}));
    EXPECT_TRUE(manager.suppressAppOpenAd);
    // Only a dismissal starts the 60 s wait that lifts the suppression. A failed display starts
    // none, so the flag still stands after twice that time.
    run(120.0);
    EXPECT_TRUE(manager.suppressAppOpenAd);
}

// --- Interstitial --------------------------------------------------------------------------------

TEST_F(AdFixture, InterstitialThatIsNotReadyIsSkippedSilently) {
    AdManager& manager = startedManager();
    manager.ShowInterstitial();
    // The manager asks whether the advertisement is ready and stops there: no show, no extra load,
    // no log line, and the suppression flag stays off.
    EXPECT_EQ(network.callNames(), Calls{"isReady Interstitial"});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(manager.suppressAppOpenAd);
}

TEST_F(AdFixture, DismissedInterstitialLogsAndLoadsTheNextAtOnce) {
    AdManager& manager = startedManager();
    network.setReady(kInterstitial, true);
    manager.ShowInterstitial();
    // The flag goes up with the show itself, before any notification from the network.
    EXPECT_TRUE(manager.suppressAppOpenAd);
    network.triggerHidden(kInterstitial);
    EXPECT_EQ(infoLines("Interstitial dismissed"), 1);
    EXPECT_EQ(network.callNames(), (Calls{"isReady Interstitial", "show Interstitial", "load Interstitial"}));
}

// --- Rewarded ------------------------------------------------------------------------------------

TEST_F(AdFixture, RewardedNotReadyWarnsOnceAndNeverRunsTheCompletion) {
    AdManager& manager = startedManager();
    int completions = 0;
    // Nothing is ready, so the completion must be dropped rather than kept for later. The reward
    // fired further down would run a completion that had been kept.
    manager.ShowRewardedAd([&completions] { ++completions; });
    EXPECT_EQ(linesEqual(Level::Warning, "Rewarded ad not ready"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(network.count("show Rewarded"), 0);
    EXPECT_FALSE(manager.suppressAppOpenAd);

    // An advertisement that loads later and rewards still finds no completion.
    network.triggerLoaded(kRewarded);
    network.triggerRewardReceived();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(linesEqual(Level::Warning, "Rewarded ad not ready"), 1);
}

TEST_F(AdFixture, RewardedNotReadyTellsThePlayerForAMoment) {
    AdManager& manager = startedManager();
    EXPECT_EQ(manager.currentNotice(), "");
    manager.ShowRewardedAd([] {});
    EXPECT_EQ(manager.currentNotice(), "No advertisement available right now");
    for (int frame = 0; frame < 140; ++frame) { // 2.33 s of real time: still up
        engine.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(manager.currentNotice(), "No advertisement available right now");
    // These frames bring the total to 160 / 60 = 2.67 s, so the notice has to go away between 2.33
    // s and 2.67 s after it appeared.
    for (int frame = 0; frame < 20; ++frame) {
        engine.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(manager.currentNotice(), "");
    // A ready advertisement shows itself instead of a notice.
    network.setReady(kRewarded, true);
    manager.ShowRewardedAd([] {});
    EXPECT_EQ(manager.currentNotice(), "");
}

TEST_F(AdFixture, ClosingWithoutRewardRunsNothingAndTheNextShowReplacesTheCompletion) {
    AdManager& manager = startedManager();
    int first = 0;
    int second = 0;
    network.setReady(kRewarded, true);
    // This advertisement is closed without a reward, so its completion stays stored but unused
    // until the next show replaces it.
    manager.ShowRewardedAd([&first] { ++first; });
    network.triggerDisplayed(kRewarded);
    network.triggerClicked(kRewarded);
    network.triggerHidden(kRewarded);
    EXPECT_EQ(infoLines("Rewarded ad displayed"), 1);
    EXPECT_EQ(infoLines("Rewarded ad clicked"), 1);
    EXPECT_EQ(infoLines("Rewarded ad dismissed"), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(network.callNames(), (Calls{"isReady Rewarded", "show Rewarded", "load Rewarded"}));

    // Makes the format ready again, so the second show gets through and stores its own completion.
    network.triggerLoaded(kRewarded);
    manager.ShowRewardedAd([&second] { ++second; });
    network.triggerRewardReceived();
    // A repeated reward notice is logged again, hence two lines, but finds no completion: the
    // first notice has used it up and left the callback empty.
    network.triggerRewardReceived();
    EXPECT_EQ(infoLines("Rewarded ad received reward"), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(manager.onRewardedCompleteCallback);
}

TEST_F(AdFixture, CompletionThatAsksForAnotherRewardedAdKeepsTheNewCompletion) {
    AdManager& manager = startedManager();
    int second = 0;
    network.setReady(kRewarded, true);
    // The outer completion asks for another advertisement while it is itself being run. The
    // manager therefore has to empty its stored callback before calling it; emptying it afterwards
    // would wipe out the inner completion stored during the call.
    manager.ShowRewardedAd([&] {
        network.setReady(kRewarded, true);
        manager.ShowRewardedAd([&second] { ++second; });
    });
    network.triggerRewardReceived();
    // The first reward runs the outer completion and this one the inner, so second ends at 1. It
    // would stay 0 if the new completion had been lost.
    network.triggerRewardReceived();
    EXPECT_EQ(second, 1);
}

// --- remove_ads ----------------------------------------------------------------------------------

struct RemoveAdsCase {
    const char* name;
    // Empty means that the key is never written, which is a different case from a stored 0.
    std::optional<int> stored;
    bool allowed;
    friend void PrintTo(const RemoveAdsCase& row, std::ostream* out) { *out << row.name; }
};

class AdRemoveAds : public AdFixture, public ::testing::WithParamInterface<RemoveAdsCase> {};

TEST_P(AdRemoveAds, OnlyTheValueOneBlocksTheShows) {
    const RemoveAdsCase& row = GetParam();
    AdManager& manager = startedManager();
    if (row.stored) {
        store.setInt("remove_ads", *row.stored);
    }
    // All three formats are ready, so only the stored flag can keep a show from happening.
    network.setReady(kInterstitial, true);
    network.setReady(kRewarded, true);
    network.setReady(kAppOpen, true);
    bool completed = false;

    manager.ShowInterstitial();
    manager.ShowRewardedAd([&completed] { completed = true; });
    // Reached after two full-screen shows have raised the suppression flag. A direct call does not
    // look at that flag, so the app-open advertisement is still expected in the allowed rows.
    manager.ShowAppOpenAdIfReady();
    manager.ToggleBannerVisibility();
    // Sent in the blocked case too: a completion handed to a blocked show must not have been
    // stored, or it would run here.
    network.triggerRewardReceived();

    const int shown = row.allowed ? 1 : 0;
    EXPECT_EQ(network.count("show Interstitial"), shown);
    EXPECT_EQ(network.count("show Rewarded"), shown);
    EXPECT_EQ(network.count("show AppOpen"), shown);
    EXPECT_EQ(network.count("showView Banner"), shown);
    EXPECT_EQ(manager.isBannerShowing, row.allowed);
    EXPECT_EQ(manager.suppressAppOpenAd, row.allowed);
    EXPECT_EQ(completed, row.allowed);
    // A blocked show must return before the readiness check, so the player is not told that no
    // advertisement was ready.
    EXPECT_EQ(linesEqual(Level::Warning, "Rewarded ad not ready"), 0);
}

INSTANTIATE_TEST_SUITE_P(StoredFlag, AdRemoveAds,
                         ::testing::Values(RemoveAdsCase{"Absent", std::nullopt, true},
                                           RemoveAdsCase{"Zero", 0, true}, RemoveAdsCase{"One", 1, false},
                                           // Only 1 counts.
                                           RemoveAdsCase{"Two", 2, true}),
                         [](const ::testing::TestParamInfo<RemoveAdsCase>& info) { return info.param.name; });

TEST_F(AdFixture, RemoveAdsStillLoadsRetriesAndCreatesTheViewsButLoadsNoAppOpenAd) {
    // Stored before the manager exists, so start-up itself runs with the flag set. Loads and views
    // are still expected, because the flag blocks shows, not preparation.
    store.setInt("remove_ads", 1);
    AdManager& manager = createManager();
    network.completeInitialization();
    EXPECT_EQ(network.count("load Interstitial"), 1);
    EXPECT_EQ(network.count("load Rewarded"), 1);
    EXPECT_EQ(network.count("createView Banner TopCenter"), 1);
    EXPECT_EQ(network.count("createView MRec TopCenter"), 1);

    network.triggerLoadFailed(kInterstitial, AdErrorCode::NoFill);
    // The first retry delay is 2 s, which brings the loads to two: the one from start-up and the
    // retry.
    run(2.0);
    EXPECT_EQ(network.count("load Interstitial"), 2);

    network.clearCalls();
    manager.ShowAppOpenAdIfReady();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    // Neither the direct call nor the return to the foreground gets as far as asking whether an
    // app-open advertisement is ready.
    EXPECT_TRUE(network.calls().empty());
}

// --- Banner and medium rectangle -----------------------------------------------------------------

TEST_F(AdFixture, BannerTogglesBetweenShownAndHidden) {
    AdManager& manager = startedManager();
    manager.ToggleBannerVisibility();
    EXPECT_TRUE(manager.isBannerShowing);
    manager.ToggleBannerVisibility();
    EXPECT_FALSE(manager.isBannerShowing);
    // The banner is already hidden, so this makes no network call and writes no log line, as the
    // two checks below confirm.
    manager.HideBannerAd();
    EXPECT_EQ(network.callNames(), (Calls{"showView Banner", "hideView Banner"}));
    EXPECT_TRUE(log.lines().empty());

    manager.ToggleBannerVisibility();
    manager.HideBannerAd();
    EXPECT_FALSE(manager.isBannerShowing);
    // One line from two hides: HideBannerAd logs when it really hides a visible banner, while the
    // toggle hides without logging.
    EXPECT_EQ(infoLines("Banner ad hidden"), 1);
    EXPECT_EQ(network.callNames(),
              (Calls{"showView Banner", "hideView Banner", "showView Banner", "hideView Banner"}));
}

TEST_F(AdFixture, WithRemoveAdsTheToggleOnlyEverHidesTheBanner) {
    AdManager& manager = startedManager();
    manager.ToggleBannerVisibility();
    // The flag is set while the banner is on screen. The next toggle must still be able to take it
    // down; only showing is blocked.
    store.setInt("remove_ads", 1);
    manager.ToggleBannerVisibility();
    EXPECT_FALSE(manager.isBannerShowing);
    manager.ToggleBannerVisibility();
    EXPECT_FALSE(manager.isBannerShowing);
    // The third toggle leaves no trace: the banner is hidden and may not be shown, so the list
    // ends with the one hide.
    EXPECT_EQ(network.callNames(), (Calls{"showView Banner", "hideView Banner"}));
}

TEST_F(AdFixture, MediumRectangleTogglesRegardlessOfRemoveAds) {
    AdManager& manager = startedManager();
    // Unlike the banner, the medium rectangle is shown even with the flag set.
    store.setInt("remove_ads", 1);
    manager.ToggleMRecVisibility();
    EXPECT_TRUE(manager.isMRecShowing);
    manager.ToggleMRecVisibility();
    EXPECT_FALSE(manager.isMRecShowing);
    EXPECT_EQ(network.callNames(), (Calls{"showView MRec", "hideView MRec"}));
}

struct ViewLogCase {
    AdViewFormat format;
    const char* loaded;
    // Only the start of the line; the test appends the name of the error code.
    const char* failed;
    const char* clicked;
    friend void PrintTo(const ViewLogCase& row, std::ostream* out) { *out << adFormatName(row.format); }
};

class AdViewLog : public AdFixture, public ::testing::WithParamInterface<ViewLogCase> {};

TEST_P(AdViewLog, NotificationsAreLoggedAndFailuresNotRetried) {
    const ViewLogCase& row = GetParam();
    startedManager();
    network.triggerViewLoaded(row.format);
    network.triggerViewLoadFailed(row.format, AdErrorCode::NetworkError);
    network.triggerViewClicked(row.format);
    EXPECT_EQ(infoLines(row.loaded), 1);
    EXPECT_EQ(infoLines(std::string(row.failed) + "NetworkError"), 1);
    EXPECT_EQ(infoLines(row.clicked), 1);
    // Well past the longest full-screen retry delay of 64 s. The list must be completely empty, so
    // no view is loaded again after a failure.
    run(200.0);
    EXPECT_TRUE(network.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AdViewLog,
    ::testing::Values(ViewLogCase{AdViewFormat::Banner, "Banner ad loaded",
                                  "Banner ad failed to load with error code: ", "Banner ad clicked"},
                      ViewLogCase{AdViewFormat::MRec, "MRec ad loaded",
                                  "MRec ad failed to load with error code: ", "MRec ad clicked"}),
    [](const ::testing::TestParamInfo<ViewLogCase>& info) {
        return std::string(adFormatName(info.param.format));
    });

// --- App-open and its suppression ----------------------------------------------------------------

TEST_F(AdFixture, ResumeLoadsAnAppOpenAdAndTheNextResumeShowsIt) {
    startedManager();
    engine.setApplicationPaused(true);
    // Going to the background does nothing; the work is done on the return.
    EXPECT_TRUE(network.calls().empty());
    engine.setApplicationPaused(false);
    // The first return finds nothing ready and only loads. That advertisement is not shown when it
    // arrives but waits for the next return.
    EXPECT_EQ(network.callNames(), (Calls{"isReady AppOpen", "load AppOpen"}));
    EXPECT_EQ(network.calls().back().adUnitId, "ENTER_ANDROID_APPOPEN_AD_UNIT_ID_HERE");

    network.triggerLoaded(kAppOpen);
    network.clearCalls();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(network.callNames(), (Calls{"isReady AppOpen", "show AppOpen"}));

    // Closing the advertisement loads the following one at once, as with the other full-screen
    // formats.
    network.triggerHidden(kAppOpen);
    EXPECT_EQ(network.callNames(), (Calls{"isReady AppOpen", "show AppOpen", "load AppOpen"}));
}

TEST_F(AdFixture, ResumeAfterAFullScreenAdShowsNoAppOpenAdButADirectCallDoes) {
    AdManager& manager = startedManager();
    network.setReady(kInterstitial, true);
    network.setReady(kAppOpen, true);
    // Showing the interstitial raises the suppression. It is never dismissed here, so no wait is
    // started that could lift it.
    manager.ShowInterstitial();
    network.clearCalls();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    // An app-open advertisement is ready, yet the return does not even ask for it: the suppression
    // is checked first.
    EXPECT_TRUE(network.calls().empty());
    manager.ShowAppOpenAdIfReady();
    EXPECT_EQ(network.callNames(), (Calls{"isReady AppOpen", "show AppOpen"}));
}

TEST_F(AdFixture, TwoDismissalsFiftySecondsApartEndTheSuppressionSixtySecondsAfterTheFirst) {
    AdManager& manager = startedManager();
    network.setReady(kInterstitial, true);
    manager.ShowInterstitial();
    network.triggerHidden(kInterstitial);
    // Takes up 50 of the 60 s that the dismissal started.
    run(50.0);
    EXPECT_TRUE(manager.suppressAppOpenAd);

    network.setReady(kRewarded, true);
    manager.ShowRewardedAd([] {});
    network.triggerHidden(kRewarded);
    // One frame short of 60 s since the first dismissal. If the second had restarted the wait, the
    // flag would stay up until 110 s and the check after the next frame would fail.
    run(10.0 - kFrame);
    EXPECT_TRUE(manager.suppressAppOpenAd);
    engine.runFrame(kFrame);
    EXPECT_FALSE(manager.suppressAppOpenAd) << "60 s after the first dismissal, 10 s after the second";

    network.clearCalls();
    // With the suppression over, a return to the foreground reaches the readiness check again.
    // Nothing is ready, so it loads.
    engine.setApplicationPaused(false);
    EXPECT_EQ(network.callNames(), (Calls{"isReady AppOpen", "load AppOpen"}));
}

TEST_F(AdFixture, SuppressionWaitCountsGameTime) {
    AdManager& manager = startedManager();
    manager.suppressAppOpenAd = true;
    // Starts the 60 s wait directly, without an advertisement having been shown or dismissed.
    manager.delay();
    engine.setTimeScale(0.0f);
    run(120.0);
    EXPECT_TRUE(manager.suppressAppOpenAd);
    engine.setTimeScale(1.0f);
    // The 120 s at time scale 0 counted for nothing, so the full 60 s are still to run.
    run(60.0 - kFrame);
    EXPECT_TRUE(manager.suppressAppOpenAd);
    engine.runFrame(kFrame);
    EXPECT_FALSE(manager.suppressAppOpenAd);
}

TEST_F(AdFixture, DelayIsAnOperationContentCanCall) {
    AdManager& manager = startedManager();
    manager.suppressAppOpenAd = true;
    // Called by its registered name, as scene content would do it; true means that the operation
    // was found.
    EXPECT_TRUE(manager.callOperation("delay"));
    run(60.0);
    EXPECT_FALSE(manager.suppressAppOpenAd);
}

// --- Content helpers -----------------------------------------------------------------------------

struct EventCase {
    const char* name;
    const char* parameter;
    // Holds an int, float, double, bool or text, or nothing at all; the rows below cover each of
    // these.
    AdEventValue value;
    const char* expected;
    friend void PrintTo(const EventCase& row, std::ostream* out) { *out << row.name; }
};

class AdSetEvent : public AdFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AdSetEvent, WritesOneInformationLine) {
    const EventCase& row = GetParam();
    AdManager& manager = startedManager();
    manager.SetEvent("level_start", row.parameter, row.value);
    // An assertion rather than an expectation, because the lines below index the first entry and
    // must not run on an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Level::Information);
    EXPECT_EQ(log.lines()[0].text, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AdSetEvent,
    ::testing::Values(
        // An empty parameter name leaves the value out, whatever it is.
        EventCase{"EmptyParameter", "", AdEventValue{42}, "[AdManager Event] level_start"},
        EventCase{"Int", "coins", AdEventValue{200}, "[AdManager Event] level_start | Param: coins = 200"},
        EventCase{"Float", "seconds", AdEventValue{1.5f},
                  "[AdManager Event] level_start | Param: seconds = 1.5"},
        EventCase{"Double", "ratio", AdEventValue{0.25},
                  "[AdManager Event] level_start | Param: ratio = 0.25"},
        EventCase{"Bool", "won", AdEventValue{true}, "[AdManager Event] level_start | Param: won = true"},
        EventCase{"Text", "level", AdEventValue{std::string("Gameplay")},
                  "[AdManager Event] level_start | Param: level = Gameplay"},
        // No value reads as empty text.
        EventCase{"NoValue", "level", AdEventValue{}, "[AdManager Event] level_start | Param: level = "}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(AdFixture, SetCanvasSwitchesTheObjectAndLogsIt) {
    AdManager& manager = startedManager();
    engine::GameObject& canvas = engine.createObject("Shop");
    manager.SetCanvas(&canvas, false);
    // Checks the object's own switch, which does not depend on whether its parents are active.
    EXPECT_FALSE(canvas.activeSelf());
    manager.SetCanvas(&canvas, true);
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_EQ(infoLines("Canvas 'Shop' set to Inactive"), 1);
    EXPECT_EQ(infoLines("Canvas 'Shop' set to Active"), 1);

    // A missing canvas is reported as a warning and nothing is switched.
    manager.SetCanvas(nullptr, true);
    EXPECT_EQ(linesEqual(Level::Warning, "SetCanvas called without a canvas object"), 1);
}

// --- Without a network, and after the manager ----------------------------------------------------

TEST(AdManagerWithoutNetwork, WarnsOnceAndSkipsEveryCall) {
    // Set up by hand because no network may be installed here. Locals end in reverse order, so the
    // engine goes first, while the log sink and the store it may still use are alive.
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope(store);
    engine::log::StderrSilence quiet;
    engine::log::CaptureSink log;
    engine::Engine engine;
    AdManager& manager = engine.createObject("AdManager").addComponent<AdManager>();
    engine.runFrame(kFrame);
    EXPECT_EQ(log.count(Level::Warning, "No ad network installed: advertisements are off"), 1);

    bool completed = false;
    manager.ShowInterstitial();
    // With no network the request ends like one for an advertisement that is not ready: one
    // warning, and the completion is never run.
    manager.ShowRewardedAd([&completed] { completed = true; });
    manager.ToggleBannerVisibility();
    manager.ToggleMRecVisibility();
    // A return to the foreground and another frame must not repeat the warning about the missing
    // network or raise any flag.
    engine.setApplicationPaused(false);
    engine.runFrame(kFrame);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(manager.isBannerShowing);
    EXPECT_FALSE(manager.isMRecShowing);
    EXPECT_FALSE(manager.suppressAppOpenAd);
    EXPECT_EQ(log.count(Level::Warning, "Rewarded ad not ready"), 1);
}

TEST(AdManagerGone, NotificationsAfterTheManagerEndedReachNothing) {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope(store);
    // Declared outside the inner block so that it outlives the engine and can still send
    // notifications when the manager is gone.
    ScriptedAdNetwork network;
    AdNetworkScope networkScope(network);
    engine::log::StderrSilence quiet;
    engine::log::CaptureSink log;
    {
        engine::Engine engine;
        engine.createObject("AdManager").addComponent<AdManager>();
        engine.runFrame(kFrame);
        // Start-up has to finish, so that the manager is fully set up with the network before it
        // is destroyed.
        network.completeInitialization();
    }
    EXPECT_FALSE(AdManager::Instance);
    log.clear();
    // One notification each for a load failure, a dismissal and a view click. A live manager logs
    // all three, so an empty log shows that none of them reached one.
    network.triggerLoadFailed(kInterstitial, AdErrorCode::NoFill);
    network.triggerHidden(kRewarded);
    network.triggerViewClicked(AdViewFormat::Banner);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
