/*
 * Checks the change stamps by which a Transform tells that it, or something below it, has changed.
 * A change takes a new value from one counter shared by all transforms, stores it on the changed
 * object and passes it up through the ancestors as their subtree stamp. The tests build a small
 * hierarchy, note the counter, apply one change and compare stamps. Because the counters are
 * static and outlive a single engine, values are compared with an earlier reading and not with
 * fixed numbers.
 */
#include "engine/core/engine.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// city / block / car, with a sibling block beside it.
struct Chain {
    // Declared before the objects, which are created through it in this order; a parent has to
    // come before its child.
    engine::Engine engine;
    engine::GameObject& city = engine.createObject("city");
    engine::GameObject& block = engine.createObject("block", &city);
    engine::GameObject& car = engine.createObject("car", &block);
    engine::GameObject& sibling = engine.createObject("sibling", &city);
};

struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

class ChangeStamps : public testing::TestWithParam<Change> {};

TEST_P(ChangeStamps, MarkTheObjectAndEveryAncestorButNoSibling) {
    Chain chain;
    // Read once the chain is complete, since building it may advance the counter too.
    const std::uint64_t before = engine::Transform::currentStamp();
    GetParam().apply(chain);
    const std::uint64_t tick = chain.car.transform().changeStamp();
    EXPECT_GT(tick, before);
    // The car holds the newest stamp in existence, so nothing else was stamped after it.
    EXPECT_EQ(tick, engine::Transform::currentStamp());
    EXPECT_EQ(chain.car.transform().subtreeChangeStamp(), tick);
    EXPECT_EQ(chain.block.transform().subtreeChangeStamp(), tick);
    EXPECT_EQ(chain.city.transform().subtreeChangeStamp(), tick);
    // The parent's own stamp stays old while its subtree stamp moves, which is how a change in a
    // child is told from a change in the parent itself.
    EXPECT_LE(chain.block.transform().changeStamp(), before);
    EXPECT_LE(chain.sibling.transform().subtreeChangeStamp(), before);
}

INSTANTIATE_TEST_SUITE_P(Transform, ChangeStamps,
                         testing::Values(Change{"Position",
                                                [](Chain& c) {
                                                    c.car.transform().setLocalPosition({1, 2, 3});
                                                }},
                                         Change{"Rotation",
                                                [](Chain& c) {
                                                    c.car.transform().setEulerAngles({0, 90, 0});
                                                }},
                                         Change{"Scale",
                                                [](Chain& c) {
                                                    c.car.transform().setLocalScale({2, 2, 2});
                                                }},
                                         Change{"Layer", [](Chain& c) { c.car.setLayer(5); }},
                                         // Out to the roots and back: no local value changes.
                                         Change{"Parent",
                                                [](Chain& c) {
                                                    // The first call detaches the car and the second
                                                    // puts it back. Only the last stamp is compared, so
                                                    // the count of stamps taken on the way does not
                                                    // matter.
                                                    c.car.setParent(nullptr, false);
                                                    c.car.setParent(&c.block, false);
                                                }}),
                         [](const testing::TestParamInfo<Change>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique.
                             return std::string(info.param.name);
                         });

TEST(ChangeStamps, ASameLayerAndAStillObjectChangeNothing) {
    Chain chain;
    chain.car.setLayer(3);
    const std::uint64_t stamp = chain.car.transform().changeStamp();
    chain.car.setLayer(3);
    EXPECT_EQ(chain.car.transform().changeStamp(), stamp);
    // The shared counter must stand still as well: a stamp taken and then dropped would still look
    // like a change to anyone watching it.
    EXPECT_EQ(engine::Transform::currentStamp(), stamp);
}

TEST(ChangeStamps, ReparentingIsCounted) {
    Chain chain;
    const std::uint64_t before = engine::GameObject::reparentCount();
    chain.car.setParent(&chain.sibling);
    EXPECT_EQ(engine::GameObject::reparentCount(), before + 1);
    // The sibling is already the parent, so this call must not count.
    chain.car.setParent(&chain.sibling);
    EXPECT_EQ(engine::GameObject::reparentCount(), before + 1);
}

} // namespace
