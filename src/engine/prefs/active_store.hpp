#pragma once
// The process-wide store that static game code (the player's `Data`) reads and writes.
//
// Until a store is installed, active() is an in-memory store of its own: code run without an
// application (tests, tools) works but keeps nothing. The application opens its file store at start-up
// and installs it with an ActiveStoreScope for the whole run; a test installs its own store the same way.
// Scopes nest: each restores the store that was active before it, so they end in reverse order of
// creation, and an installed store must outlive its scope. Main thread only.
#include "engine/prefs/store.hpp"

namespace engine::prefs {

// The installed store, or the built-in in-memory store when none is installed.
Store& active();

// Makes `store` the active store for the scope's lifetime.
class ActiveStoreScope {
public:
    explicit ActiveStoreScope(Store& store);
    ActiveStoreScope(const ActiveStoreScope&) = delete;
    ActiveStoreScope& operator=(const ActiveStoreScope&) = delete;
    ~ActiveStoreScope();

private:
    Store& store_;
    Store* previous_;
};

} // namespace engine::prefs
