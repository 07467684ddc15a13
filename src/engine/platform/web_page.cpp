/*
 * Reads the state the page's runtime keeps in Module["dronepatrolSave"] through small JavaScript
 * functions whose number codes the switches below turn into enums, so a code changed on one side
 * must change on the other.
 */
#include "engine/platform/web_page.hpp"

#include <emscripten.h>

namespace engine::platform::web {
namespace {

// clang-format off
EM_JS(int, pageSaveStorage, (), {
    const save = Module["dronepatrolSave"];
    return !save ? 0 : save.storage === "kept" ? 1 : 2;
});
EM_JS(int, pageSaveLock, (), {
    const save = Module["dronepatrolSave"];
    return !save ? 2 : save.lock === "held" ? 0 : save.lock === "elsewhere" ? 1 : 2;
});
EM_JS(void, pagePersistSave, (), {
    const save = Module["dronepatrolSave"];
    if (save) {
        save.changed();
    }
});
// clang-format on

} // namespace

SaveStorage saveStorage() {
    switch (pageSaveStorage()) {
    case 1:
        return SaveStorage::Kept;
    case 2:
        return SaveStorage::Refused;
    default:
        return SaveStorage::None;
    }
}

SaveLock saveLock() {
    switch (pageSaveLock()) {
    case 0:
        return SaveLock::Held;
    case 1:
        return SaveLock::Elsewhere;
    default:
        return SaveLock::Unknown;
    }
}

std::filesystem::path saveFolder() {
    // Refused storage still yields "/save", so InstanceLock::acquire() recognises the folder and
    // can report the refusal.
    return saveStorage() == SaveStorage::None ? std::filesystem::path() : std::filesystem::path("/save");
}

void persistSave() {
    pagePersistSave();
}

} // namespace engine::platform::web
