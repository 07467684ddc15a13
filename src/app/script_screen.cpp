/*
 * Opens no screen: the result is null whatever session is passed.
 */
#include "app/script_screen.hpp"

namespace app {

std::unique_ptr<ScriptScreen> openScriptScreen(Session&) {
    return nullptr;
}

} // namespace app
