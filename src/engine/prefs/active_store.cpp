#include "engine/prefs/active_store.hpp"

#include "engine/log/log.hpp"

#include <utility>

namespace engine::prefs {
namespace {

Store*& installed() {
    static Store* store = nullptr;
    return store;
}

Store& builtIn() {
    static Store store = Store::inMemory();
    return store;
}

} // namespace

Store& active() {
    Store* store = installed();
    return store != nullptr ? *store : builtIn();
}

ActiveStoreScope::ActiveStoreScope(Store& store)
    : store_(store), previous_(std::exchange(installed(), &store)) {}

ActiveStoreScope::~ActiveStoreScope() {
    if (installed() != &store_) {
        log::error("An active preference store scope ended before a scope opened inside it.");
    }
    installed() = previous_;
}

} // namespace engine::prefs
