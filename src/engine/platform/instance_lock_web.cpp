#include "engine/platform/instance_lock.hpp"
#include "engine/platform/web_page.hpp"

#include <utility>

namespace engine::platform {

// The page's runtime asks for the Web Lock on the save before the game starts, since the browser
// answers later; it keeps it until the tab goes. Another folder is in this tab's memory alone.
InstanceLock InstanceLock::acquire(const std::filesystem::path& directory) {
    if (directory != web::saveFolder() || web::saveStorage() == web::SaveStorage::None) {
        return InstanceLock({}, -1, -1, Outcome::Acquired, {}, {});
    }
    if (web::saveStorage() == web::SaveStorage::Refused) {
        return InstanceLock({}, -1, -1, Outcome::Unavailable,
                            "the browser does not let this page keep data (private browsing, or no room)",
                            "the browser does not let this page keep saved progress");
    }
    switch (web::saveLock()) {
    case web::SaveLock::Held:
        return InstanceLock({}, -1, -1, Outcome::Acquired, {}, {});
    case web::SaveLock::Elsewhere:
        return InstanceLock({}, -1, -1, Outcome::HeldElsewhere, {}, {});
    case web::SaveLock::Unknown:
        break;
    }
    return InstanceLock({}, -1, -1, Outcome::Unavailable,
                        "this browser cannot tell whether another tab plays",
                        "this browser cannot tell whether another tab plays");
}

// The Web Lock belongs to the tab and cannot be deleted or replaced under it.
InstanceLock::Check InstanceLock::check() {
    return Check::Held;
}

InstanceLock::InstanceLock(std::filesystem::path file, int directory, int descriptor, Outcome outcome,
                           std::string detail, std::string problem)
    : file_(std::move(file)), directory_(directory), descriptor_(descriptor), outcome_(outcome),
      detail_(std::move(detail)), problem_(std::move(problem)) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept = default;
InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept = default;
InstanceLock::~InstanceLock() = default;

} // namespace engine::platform
