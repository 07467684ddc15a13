/*
 * Builds two notice objects and a banner for each, then hands the notices their box and text. Both
 * banners take the same place on the canvas, so the sound notice is also given the save banner to
 * wait for.
 */
#include "content/save_problem_banner.hpp"

#include "content/ui_helpers.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/save_problem_notice.hpp"
#include "game/sound_off_notice.hpp"

namespace content {
namespace {

struct Banner {
    engine::GameObject& box;
    engine::Text& message;
};

// fromTop counts downwards while the canvas's y grows upwards, hence the minus sign in both
// placements.
Banner makeBanner(engine::Engine& engine, engine::GameObject& canvas, std::string name, glm::vec4 colour,
                  float fromTop) {
    using namespace ui;
    // Two lines: the notice of a damaged store names the file it was moved to.
    engine::GameObject& box =
        makeRect(engine, canvas, std::move(name), kTop, {0.0f, -fromTop}, {1100.0f, 90.0f}, false);
    portraitPlacement(box, kTop, {0.0f, -fromTop}, {680.0f, 130.0f});
    addImage(box, colour, "Rounded");
    // The text fills the banner, whichever placement the screen's orientation gives it.
    engine::Text& message =
        makeText(engine, box, "Message", "", 26.0f, kCentre, {0.0f, 0.0f}, {-30.0f, -16.0f});
    // With the anchors on the banner's corners, the negative size becomes a margin: 30 units less
    // in width and 16 less in height than the box, in either orientation.
    message.gameObject().getComponent<engine::RectTransform>()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    message.wrap = true;
    return {box, message};
}

} // namespace

void buildNoticeBanners(engine::Engine& engine, engine::GameObject& canvas, const std::string& place,
                        float fromTop) {
    auto& save = engine.createObject("SaveProblemNotice").addComponent<SaveProblemNotice>();
    const Banner saveBanner = makeBanner(engine, canvas, "SaveProblemBanner", ui::kStop, fromTop);
    save.banner = saveBanner.box;
    save.message = saveBanner.message;
    save.place = place;

    auto& sound = engine.createObject("SoundOffNotice").addComponent<SoundOffNotice>();
    const Banner soundBanner = makeBanner(engine, canvas, "SoundOffBanner", ui::kMuted, fromTop);
    sound.banner = soundBanner.box;
    sound.message = soundBanner.message;
    // The save banner has to be built first, because this link needs its box.
    sound.after = saveBanner.box;
}

} // namespace content
