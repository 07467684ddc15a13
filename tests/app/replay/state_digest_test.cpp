#include "app/replay/state_digest.hpp"

#include <gtest/gtest.h>
#include <set>

namespace replay {
namespace {

// Stores that differ in one key, one value or one type give different digests of the same game.
TEST(StateDigest, CoversEveryStoredPreference) {
    engine::Engine engine;
    engine.runFrame(0.25);
    const auto digestWith = [&engine](const std::function<void(engine::prefs::Store&)>& fill) {
        engine::prefs::Store store = engine::prefs::Store::inMemory();
        fill(store);
        return stateDigest(engine, store);
    };
    const std::vector<std::uint64_t> digests = {
        digestWith([](engine::prefs::Store&) {}),
        digestWith([](engine::prefs::Store& s) { s.setInt("Coins", 50); }),
        digestWith([](engine::prefs::Store& s) { s.setInt("Coins", 51); }),
        digestWith([](engine::prefs::Store& s) { s.setInt("Coin", 50); }),
        digestWith([](engine::prefs::Store& s) { s.setFloat("Coins", 50.0f); }),
        digestWith([](engine::prefs::Store& s) { s.setString("Coins", "50"); }),
        digestWith([](engine::prefs::Store& s) { s.setString("Coins", "5"); }),
    };
    EXPECT_EQ(std::set<std::uint64_t>(digests.begin(), digests.end()).size(), digests.size());
    engine::prefs::Store again = engine::prefs::Store::inMemory();
    again.setInt("Coins", 50);
    EXPECT_EQ(stateDigest(engine, again), digests[1]) << "the same store gives the same digest";
}

} // namespace
} // namespace replay
