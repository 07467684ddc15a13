#pragma once
// The ad-mediation SDK as the game sees it: five formats addressed by ad unit identifier, and
// notifications that arrive on the main thread. One network is active per process: the application
// installs the local network for its run with an AdNetworkScope, a test installs a scripted one. With
// none installed the game shows no advertisements.
#include "ads/ad_error.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class AdPanels;

enum class FullScreenAdFormat { Interstitial, Rewarded, AppOpen };
enum class AdViewFormat { Banner, MRec }; // MRec: the 300x250 medium rectangle
enum class AdViewPosition { TopCenter };

// "Interstitial", "Rewarded", "AppOpen"; "Banner", "MRec".
std::string_view adFormatName(FullScreenAdFormat format);
std::string_view adFormatName(AdViewFormat format);
// "TopCenter".
std::string_view adPositionName(AdViewPosition position);

// Components 0..1.
struct AdColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    friend bool operator==(const AdColor&, const AdColor&) = default;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Notifications of one full-screen format; each gets the ad unit identifier. Unset ones are skipped.
struct FullScreenAdHandlers {
    std::function<void(const std::string& adUnitId)> loaded;
    std::function<void(const std::string& adUnitId, AdErrorCode code)> loadFailed;
    std::function<void(const std::string& adUnitId)> displayed;
    std::function<void(const std::string& adUnitId, AdErrorCode code)> displayFailed;
    std::function<void(const std::string& adUnitId)> clicked;
    // The advertisement has closed.
    std::function<void(const std::string& adUnitId)> hidden;
    // What the display earned, in US dollars.
    std::function<void(const std::string& adUnitId, double revenue)> revenuePaid;
    // Rewarded only: the player has watched to the end.
    std::function<void(const std::string& adUnitId, const AdReward& reward)> rewardReceived;
};

// Notifications of one view format (banner, medium rectangle).
struct AdViewHandlers {
    std::function<void(const std::string& adUnitId)> loaded;
    std::function<void(const std::string& adUnitId, AdErrorCode code)> loadFailed;
    std::function<void(const std::string& adUnitId)> clicked;
};

class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork() = default;

    // Each replaces what was set before for the same notification or format.
    void setInitializedHandler(std::function<void()> handler) { initialized_ = std::move(handler); }
    void setHandlers(FullScreenAdFormat format, FullScreenAdHandlers handlers);
    void setHandlers(AdViewFormat format, AdViewHandlers handlers);

    // Starts initialisation; the initialised handler runs once it completes.
    virtual void initialize() = 0;

    // Loading ends in loaded or load failed.
    virtual void load(FullScreenAdFormat format, const std::string& adUnitId) = 0;
    virtual bool isReady(FullScreenAdFormat format, const std::string& adUnitId) const = 0;
    // Ends in displayed (then hidden when it closes) or display failed. Takes the loaded advertisement.
    virtual void show(FullScreenAdFormat format, const std::string& adUnitId) = 0;

    // Creating a view starts loading it; it stays hidden until showView.
    virtual void createView(AdViewFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void setViewBackgroundColor(AdViewFormat format, const std::string& adUnitId, AdColor color) = 0;
    virtual void showView(AdViewFormat format, const std::string& adUnitId) = 0;
    virtual void hideView(AdViewFormat format, const std::string& adUnitId) = 0;

    // Called once per frame on the main thread (AdNetworkPump): the network delivers its pending
    // notifications from here. `realSeconds` is the frame's unscaled length, usually 1/60.
    virtual void deliverEvents(float realSeconds) { (void)realSeconds; }

    // What the network has on screen, for the UI that draws it; nullptr for a network that draws itself.
    virtual AdPanels* panels() { return nullptr; }

protected:
    const std::function<void()>& initializedHandler() const { return initialized_; }
    const FullScreenAdHandlers& handlers(FullScreenAdFormat format) const;
    const AdViewHandlers& handlers(AdViewFormat format) const;

    // Runs a handler if it is set. It runs on a copy, so it may replace the handlers while it runs.
    template <class... Params, class... Args>
    static void emit(const std::function<void(Params...)>& handler, Args&&... args) {
        const std::function<void(Params...)> copy = handler;
        if (copy) {
            copy(std::forward<Args>(args)...);
        }
    }

private:
    std::function<void()> initialized_;
    FullScreenAdHandlers fullScreen_[3];
    AdViewHandlers views_[2];
};

// The installed network, or nullptr.
AdNetwork* activeAdNetwork();

// Makes `network` the active one while the scope lives. Scopes nest: the innermost live scope's network
// is the active one, also when scopes end out of order. The network must outlive its scope. Main thread.
class AdNetworkScope {
public:
    explicit AdNetworkScope(AdNetwork& network);
    AdNetworkScope(const AdNetworkScope&) = delete;
    AdNetworkScope& operator=(const AdNetworkScope&) = delete;
    ~AdNetworkScope();

private:
    friend AdNetwork* activeAdNetwork();
    AdNetwork& network_;
    AdNetworkScope* below_;
};
