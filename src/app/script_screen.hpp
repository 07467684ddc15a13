#pragma once
// Where a scenario script or the autoplay shows its frames. In the browser the page's canvas: the
// frames are drawn there and the player's touches, clicks and keys reach the game while the script
// runs. On the desktop and under Node there is none: scripts and the autoplay run headless.
#include "app/scenario/frame_pacer.hpp"

#include <memory>

namespace app {

class Session;

class ScriptScreen {
public:
    virtual ~ScriptScreen() = default;
    virtual const scenario::ScriptWindow& window() const = 0;
};

// Null where there is no screen to show the frames on.
std::unique_ptr<ScriptScreen> openScriptScreen(Session& session);

} // namespace app
