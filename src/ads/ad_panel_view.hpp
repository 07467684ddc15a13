#pragma once
// Draws what the ad network has on screen when the network leaves the drawing to the game
// (AdNetwork::panels(), as the LocalAdNetwork does): a full-screen advertisement (interstitial, rewarded,
// app-open) as an opaque panel over the whole game with a close button, a rewarded one with its
// countdown, and the banner and the medium rectangle at the top centre, and the ad manager's short
// notices ("No advertisement available right now") at the bottom centre. Each advertisement shows one of
// the game's house advertisements (`houseAds`, picked by the network's creative number): its picture,
// headline, detail and offer. It reads the network after every frame; with no network, or one that
// draws itself, it shows nothing.
//
// Its objects sit under a canvas of high sort order, and the full-screen panel catches touches over the
// whole screen, so nothing behind it can be pressed while an advertisement shows. Closing a rewarded
// advertisement before its countdown ends forfeits the reward (the network's rule).
#include "ads/house_ad.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <vector>

class AdPanels;

class AdPanelView : public engine::Component {
public:
    static constexpr int kCanvasSortOrder = 1000; // above every canvas of the game

    std::vector<HouseAd> houseAds; // the creatives; none: the advertisements show their format only

    engine::Ref<engine::GameObject> fullScreenPanel; // covers the screen while a full-screen ad shows
    engine::Ref<engine::Text> titleText;             // "Rewarded advertisement"
    engine::Ref<engine::Text> rewardText;            // rewarded only: "Reward in 4 s", then "Reward earned"
    engine::Ref<engine::Image> pictureImage;         // the house advertisement's picture
    engine::Ref<engine::Text> headlineText;
    engine::Ref<engine::Text> detailText;
    engine::Ref<engine::Text> offerText;
    engine::Ref<engine::GameObject> bannerView; // top centre, 728 x 90 canvas units
    engine::Ref<engine::Image> bannerImage;     // takes the banner's background colour
    engine::Ref<engine::Text> bannerText;       // the house advertisement's headline and offer
    engine::Ref<engine::GameObject> mrecView;   // top centre, 300 x 250 canvas units
    engine::Ref<engine::Image> mrecImage;
    engine::Ref<engine::Text> mrecText;
    engine::Ref<engine::GameObject> noticeView; // bottom centre: the ad manager's notice to the player
    engine::Ref<engine::Text> noticeText;

    // Shows and hides the panel and the views as the network has them.
    void onAfterFrame() override;

    // The panel's buttons: close the full-screen advertisement, tap it, tap a view.
    void CloseFullScreenAd();
    void ClickFullScreenAd();
    void ClickBanner();
    void ClickMRec();

    // Operations by name for buttons, sliders and delayed calls; fields for tools.
    static void describe(engine::ClassBuilder& c);

    // The house advertisement for a creative number; nullptr without any.
    const HouseAd* houseAd(int creative) const;

private:
    static AdPanels* panels();
    void showHouseAd(const HouseAd* ad);
};

// Builds the view and its objects (panel, texts, close button, banner, medium rectangle) on a new child
// "AdPanels" of `canvasObject`, which should be a root object carrying a Canvas (one is added, with a
// warning, if it has none). Raises the canvas's sort order to at least kCanvasSortOrder. For the
// content: put it on a canvas that lives as long as the AdManager, e.g. on the AdManager's own object.
AdPanelView& buildAdPanelView(engine::GameObject& canvasObject);
