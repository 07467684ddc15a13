#pragma once
// The in-process ad network of the playable game. A load answers after `loadDelaySeconds` of real time:
// loaded with probability `fillRate`, otherwise load failed with a named error code, every draw taken
// from the network's own seeded generator (the game's random sequence stays untouched and a seed
// replays the same fills). What it shows is state for the game's UI to draw (AdPanels): a rewarded
// advertisement grants its reward once its countdown has run out, and any full-screen advertisement
// stays until the player closes it. Each show, and each time a view is shown, asks for the next of the
// game's house advertisements (AdPanels' creative numbers). A banner or medium rectangle whose load
// failed tries again after kViewRetrySeconds. Notifications go out from deliverEvents, on the main
// thread during the frame.
#include "ads/ad_network.hpp"
#include "ads/ad_panels.hpp"
#include "ads/ad_settings.hpp"
#include "engine/math/random.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LocalAdNetwork final : public AdNetwork, public AdPanels {
public:
    static constexpr float kViewRetrySeconds = 30.0f; // real seconds
    static constexpr double kRevenuePerDisplay = 0.0; // an in-process network earns nothing

    LocalAdNetwork(LocalAdNetworkSettings settings, std::uint32_t seed);

    // Initialisation completes at the next deliverEvents.
    void initialize() override;
    // A load already under way, or an advertisement already loaded, is left as it is.
    void load(FullScreenAdFormat format, const std::string& adUnitId) override;
    bool isReady(FullScreenAdFormat format, const std::string& adUnitId) const override;
    void show(FullScreenAdFormat format, const std::string& adUnitId) override;
    void createView(AdViewFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void setViewBackgroundColor(AdViewFormat format, const std::string& adUnitId, AdColor color) override;
    void showView(AdViewFormat format, const std::string& adUnitId) override;
    void hideView(AdViewFormat format, const std::string& adUnitId) override;
    void deliverEvents(float realSeconds) override;
    AdPanels* panels() override { return this; }

    std::optional<FullScreenAdOnScreen> fullScreenAd() const override { return onScreen_; }
    std::vector<AdViewOnScreen> visibleViews() const override;
    void closeFullScreenAd() override;
    void clickFullScreenAd() override;
    void clickView(AdViewFormat format) override;

    const LocalAdNetworkSettings& settings() const { return settings_; }

private:
    enum class LoadState { Empty, Loading, Ready, WaitingToRetry };

    struct FullScreenSlot {
        LoadState state = LoadState::Empty;
        float secondsLeft = 0.0f;
    };

    struct ViewSlot {
        AdViewFormat format = AdViewFormat::Banner;
        std::string adUnitId;
        AdViewPosition position = AdViewPosition::TopCenter;
        AdColor backgroundColor;
        LoadState state = LoadState::Empty; // Ready: loaded
        float secondsLeft = 0.0f;
        bool shown = false;
        int creative = 0;
    };

    using Notification = std::function<void()>;

    // Draws the outcome of one finished load: nullopt for a fill, else the error code.
    std::optional<AdErrorCode> drawLoadResult();
    ViewSlot& view(AdViewFormat format, const std::string& adUnitId);
    void queue(Notification notification) { pending_.push_back(std::move(notification)); }
    void advanceFullScreenLoads(float seconds, std::vector<Notification>& due);
    void advanceViewLoads(float seconds, std::vector<Notification>& due);
    void advanceRewardedCountdown(float seconds, std::vector<Notification>& due);

    LocalAdNetworkSettings settings_;
    engine::Random random_;
    bool initializeRequested_ = false;
    std::map<std::pair<FullScreenAdFormat, std::string>, FullScreenSlot> fullScreenSlots_;
    std::vector<ViewSlot> views_; // creation order
    std::optional<FullScreenAdOnScreen> onScreen_;
    int creatives_ = 0; // creatives handed out so far, full-screen and views together; not a random draw,
                        // so the fills a seed replays stay the same
    // Notifications of calls made since the last deliverEvents.
    std::vector<Notification> pending_;
};
