#pragma once
// An ad network for tests. It records every call in order, answers is-ready from flags the test sets,
// and sends a notification only when the test triggers it, at once, as the SDK would on the main thread.
#include "ads/ad_network.hpp"

#include <string>
#include <string_view>
#include <vector>

class ScriptedAdNetwork final : public AdNetwork {
public:
    struct Call {
        // "initialize", "load Interstitial", "isReady Rewarded", "show AppOpen",
        // "createView Banner TopCenter", "setViewBackgroundColor Banner", "showView MRec", "hideView Banner"
        std::string what;
        std::string adUnitId; // empty for initialize
    };

    void initialize() override;
    void load(FullScreenAdFormat format, const std::string& adUnitId) override;
    bool isReady(FullScreenAdFormat format, const std::string& adUnitId) const override;
    void show(FullScreenAdFormat format, const std::string& adUnitId) override;
    void createView(AdViewFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void setViewBackgroundColor(AdViewFormat format, const std::string& adUnitId, AdColor color) override;
    void showView(AdViewFormat format, const std::string& adUnitId) override;
    void hideView(AdViewFormat format, const std::string& adUnitId) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The `what` of every call, in order.
    std::vector<std::string> callNames() const;
    int count(std::string_view what) const;
    void clearCalls() { calls_.clear(); }
    // The colour of the latest setViewBackgroundColor of that format.
    AdColor viewBackgroundColor(AdViewFormat format) const;

    // Is-ready answers, per format. A show makes its format not ready again.
    void setReady(FullScreenAdFormat format, bool ready);

    // Notifications, sent to the handlers set now. The ad unit identifier passed is the one of the
    // format's latest call.
    void completeInitialization();
    void triggerLoaded(FullScreenAdFormat format); // also makes the format ready
    void triggerLoadFailed(FullScreenAdFormat format, AdErrorCode code);
    void triggerDisplayed(FullScreenAdFormat format);
    void triggerDisplayFailed(FullScreenAdFormat format, AdErrorCode code);
    void triggerClicked(FullScreenAdFormat format);
    void triggerHidden(FullScreenAdFormat format);
    void triggerRevenuePaid(FullScreenAdFormat format, double revenue);
    void triggerRewardReceived(const AdReward& reward = {"coins", 1});
    void triggerViewLoaded(AdViewFormat format);
    void triggerViewLoadFailed(AdViewFormat format, AdErrorCode code);
    void triggerViewClicked(AdViewFormat format);

private:
    void record(std::string what, const std::string& adUnitId);

    mutable std::vector<Call> calls_;
    bool ready_[3] = {false, false, false};
    std::string fullScreenAdUnit_[3];
    std::string viewAdUnit_[2];
    AdColor viewColor_[2];
};
