/*
 * Keeps the registered canvases in drawing order and uses that order both ways: forwards to lay
 * out and collect draw items, backwards to find the topmost image under a pointer. A press goes
 * through controlAt, raycast and controlAbove to a component that handles pointers, which pressed_
 * remembers under the pointer's id; later moves and the release go to that component wherever the
 * pointer is. Canvases, focus scopes and held controls are kept as Ref, so they may disappear
 * between calls and have to be checked on use.
 */
#include "engine/ui/ui_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/exact_component.hpp"
#include "engine/ui/focus_scope.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

namespace engine {
namespace {

// Casts sideways: PointerHandler is a separate base beside Component, as in Slider, so only the
// runtime type tells. Gives nullptr for a component that handles no pointers.
PointerHandler* handlerOf(Component* component) {
    return dynamic_cast<PointerHandler*>(component);
}

glm::vec2 lerp2(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}

// The corner order is lower-left, lower-right, upper-right, upper-left; the fill code in
// collectFrom relies on these indices.
std::array<glm::vec2, 4> cornersOf(const UiRect& local, const glm::mat4& toScreen) {
    const auto corner = [&toScreen](float x, float y) {
        const glm::vec4 point = toScreen * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(point.x, point.y);
    };
    return {corner(local.min.x, local.min.y), corner(local.max.x, local.min.y),
            corner(local.max.x, local.max.y), corner(local.min.x, local.max.y)};
}

// The object's own matrix, as Transform composes it; walks multiply these down the tree instead of
// asking every object for its full chain.
glm::mat4 localMatrix(const Transform& transform) {
    // Applied to a point from right to left: scale, rotation, then translation, so scale and
    // rotation act about the object's own origin, its pivot.
    return glm::translate(glm::mat4(1.0f), transform.localPosition()) *
           glm::mat4_cast(transform.localRotation()) * glm::scale(glm::mat4(1.0f), transform.localScale());
}

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::pointerDown(int pointerId, glm::vec2 screenPosition) {
    // A press without the release of the previous one: end that one first.
    if (pressed_.contains(pointerId)) {
        pointerUp(pointerId, screenPosition);
    }
    Component* control = controlAt(screenPosition);
    if (!control) {
        return;
    }
    // Recorded before the handler runs, so heldControl already reports the control inside
    // onPointerDown. A press that hits no control is not recorded, and its moves and release are
    // then ignored.
    pressed_[pointerId] = Ref<Component>(control);
    handlerOf(control)->onPointerDown({pointerId, screenPosition});
}

void UiSystem::pointerMove(int pointerId, glm::vec2 screenPosition) {
    const auto found = pressed_.find(pointerId);
    if (found == pressed_.end()) {
        return;
    }
    // There is no hit test here, so a drag continues outside the control's rectangle.
    if (Component* control = found->second.get()) {
        handlerOf(control)->onPointerDrag({pointerId, screenPosition});
    }
}

void UiSystem::pointerUp(int pointerId, glm::vec2 screenPosition) {
    const auto found = pressed_.find(pointerId);
    if (found == pressed_.end()) {
        return;
    }
    // Copied and erased before any handler is called, because a handler may change pressed_ (by
    // unloading the scene, for instance) and leave the iterator invalid.
    const Ref<Component> held = found->second;
    pressed_.erase(found);
    Component* control = held.get();
    if (!control) {
        return;
    }
    const PointerEvent event{pointerId, screenPosition};
    handlerOf(control)->onPointerUp(event);
    // onPointerUp may have destroyed the control, so the Ref is read again. The hit test also runs
    // after that handler, and a release over another control, or over none, gives no click.
    if (held.get() && controlAt(screenPosition) == held.get()) {
        handlerOf(control)->onPointerClick(event);
    }
}

Component* UiSystem::heldControl(int pointerId) const {
    const auto found = pressed_.find(pointerId);
    return found == pressed_.end() ? nullptr : found->second.get();
}

// Walks the canvases from the last drawn to the first, so the first hit is the topmost one. Each
// canvas is laid out just before its test, since the rectangles compared depend on it.
Image* UiSystem::raycast(glm::vec2 screenPosition) {
    const std::vector<Canvas*>& ordered = orderedCanvases();
    for (auto canvas = ordered.rbegin(); canvas != ordered.rend(); ++canvas) {
        (*canvas)->ensureLayout();
        if (Image* hit = raycastIn((*canvas)->gameObject(), screenPosition)) {
            return hit;
        }
    }
    return nullptr;
}

// Only the topmost raycast target counts: when neither its object nor any ancestor handles
// pointers, the result is nullptr and controls underneath are not tried.
Component* UiSystem::controlAt(glm::vec2 screenPosition) {
    Image* hit = raycast(screenPosition);
    return hit ? controlAbove(hit->gameObject()) : nullptr;
}

// Folds the state that can affect hits on the object into one number, to be compared with an
// earlier stamp. The mixing depends on order, so the same canvases listed in another order also
// give a different stamp.
std::uint64_t UiSystem::hitTestStamp(const GameObject& object) {
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ull;
    const auto mix = [](std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * kMix; };
    const Screen& screen = engine_.system<Screen>();
    std::uint64_t hash = mix(mix(0x7117ull, engine_.liveChangeCount()), screen.generation());
    hash = mix(hash, object.transform().subtreeChangeStamp());
    // Up to the object's canvas, every later sibling along the chain is drawn over it; above the canvas
    // only the chain's own moves count.
    const Canvas* own = nullptr;
    for (const GameObject* at = &object; at; at = at->parent()) {
        hash = mix(hash, at->transform().changeStamp());
        if (!own) {
            own = at->getComponent<Canvas>();
        }
        const GameObject* parent = at->parent();
        if (own || !parent) {
            continue;
        }
        bool after = false;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            const GameObject& sibling = parent->child(i);
            if (after) {
                hash = mix(hash, sibling.transform().subtreeChangeStamp());
            }
            // Set after the check above, so the object on the chain does not count as its own
            // later sibling. With children A, B, C and the chain passing through B, only C is
            // mixed in.
            after = after || &sibling == at;
        }
    }
    const auto ownEntry =
        std::find_if(canvases_.begin(), canvases_.end(),
                     [own](const RegisteredCanvas& entry) { return entry.canvas.get() == own; });
    for (const RegisteredCanvas& entry : canvases_) {
        const Canvas* canvas = entry.canvas.get();
        if (!canvas) {
            continue;
        }
        hash = mix(hash, entry.sequence);
        // Going through 32 bits unsigned keeps a negative order from being sign-extended: -1 is
        // mixed in as 4294967295.
        hash = mix(hash, static_cast<std::uint64_t>(static_cast<std::uint32_t>(canvas->sortOrder())));
        // Only a canvas drawn later can cover the object, so changes inside canvases drawn earlier
        // leave the stamp alone.
        if (canvas != own && (ownEntry == canvases_.end() || drawnBefore(*ownEntry, entry))) {
            hash = mix(hash, canvas->gameObject().transform().subtreeChangeStamp());
        }
    }
    return hash;
}

void UiSystem::collectDrawList(std::vector<UiDrawItem>& items) {
    items.clear();
    for (Canvas* canvas : orderedCanvases()) {
        canvas->ensureLayout();
        const GameObject* above = canvas->gameObject().parent();
        // Starts from the matrix above the canvas, because collectFrom multiplies in the canvas
        // object's own local matrix itself.
        const glm::mat4 start = above ? above->transform().localToWorld() : glm::mat4(1.0f);
        collectFrom(canvas->gameObject(), start, canvas->size(), canvas->size(), canvas->sortOrder(), items);
    }
}

// Lower sort order is drawn first; equal orders fall back to registration order, which gives
// std::sort a definite answer for ties. Both canvases must be alive, so callers that sort filter
// out dead entries first.
bool UiSystem::drawnBefore(const RegisteredCanvas& a, const RegisteredCanvas& b) {
    const int orderA = a.canvas->sortOrder();
    const int orderB = b.canvas->sortOrder();
    return orderA != orderB ? orderA < orderB : a.sequence < b.sequence;
}

// Filters and sorts a copy, leaving canvases_ and ordered_ untouched, so it can be const and the
// result belongs to the caller.
std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<RegisteredCanvas> live;
    std::copy_if(canvases_.begin(), canvases_.end(), std::back_inserter(live),
                 [](const RegisteredCanvas& entry) { return entry.canvas; });
    std::sort(live.begin(), live.end(), drawnBefore);
    std::vector<Canvas*> ordered;
    ordered.reserve(live.size());
    for (const RegisteredCanvas& entry : live) {
        ordered.push_back(entry.canvas.get());
    }
    return ordered;
}

// Returns the shared ordered_ list, which the next call clears and refills; a loop over it must
// not lead to another call.
const std::vector<Canvas*>& UiSystem::orderedCanvases() {
    std::erase_if(canvases_, [](const RegisteredCanvas& entry) { return !entry.canvas; });
    std::sort(canvases_.begin(), canvases_.end(), drawnBefore);
    ordered_.clear();
    for (const RegisteredCanvas& entry : canvases_) {
        ordered_.push_back(entry.canvas.get());
    }
    return ordered_;
}

void UiSystem::registerCanvas(Canvas& canvas) {
    for (const RegisteredCanvas& entry : canvases_) {
        if (entry.canvas.get() == &canvas) {
            return;
        }
    }
    // The sequence number settles ties in sort order. A repeated registration keeps the old
    // number, while a canvas that was unregistered comes back with a new one, above its equals.
    canvases_.push_back({Ref<Canvas>(canvas), nextSequence_++});
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const RegisteredCanvas& entry) {
        return !entry.canvas || entry.canvas.get() == &canvas;
    });
}

std::vector<FocusScope*> UiSystem::focusScopes() const {
    std::vector<FocusScope*> live;
    for (const Ref<FocusScope>& scope : focusScopes_) {
        if (scope) {
            live.push_back(scope.get());
        }
    }
    return live;
}

bool UiSystem::anyFocusScope() const {
    return std::any_of(focusScopes_.begin(), focusScopes_.end(),
                       [](const Ref<FocusScope>& scope) { return static_cast<bool>(scope); });
}

bool UiSystem::inFocusScope(const GameObject& object) const {
    for (const Ref<FocusScope>& entry : focusScopes_) {
        const FocusScope* scope = entry.get();
        // A dead scope skips the walk. The scope's own object counts as inside, as the climb
        // starts at the object itself.
        for (const GameObject* at = &object; scope && at; at = at->parent()) {
            if (at == &scope->gameObject()) {
                return true;
            }
        }
    }
    return false;
}

std::uint64_t UiSystem::registerFocusScope(FocusScope& scope) {
    if (std::none_of(focusScopes_.begin(), focusScopes_.end(),
                     [&scope](const Ref<FocusScope>& entry) { return entry.get() == &scope; })) {
        focusScopes_.push_back(Ref<FocusScope>(scope));
    }
    // A new number is handed out even when the scope was already listed, so registering again
    // gives it a later order without a second entry.
    return nextScopeOrder_++;
}

void UiSystem::unregisterFocusScope(FocusScope& scope) {
    std::erase_if(focusScopes_,
                  [&scope](const Ref<FocusScope>& entry) { return !entry || entry.get() == &scope; });
}

void UiSystem::advance(const Time&) {
    layOut();
}

void UiSystem::layOut() {
    for (Canvas* canvas : orderedCanvases()) {
        canvas->ensureLayout();
    }
}

void UiSystem::sceneUnloading() {
    // Held controls are forgotten without a release or click event; a later pointerUp for the same
    // id finds nothing and returns.
    pressed_.clear();
}

// An inactive object hides its whole subtree. The test uses the full rectangle, so an image with a
// low fillAmount still catches pointers across its undrawn part.
Image* UiSystem::raycastIn(GameObject& object, glm::vec2 screenPosition) const {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    // Reverse drawing order: later children first, then the object itself.
    for (std::size_t i = object.childCount(); i-- > 0;) {
        if (Image* hit = raycastIn(object.child(i), screenPosition)) {
            return hit;
        }
    }
    const auto& components = object.components();
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        auto* image = componentCast<Image>(**component);
        if (!image || !image->isActiveAndEnabled() || !image->raycastTarget) {
            continue;
        }
        const RectTransform* rect = exactComponent<RectTransform>(object);
        if (rect && rect->containsScreenPoint(screenPosition)) {
            return image;
        }
    }
    return nullptr;
}

// Starts at the object itself and climbs, so an image inside a slider leads to the slider. The
// nearest object wins, and on one object the first active handler in component order.
Component* UiSystem::controlAbove(GameObject& object) const {
    for (GameObject* current = &object; current; current = current->parent()) {
        for (const auto& component : current->components()) {
            if (component->isActiveAndEnabled() && handlerOf(component.get())) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// Adds an object's items before those of its children, so children are drawn on top. parentSize is
// the rectangle the object is laid out in; sizeIfPlain is what its children get when it has no
// RectTransform.
void UiSystem::collectFrom(GameObject& object, const glm::mat4& parentToScreen, glm::vec2 parentSize,
                           glm::vec2 sizeIfPlain, int sortOrder, std::vector<UiDrawItem>& items) const {
    if (!object.activeInHierarchy()) {
        return;
    }
    const RectTransform* rect = exactComponent<RectTransform>(object);
    if (rect) {
        // Must come before localMatrix reads the Transform, since layout writes the rectangle's
        // position there.
        rect->layoutIfPending();
    }
    const glm::mat4 toScreen = parentToScreen * localMatrix(object.transform());
    const UiRect local = rect ? rect->rectWithin(parentSize) : UiRect{};
    if (rect) {
        for (const auto& component : object.components()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* image = componentCast<Image>(*component)) {
                UiDrawItem item;
                item.kind = UiDrawKind::Image;
                item.corners = cornersOf(local, toScreen);
                const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
                auto& c = item.corners;
                // Cuts the quad and its texture range together, so the sprite is cropped, not
                // squeezed. For x from 0 to 200 and a fill of 0.25, Left moves the right edge to
                // 50 with uvRight 0.25; otherwise the left edge moves to 150 with uvLeft 0.75.
                if (image->fillOrigin == FillOrigin::Left) {
                    c[1] = lerp2(c[0], c[1], fill);
                    c[2] = lerp2(c[3], c[2], fill);
                    item.uvRight = fill;
                } else {
                    c[0] = lerp2(c[1], c[0], fill);
                    c[3] = lerp2(c[2], c[3], fill);
                    item.uvLeft = 1.0f - fill;
                }
                item.color = image->color;
                item.sprite = image->sprite;
                item.canvasSortOrder = sortOrder;
                items.push_back(std::move(item));
            } else if (const auto* text = componentCast<Text>(*component)) {
                UiDrawItem item;
                item.kind = UiDrawKind::Text;
                item.corners = cornersOf(local, toScreen);
                // The length of the matrix's y column is the vertical scale on screen, unaffected
                // by rotation in the plane: size 36 at scale 2 gives 72 pixels.
                item.fontPixels = text->fontSize * glm::length(glm::vec2(toScreen[1].x, toScreen[1].y));
                item.color = text->color;
                item.text = text->text;
                item.alignment = text->alignment;
                item.wrap = text->wrap;
                item.canvasSortOrder = sortOrder;
                items.push_back(std::move(item));
            }
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        // A plain canvas object passes the canvas size on to its children. Below that the plain
        // size is zero, so a rect under a plain object gets an empty parent and its size is just
        // sizeDelta.
        collectFrom(object.child(i), toScreen, rect ? local.size() : sizeIfPlain, glm::vec2(0.0f), sortOrder,
                    items);
    }
}

} // namespace engine
