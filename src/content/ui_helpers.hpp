#pragma once
// Helpers that keep the HUD and menu layouts short: rectangles anchored on their parent, images,
// texts, buttons, full-screen panels and the panels' opening animation. Sizes and positions are canvas
// units: a canvas is at least 1920 x 1080 units on a landscape screen and at least 1080 x 1920 on a
// portrait one (it grows along the screen's longer side), so a layout that fits the reference fits
// every window shape, and objects anchored to different corners only move apart.
#include "engine/core/engine.hpp"
#include "engine/input/ui_navigator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_scope.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

#include <glm/glm.hpp>
#include <string>

namespace content::ui {

inline constexpr glm::vec2 kReferenceScreen{1920.0f, 1080.0f};
inline constexpr glm::vec2 kPortraitReferenceScreen{1080.0f, 1920.0f};

// Anchor points on the parent's rectangle.
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Colours, RGBA 0..1.
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.08f, 0.09f, 0.12f, 1.0f};
inline constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kCard{0.10f, 0.14f, 0.24f, 0.95f};
inline constexpr glm::vec4 kPolice{0.15f, 0.35f, 0.85f, 1.0f};
inline constexpr glm::vec4 kGo{0.15f, 0.65f, 0.30f, 1.0f};
inline constexpr glm::vec4 kStop{0.80f, 0.18f, 0.18f, 1.0f};
inline constexpr glm::vec4 kWarn{0.95f, 0.65f, 0.10f, 1.0f};
inline constexpr glm::vec4 kMuted{0.35f, 0.38f, 0.45f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};

// A screen-space canvas on a new root object, scaling the reference screen to the window.
engine::GameObject& makeCanvas(engine::Engine& engine, std::string name, int sortOrder);

// A new UI object under `parent`: a `size` rectangle whose centre sits `offset` from the `anchor` point.
engine::GameObject& makeRect(engine::Engine& engine, engine::GameObject& parent, std::string name,
                             glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, bool active = true);
// A new UI object filling its parent.
engine::GameObject& makeFill(engine::Engine& engine, engine::GameObject& parent, std::string name,
                             bool active = true);

// A picture ("Circle", "Ring", "Arrow", "Rounded"; empty for a plain rectangle) on the object. With
// `catchesTouches` it takes presses and hides what lies behind it from them.
engine::Image& addImage(engine::GameObject& object, glm::vec4 colour, std::string sprite = "",
                        bool catchesTouches = false);

// A text object under `parent`.
engine::Text& makeText(engine::Engine& engine, engine::GameObject& parent, std::string name, std::string text,
                       float fontSize, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                       glm::vec4 colour = kWhite,
                       engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

// A button with a rounded face and a centred label; bind its events to operations by name.
engine::Button& makeButton(engine::Engine& engine, engine::GameObject& parent, std::string name,
                           std::string label, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                           glm::vec4 colour = kPolice);

// A button that calls `operation` of `target` on click (with `argument`, when given).
engine::Button& makeActionButton(engine::Engine& engine, engine::GameObject& parent, std::string name,
                                 std::string label, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                 engine::Component& target, std::string operation, glm::vec4 colour = kPolice,
                                 engine::OperationArgument argument = {});

// A full-screen panel: a dimmed backdrop that blocks touches to what lies behind, and a centred card
// of `cardSize` that opens with a short pop (AnimSpeed, real time, so it also plays while paused).
// The panel is a FocusScope, so keys and a controller reach its buttons. Gives the card; the panel is
// the card's parent. Inactive unless `active`.
engine::GameObject& makePanel(engine::Engine& engine, engine::GameObject& parent, std::string name,
                              glm::vec2 cardSize, bool active = false);

// The opening pop of a panel's card: an Animation with the clip "PanelOpen" (scale 0.85 to 1 over
// 0.25 s) played by AnimSpeed in real time each time the card's panel is shown.
void addOpeningPop(engine::GameObject& card);

// On a portrait screen the object takes this placement instead of the one it has now: a `size`
// rectangle whose centre sits `offset` from the `anchor` point.
void portraitPlacement(engine::GameObject& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);

// The FocusScope of the panel (made by makePanel or added to `panel` now); `back` is the button the
// back control (Escape, B) clicks, `first` the one focused when the panel opens (nullptr: top-left).
engine::FocusScope& focusScope(engine::GameObject& panel, engine::Button* back = nullptr,
                               engine::Button* first = nullptr);

// The scene's keyboard and controller navigation, with the player's saved confirm and back controls
// and its gold focus frame.
engine::UiNavigator& makeNavigator(engine::Engine& engine);

} // namespace content::ui
