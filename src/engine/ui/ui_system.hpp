#pragma once
// The UI service: the enabled canvases, the draw list the renderer walks, hit testing and pointer
// dispatch. Reached through engine.system<UiSystem>().
//
// Pointer input (mouse as pointer 0, touches by finger id) is injected by the window or by tests in
// screen pixels from the lower-left corner, and dispatched at once. A press goes to the topmost hit:
// the last-drawn active, enabled Image with raycastTarget on under the pointer (higher canvas sort
// order first, then later in hierarchy order: children over parents, later siblings over earlier).
// The first enabled PointerHandler on that image's object or its parents gets the press; an image
// with no control above it swallows the press, which is how an overlay blocks what is behind it.
// That control alone then gets the pointer's drags and its release, wherever the pointer goes; a
// release over the same control is also a click.
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/draw_list.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

namespace engine {

class Canvas;
class Component;
class FocusScope;
class Engine;
class GameObject;
class Image;

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);

    void pointerDown(int pointerId, glm::vec2 screenPosition);
    void pointerMove(int pointerId, glm::vec2 screenPosition);
    void pointerUp(int pointerId, glm::vec2 screenPosition);
    // The control the pointer is holding, or nullptr.
    Component* heldControl(int pointerId) const;

    // The topmost raycast-target image under the point, or nullptr; about 20 us on a 600-element HUD.
    Image* raycast(glm::vec2 screenPosition);
    // The control a press at that point reaches, or nullptr when nothing or only a blocker is hit.
    Component* controlAt(glm::vec2 screenPosition);
    // Changes whenever a hit test at a point of `object` may answer differently: the object, anything
    // below it or up its chain moved or changed parent, anything drawn over it in its canvas changed, a
    // canvas came, went or changed its order, anything below a canvas drawn after the object's changed,
    // a component started or stopped, the screen changed size. Fields set directly on an image or a
    // control (raycastTarget, interactable) are not seen: whoever caches a hit test checks those of its
    // own control.
    std::uint64_t hitTestStamp(const GameObject& object);

    // Fills `items` (cleared first) with every visible image and text, back to front. Keep the vector
    // between frames; about 0.15 us per element (a 600-element HUD takes about 0.1 ms).
    void collectDrawList(std::vector<UiDrawItem>& items);
    // The enabled canvases in drawing order.
    std::vector<Canvas*> canvases() const;

    // Canvases register themselves while enabled.
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);

    // The focus scopes that are enabled and active in the hierarchy, in the order they were enabled;
    // kept by registration so that keyboard navigation costs nothing while no panel is up.
    std::vector<FocusScope*> focusScopes() const;
    // Whether any of them is up, without building the list.
    bool anyFocusScope() const;
    // Whether the object is one of those scopes' objects or lies below one.
    bool inFocusScope(const GameObject& object) const;
    // Gives the scope's opening its place in the order of openings (FocusScope::openOrder).
    std::uint64_t registerFocusScope(FocusScope& scope);
    void unregisterFocusScope(FocusScope& scope);

    // Lays out every canvas whose layout is out of date (after a screen resize); advance() does it
    // every frame.
    void layOut();
    void advance(const Time& time) override;
    // Presses of the old scene end with it.
    void sceneUnloading() override;

private:
    struct RegisteredCanvas {
        Ref<Canvas> canvas;
        std::uint64_t sequence = 0;
    };
    static bool drawnBefore(const RegisteredCanvas& a, const RegisteredCanvas& b);
    // canvases() in a vector kept between calls, so that hit tests and layout allocate nothing; valid
    // until the next call.
    const std::vector<Canvas*>& orderedCanvases();
    Image* raycastIn(GameObject& object, glm::vec2 screenPosition) const;
    Component* controlAbove(GameObject& object) const;
    // `parentSize` is the parent's rectangle in canvas units; `sizeIfPlain` the size this object
    // lends its children when it has no RectTransform (the canvas's own for the root, else none).
    void collectFrom(GameObject& object, const glm::mat4& parentToScreen, glm::vec2 parentSize,
                     glm::vec2 sizeIfPlain, int sortOrder, std::vector<UiDrawItem>& items) const;

    Engine& engine_;
    std::vector<RegisteredCanvas> canvases_;
    std::vector<Canvas*> ordered_;
    std::vector<Ref<FocusScope>> focusScopes_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t nextScopeOrder_ = 1;
    std::map<int, Ref<Component>> pressed_;
};

} // namespace engine
