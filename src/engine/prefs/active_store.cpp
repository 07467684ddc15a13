#include "engine/prefs/active_store.hpp"

#include <utility>

namespace engine::prefs {
namespace {

ActiveStoreScope*& innermost() {
    static ActiveStoreScope* scope = nullptr;
    return scope;
}

Store& builtIn() {
    static Store store = Store::inMemory();
    return store;
}

} // namespace

Store& active() {
    const ActiveStoreScope* scope = innermost();
    return scope != nullptr ? scope->store_ : builtIn();
}

ActiveStoreScope::ActiveStoreScope(Store& store) : store_(store), below_(std::exchange(innermost(), this)) {}

ActiveStoreScope::~ActiveStoreScope() {
    // A scope that ends before one created inside it is unlinked, so no scope is left pointing at it.
    ActiveStoreScope** link = &innermost();
    while (*link != nullptr && *link != this) {
        link = &(*link)->below_;
    }
    if (*link == this) {
        *link = below_;
    }
}

} // namespace engine::prefs
