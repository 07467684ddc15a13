/*
 * Gives UI controls a keyboard and controller focus and turns key presses into pointer presses.
 * Each frame first settles which keys are captured, then collects the candidates, picks the
 * focused control among them, runs the shortcuts, handles one navigation action and finally places
 * the frame. These steps share candidates_ and focused_, so their order matters. The last centre
 * and panel of the focus are remembered to choose a successor when the focused control disappears.
 * Held shortcuts and captured keys outlive a frame and are given back in onDisable().
 */
#include "engine/input/ui_navigator.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Pointer ids of the navigator's presses, clear of the mouse (0) and the touches (1..1000).
constexpr int kConfirmPointer = 2000;
// Each shortcut presses with its own id, its index added to this one: the third uses 2003. Several
// can therefore be held at once without ending each other's press.
constexpr int kFirstShortcutPointer = 2001;
constexpr float kSliderStep = 0.1f; // of the slider's range per key press
constexpr std::array<Key, 6> kNoKeys{Key::Count, Key::Count, Key::Count, Key::Count, Key::Count, Key::Count};

// Only buttons and sliders can take the focus; another kind of component is refused even when
// enabled and active.
bool focusable(const Component& control) {
    if (!control.enabled() || !control.gameObject().activeInHierarchy()) {
        return false;
    }
    if (const auto* button = dynamic_cast<const Button*>(&control)) {
        return button->interactable;
    }
    if (const auto* slider = dynamic_cast<const Slider*>(&control)) {
        return slider->interactable;
    }
    return false;
}

glm::vec2 centreOf(const Component& control) {
    const RectTransform* rect = control.gameObject().getComponent<RectTransform>();
    if (!rect) {
        return control.gameObject().transform().position();
    }
    const UiRect bounds = rect->screenRect();
    return (bounds.min + bounds.max) * 0.5f;
}

} // namespace

void UiNavigator::onFrame() {
    // Done before the check for suspension, so an open panel keeps its keys captured while the
    // navigator is suspended.
    captureNavigationKeys();
    if (suspended) {
        if (focusFrame) {
            focusFrame->gameObject().setActive(false);
        }
        return;
    }
    // Every reachable control costs a hit test: while the focused one stays reachable and no arrow asks
    // for its neighbours, it stands in for them all.
    if (!focusStillReachable()) {
        findReachableControls();
    }
    // Must come before the shortcuts and navigation, which both act on focused_. With no
    // candidates it clears the focus, so placeFrame() hides the frame.
    keepFocus(candidates_);
    runShortcuts(!candidates_.empty());
    if (!candidates_.empty()) {
        navigate(candidates_);
    }
    placeFrame();
}

void UiNavigator::onAfterFrame() {
    // Again after the frame: a panel opened by this frame's routines holds its keys before the next
    // physics step.
    captureNavigationKeys();
}

void UiNavigator::onDisable() {
    setCaptured(kNoKeys);
    if (focusFrame) {
        focusFrame->gameObject().setActive(false);
    }
    UiSystem& ui = engine().system<UiSystem>();
    // A shortcut still held would otherwise leave its button pressed, as no later frame would send
    // the release. The id is rebuilt from the index just as runShortcuts() built it.
    for (std::size_t i = 0; i < holding_.size(); ++i) {
        if (holding_[i]) {
            ui.pointerUp(kFirstShortcutPointer + static_cast<int>(i), holdPoint_[i]);
            holding_[i] = false;
        }
    }
}

void UiNavigator::captureNavigationKeys() {
    if (engine().system<UiSystem>().anyFocusScope()) {
        // The confirm and back keys are read afresh on each call, so rebinding one while a panel
        // is open replaces the captured key at the next call.
        setCaptured({Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, confirm.key, back.key});
    } else {
        setCaptured(kNoKeys);
    }
}

void UiNavigator::setCaptured(const NavigationKeys& keys) {
    // This runs twice a frame, and the set rarely differs from the last one.
    if (keys == captured_) {
        return;
    }
    InputSystem* input = engine().findSystem<InputSystem>();
    if (!input) {
        // captured_ stays as it was, so the next call sees the difference again and retries.
        return;
    }
    for (Key key : captured_) {
        // Only keys missing from the new set are released. When confirm changes from Enter to
        // Space, Enter is freed while the arrows stay captured without a gap.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            input->setKeyCaptured(key, false);
        }
    }
    for (Key key : keys) {
        input->setKeyCaptured(key, true);
    }
    captured_ = keys;
}

// On success this leaves exactly one entry in candidates_. On failure the list may still hold the
// previous frame's entries, and findReachableControls() has to rebuild it before use.
bool UiNavigator::focusStillReachable() {
    Component* control = focused_.get();
    const InputSystem& input = engine().system<InputSystem>();
    const auto down = [&input](Key key, ControllerButton button) {
        return input.keyDown(key) || input.controllerButtonDown(button);
    };
    if (!control || down(Key::UpArrow, ControllerButton::DPadUp) ||
        down(Key::DownArrow, ControllerButton::DPadDown) ||
        down(Key::LeftArrow, ControllerButton::DPadLeft) ||
        down(Key::RightArrow, ControllerButton::DPadRight)) {
        return false;
    }
    UiSystem& ui = engine().system<UiSystem>();
    if (control->destroyPending() || !focusable(*control) || !ui.inFocusScope(control->gameObject())) {
        return false;
    }
    // The hit test is done again only when the focus, the layout or the screen changed.
    const std::uint64_t stamp = ui.hitTestStamp(control->gameObject());
    // Both parts are needed: the stamp alone would accept a result found for another control, and
    // the control alone would miss a layout change.
    if (reached_.control.get() != control || reached_.stamp != stamp) {
        const glm::vec2 centre = centreOf(*control);
        if (ui.controlAt(centre) != control) {
            reached_ = {};
            return false;
        }
        reached_ = {Ref<Component>(control), stamp, centre};
    }
    candidates_.clear();
    candidates_.push_back({control, FocusScope::of(control->gameObject()), reached_.centre});
    return true;
}

// Rebuilds candidates_ in the order of the open scopes, with buttons before sliders inside each
// scope. keepFocus() and moveFocus() settle ties by this order.
void UiNavigator::findReachableControls() {
    UiSystem& ui = engine().system<UiSystem>();
    candidates_.clear();
    controls_.clear();
    for (FocusScope* scope : ui.focusScopes()) {
        buttons_.clear();
        scope->gameObject().getComponentsInChildren<Button>(buttons_);
        controls_.insert(controls_.end(), buttons_.begin(), buttons_.end());
        sliders_.clear();
        scope->gameObject().getComponentsInChildren<Slider>(sliders_);
        controls_.insert(controls_.end(), sliders_.begin(), sliders_.end());
    }
    for (Component* control : controls_) {
        // With nested scopes a control is found once through the outer and once through the inner
        // one. It is kept once, and its panel comes from FocusScope::of, not from the scope whose
        // search found it.
        const bool seen = std::any_of(candidates_.begin(), candidates_.end(),
                                      [control](const Candidate& c) { return c.control == control; });
        if (seen || !focusable(*control)) {
            continue;
        }
        const glm::vec2 centre = centreOf(*control);
        if (ui.controlAt(centre) == control) {
            candidates_.push_back({control, FocusScope::of(control->gameObject()), centre});
        }
    }
}

// Decides the focus in a fixed order: the present control if still a candidate, its nearest
// neighbour in the same panel, the control that opened the panel just left, a panel's first
// control, and last the top-left one.
void UiNavigator::keepFocus(const std::vector<Candidate>& candidates) {
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [this](const Candidate& c) { return c.control == focused_.get(); });
    if (focused_ && found != candidates.end()) {
        // Refreshed each frame because the layout may move the control; the search for a neighbour
        // measures from here once it is gone.
        lastCentre_ = found->centre;
        lastScope_ = Ref<FocusScope>(found->scope);
        return;
    }
    // Copied before the members are cleared, since the choices below depend on where the focus
    // was.
    const Ref<Component> left = focused_;
    const Ref<FocusScope> leftScope = lastScope_;
    focused_ = {};
    lastScope_ = {};
    // A frame without a panel breaks every link: whatever opens next opens afresh.
    if (candidates.empty()) {
        return;
    }
    const auto candidateFor = [&candidates](const Component* control) -> const Candidate* {
        const auto at = std::find_if(candidates.begin(), candidates.end(), [control](const Candidate& c) {
            return control && c.control == control;
        });
        return at != candidates.end() ? &*at : nullptr;
    };
    // The focused control went away but its panel stays (a bought drone's buy button): its nearest
    // neighbour takes over.
    const Candidate* nearest = nullptr;
    // If the lost control was at (100, 200), a neighbour at (100, 150) is 50 away and beats one at
    // (300, 200), which is 200 away. On a tie the earlier candidate stays. Without a remembered
    // panel nothing matches.
    for (const Candidate& candidate : candidates) {
        if (leftScope && candidate.scope == leftScope.get() &&
            (!nearest ||
             glm::distance(candidate.centre, lastCentre_) < glm::distance(nearest->centre, lastCentre_))) {
            nearest = &candidate;
        }
    }
    if (nearest) {
        focus(*nearest);
        return;
    }
    // Back from a panel to the one that opened it: the control that opened it.
    if (const Candidate* opener = leftScope ? candidateFor(leftScope->openedFrom.get()) : nullptr) {
        // openedFrom was stored below when the panel took the focus. The opener must itself be a
        // candidate now, otherwise the choice falls through to the first control.
        focus(*opener);
        return;
    }
    // Any other panel starts on its first control, else on the top-left one.
    const Candidate* chosen = nullptr;
    for (const Candidate& candidate : candidates) {
        if (candidate.scope && candidate.scope->first.get() == candidate.control) {
            chosen = &candidate;
            break;
        }
    }
    if (!chosen) {
        // Not null here, because an empty candidate list returned earlier.
        chosen = topLeft(candidates);
    }
    focus(*chosen);
    // Opened over the panel that had the focus, or in its place: coming back restores that control.
    FocusScope* opened = chosen->scope;
    // Only a panel opened later gets the link. Going from order 3 to order 5 stores the control
    // left behind; falling back from 5 to 3 must not, or the lower panel would name a control of
    // the closed one as its opener.
    if (left && leftScope && opened && opened != leftScope.get() &&
        opened->openOrder() > leftScope->openOrder()) {
        opened->openedFrom = left;
    }
}

// Up is positive y, and centres within 1 unit of height count as one row, so small layout
// differences don't decide. Of (300, 500.4) and (100, 500) the second wins, being further left in
// the same row.
const UiNavigator::Candidate* UiNavigator::topLeft(const std::vector<Candidate>& candidates) {
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates) {
        if (!best || candidate.centre.y > best->centre.y + 1.0f ||
            (std::abs(candidate.centre.y - best->centre.y) <= 1.0f && candidate.centre.x < best->centre.x)) {
            best = &candidate;
        }
    }
    return best;
}

void UiNavigator::focus(const Candidate& candidate) {
    focused_ = Ref<Component>(candidate.control);
    lastCentre_ = candidate.centre;
    lastScope_ = Ref<FocusScope>(candidate.scope);
}

// Handles at most one action a frame: arrows come before confirm, and confirm before back.
// focused_ is one of the candidates by now.
void UiNavigator::navigate(const std::vector<Candidate>& candidates) {
    const InputSystem& input = engine().system<InputSystem>();
    const auto down = [&input](Key key, ControllerButton button) {
        return input.keyDown(key) || input.controllerButtonDown(button);
    };
    // Left and right change a focused slider, else move like up and down.
    const auto sideways = [this, &candidates](float sign) {
        if (auto* slider = dynamic_cast<Slider*>(focused_.get())) {
            // The step scales with the range: on a slider from 0 to 10, one press to the right
            // asks for a value 1 higher.
            slider->setValue(slider->value() +
                             sign * (slider->maxValue() - slider->minValue()) * kSliderStep);
        } else {
            moveFocus(candidates, {sign, 0.0f});
        }
    };
    if (down(Key::UpArrow, ControllerButton::DPadUp)) {
        moveFocus(candidates, {0.0f, 1.0f});
    } else if (down(Key::DownArrow, ControllerButton::DPadDown)) {
        moveFocus(candidates, {0.0f, -1.0f});
    } else if (down(Key::LeftArrow, ControllerButton::DPadLeft)) {
        sideways(-1.0f);
    } else if (down(Key::RightArrow, ControllerButton::DPadRight)) {
        sideways(1.0f);
    } else if (pressed(confirm)) {
        if (Component* control = focused_.get()) {
            click(*control);
        }
    } else if (pressed(back)) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [this](const Candidate& c) { return c.control == focused_.get(); });
        FocusScope* scope = found != candidates.end() ? found->scope : nullptr;
        // The back button is pressed by position, so it must be what a pointer would hit there. If
        // something covers it, the back control does nothing.
        if (scope && scope->back && focusable(*scope->back) &&
            engine().system<UiSystem>().controlAt(centreOf(*scope->back)) == scope->back.get()) {
            click(*scope->back);
        }
    }
}

// Picks the candidate with the lowest score in the given direction. If none lies that way the
// focus stays put; it does not wrap round to the other side.
void UiNavigator::moveFocus(const std::vector<Candidate>& candidates, glm::vec2 direction) {
    const auto current = std::find_if(candidates.begin(), candidates.end(),
                                      [this](const Candidate& c) { return c.control == focused_.get(); });
    if (current == candidates.end()) {
        return;
    }
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        const glm::vec2 delta = candidate.centre - current->centre;
        const float along = glm::dot(delta, direction);
        // Besides the control itself this drops what lies behind it or less than 1 unit ahead,
        // such as neighbours in the same row when moving up.
        if (candidate.control == current->control || along < 1.0f) {
            continue;
        }
        // Straight ahead beats a shorter step off to the side.
        const float across = std::abs(delta.x * direction.y - delta.y * direction.x);
        // Sideways distance counts double: a control 100 straight ahead scores 100, while one 60
        // ahead and 30 to the side scores 120 and loses. As direction has length 1, both parts are
        // in the same units.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    if (best) {
        focus(*best);
    }
}

void UiNavigator::runShortcuts(bool panelUp) {
    UiSystem& ui = engine().system<UiSystem>();
    // shortcuts is public and may change size, while holding_ and holdPoint_ are read by the same
    // index. Added entries start as not held.
    if (holding_.size() != shortcuts.size()) {
        holding_.resize(shortcuts.size(), false);
        holdPoint_.resize(shortcuts.size(), glm::vec2(0.0f));
    }
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        const UiShortcut& shortcut = shortcuts[i];
        const int pointer = kFirstShortcutPointer + static_cast<int>(i);
        // Comes before the panel check, so a button held when a panel opens is still released once
        // its control is let go. The release goes to the point of the press, even if the button
        // has moved since.
        if (holding_[i] && !held(shortcut.control)) {
            ui.pointerUp(pointer, holdPoint_[i]);
            holding_[i] = false;
        }
        if (!pressed(shortcut.control)) {
            continue;
        }
        if (panelUp) {
            FocusScope* scope = focused_ ? FocusScope::of(focused_->gameObject()) : nullptr;
            // The panel must be the one that holds the focus, not merely be open: with another
            // panel focused, the shortcut does nothing.
            if (scope && scope == shortcut.closes.get() && scope->back && focusable(*scope->back)) {
                click(*scope->back);
            }
            // While a panel is up the target is never pressed, whether or not the panel was closed
            // just now.
            continue;
        }
        Button* target = shortcut.target.get();
        if (!target || !focusable(*target)) {
            continue;
        }
        const glm::vec2 centre = centreOf(*target);
        if (ui.controlAt(centre) != target) {
            continue; // something lies over it (the blink, an advertisement): a touch would miss it too
        }
        ui.pointerDown(pointer, centre);
        if (shortcut.hold) {
            // The pointer stays down across frames; the check at the top of the loop, or
            // onDisable(), sends the matching release.
            holding_[i] = true;
            holdPoint_[i] = centre;
        } else {
            // Press and release at the same point in the same frame make a click.
            ui.pointerUp(pointer, centre);
        }
    }
}

void UiNavigator::placeFrame() {
    Image* frame = focusFrame.get();
    if (!frame) {
        return;
    }
    GameObject& object = frame->gameObject();
    Component* control = focused_.get();
    // Without a rect there is nothing to stretch the frame over.
    if (!control || !control->gameObject().getComponent<RectTransform>()) {
        object.setActive(false);
        return;
    }
    // A child of the focused control, stretched over it: it follows the control in every layout, also
    // when a screenshot renders at another size.
    if (object.parent() != &control->gameObject()) {
        // This block runs only when the focus has moved to another control. The local rotation and
        // scale are reset so that none from the previous place distort the frame.
        object.setParent(&control->gameObject(), false);
        object.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object.transform().setLocalScale(glm::vec3(1.0f));
        RectTransform* rect = object.getComponent<RectTransform>();
        if (!rect) {
            rect = &object.addComponent<RectTransform>();
        }
        rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 0.5f});
        // With the anchors on the parent's corners, the size delta is what the frame adds to the
        // parent's size. A margin of 14 adds 28 to width and height, and the centred pivot spreads
        // that as 14 on each side.
        rect->setSizeDelta(glm::vec2(2.0f * frameMargin));
        rect->setAnchoredPosition({0.0f, 0.0f});
    }
    object.setActive(true);
}

// Sends a point to the UI, not the control itself, so it relies on the caller having chosen a
// control that can be pressed there. Both events use one id, which leaves no press open
// afterwards.
void UiNavigator::click(Component& control) const {
    UiSystem& ui = engine().system<UiSystem>();
    const glm::vec2 centre = centreOf(control);
    ui.pointerDown(kConfirmPointer, centre);
    ui.pointerUp(kConfirmPointer, centre);
}

// Asks for the press itself, so an action fires once per press; held() asks for the lasting state,
// which is what ends a held shortcut.
bool UiNavigator::pressed(const ControlPair& pair) const {
    const InputSystem& input = engine().system<InputSystem>();
    return input.keyDown(pair.key) || input.controllerButtonDown(pair.button);
}

bool UiNavigator::held(const ControlPair& pair) const {
    const InputSystem& input = engine().system<InputSystem>();
    return input.key(pair.key) || input.controllerButton(pair.button);
}

void UiNavigator::describe(ClassBuilder& c) {
    c.field("focusFrame", &UiNavigator::focusFrame);
    c.field("frameMargin", &UiNavigator::frameMargin);
    c.field("suspended", &UiNavigator::suspended);
    c.field("focused", [](const UiNavigator& n) { return n.focused_; });
}

} // namespace engine
