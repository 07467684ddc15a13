/*
 * Copies what the active ad network has on screen into the UI objects every frame and passes taps
 * back to it. The network is looked up again on each call and never kept, so installing, replacing
 * or removing one takes effect at the next frame or tap. Without a network that offers panels, all
 * three panels are hidden and taps do nothing.
 */
#include "content/ad_panels_view.hpp"

#include "ads/ad_network.hpp"
#include "ads/ad_panels.hpp"

#include <cmath>
#include <optional>
#include <string>

namespace content {
namespace {

// Accepts an unset reference, and calls setActive only on a change because onFrame asks for the
// same state frame after frame.
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->setActive(shown);
    }
}

} // namespace

AdPanels* AdPanelsView::panels() {
    AdNetwork* network = activeAdNetwork();
    return network ? network->panels() : nullptr;
}

void AdPanelsView::onFrame() {
    AdPanels* shown = panels();
    const std::optional<FullScreenAdOnScreen> ad = shown ? shown->fullScreenAd() : std::nullopt;
    show(fullScreenPanel, ad.has_value());
    if (ad) {
        const bool rewarded = ad->format == FullScreenAdFormat::Rewarded;
        if (fullScreenTitle) {
            fullScreenTitle->text = rewarded ? "Rewarded advertisement" : "Advertisement";
        }
        if (fullScreenCountdown) {
            // Stays empty for an advertisement without a reward, which clears the text a rewarded
            // one left behind.
            std::string line;
            if (rewarded) {
                // Seconds are rounded up, so 4.2 left reads "Reward in 5 s" and 0 does not appear
                // while time remains.
                line =
                    ad->watchedToEnd
                        ? "Reward granted"
                        : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad->secondsLeft))) + " s";
            }
            fullScreenCountdown->text = line;
        }
    }
    // Both start as false, so a view that the network no longer lists is hidden below.
    bool bannerShown = false;
    bool rectangleShown = false;
    if (shown) {
        for (const AdViewOnScreen& view : shown->visibleViews()) {
            if (view.format == AdViewFormat::Banner) {
                bannerShown = true;
                if (bannerBackground) {
                    const AdColor& c = view.backgroundColor;
                    bannerBackground->color = {c.r, c.g, c.b, c.a};
                }
            } else {
                rectangleShown = true;
            }
        }
    }
    show(banner, bannerShown);
    show(mediumRectangle, rectangleShown);
}

// Only tells the network; the panel itself goes away in the next onFrame that finds no full-screen
// advertisement.
void AdPanelsView::CloseAd() {
    if (AdPanels* shown = panels()) {
        shown->closeFullScreenAd();
    }
}

void AdPanelsView::TapAd() {
    if (AdPanels* shown = panels()) {
        shown->clickFullScreenAd();
    }
}

void AdPanelsView::TapBanner() {
    if (AdPanels* shown = panels()) {
        shown->clickView(AdViewFormat::Banner);
    }
}

void AdPanelsView::TapMediumRectangle() {
    if (AdPanels* shown = panels()) {
        shown->clickView(AdViewFormat::MRec);
    }
}

void AdPanelsView::describe(engine::ClassBuilder& c) {
    c.field("fullScreenPanel", &AdPanelsView::fullScreenPanel);
    c.field("fullScreenTitle", &AdPanelsView::fullScreenTitle);
    c.field("fullScreenCountdown", &AdPanelsView::fullScreenCountdown);
    c.field("banner", &AdPanelsView::banner);
    c.field("bannerBackground", &AdPanelsView::bannerBackground);
    c.field("mediumRectangle", &AdPanelsView::mediumRectangle);
    c.operation("CloseAd", &AdPanelsView::CloseAd);
    c.operation("TapAd", &AdPanelsView::TapAd);
    c.operation("TapBanner", &AdPanelsView::TapBanner);
    c.operation("TapMediumRectangle", &AdPanelsView::TapMediumRectangle);
}

} // namespace content
