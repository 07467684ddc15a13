#pragma once
// Turns the window's SDL events into the engine's input, all through the InputFeed (so a recorder sees them):
// keys and mouse motion for the InputSystem, mouse and touch as UI pointers, controller sticks, resizes for
// the UI Screen and the cameras, focus changes as onApplicationPause, the close button as a quit request. F11
// toggles fullscreen.
#include <SDL2/SDL.h>
#include <functional>

namespace engine {
class Engine;
class InputFeed;
} // namespace engine

namespace engine::render {

class Window;

class EventPump {
public:
    EventPump(Engine& engine, Window& window);
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    // Handles every pending event; call once per frame before Engine::runFrame.
    void pump();
    // Sees every event first; when it answers true (a developer panel wants the mouse or the keys)
    // the game does not get the event.
    void setEventFilter(std::function<bool(const SDL_Event&)> filter) { filter_ = std::move(filter); }
    // Gives the screen size to the UI and the cameras (also done on every resize).
    void publishScreenSize();

private:
    void handle(const SDL_Event& event);
    InputFeed& feed();
    void applyCursorLock();

    Engine& engine_;
    Window& window_;
    SDL_GameController* controller_ = nullptr;
    bool cursorLocked_ = false;
    std::function<bool(const SDL_Event&)> filter_;
};

} // namespace engine::render
