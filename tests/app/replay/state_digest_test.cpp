/*
 * Checks that the digest of a running game and its preference store changes with each single
 * difference tried here. One test holds the engine still and varies the store, the other holds the
 * store still and varies the engine. Both compare all digests with one another, so two variants
 * that collide fail even if each differs from the unchanged game.
 */
#include "app/replay/state_digest.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view.hpp"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace replay {
namespace {

// Stores that differ in one key, one value or one type give different digests of the same game.
TEST(StateDigest, CoversEveryStoredPreference) {
    engine::Engine engine;
    // The engine is not run again after this, so the digests below can differ through their stores
    // alone.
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
        // The same four bytes as the float 50, told apart by their type alone.
        digestWith([](engine::prefs::Store& s) { s.setInt("Coins", 0x42480000); }),
        digestWith([](engine::prefs::Store& s) { s.setString("Coins", "50"); }),
        digestWith([](engine::prefs::Store& s) { s.setString("Coins", "5"); }),
    };
    // The set drops repeats, so it keeps all eight entries only if no two digests are equal. A
    // digest that left out types would merge the float 50 with its integer twin and leave fewer.
    EXPECT_EQ(std::set<std::uint64_t>(digests.begin(), digests.end()).size(), digests.size());
    engine::prefs::Store again = engine::prefs::Store::inMemory();
    again.setInt("Coins", 50);
    // Index 1 is the integer "Coins" of 50; an entry put before it in the list would shift this
    // comparison.
    EXPECT_EQ(stateDigest(engine, again), digests[1]) << "the same store gives the same digest";
}

// Games that differ in one thing the digest covers give different digests of the same store.
TEST(StateDigest, CoversEveryPartOfTheScene) {
    using Change = std::function<void(engine::Engine&, engine::GameObject & object)>;
    // The first entry is the baseline: a change that the digest ignored would collide with
    // "nothing".
    const std::vector<std::pair<const char*, Change>> changes = {
        {"nothing", [](engine::Engine&, engine::GameObject&) {}},
        {"a renamed object", [](engine::Engine&, engine::GameObject& o) { o.setName("B"); }},
        {"an inactive object", [](engine::Engine&, engine::GameObject& o) { o.setActive(false); }},
        {"a moved object",
         [](engine::Engine&, engine::GameObject& o) {
             o.transform().setLocalPosition({0, 1, 0});
         }},
        {"a turned object",
         [](engine::Engine&, engine::GameObject& o) {
             // The vector holds Euler angles in radians, so this is a turn of 0.5, about 28.6
             // degrees, around y.
             o.transform().setLocalRotation(glm::quat(glm::vec3(0.0f, 0.5f, 0.0f)));
         }},
        {"a scaled object",
         [](engine::Engine&, engine::GameObject& o) {
             o.transform().setLocalScale({2, 1, 1});
         }},
        {"one more component",
         [](engine::Engine&, engine::GameObject& o) { o.addComponent<engine::CameraView>(); }},
        {"another component's class",
         [](engine::Engine&, engine::GameObject& o) {
             // Swapping the camera for the view, unlike the entry above that keeps both, tests the
             // class and not just the number of components.
             o.getComponent<engine::Camera>()->destroy();
             o.addComponent<engine::CameraView>();
         }},
        {"a disabled component",
         [](engine::Engine&, engine::GameObject& o) { o.getComponent<engine::Camera>()->setEnabled(false); }},
        {"a child", [](engine::Engine& e, engine::GameObject& o) { e.createObject("C", &o); }},
        // The same objects in the same order, told apart by the tree's shape alone.
        {"a sibling instead", [](engine::Engine& e, engine::GameObject&) { e.createObject("C"); }},
        {"a later frame", [](engine::Engine& e, engine::GameObject&) { e.runFrame(0.25); }},
        {"another time scale", [](engine::Engine& e, engine::GameObject&) { e.setTimeScale(0.5f); }},
        {"another scene alike", [](engine::Engine& e, engine::GameObject&) { e.loadSceneNow("Two"); }},
    };
    const engine::prefs::Store store = engine::prefs::Store::inMemory();
    std::map<std::uint64_t, std::string> seen;
    for (const auto& [what, change] : changes) {
        engine::Engine engine;
        // Both scenes are built by the same function, so loading "Two" gives the same object under
        // another scene.
        for (const char* scene : {"One", "Two"}) {
            engine.registerScene(
                scene, [](engine::Engine& e) { e.createObject("A").addComponent<engine::Camera>(); });
        }
        ASSERT_TRUE(engine.loadSceneNow("One"));
        engine.runFrame(0.25);
        // Not used after the change, which may have loaded another scene.
        engine::GameObject& object = *engine.findObject("A");
        change(engine, object);
        // Every case, the baseline included, gets this extra frame, which takes up the change
        // without adding game time.
        engine.runFrame(0.0);
        // For a digest already present, emplace inserts nothing and returns the earlier entry,
        // whose name the message then reports.
        const auto [at, added] = seen.emplace(stateDigest(engine, store), what);
        EXPECT_TRUE(added) << what << " gives the digest of " << at->second;
    }
}

} // namespace
} // namespace replay
