/*
 * Checks which store active() returns: a built-in in-memory one by default, or the one installed
 * by the innermost living ActiveStoreScope. Stores are compared by address, and values under one
 * key show that writes through active() reach the installed store alone.
 */
#include "engine/prefs/active_store.hpp"
#include "engine/prefs/prefs_fixture.hpp"

#include <memory>

namespace engine::prefs {
namespace {

using testing::PrefsFixture;

class PrefsActiveStore : public PrefsFixture {};

TEST_F(PrefsActiveStore, WithoutAScopeIsAWorkingInMemoryStore) {
    Store& builtIn = active();
    EXPECT_FALSE(builtIn.persistent());
    builtIn.setInt("PrefsActiveStoreTest", 3);
    EXPECT_EQ(active().getInt("PrefsActiveStoreTest", 0), 3);
    EXPECT_EQ(&active(), &builtIn);
    // The built-in store outlives this test, so its key is removed to keep it from reaching
    // others.
    builtIn.deleteKey("PrefsActiveStoreTest");
}

TEST_F(PrefsActiveStore, ScopesInstallAndRestoreInOrder) {
    Store* const builtIn = &active();
    Store outer = Store::openFile(storeFile());
    Store inner = Store::inMemory();
    {
        const ActiveStoreScope outerScope(outer);
        EXPECT_EQ(&active(), &outer);
        active().setInt("Coins", 50);
        {
            const ActiveStoreScope innerScope(inner);
            EXPECT_EQ(&active(), &inner);
            active().setInt("Coins", 7);
        }
        EXPECT_EQ(&active(), &outer);
        EXPECT_EQ(active().getInt("Coins", 0), 50);
    }
    EXPECT_EQ(&active(), builtIn);
    // Each store keeps its own "Coins", 50 and 7, after its scope ends: a scope redirects active()
    // and copies no data.
    EXPECT_EQ(outer.getInt("Coins", 0), 50);
    EXPECT_EQ(inner.getInt("Coins", 0), 7);
    EXPECT_FALSE(builtIn->hasKey("Coins"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PrefsActiveStore, ScopeThatEndsBeforeAnInnerOneLeavesNoDanglingStore) {
    Store* const builtIn = &active();
    auto first = std::make_unique<Store>(Store::inMemory());
    Store second = Store::inMemory();
    auto outer = std::make_unique<ActiveStoreScope>(*first);
    auto inner = std::make_unique<ActiveStoreScope>(second);
    // The outer scope ends first, and then its store is destroyed. Ending the inner scope must
    // therefore not bring back the store that was active when it began, as that one is gone;
    // active() has to return to the built-in store.
    outer.reset();
    first.reset();
    EXPECT_EQ(&active(), &second);
    inner.reset();
    EXPECT_EQ(&active(), builtIn);
}

} // namespace
} // namespace engine::prefs
