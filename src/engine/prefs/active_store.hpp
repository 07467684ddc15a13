#pragma once
// The process-wide store that static game code (the player's `Data`) reads and writes.
//
// Until a store is installed, active() is an in-memory store of its own: code run without an
// application (tests, tools) works but keeps nothing. The application opens its file store at start-up
// and installs it with an ActiveStoreScope for the whole run; a test installs its own store the same way.
// The active store is the one of the most recently created scope still alive, so nested scopes restore
// the previous store when they end. An installed store must outlive its scope. Main thread only.
#include "engine/prefs/store.hpp"

namespace engine::prefs {

// The store of the innermost live ActiveStoreScope, or the built-in in-memory store when there is none.
Store& active();

// Makes `store` the active store for the scope's lifetime.
class ActiveStoreScope {
public:
    explicit ActiveStoreScope(Store& store);
    ActiveStoreScope(const ActiveStoreScope&) = delete;
    ActiveStoreScope& operator=(const ActiveStoreScope&) = delete;
    ~ActiveStoreScope();

private:
    friend Store& active();

    Store& store_;
    // The scope that was innermost when this one began; scopes form a stack through this link.
    ActiveStoreScope* below_;
};

} // namespace engine::prefs
