/*
 * Assembles UI objects from engine components in layers: makeRect and makeFill create the placed
 * objects, addImage and makeText put content on them, and makeButton and makePanel combine these.
 * The functions return references to what they made, so callers can go on adjusting it. A layout
 * normally starts with makeCanvas, whose object serves as the parent of the rest.
 */
#include "content/ui_helpers.hpp"

#include "drone/action_controls.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/portrait_placement.hpp"
#include "ui/anim_speed.hpp"

#include <algorithm>
#include <memory>

namespace content::ui {
namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kPopStartScale = 0.85f;

// The clip is built on the first call and the same constant clip is shared by the cards that use
// it, so its keys must not depend on any one card.
std::shared_ptr<const engine::AnimationClip> panelOpenClip() {
    static const auto clip = [] {
        auto built = std::make_shared<engine::AnimationClip>("PanelOpen", kPopSeconds);
        built->addTransform("", engine::TransformProperty::LocalScale,
                            {{0.0f, glm::vec3(kPopStartScale)}, {kPopSeconds, glm::vec3(1.0f)}});
        return built;
    }();
    return clip;
}

} // namespace

engine::GameObject& makeCanvas(engine::Engine& engine, std::string name, int sortOrder) {
    engine::GameObject& object = engine.createObject(std::move(name));
    auto& canvas = object.addComponent<engine::Canvas>();
    canvas.setReferenceResolution(kReferenceScreen);
    canvas.setPortraitReferenceResolution(kPortraitReferenceScreen);
    canvas.setScaleMode(engine::CanvasScaleMode::Expand);
    canvas.setSortOrder(sortOrder);
    return object;
}

engine::GameObject& makeRect(engine::Engine& engine, engine::GameObject& parent, std::string name,
                             glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, bool active) {
    engine::GameObject& object = engine.createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size delta is its full size. With the centre pivot, a 180 high rectangle at kTop with offset
    // -190 covers 100 to 280 units below the parent's top edge.
    rect.setAnchors(anchor, anchor);
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition(offset);
    rect.setSizeDelta(size);
    object.setActive(active);
    return object;
}

engine::GameObject& makeFill(engine::Engine& engine, engine::GameObject& parent, std::string name,
                             bool active) {
    engine::GameObject& object = engine.createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // means exactly as large as the parent, also after a resize.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    object.setActive(active);
    return object;
}

engine::Image& addImage(engine::GameObject& object, glm::vec4 colour, std::string sprite,
                        bool catchesTouches) {
    auto& image = object.addComponent<engine::Image>();
    image.color = colour;
    image.sprite = std::move(sprite);
    image.raycastTarget = catchesTouches;
    return image;
}

engine::Text& makeText(engine::Engine& engine, engine::GameObject& parent, std::string name, std::string text,
                       float fontSize, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec4 colour,
                       engine::TextAlignment alignment) {
    engine::GameObject& object = makeRect(engine, parent, std::move(name), anchor, offset, size);
    auto& label = object.addComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    label.alignment = alignment;
    return label;
}

engine::Button& makeButton(engine::Engine& engine, engine::GameObject& parent, std::string name,
                           std::string label, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                           glm::vec4 colour) {
    engine::GameObject& object = makeRect(engine, parent, std::move(name), anchor, offset, size);
    addImage(object, colour, "Rounded", true);
    // An empty label makes no text object at all, for buttons that get their own picture.
    // Otherwise the font follows the height up to a cap: 60 units high gives 27, while 100 would
    // give 45 and is held at 40.
    if (!label.empty()) {
        makeText(engine, object, "Label", std::move(label), std::min(40.0f, size.y * 0.45f), kCentre,
                 {0.0f, 0.0f}, size);
    }
    return object.addComponent<engine::Button>();
}

engine::Button& makeActionButton(engine::Engine& engine, engine::GameObject& parent, std::string name,
                                 std::string label, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                 engine::Component& target, std::string operation, glm::vec4 colour,
                                 engine::OperationArgument argument) {
    engine::Button& button =
        makeButton(engine, parent, std::move(name), std::move(label), anchor, offset, size, colour);
    // The target component is bound by reference and the operation by name, so renaming an
    // operation means changing the string passed here too.
    button.onClick.bind(target, std::move(operation), std::move(argument));
    return button;
}

engine::GameObject& makePanel(engine::Engine& engine, engine::GameObject& parent, std::string name,
                              glm::vec2 cardSize, bool active) {
    // The name is copied here, not moved, because the card's name is built from it below.
    engine::GameObject& panel = makeFill(engine, parent, name, active);
    addImage(panel, kBackdrop, "", true);
    panel.addComponent<engine::FocusScope>();
    engine::GameObject& card = makeRect(engine, panel, name + "Card", kCentre, {0.0f, 0.0f}, cardSize);
    // The card takes presses as well, so one that lands between its buttons stops at the card and
    // does not reach the backdrop.
    addImage(card, kCard, "Rounded", true);
    addOpeningPop(card);
    return card;
}

void addOpeningPop(engine::GameObject& card) {
    auto& animation = card.addComponent<engine::Animation>();
    animation.addClip(panelOpenClip());
    // This name, the one in AnimSpeed below and the one given to the clip in panelOpenClip have to
    // stay the same.
    animation.defaultClip = "PanelOpen";
    auto& pop = card.addComponent<AnimSpeed>();
    pop.Anim = "PanelOpen";
}

// Call this once the object has its RectTransform and its final landscape position and size: the
// landscape placement is a copy taken now, so later changes to the rectangle are not part of it.
void portraitPlacement(engine::GameObject& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    const auto* rect = object.getComponent<engine::RectTransform>();
    auto& placement = object.addComponent<engine::PortraitPlacement>();
    placement.landscape = engine::Placement::of(*rect);
    placement.portrait = {anchor, anchor, {0.5f, 0.5f}, offset, size};
}

// A null button leaves that field as it is, so a second call can set one button and keep the other
// from an earlier call.
engine::FocusScope& focusScope(engine::GameObject& panel, engine::Button* back, engine::Button* first) {
    auto* scope = panel.getComponent<engine::FocusScope>();
    if (!scope) {
        scope = &panel.addComponent<engine::FocusScope>();
    }
    if (back) {
        scope->back = *back;
    }
    if (first) {
        scope->first = *first;
    }
    return *scope;
}

engine::UiNavigator& makeNavigator(engine::Engine& engine) {
    engine::GameObject& object = engine.createObject("UiNavigator");
    // The frame starts inactive, so nothing is drawn around a button until it is switched on.
    engine::GameObject& frame = makeFill(engine, object, "FocusFrame", false);
    auto& navigator = object.addComponent<engine::UiNavigator>();
    navigator.focusFrame = addImage(frame, kGold, "Frame");
    // The saved controls are read once, when the navigator is built.
    const ActionControls controls = savedActionControls();
    navigator.confirm = controls[static_cast<std::size_t>(GameAction::Confirm)];
    navigator.back = controls[static_cast<std::size_t>(GameAction::Back)];
    return navigator;
}

} // namespace content::ui
