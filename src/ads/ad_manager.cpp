/*
 * Drives five advertisement formats through the active AdNetwork, from one persistent manager.
 * onStart initializes the network, whose callback OnSdkInitialized registers handlers for each
 * format, starts the first interstitial and rewarded loads and creates the two views. From then on
 * network events drive the work: a failed load schedules a retry with growing delay, and a closed
 * full-screen ad loads its successor. Showing an interstitial or rewarded ad sets
 * suppressAppOpenAd, which keeps a return to the application from opening another ad until a timed
 * routine clears it. The network is looked up and checked for null at each use, so without one the
 * calls do no ad work.
 */
#include "ads/ad_manager.hpp"

#include "ads/ad_network_pump.hpp"
#include "engine/core/charconv.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

// Claimed by the first manager in onCreate; later managers test it there to find out that they are
// duplicates.
engine::Ref<AdManager> AdManager::Instance;

namespace {

constexpr FullScreenAdFormat kInterstitial = FullScreenAdFormat::Interstitial;
constexpr FullScreenAdFormat kRewarded = FullScreenAdFormat::Rewarded;
constexpr FullScreenAdFormat kAppOpen = FullScreenAdFormat::AppOpen;
constexpr AdViewFormat kBanner = AdViewFormat::Banner;
constexpr AdViewFormat kMRec = AdViewFormat::MRec;

// 2, 4, 8, 16, 32, then 64 s for the sixth and every later consecutive failure.
float retryDelaySeconds(int attempt) {
    return std::ldexp(1.0f, std::clamp(attempt, 0, 6));
}

std::string withCode(std::string_view text, AdErrorCode code) {
    return std::string(text) + std::string(adErrorName(code));
}

// Handlers hold the manager by Ref, so a network that outlives it calls nothing.
auto ignoringArguments(AdManager& manager, void (AdManager::*handler)()) {
    return [self = engine::Ref<AdManager>(manager), handler](const auto&...) {
        // Looked up at call time, not at registration, because the manager may be gone by the time
        // the event arrives.
        if (AdManager* live = self.get()) {
            (live->*handler)();
        }
    };
}

// Same lifetime rule as ignoringArguments, for failure events: the leading string is dropped and
// the code is passed on.
auto withErrorCode(AdManager& manager, void (AdManager::*handler)(AdErrorCode)) {
    return [self = engine::Ref<AdManager>(manager), handler](const std::string&, AdErrorCode code) {
        if (AdManager* live = self.get()) {
            (live->*handler)(code);
        }
    };
}

template <class T> std::string shortestText(T number) {
    char buffer[64];
    // The text is taken as the range from buffer to result.ptr, so it needs no terminating zero.
    const auto result = engine::toChars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// Visitor for AdEventValue in SetEvent. std::visit needs a match for every alternative, so a type
// added to the variant needs an overload here. The bool overload keeps true from being written as
// a number.
struct ValueText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(int value) const { return shortestText(value); }
    std::string operator()(float value) const { return shortestText(value); }
    std::string operator()(double value) const { return shortestText(value); }
    std::string operator()(const std::string& value) const { return value; }
};

} // namespace

// Replaces all five identifiers, empty ones included. The views are created under the identifiers
// held at initialization and later shown or hidden by the current ones, so set them before
// OnSdkInitialized runs.
void AdManager::setAdUnitIds(const AdUnitIds& ids) {
    InterstitialAdUnitId = ids.interstitial;
    RewardedAdUnitId = ids.rewarded;
    BannerAdUnitId = ids.banner;
    MRecAdUnitId = ids.mrec;
    AppOpenAdUnitId = ids.appOpen;
}

bool AdManager::removeAds() {
    // Read from the preferences at each call, so a change takes effect at the next check. A
    // missing key counts as 0, and only the value 1 removes ads.
    return engine::prefs::active().getInt("remove_ads", 0) == 1;
}

void AdManager::describe(engine::ClassBuilder& c) {
    // The load-failure handlers pass "LoadInterstitial" and "LoadRewardedAd" to invoke as text, so
    // a rename here must be made there too.
    c.operation("LoadInterstitial", &AdManager::LoadInterstitial);
    c.operation("LoadRewardedAd", &AdManager::LoadRewardedAd);
    c.operation("ShowInterstitial", &AdManager::ShowInterstitial);
    c.operation("ToggleBannerVisibility", &AdManager::ToggleBannerVisibility);
    c.operation("HideBannerAd", &AdManager::HideBannerAd);
    c.operation("ShowAppOpenAdIfReady", &AdManager::ShowAppOpenAdIfReady);
    c.operation("ToggleMRecVisibility", &AdManager::ToggleMRecVisibility);
    c.operation("delay", &AdManager::delay);
}

// --- Lifecycle -----------------------------------------------------------------------------------

void AdManager::onCreate() {
    // A second manager, for instance from a scene loaded again, destroys its whole game object and
    // leaves Instance with the first.
    if (Instance) {
        gameObject().destroy();
        return;
    }
    Instance = this;
    gameObject().setPersistent();
}

void AdManager::onStart() {
    // Keeps a duplicate from initializing the network again and replacing the first manager's
    // handler.
    if (!isInstance()) {
        return;
    }
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr) {
        engine::log::warning("No ad network installed: advertisements are off");
        return;
    }
    // Called for its effect, the result being unused; it stands after the null check so that no
    // pump is requested without a network.
    engine().system<AdNetworkPump>();
    // Registered before initialize(), so a network that reports completion from within that call
    // is still heard.
    network->setInitializedHandler(ignoringArguments(*this, &AdManager::OnSdkInitialized));
    network->initialize();
}

void AdManager::onApplicationPause(bool paused) {
    // Acts on the return to the application, not on the pause. The suppression flag is tested here
    // rather than in ShowAppOpenAdIfReady, so a direct call to that method is not held back by it.
    if (isInstance() && !paused && !suppressAppOpenAd) {
        ShowAppOpenAdIfReady();
    }
}

// Each format registers its handlers before its first load or view creation, so no early result is
// lost.
void AdManager::OnSdkInitialized() {
    engine::log::info("Ad SDK initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
    InitializeAppOpenAD();
}

// --- Interstitial --------------------------------------------------------------------------------

void AdManager::InitializeInterstitialAds() {
    if (AdNetwork* network = activeAdNetwork()) {
        FullScreenAdHandlers handlers;
        handlers.loaded = ignoringArguments(*this, &AdManager::OnInterstitialLoadedEvent);
        handlers.loadFailed = withErrorCode(*this, &AdManager::OnInterstitialLoadFailedEvent);
        handlers.displayFailed = withErrorCode(*this, &AdManager::OnInterstitialDisplayFailedEvent);
        handlers.hidden = ignoringArguments(*this, &AdManager::OnInterstitialHiddenEvent);
        network->setHandlers(kInterstitial, std::move(handlers));
    }
    // Outside the block because LoadInterstitial makes its own check for a network.
    LoadInterstitial();
}

void AdManager::LoadInterstitial() {
    if (AdNetwork* network = activeAdNetwork()) {
        network->load(kInterstitial, InterstitialAdUnitId);
    }
}

void AdManager::OnInterstitialLoadedEvent() {
    engine::log::info("Interstitial loaded");
    // Ends the run of failures, so the next failed load waits 2 s again.
    interstitialRetryAttempt = 0;
}

void AdManager::OnInterstitialLoadFailedEvent(AdErrorCode code) {
    // Raised before the delay is computed: the first failure gives attempt 1 and 2 s, the second
    // attempt 2 and 4 s. Only a successful load resets the count.
    ++interstitialRetryAttempt;
    engine::log::info(withCode("Interstitial failed to load with error code: ", code));
    invoke("LoadInterstitial", retryDelaySeconds(interstitialRetryAttempt));
}

void AdManager::OnInterstitialDisplayFailedEvent(AdErrorCode code) {
    engine::log::info(withCode("Interstitial failed to display with error code: ", code));
    // Loads again at once, without the retry delay, and leaves the load-failure count as it is.
    LoadInterstitial();
}

void AdManager::OnInterstitialHiddenEvent() {
    engine::log::info("Interstitial dismissed");
    // Suppression outlasts the ad by kAppOpenSuppressionSeconds, so a resume event that arrives
    // just after closing does not open an app-open ad.
    startRoutine(ResetAppOpenSuppression(kAppOpenSuppressionSeconds));
    LoadInterstitial();
}

void AdManager::ShowInterstitial() {
    AdNetwork* network = activeAdNetwork();
    // An ad that is not ready is skipped silently; no load is requested here, since the load,
    // failure and hidden handlers keep one coming.
    if (network == nullptr || removeAds() || !network->isReady(kInterstitial, InterstitialAdUnitId)) {
        return;
    }
    // Set before show(), so the flag already holds if showing the ad pauses and resumes the
    // application.
    suppressAppOpenAd = true;
    network->show(kInterstitial, InterstitialAdUnitId);
}

// --- Rewarded ------------------------------------------------------------------------------------

void AdManager::InitializeRewardedAds() {
    if (AdNetwork* network = activeAdNetwork()) {
        FullScreenAdHandlers handlers;
        handlers.loaded = ignoringArguments(*this, &AdManager::OnRewardedAdLoadedEvent);
        handlers.loadFailed = withErrorCode(*this, &AdManager::OnRewardedAdLoadFailedEvent);
        handlers.displayFailed = withErrorCode(*this, &AdManager::OnRewardedAdDisplayFailedEvent);
        handlers.displayed = ignoringArguments(*this, &AdManager::OnRewardedAdDisplayedEvent);
        handlers.clicked = ignoringArguments(*this, &AdManager::OnRewardedAdClickedEvent);
        handlers.hidden = ignoringArguments(*this, &AdManager::OnRewardedAdHiddenEvent);
        handlers.rewardReceived = ignoringArguments(*this, &AdManager::OnRewardedAdReceivedRewardEvent);
        network->setHandlers(kRewarded, std::move(handlers));
    }
    // Starts the first load; later ones come from the retry and from the display-failed and hidden
    // handlers.
    LoadRewardedAd();
}

void AdManager::LoadRewardedAd() {
    if (AdNetwork* network = activeAdNetwork()) {
        network->load(kRewarded, RewardedAdUnitId);
    }
}

void AdManager::OnRewardedAdLoadedEvent() {
    engine::log::info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdManager::OnRewardedAdLoadFailedEvent(AdErrorCode code) {
    ++rewardedRetryAttempt;
    engine::log::info(withCode("Rewarded ad failed to load with error code: ", code));
    // Counts separately from interstitials, so failures of one format do not lengthen the other's
    // delay.
    invoke("LoadRewardedAd", retryDelaySeconds(rewardedRetryAttempt));
}

void AdManager::OnRewardedAdDisplayFailedEvent(AdErrorCode code) {
    engine::log::info(withCode("Rewarded ad failed to display with error code: ", code));
    LoadRewardedAd();
}

void AdManager::OnRewardedAdDisplayedEvent() {
    engine::log::info("Rewarded ad displayed");
}

void AdManager::OnRewardedAdClickedEvent() {
    engine::log::info("Rewarded ad clicked");
}

// Leaves onRewardedCompleteCallback alone: closing the ad is not the reward, and a reward reported
// after this event still finds its completion.
void AdManager::OnRewardedAdHiddenEvent() {
    engine::log::info("Rewarded ad dismissed");
    startRoutine(ResetAppOpenSuppression(kAppOpenSuppressionSeconds));
    LoadRewardedAd();
}

void AdManager::OnRewardedAdReceivedRewardEvent() {
    engine::log::info("Rewarded ad received reward");
    // Cleared before it runs, so a completion that asks for the next rewarded ad keeps that one's.
    std::function<void()> completion = std::exchange(onRewardedCompleteCallback, nullptr);
    // Empty when the caller passed no completion or when the reward is reported a second time, so
    // one show runs its completion at most once.
    if (completion) {
        completion();
    }
}

void AdManager::ShowRewardedAd(std::function<void()> onComplete) {
    if (removeAds()) {
        return;
    }
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr || !network->isReady(kRewarded, RewardedAdUnitId)) {
        engine::log::warning("Rewarded ad not ready");
        // Unlike an interstitial, a rewarded ad that is not ready tells the player:
        // currentNotice() gives this text for kNoticeSeconds, and another failed request restarts
        // that period.
        notice_ = kNoAdNotice;
        noticeShownAt_ = engine().time().realTime;
        return;
    }
    // Stored only once the ad is known to be ready, and before show(), so the reward handler finds
    // it even if the network reports during the call.
    onRewardedCompleteCallback = std::move(onComplete);
    suppressAppOpenAd = true;
    network->show(kRewarded, RewardedAdUnitId);
}

std::string AdManager::currentNotice() const {
    // The notice expires by comparison with the clock, not by a timer; notice_ keeps its text
    // afterwards. At exactly kNoticeSeconds it is already over.
    const bool showing = !notice_.empty() && engine().time().realTime - noticeShownAt_ < kNoticeSeconds;
    return showing ? notice_ : std::string();
}

// --- Banner and medium rectangle -----------------------------------------------------------------

void AdManager::InitializeBannerAds() {
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr) {
        return;
    }
    AdViewHandlers handlers;
    handlers.loaded = ignoringArguments(*this, &AdManager::OnBannerAdLoadedEvent);
    handlers.loadFailed = withErrorCode(*this, &AdManager::OnBannerAdLoadFailedEvent);
    handlers.clicked = ignoringArguments(*this, &AdManager::OnBannerAdClickedEvent);
    network->setHandlers(kBanner, std::move(handlers));
    // The view must exist before its background colour is set. Creating it leaves isBannerShowing
    // unchanged; ToggleBannerVisibility makes the first showView call.
    network->createView(kBanner, BannerAdUnitId, AdViewPosition::TopCenter);
    network->setViewBackgroundColor(kBanner, BannerAdUnitId, BannerColor);
}

void AdManager::OnBannerAdLoadedEvent() {
    engine::log::info("Banner ad loaded");
}

void AdManager::OnBannerAdLoadFailedEvent(AdErrorCode code) {
    // Only logged: this class schedules no retry for views, unlike the full-screen formats.
    engine::log::info(withCode("Banner ad failed to load with error code: ", code));
}

void AdManager::OnBannerAdClickedEvent() {
    engine::log::info("Banner ad clicked");
}

void AdManager::ToggleBannerVisibility() {
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr) {
        return;
    }
    // Hiding comes before the removeAds() check, so a banner already on screen can still be taken
    // down once ads are removed.
    if (isBannerShowing) {
        network->hideView(kBanner, BannerAdUnitId);
    } else {
        if (removeAds()) {
            // Returns before the flag is flipped, so isBannerShowing stays false when nothing was
            // shown.
            return;
        }
        network->showView(kBanner, BannerAdUnitId);
    }
    isBannerShowing = !isBannerShowing;
}

void AdManager::HideBannerAd() {
    AdNetwork* network = activeAdNetwork();
    // Repeated calls do nothing, which suits callers that want the banner gone without knowing its
    // state; the toggle would bring it back.
    if (network == nullptr || !isBannerShowing) {
        return;
    }
    network->hideView(kBanner, BannerAdUnitId);
    isBannerShowing = false;
    engine::log::info("Banner ad hidden");
}

void AdManager::InitializeMRecAds() {
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr) {
        return;
    }
    AdViewHandlers handlers;
    handlers.loaded = ignoringArguments(*this, &AdManager::OnMRecAdLoadedEvent);
    handlers.loadFailed = withErrorCode(*this, &AdManager::OnMRecAdLoadFailedEvent);
    handlers.clicked = ignoringArguments(*this, &AdManager::OnMRecAdClickedEvent);
    network->setHandlers(kMRec, std::move(handlers));
    network->createView(kMRec, MRecAdUnitId, AdViewPosition::TopCenter);
}

void AdManager::OnMRecAdLoadedEvent() {
    engine::log::info("MRec ad loaded");
}

void AdManager::OnMRecAdLoadFailedEvent(AdErrorCode code) {
    engine::log::info(withCode("MRec ad failed to load with error code: ", code));
}

void AdManager::OnMRecAdClickedEvent() {
    engine::log::info("MRec ad clicked");
}

void AdManager::ToggleMRecVisibility() {
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr) {
        return;
    }
    if (isMRecShowing) {
        network->hideView(kMRec, MRecAdUnitId);
    } else {
        network->showView(kMRec, MRecAdUnitId);
    }
    // Records what was last asked of the network, not whether an ad has loaded into the view.
    isMRecShowing = !isMRecShowing;
}

// --- App-open ------------------------------------------------------------------------------------

void AdManager::InitializeAppOpenAD() {
    if (AdNetwork* network = activeAdNetwork()) {
        FullScreenAdHandlers handlers;
        // Only the hidden event is handled, and no load starts here: the first one comes from
        // ShowAppOpenAdIfReady.
        handlers.hidden = ignoringArguments(*this, &AdManager::OnAppOpenAdHiddenEvent);
        network->setHandlers(kAppOpen, std::move(handlers));
    }
}

void AdManager::OnAppOpenAdHiddenEvent() {
    if (AdNetwork* network = activeAdNetwork()) {
        // Prepares the ad for the next return to the application.
        network->load(kAppOpen, AppOpenAdUnitId);
    }
}

void AdManager::ShowAppOpenAdIfReady() {
    AdNetwork* network = activeAdNetwork();
    if (network == nullptr || removeAds()) {
        return;
    }
    if (network->isReady(kAppOpen, AppOpenAdUnitId)) {
        network->show(kAppOpen, AppOpenAdUnitId);
    } else {
        // With nothing ready, this call only requests a load, and a later call can show the
        // result. That also serves as the retry after a failed load, since no failure handler is
        // registered for this format.
        network->load(kAppOpen, AppOpenAdUnitId);
    }
}

// Starts the same timed release as closing an ad does; it does not set suppressAppOpenAd itself.
void AdManager::delay() {
    startRoutine(ResetAppOpenSuppression(kAppOpenSuppressionSeconds));
}

engine::Routine AdManager::ResetAppOpenSuppression(float delay) {
    // The routine is suspended here while frames go on, and the flag keeps its value until the
    // wait ends.
    co_await engine::waitSeconds(delay);
    suppressAppOpenAd = false;
}

// --- Content helpers -----------------------------------------------------------------------------

void AdManager::SetEvent(std::string_view eventName, std::string_view parameterName,
                         const AdEventValue& value) {
    std::string line = "[AdManager Event] " + std::string(eventName);
    // Without a parameter name the value is ignored. Event "door" with parameter "open" and value
    // true gives "[AdManager Event] door | Param: open = true".
    if (!parameterName.empty()) {
        line += " | Param: " + std::string(parameterName) + " = " + std::visit(ValueText{}, value);
    }
    engine::log::info(line);
}

void AdManager::SetCanvas(engine::Ref<engine::GameObject> canvasObject, bool isActive) {
    engine::GameObject* canvas = canvasObject.get();
    // The reference may be unset or its object gone, so it is resolved once and checked before
    // use.
    if (canvas == nullptr) {
        engine::log::warning("SetCanvas called without a canvas object");
        return;
    }
    canvas->setActive(isActive);
    engine::log::info("Canvas '" + canvas->name() + "' set to " + (isActive ? "Active" : "Inactive"));
}
