#include "content/save_problem_banner.hpp"

#include "content/ui_helpers.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/save_problem_notice.hpp"

namespace content {

void buildSaveProblemBanner(engine::Engine& engine, engine::GameObject& canvas, const std::string& place,
                            float fromTop) {
    using namespace ui;
    auto& notice = engine.createObject("SaveProblemNotice").addComponent<SaveProblemNotice>();
    // Two lines: the notice of a damaged store names the file it was moved to.
    engine::GameObject& banner =
        makeRect(engine, canvas, "SaveProblemBanner", kTop, {0.0f, -fromTop}, {1100.0f, 90.0f}, false);
    portraitPlacement(banner, kTop, {0.0f, -fromTop}, {680.0f, 130.0f});
    addImage(banner, kStop, "Rounded");
    notice.banner = banner;
    // The text fills the banner, whichever placement the screen's orientation gives it.
    engine::Text& message =
        makeText(engine, banner, "Message", "", 26.0f, kCentre, {0.0f, 0.0f}, {-30.0f, -16.0f});
    message.gameObject().getComponent<engine::RectTransform>()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    message.wrap = true;
    notice.message = message;
    notice.place = place;
}

} // namespace content
