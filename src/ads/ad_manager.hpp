#pragma once
// The game's one gateway to the ad network. It initialises the network, keeps an interstitial and a
// rewarded advertisement loaded (retrying failed loads after 2, 4, ... 64 s of game time), creates the
// banner and the medium rectangle at the top centre, shows an app-open advertisement when the game
// returns to the foreground, and holds that back for 60 s after a full-screen advertisement closes.
// The stored integer "remove_ads" = 1 switches off the showing of interstitial, rewarded, app-open and
// banner advertisements.
//
// The first AdManager created publishes itself in Instance and lives for the whole run; a later one
// destroys its own object. Callers skip their call when Instance is empty. With no ad network installed
// (activeAdNetwork) it logs one warning at start-up and every call is skipped.
#include "ads/ad_error.hpp"
#include "ads/ad_network.hpp"
#include "ads/ad_unit_ids.hpp"
#include "engine/core/engine.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <variant>

// The value of an event line: none, a flag, a number or a text.
using AdEventValue = std::variant<std::monostate, bool, int, float, double, std::string>;

class AdManager : public engine::Component {
public:
    static constexpr float kAppOpenSuppressionSeconds = 60.0f; // game seconds after a full-screen ad closes

    static engine::Ref<AdManager> Instance;

    int interstitialRetryAttempt = 0; // failed interstitial loads since the last one that loaded
    int rewardedRetryAttempt = 0;     // the same for the rewarded advertisement
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    std::string InterstitialAdUnitId = AdUnitIds{}.interstitial;
    std::string RewardedAdUnitId = AdUnitIds{}.rewarded;
    std::string BannerAdUnitId = AdUnitIds{}.banner;
    std::string MRecAdUnitId = AdUnitIds{}.mrec;
    std::string AppOpenAdUnitId = AdUnitIds{}.appOpen;
    AdColor BannerColor;
    // Runs once, when the rewarded advertisement being shown grants its reward.
    std::function<void()> onRewardedCompleteCallback;
    // While true, returning to the foreground shows no app-open advertisement.
    bool suppressAppOpenAd = false;
    // The player's notice when a rewarded advertisement was asked for but none was ready.
    static constexpr const char* kNoAdNotice = "No advertisement available right now";
    static constexpr double kNoticeSeconds = 2.5; // real seconds the notice stays up

    // Sets the five identifiers; call before the first frame, since start-up uses them.
    void setAdUnitIds(const AdUnitIds& ids);

    void onCreate() override;
    void onStart() override;
    // Resumed (false) with the suppression off: ShowAppOpenAdIfReady.
    void onApplicationPause(bool paused) override;

    void ShowInterstitial();
    // `onComplete` runs only on the reward of this show and is dropped when nothing is shown. The
    // manager outlives scenes: capture engine::Ref<T> of a scene's component, never `this`.
    void ShowRewardedAd(std::function<void()> onComplete);
    void ToggleBannerVisibility();
    void HideBannerAd();
    void ShowAppOpenAdIfReady();
    // "[AdManager Event] eventName | Param: parameterName = value"; without a parameter name only the event.
    void SetEvent(std::string_view eventName, std::string_view parameterName, const AdEventValue& value);
    void SetCanvas(engine::Ref<engine::GameObject> canvasObject, bool isActive);
    // Starts a 60 s wait that ends the app-open suppression.
    void delay();
    void ToggleMRecVisibility();
    // The notice on screen now (AdPanelView draws it), or empty once its time is over.
    std::string currentNotice() const;

    static void describe(engine::ClassBuilder& c);

private:
    bool isInstance() const { return Instance.get() == this; }
    static bool removeAds();

    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeAppOpenAD();
    engine::Routine ResetAppOpenSuppression(float delay);

    std::string notice_;
    double noticeShownAt_ = 0.0;

    void OnInterstitialLoadedEvent();
    void OnInterstitialLoadFailedEvent(AdErrorCode code);
    void OnInterstitialDisplayFailedEvent(AdErrorCode code);
    void OnInterstitialHiddenEvent();
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent(AdErrorCode code);
    void OnRewardedAdDisplayFailedEvent(AdErrorCode code);
    void OnRewardedAdDisplayedEvent();
    void OnRewardedAdClickedEvent();
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdReceivedRewardEvent();
    void OnBannerAdLoadedEvent();
    void OnBannerAdLoadFailedEvent(AdErrorCode code);
    void OnBannerAdClickedEvent();
    void OnMRecAdLoadedEvent();
    void OnMRecAdLoadFailedEvent(AdErrorCode code);
    void OnMRecAdClickedEvent();
    void OnAppOpenAdHiddenEvent();
};
