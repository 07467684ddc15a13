#pragma once
// What the page's runtime (web_runtime.js) found before the game started: the save folder it mounted
// from IndexedDB and the lock it took on it. Browser builds only.
#include <filesystem>

namespace engine::platform::web {

enum class SaveStorage {
    None,    // no page runtime: the game runs under Node, on the host's files
    Kept,    // the save folder was loaded from IndexedDB and is written back after each commit
    Refused, // the browser refuses to store data for the page (private browsing, no room)
};

enum class SaveLock {
    Held,      // this tab is the only game on the save
    Elsewhere, // another tab holds it
    Unknown,   // the browser has no Web Locks API, or there is no page runtime
};

SaveStorage saveStorage();
SaveLock saveLock();
// Where the runtime mounted the save ("/save"); empty without a page runtime.
std::filesystem::path saveFolder();

// Asks the runtime to copy the save folder to IndexedDB once the current frame is over.
void persistSave();

} // namespace engine::platform::web
