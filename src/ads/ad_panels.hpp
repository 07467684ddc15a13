#pragma once
// What a network that leaves the drawing to the game has on screen, and the player's taps on it. The
// game's UI reads it every frame, draws the panels and calls back close and click. Main thread only.
#include "ads/ad_network.hpp"

#include <optional>
#include <string>
#include <vector>

struct FullScreenAdOnScreen {
    FullScreenAdFormat format = FullScreenAdFormat::Interstitial;
    std::string adUnitId;
    // Rewarded: real seconds of the video still to watch; 0 for the other formats.
    float secondsLeft = 0.0f;
    // Rewarded: the video has run to its end and the reward has gone out; closing now keeps it.
    bool watchedToEnd = false;
    // Which creative it shows: the network counts its shows, and the game draws its own house
    // advertisement number creative (modulo how many it has).
    int creative = 0;
};

struct AdViewOnScreen {
    AdViewFormat format = AdViewFormat::Banner;
    std::string adUnitId;
    AdViewPosition position = AdViewPosition::TopCenter;
    AdColor backgroundColor;
    int creative = 0; // as for full-screen advertisements; the next one each time the view is shown
};

class AdPanels {
public:
    virtual ~AdPanels() = default;

    // The full-screen advertisement on screen, if any; it covers the game until closed.
    virtual std::optional<FullScreenAdOnScreen> fullScreenAd() const = 0;
    // The banners and medium rectangles that are shown and loaded, in creation order.
    virtual std::vector<AdViewOnScreen> visibleViews() const = 0;

    // The close button: ends the full-screen advertisement. A rewarded one closed before its end
    // grants nothing.
    virtual void closeFullScreenAd() = 0;
    // A tap on the full-screen advertisement.
    virtual void clickFullScreenAd() = 0;
    // A tap on the visible view of that format.
    virtual void clickView(AdViewFormat format) = 0;
};
