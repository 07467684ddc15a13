/*
 * Stores named flags in a small vector searched linearly by name. addBool is what creates an
 * entry; setBool and getBool only find existing ones and otherwise log through warnUnknown.
 */
#include "engine/anim/animator.hpp"

#include "engine/log/log.hpp"

#include <algorithm>

namespace engine {
namespace {
void warnUnknown(std::string_view name, const GameObject& object) {
    log::warning("Animator parameter \"" + std::string(name) + "\" does not exist on \"" + object.name() +
                 "\"");
}
} // namespace

void Animator::addBool(std::string name, bool initial) {
    // Overwriting an existing entry keeps names unique, which the lookups rely on, as they stop at
    // the first match.
    for (auto& [existing, value] : bools_) {
        if (existing == name) {
            value = initial;
            return;
        }
    }
    bools_.emplace_back(std::move(name), initial);
}

bool Animator::hasParameter(std::string_view name) const {
    // Logs nothing, so it can test for a parameter without the warning getBool would give.
    return std::any_of(bools_.begin(), bools_.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

void Animator::setBool(std::string_view name, bool value) {
    for (auto& entry : bools_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    warnUnknown(name, gameObject());
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& entry : bools_) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    warnUnknown(name, gameObject());
    return false;
}

} // namespace engine
