/*
 * Applies outside events to the engine through a single path. take() shows the event to the
 * listener, if one is set, and then apply() picks the handler for the event's type and passes it
 * on to the input system, the UI, the screen, the engine or the preference store. call() packs a
 * component call into an event first, so it can be recorded and replayed like the others.
 */
#include "engine/input/input_feed.hpp"

#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

// Merges several lambdas into one object with all their call operators, so std::visit picks the
// handler by event type. An event type added to the variant without a matching handler fails to
// compile.
template <class... F> struct Overloaded : F... { using F::operator()...; };

} // namespace

bool InputFeed::take(const InputEvent& event) {
    if (listener_) {
        // Told before the event is applied, so if a handler feeds further events through take(),
        // the listener still sees them after the one that caused them. It also sees events that
        // apply() then answers with false.
        listener_->eventTaken(event);
    }
    return apply(event);
}

bool InputFeed::call(Component& component, std::string_view operation, const OperationArgument& argument) {
    // The component becomes an address here and is looked up again in apply(). A pointer would
    // mean nothing in a recording, whereas an address can be resolved anew on playback.
    return take(OperationCall{addressOf(engine_, component), std::string(operation), argument});
}

void InputFeed::frameEnded(double realSeconds) {
    if (listener_) {
        listener_->frameEnded(realSeconds);
    }
}

bool InputFeed::apply(const InputEvent& event) {
    return std::visit(Overloaded{
                          [this](const KeyChange& e) {
                              engine_.system<InputSystem>().setKey(e.key, e.down);
                              return true;
                          },
                          [this](const MouseMotion& e) {
                              engine_.system<InputSystem>().addMouseDelta(e.pixels);
                              return true;
                          },
                          [this](const PointerInput& e) {
                              UiSystem& ui = engine_.system<UiSystem>();
                              switch (e.phase) {
                              case PointerPhase::Down:
                                  // Ids 1 to 1000 are fingers; the mouse, 0, leaves the last
                                  // device as it was. Noted before the UI gets the press, so code
                                  // the press sets off already reads Touch as the device in hand.
                                  if (isTouchPointer(e.pointer)) {
                                      engine_.system<InputSystem>().noteTouch();
                                  }
                                  ui.pointerDown(e.pointer, e.position);
                                  break;
                              case PointerPhase::Move:
                                  ui.pointerMove(e.pointer, e.position);
                                  break;
                              case PointerPhase::Up:
                                  ui.pointerUp(e.pointer, e.position);
                                  break;
                              }
                              return true;
                          },
                          [this](const ControllerAxisChange& e) {
                              engine_.system<InputSystem>().setControllerAxis(e.axis, e.value);
                              return true;
                          },
                          [this](const ControllerButtonChange& e) {
                              engine_.system<InputSystem>().setControllerButton(e.button, e.down);
                              return true;
                          },
                          [this](const FocusChange& e) {
                              // Inverted: losing the focus pauses, regaining it resumes.
                              engine_.setApplicationPaused(!e.focused);
                              return true;
                          },
                          [this](const ScreenResize& e) {
                              // The UI's screen and the camera views keep separate sizes, so both
                              // must be set together or their layouts would disagree.
                              engine_.system<Screen>().setSize(e.width, e.height);
                              engine_.system<CameraViewSystem>().setScreenSize({e.width, e.height});
                              return true;
                          },
                          [this](const QuitRequest&) {
                              engine_.requestQuit();
                              return true;
                          },
                          [this](const SceneLoad& e) { return engine_.loadSceneNow(e.scene); },
                          [this](const OperationCall& e) {
                              Component* component = componentAt(engine_, e.target);
                              // A target that no longer resolves gives false without a call;
                              // otherwise the result is that of the operation call itself.
                              return component && engine_.callOperation(*component, e.operation, e.argument);
                          },
                          [](const PreferenceWrite& e) {
                              prefs::active().set(e.key, e.value);
                              return true;
                          },
                      },
                      event);
}

} // namespace engine
