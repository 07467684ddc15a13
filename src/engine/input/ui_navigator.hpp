#pragma once
// Plays the UI without a pointer. While a FocusScope panel is up, one of its reachable controls (a
// button or slider a pointer could press at its centre, so overlays and backdrops hide what lies
// behind them) has the focus, outlined by `focusFrame`: the arrows or the D-pad move it to the nearest
// control in that direction (left and right change a focused slider by a tenth of its range), the
// confirm control clicks it and the back control clicks the scope's back button. While no scope is up,
// the shortcuts act on their HUD buttons instead (scan, pause, camera), again only when a pointer could
// reach them. Every press goes through the UiSystem as a pointer at the control's centre, so a key does
// exactly what a click or a touch there would do.
// While any panel is open, the keys it navigates with (the arrows, confirm and back) are captured from
// the action maps (InputSystem::setKeyCaptured): they move the focus, never the drone, and one held
// when the panel closes flies only from its next press.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/controller_button.hpp"
#include "engine/input/key.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_scope.hpp"
#include "engine/ui/image.hpp"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Slider;

// A key and a controller button that do the same thing; Key::Count or ControllerButton::Count for none.
struct ControlPair {
    Key key = Key::Count;
    ControllerButton button = ControllerButton::Count;
};

struct UiShortcut {
    ControlPair control;
    Ref<Button> target;
    bool hold = false; // held while the control is held (a scan button); otherwise clicked on the press
    // While this scope has the focus the control clicks the scope's back button (pause also resumes).
    Ref<FocusScope> closes;
};

class UiNavigator : public Component {
public:
    Ref<Image> focusFrame;     // on a canvas drawn over the panels; moved and sized over the focused control
    float frameMargin = 14.0f; // canvas units of the frame's canvas around the control
    ControlPair confirm{Key::Enter, ControllerButton::A};
    ControlPair back{Key::Escape, ControllerButton::B};
    std::vector<UiShortcut> shortcuts;
    bool suspended = false; // while set (a panel waits for a key to rebind) the navigator does nothing

    // The control with the focus, or nullptr.
    Component* focused() const { return focused_.get(); }

    void onFrame() override;
    void onAfterFrame() override;
    void onDisable() override;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    struct Candidate {
        Component* control = nullptr;
        FocusScope* scope = nullptr;
        glm::vec2 centre{0.0f};
    };
    // With the focused control as the only candidate when a press there still reaches it and no arrow
    // is down; false otherwise, when every reachable control must be found.
    bool focusStillReachable();
    void findReachableControls();
    void keepFocus(const std::vector<Candidate>& candidates);
    static const Candidate* topLeft(const std::vector<Candidate>& candidates);
    void navigate(const std::vector<Candidate>& candidates);
    void focus(const Candidate& candidate);
    void moveFocus(const std::vector<Candidate>& candidates, glm::vec2 direction);
    void runShortcuts(bool panelUp);
    void placeFrame();
    // Captures the navigation keys while a panel is open, releases them once none is.
    void captureNavigationKeys();
    using NavigationKeys = std::array<Key, 6>; // Key::Count for none
    void setCaptured(const NavigationKeys& keys);
    void click(Component& control) const;
    bool pressed(const ControlPair& pair) const;
    bool held(const ControlPair& pair) const;

    Ref<Component> focused_;
    // The focused control's last hit test that reached it, and the UI's hit-test stamp then.
    struct Reached {
        Ref<Component> control;
        std::uint64_t stamp = 0;
        glm::vec2 centre{0.0f};
    };
    Reached reached_;
    glm::vec2 lastCentre_{0.0f}; // where the focused control was last seen
    Ref<FocusScope> lastScope_;  // and in which panel
    std::vector<bool> holding_;
    std::vector<glm::vec2> holdPoint_;
    NavigationKeys captured_{Key::Count, Key::Count, Key::Count, Key::Count, Key::Count, Key::Count};
    // Kept between frames so that finding the candidates allocates nothing once they have grown.
    std::vector<Candidate> candidates_;
    std::vector<Component*> controls_;
    std::vector<Button*> buttons_;
    std::vector<Slider*> sliders_;
};

} // namespace engine
