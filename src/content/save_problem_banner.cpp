#include "content/save_problem_banner.hpp"

#include "content/ui_helpers.hpp"
#include "game/save_problem_notice.hpp"

namespace content {

void buildSaveProblemBanner(engine::Engine& engine, engine::GameObject& canvas, const std::string& place,
                            float fromTop) {
    using namespace ui;
    auto& notice = engine.createObject("SaveProblemNotice").addComponent<SaveProblemNotice>();
    engine::GameObject& banner =
        makeRect(engine, canvas, "SaveProblemBanner", kTop, {0.0f, -fromTop}, {1100.0f, 70.0f}, false);
    addImage(banner, kStop, "Rounded");
    notice.banner = banner;
    notice.message = makeText(engine, banner, "Message", "", 30.0f, kCentre, {0.0f, 0.0f}, {1060.0f, 60.0f});
    notice.place = place;
}

} // namespace content
