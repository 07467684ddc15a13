/*
 * Each frame `onFrame()` asks `lineNow()` for the one line that fits the moment, writes it to the
 * text and shows or hides the box. `lineNow()` keeps no state: it reads the panels, the chosen
 * crossing, its pedestrians, its walking tweens and its lamps afresh, and the first match wins.
 * `buildWaitCaption()` makes the box and the text and hands both to the component.
 */
#include "content/wait_caption.hpp"

#include "content/ui_helpers.hpp"
#include "detection/traffic_signal_properties.hpp"
#include "engine/anim/animator.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"

#include <algorithm>

namespace content {
namespace {

bool shows(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

const TrafficSignalProperties* chosenCrossing(const GameManager& game) {
    // An index outside the crossing list, negative ones included, means no crossing is chosen, so
    // the caption stays hidden.
    const int index = Data::randomlySelectTrafficSignal;
    if (index < 0 || index >= static_cast<int>(game.trafficSignals.size())) {
        return nullptr;
    }
    return game.trafficSignals[static_cast<std::size_t>(index)].get();
}

bool anyoneHurt(const TrafficSignalProperties& crossing) {
    return std::any_of(crossing.civillian.begin(), crossing.civillian.end(),
                       [](const engine::Ref<engine::Animator>& pedestrian) {
                           // The parameter is looked up first, so an animator without "injured"
                           // counts as unhurt.
                           return pedestrian && pedestrian->hasParameter("injured") &&
                                  pedestrian->getBool("injured");
                       });
}

// The lamps start on yellow; only the turn-red decision lights red alone.
bool turnedRed(const TrafficSignalProperties& crossing) {
    // A lamp whose index is past the list or whose reference is empty counts as unlit.
    const auto lit = [&crossing](int lamp) {
        const std::size_t at = static_cast<std::size_t>(lamp);
        return at < crossing.trafficSignals.size() && crossing.trafficSignals[at] &&
               crossing.trafficSignals[at]->activeSelf();
    };
    return lit(TrafficSignalProperties::kRedLamp) && !lit(TrafficSignalProperties::kYellowLamp) &&
           !lit(TrafficSignalProperties::kGreenLamp);
}

} // namespace

std::string WaitCaption::lineNow() {
    const UIManager* ui = UIManager::instance.get();
    const GameManager* game = GameManager::instance.get();
    if (!ui || !game || shows(ui->winPanel) || shows(ui->failPanel) || shows(ui->pausePanel) ||
        shows(ui->loadingPanel)) {
        return {};
    }
    const TrafficSignalProperties* crossing = chosenCrossing(*game);
    if (!crossing || !crossing->gameObject().activeInHierarchy()) {
        return {};
    }
    // The hit is tested before the walk because a collision kills the crossing's tweens without
    // taking them out of `movingTween`, which would otherwise still read as children crossing.
    if (anyoneHurt(*crossing)) {
        return kHit;
    }
    // The walk has begun when the crossing holds its walking tweens.
    if (!crossing->movingTween.empty()) {
        return kCrossing;
    }
    return turnedRed(*crossing) ? kRed : std::string();
}

void WaitCaption::onFrame() {
    const std::string line = lineNow();
    // An empty line leaves the old text in place; the box is hidden below in the same call.
    if (caption && caption->text != line && !line.empty()) {
        caption->text = line;
    }
    // The box is switched only when its own state differs from what the line asks for.
    if (box && box->activeSelf() != !line.empty()) {
        box->setActive(!line.empty());
    }
}

void buildWaitCaption(engine::Engine& engine, engine::GameObject& canvas) {
    using namespace ui;
    constexpr glm::vec2 kSize{1100.0f, 80.0f};
    engine::GameObject& box = makeRect(engine, canvas, "WaitCaption", kTop, {0.0f, -70.0f}, kSize, false);
    addImage(box, {0.0f, 0.0f, 0.0f, 0.55f}, "Rounded");
    // In portrait the canvas is narrower: the line keeps a margin on both sides.
    portraitPlacement(box, kTop, {0.0f, -70.0f}, {1000.0f, 80.0f});
    // On the canvas, which stays active, so that it runs while its box is hidden.
    auto& caption = canvas.addComponent<WaitCaption>();
    caption.box = box;
    caption.caption =
        makeText(engine, box, "Caption", "", 34.0f, kCentre, {0.0f, 0.0f}, {960.0f, 60.0f}, kWhite);
}

void WaitCaption::describe(engine::ClassBuilder& c) {
    c.field("box", &WaitCaption::box);
    c.field("caption", &WaitCaption::caption);
}

} // namespace content
