#pragma once
// Draws the advertisements of an ad network that leaves the drawing to the game (AdPanels): the
// full-screen advertisement with its countdown and close button, and the banner and medium rectangle
// at the top centre. It sits on the AdManager's canvas, so it lives as long as the manager does; every
// frame it shows what the network has on screen and hides the rest. Taps go back to the network.
#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class AdPanels;

namespace content {

class AdPanelsView : public engine::Component {
public:
    engine::Ref<engine::GameObject> fullScreenPanel; // covers the game while an advertisement shows
    engine::Ref<engine::Text> fullScreenTitle;       // "Advertisement" or "Rewarded advertisement"
    engine::Ref<engine::Text> fullScreenCountdown;   // "Reward in 5 s", "Reward granted"
    engine::Ref<engine::GameObject> banner;          // top centre
    engine::Ref<engine::Image> bannerBackground;
    engine::Ref<engine::GameObject> mediumRectangle; // top centre, below the banner

    void onFrame() override;

    // The close button of the full-screen advertisement.
    void CloseAd();
    // A tap on the full-screen advertisement, the banner or the medium rectangle.
    void TapAd();
    void TapBanner();
    void TapMediumRectangle();

    static void describe(engine::ClassBuilder& c);

private:
    // The installed network's panels, or nullptr when it draws itself or none is installed.
    static AdPanels* panels();
};

} // namespace content
