/*
 * Builds the advertisement panels under a canvas and refills them after each frame from what the
 * network reports. buildAdPanelView creates the objects, leaves the panels hidden and stores
 * references to them in the view. onAfterFrame then polls the network's AdPanels and the
 * AdManager's notice, copies texts, pictures and colours, and switches the panels on or off. Taps
 * travel the other way: buttons are bound by operation name to the Click and Close methods, which
 * pass them on to AdPanels. What is on screen is decided by the network, not remembered here.
 */
#include "ads/ad_panel_view.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_network.hpp"
#include "ads/ad_panels.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr glm::vec4 kBackdropColor{0.06f, 0.06f, 0.09f, 0.97f};
// Opaque: nothing of the game shows through a full-screen advertisement.
constexpr glm::vec4 kPanelColor{0.08f, 0.11f, 0.20f, 1.0f};
constexpr glm::vec4 kMutedText{0.70f, 0.74f, 0.82f, 1.0f};
// Both sides grow by 4/3, so the pictures keep their 1.6 to 1 shape.
constexpr glm::vec2 kPictureSize{640.0f, 400.0f}; // canvas units, the pictures' 480 x 300 pixels scaled
constexpr glm::vec4 kCloseColor{0.85f, 0.85f, 0.88f, 1.0f};
constexpr glm::vec4 kLightText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec2 kBannerSize{728.0f, 90.0f}; // canvas units
constexpr glm::vec2 kMRecSize{300.0f, 250.0f};
constexpr glm::vec2 kCloseSize{180.0f, 90.0f};
constexpr float kCloseMargin = 32.0f;
constexpr glm::vec2 kNoticeSize{1000.0f, 90.0f};
constexpr float kNoticeLift = 200.0f; // canvas units above the bottom edge, clear of the HUD's controls

// Compares with the object's own flag first, so the calls made every frame change the object only
// when the state differs. An empty reference is skipped.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) {
        object->setActive(active);
    }
}

glm::vec4 colorOf(const AdColor& color) {
    return {color.r, color.g, color.b, color.a};
}

std::string titleOf(FullScreenAdFormat format) {
    switch (format) {
    case FullScreenAdFormat::Interstitial:
        return "Advertisement";
    case FullScreenAdFormat::Rewarded:
        return "Rewarded advertisement";
    case FullScreenAdFormat::AppOpen:
        return "Welcome back";
    }
    return "Advertisement";
}

std::string rewardLine(const FullScreenAdOnScreen& ad) {
    if (ad.format != FullScreenAdFormat::Rewarded) {
        return {};
    }
    if (ad.watchedToEnd) {
        return "Reward earned";
    }
    // Rounds up, so 4.2 s left reads "Reward in 5 s" and 0 appears only when no time is left. The
    // clamp keeps a slightly negative rest from showing as a negative number.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, ad.secondsLeft)));
    return "Reward in " + std::to_string(seconds) + " s";
}

// With both anchors on one point, `size` is the rectangle's size. With anchors on opposite corners
// it is added to the parent's size, so zero fills the parent exactly, as in fullChild.
engine::RectTransform& rectOn(engine::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

// A child stretched over its parent.
engine::GameObject& fullChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.engine().createObject(name, &parent);
    rectOn(child, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    return child;
}

engine::Text& textOn(engine::GameObject& object, std::string text, float fontSize, glm::vec4 color) {
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// A plain-coloured view at the top centre that reports taps to `operation`; gives its label.
engine::Text& topCenterView(AdPanelView& view, engine::GameObject& parent, const std::string& name,
                            glm::vec2 size, const char* operation, float fontSize) {
    engine::GameObject& object = parent.engine().createObject(name, &parent);
    // Anchors and pivot all lie at the middle of the top edge, so the view hangs down from there
    // at any screen width.
    rectOn(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, glm::vec2(0.0f), size);
    object.addComponent<engine::Image>();
    object.addComponent<engine::Button>().onClick.bind(view, operation);
    // The text sits on a child of the view's object, not on the object itself; buildAdPanelView
    // relies on this when it reaches the view through the label's parent.
    engine::Text& label = textOn(fullChild(object, "Label"), "Advertisement", fontSize, kLightText);
    object.setActive(false);
    return label;
}

// A text of the full-screen panel, centred `y` canvas units above the screen's centre.
engine::Text& panelLine(engine::GameObject& panel, const std::string& name, float y, float fontSize,
                        glm::vec4 color) {
    engine::GameObject& object = panel.engine().createObject(name, &panel);
    // The box is 1.6 times as high as the font size, so a 76 unit headline gets 121.6 units.
    rectOn(object, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0.0f, y}, {1400.0f, fontSize * 1.6f});
    return textOn(object, "", fontSize, color);
}

// Without a house advertisement the line falls back to the plain word, so a visible view is not
// left blank.
std::string bannerLine(const HouseAd* ad) {
    return ad ? ad->headline + "  ·  " + ad->offer : std::string("Advertisement");
}

} // namespace

// The operation names must match the strings that buildAdPanelView passes to the buttons' bind;
// rename them in both places.
void AdPanelView::describe(engine::ClassBuilder& c) {
    c.operation("CloseFullScreenAd", &AdPanelView::CloseFullScreenAd);
    c.operation("ClickFullScreenAd", &AdPanelView::ClickFullScreenAd);
    c.operation("ClickBanner", &AdPanelView::ClickBanner);
    c.operation("ClickMRec", &AdPanelView::ClickMRec);
    c.field("fullScreenPanel", &AdPanelView::fullScreenPanel);
    c.field("titleText", &AdPanelView::titleText);
    c.field("rewardText", &AdPanelView::rewardText);
    c.field("pictureImage", &AdPanelView::pictureImage);
    c.field("headlineText", &AdPanelView::headlineText);
    c.field("detailText", &AdPanelView::detailText);
    c.field("offerText", &AdPanelView::offerText);
    c.field("bannerText", &AdPanelView::bannerText);
    c.field("mrecText", &AdPanelView::mrecText);
    c.field("bannerView", &AdPanelView::bannerView);
    c.field("bannerImage", &AdPanelView::bannerImage);
    c.field("mrecView", &AdPanelView::mrecView);
    c.field("mrecImage", &AdPanelView::mrecImage);
    c.field("noticeView", &AdPanelView::noticeView);
    c.field("noticeText", &AdPanelView::noticeText);
}

// Maps any creative number onto the list, negative ones included. The remainder keeps the sign in
// C++, hence the second step: with 3 advertisements, 7 gives 1, and -1 gives -1, then 2. An empty
// list gives nullptr, which also avoids a division by zero. The pointer refers into houseAds, so
// use it before that list changes.
const HouseAd* AdPanelView::houseAd(int creative) const {
    if (houseAds.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(houseAds.size());
    return &houseAds[static_cast<std::size_t>(((creative % count) + count) % count)];
}

// A null `ad` clears the texts and switches the picture off, so nothing of the previous
// advertisement stays behind. Each reference is checked because a view may lack some of its parts.
void AdPanelView::showHouseAd(const HouseAd* ad) {
    if (headlineText) {
        headlineText->text = ad ? ad->headline : std::string();
    }
    if (detailText) {
        detailText->text = ad ? ad->detail : std::string();
    }
    if (offerText) {
        offerText->text = ad ? ad->offer : std::string();
        offerText->color = ad ? ad->accent : kLightText;
    }
    if (pictureImage) {
        // Disabled when there is no picture, so the image does not stand there as a plain
        // rectangle.
        pictureImage->setEnabled(ad && !ad->picture.empty());
        pictureImage->sprite = ad ? ad->picture : std::string();
        pictureImage->color = ad ? ad->pictureColor : glm::vec4(1.0f);
    }
}

// Looked up afresh on each call, because the active network changes as scopes begin and end. Null
// both when none is installed and when the installed one draws its advertisements itself.
AdPanels* AdPanelView::panels() {
    AdNetwork* network = activeAdNetwork();
    return network ? network->panels() : nullptr;
}

// Without panels to read, `ad` and `views` are empty, so the same path hides whatever was showing.
// The panel's contents are refreshed only while an advertisement is up.
void AdPanelView::onAfterFrame() {
    const AdPanels* shown = panels();
    const std::optional<FullScreenAdOnScreen> ad = shown ? shown->fullScreenAd() : std::nullopt;
    setActive(fullScreenPanel, ad.has_value());
    if (ad) {
        if (titleText) {
            titleText->text = titleOf(ad->format);
        }
        if (rewardText) {
            rewardText->text = rewardLine(*ad);
        }
        showHouseAd(houseAd(ad->creative));
    }
    // Both flags start false and are raised only for views in the list, so a view the network has
    // stopped reporting is hidden after the loop.
    bool banner = false;
    bool mrec = false;
    const std::vector<AdViewOnScreen> views = shown ? shown->visibleViews() : std::vector<AdViewOnScreen>{};
    for (const AdViewOnScreen& view : views) {
        const bool isBanner = view.format == AdViewFormat::Banner;
        (isBanner ? banner : mrec) = true;
        if (engine::Image* image = (isBanner ? bannerImage : mrecImage).get()) {
            image->color = colorOf(view.backgroundColor);
        }
        const HouseAd* creative = houseAd(view.creative);
        if (engine::Text* label = (isBanner ? bannerText : mrecText).get()) {
            // A banner has room for one line; the medium rectangle puts the offer on a second
            // line. Without a creative, both take the fallback text of bannerLine.
            label->text =
                isBanner || !creative ? bannerLine(creative) : creative->headline + "\n" + creative->offer;
        }
    }
    setActive(bannerView, banner);
    setActive(mrecView, mrec);
    // The notice comes from the manager, not from the network's panels, so it can show even when
    // `shown` is null.
    const AdManager* manager = AdManager::Instance.get();
    const std::string notice = manager ? manager->currentNotice() : std::string();
    setActive(noticeView, !notice.empty());
    // The old text stays in place when the notice ends, as its view is hidden by then.
    if (noticeText && !notice.empty()) {
        noticeText->text = notice;
    }
}

// Only passes the request on. The panel itself disappears in onAfterFrame, once fullScreenAd
// reports nothing.
void AdPanelView::CloseFullScreenAd() {
    if (AdPanels* shown = panels()) {
        shown->closeFullScreenAd();
    }
}

void AdPanelView::ClickFullScreenAd() {
    if (AdPanels* shown = panels()) {
        shown->clickFullScreenAd();
    }
}

void AdPanelView::ClickBanner() {
    if (AdPanels* shown = panels()) {
        shown->clickView(AdViewFormat::Banner);
    }
}

void AdPanelView::ClickMRec() {
    if (AdPanels* shown = panels()) {
        shown->clickView(AdViewFormat::MRec);
    }
}

// Call once per canvas, since each call adds another set of panels. The returned view belongs to
// the new "AdPanels" object, and its houseAds are left for the caller to fill.
AdPanelView& buildAdPanelView(engine::GameObject& canvasObject) {
    engine::Engine& engine = canvasObject.engine();
    engine::Engine::BuildScope scope(engine);
    auto* canvas = canvasObject.getComponent<engine::Canvas>();
    if (canvas == nullptr) {
        engine::log::warning("Ad panels: \"" + canvasObject.name() + "\" has no Canvas; adding one");
        canvas = &canvasObject.addComponent<engine::Canvas>();
    }
    // Raises the canvas to at least kCanvasSortOrder and leaves a higher order as it is.
    canvas->setSortOrder(std::max(canvas->sortOrder(), AdPanelView::kCanvasSortOrder));

    engine::GameObject& root = fullChild(canvasObject, "AdPanels");
    // The view sits on the root, which stays active, and not on a panel that it hides; it has to
    // keep polling while nothing is shown.
    AdPanelView& view = root.addComponent<AdPanelView>();

    // Views first, so a full-screen advertisement draws over them.
    view.bannerText = topCenterView(view, root, "Banner", kBannerSize, "ClickBanner", 28.0f);
    // The label's parent is the object made by topCenterView, which carries the Image and the
    // Button. Switching that object hides the background, the text and the tap area together.
    view.bannerView = *view.bannerText->gameObject().parent();
    view.bannerImage = view.bannerView->getComponent<engine::Image>();
    view.mrecText = topCenterView(view, root, "MRec", kMRecSize, "ClickMRec", 26.0f);
    view.mrecView = *view.mrecText->gameObject().parent();
    view.mrecImage = view.mrecView->getComponent<engine::Image>();

    // A notice catches no touch: the game behind it stays playable.
    engine::GameObject& notice = engine.createObject("Notice", &root);
    // Anchored and pivoted at the bottom centre, so the notice covers 200 to 290 units above the
    // lower edge.
    rectOn(notice, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kNoticeLift}, kNoticeSize);
    auto& noticeBack = notice.addComponent<engine::Image>();
    noticeBack.color = kBackdropColor;
    noticeBack.raycastTarget = false;
    view.noticeText = textOn(fullChild(notice, "Label"), "", 38.0f, kLightText);
    notice.setActive(false);
    view.noticeView = notice;

    // One column down the middle, so that it fits a portrait screen as well: the format's line, the
    // picture, the headline, the detail, the offer, and a rewarded one's countdown.
    engine::GameObject& panel = fullChild(root, "FullScreenAd");
    panel.addComponent<engine::Image>().color = kPanelColor;
    // The whole panel is one button, so a tap beside the texts counts as a click on the
    // advertisement too.
    panel.addComponent<engine::Button>().onClick.bind(view, "ClickFullScreenAd");
    view.titleText = panelLine(panel, "Title", 440.0f, 34.0f, kMutedText);
    view.titleText->text = "Advertisement";
    engine::GameObject& picture = engine.createObject("Picture", &panel);
    // The positions are centres measured from the middle of the screen. The picture spans 370 down
    // to -30, and the headline's box, 121.6 high around -95, begins at -34.2. A taller picture or
    // a larger headline therefore needs the lines below moved.
    rectOn(picture, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0.0f, 170.0f}, kPictureSize);
    view.pictureImage = picture.addComponent<engine::Image>();
    // Lets a tap on the picture go to the panel's button behind it.
    view.pictureImage->raycastTarget = false;
    // Stays off until showHouseAd has a picture to put in it.
    view.pictureImage->setEnabled(false);
    view.headlineText = panelLine(panel, "Headline", -95.0f, 76.0f, kLightText);
    view.detailText = panelLine(panel, "Detail", -185.0f, 38.0f, kMutedText);
    view.offerText = panelLine(panel, "Offer", -265.0f, 52.0f, kLightText);
    view.rewardText = panelLine(panel, "Reward", -365.0f, 44.0f, kLightText);
    engine::GameObject& close = engine.createObject("Close", &panel);
    // Anchors and pivot share the top right corner, so the negative offset moves the button
    // inwards, 32 units from both edges.
    rectOn(close, glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(1.0f), {-kCloseMargin, -kCloseMargin},
           kCloseSize);
    close.addComponent<engine::Image>().color = kCloseColor;
    // Created after the panel's other children, so it lies above them and takes its own taps
    // instead of the panel's click.
    close.addComponent<engine::Button>().onClick.bind(view, "CloseFullScreenAd");
    textOn(fullChild(close, "Label"), "Close", 40.0f, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    panel.setActive(false);
    view.fullScreenPanel = panel;
    return view;
}
