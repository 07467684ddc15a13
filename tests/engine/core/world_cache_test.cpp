// Transforms keep their world values between reads: every read after a change anywhere up the chain
// gives what the local values compose to, and the world version moves with every such change.
#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// city / block / car / wheel, and another block beside the first.
struct Chain {
    // Runs after the member initializers, so all five objects exist. The scale at the top and the
    // rotations below it make each level matter: the block's world position is (10 + 2·1, 0 + 2·2,
    // -4 + 2·3) = (12, 4, 2). The other block has a non-uniform scale and its own rotation, so
    // moving the car under it changes every part of the result.
    Chain() {
        city.transform().setLocalPosition({10.0f, 0.0f, -4.0f});
        city.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        block.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
        block.transform().setLocalEulerAngles({0.0f, 40.0f, 0.0f});
        car.transform().setLocalPosition({0.5f, 0.0f, 2.0f});
        car.transform().setLocalEulerAngles({10.0f, 0.0f, 5.0f});
        wheel.transform().setLocalPosition({0.8f, -0.3f, 1.3f});
        other.transform().setLocalPosition({-6.0f, 1.0f, 0.0f});
        other.transform().setLocalEulerAngles({0.0f, -70.0f, 20.0f});
        other.transform().setLocalScale({1.0f, 0.5f, 1.0f});
    }
    // Members are initialized in declaration order: the engine comes first, and each parent before
    // the child that takes its address.
    engine::Engine engine;
    engine::GameObject& city = engine.createObject("city");
    engine::GameObject& block = engine.createObject("block", &city);
    engine::GameObject& car = engine.createObject("car", &block);
    engine::GameObject& wheel = engine.createObject("wheel", &car);
    engine::GameObject& other = engine.createObject("other", &city);
};

// The local values composed up the chain, with nothing cached.
glm::mat4 composed(const engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    // Read from right to left: a point is scaled, then rotated, then moved. Another order would
    // give a different matrix as soon as scale and rotation are both present.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    return object.parent() ? composed(*object.parent()) * local : local;
}

// Built from the local rotations alone. The composed matrix also holds scale, and a non-uniform
// scale above a rotation shears it, so a rotation could not be read back from it reliably.
glm::quat composedRotation(const engine::GameObject& object) {
    const glm::quat local = object.transform().localRotation();
    return object.parent() ? composedRotation(*object.parent()) * local : local;
}

void expectWorldValuesOf(const engine::GameObject& object) {
    SCOPED_TRACE(object.name());
    const engine::Transform& t = object.transform();
    const glm::mat4 expected = composed(object);
    EXPECT_LT(glm::distance(t.position(), glm::vec3(expected[3])), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value; for unit
    // quaternions it is 1 when the rotations agree.
    EXPECT_GT(std::abs(glm::dot(t.rotation(), composedRotation(object))), 1.0f - 1e-6f);
    for (int column = 0; column < 4; ++column) {
        EXPECT_LT(glm::distance(t.localToWorld()[column], expected[column]), 1e-4f) << "column " << column;
    }
    EXPECT_LT(
        glm::distance(t.transformPoint({1.0f, 2.0f, 3.0f}), glm::vec3(expected * glm::vec4(1, 2, 3, 1))),
        1e-4f);
}

// What is read before the change, so that the change finds values cached.
enum class Read { Everything, MatrixOnly, PoseOnly, Nothing };

// The name becomes part of the test's name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

struct Case {
    Change change;
    Read read;
};

class WorldCache : public testing::TestWithParam<Case> {};

// Fills the caches selectively. A matrix and a pose may be brought up to date by separate reads,
// so each is also read without the other; a change must then invalidate whichever was filled.
void read(Chain& chain, Read what) {
    for (engine::GameObject* object : {&chain.city, &chain.block, &chain.car, &chain.wheel, &chain.other}) {
        if (what == Read::Everything || what == Read::MatrixOnly) {
            (void)object->transform().localToWorld();
        }
        if (what == Read::Everything || what == Read::PoseOnly) {
            (void)object->transform().position();
            (void)object->transform().worldVersion();
        }
    }
}

TEST_P(WorldCache, EveryReadAfterAChangeUpTheChainGivesTheComposedValues) {
    Chain chain;
    read(chain, GetParam().read);
    // Read in every case, so even with Read::Nothing the wheel's version has been asked for once
    // before the change.
    const std::uint64_t wheelBefore = chain.wheel.transform().worldVersion();
    GetParam().change.apply(chain);
    // Holds for each change in the table, including the reparenting that keeps the car's world
    // pose: the version tells that the chain changed, not that the resulting values differ.
    EXPECT_NE(chain.wheel.transform().worldVersion(), wheelBefore) << "the wheel's chain changed";
    for (const engine::GameObject* object :
         {&chain.city, &chain.block, &chain.car, &chain.wheel, &chain.other}) {
        expectWorldValuesOf(*object);
    }
}

const Change kChanges[] = {
    {"CityMoved",
     [](Chain& c) {
         // The city has no parent, so this world position is also its local one, and four
         // descendants must follow it.
         c.city.transform().setPosition({3.0f, 1.0f, 2.0f});
     }},
    {"BlockTurned",
     [](Chain& c) {
         c.block.transform().setLocalEulerAngles({0.0f, -15.0f, 30.0f});
     }},
    {"CityScaled",
     [](Chain& c) {
         // A non-uniform scale above rotated children, which shears their matrices.
         c.city.transform().setLocalScale({1.0f, 3.0f, 0.5f});
     }},
    {"CarMovedTwiceThenBlockMoved",
     [](Chain& c) {
         // Two writes with no read between them, then one further up: the car is already out of
         // date when the block's change arrives, and the wheel below must still end up right.
         c.car.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
         c.car.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
         c.block.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
     }},
    {"CarMovedToTheOtherBlockKeepingItsWorldPose", [](Chain& c) { c.car.setParent(&c.other, true); }},
    {"CarMovedToTheOtherBlockKeepingItsLocalValues", [](Chain& c) { c.car.setParent(&c.other, false); }},
    {"CarMovedToTheRoots", [](Chain& c) { c.car.setParent(nullptr, false); }},
    {"BlockMovedWhileInactive",
     [](Chain& c) {
         // The write happens while the whole branch below the block is inactive; it must reach the
         // car and wheel all the same.
         c.block.setActive(false);
         c.block.transform().setPosition({-2.0f, 0.0f, 7.0f});
         c.block.setActive(true);
     }},
    {"CarWrittenInWorldValues",
     [](Chain& c) {
         // The car sits under a turned block and a scaled city, so world values have to be
         // converted to local ones before they compose back to the same pose.
         c.car.transform().setPositionAndRotation({5.0f, 1.0f, -8.0f},
                                                  engine::quatFromEuler({0.0f, 60.0f, 0.0f}));
     }},
    {"CarWrittenInWorldValuesThenBlockTurned",
     [](Chain& c) {
         c.car.transform().setPositionAndRotation({5.0f, 1.0f, -8.0f},
                                                  engine::quatFromEuler({0.0f, 60.0f, 0.0f}));
         // The car's world values were just written directly; turning its parent must replace
         // them, since only the local values stay fixed.
         c.block.transform().setLocalEulerAngles({0.0f, -15.0f, 30.0f});
     }},
    {"CityMovedWhileTheCarWasInactive",
     [](Chain& c) {
         // Here the change comes from above an inactive object, which must not wake up with its
         // old world values.
         c.car.setActive(false);
         c.city.transform().setPositionAndRotation({4.0f, 4.0f, 4.0f},
                                                   engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
         c.car.setActive(true);
     }},
};

// Pairs each change with each kind of earlier read: 11 changes times 4 reads give 44 cases.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Change& change : kChanges) {
        for (Read read : {Read::Everything, Read::MatrixOnly, Read::PoseOnly, Read::Nothing}) {
            all.push_back({change, read});
        }
    }
    return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    // Indexed by the value of Read, so the order must match the enumerators. CityMoved with
    // MatrixOnly becomes "CityMovedAfterReadingMatrices".
    const char* reads[] = {"AfterReadingEverything", "AfterReadingMatrices", "AfterReadingPoses",
                           "WithNothingRead"};
    return std::string(info.param.change.name) + reads[static_cast<int>(info.param.read)];
}

INSTANTIATE_TEST_SUITE_P(Transform, WorldCache, testing::ValuesIn(cases()), caseName);

TEST(WorldVersion, StaysWhileNothingUpTheChainChanges) {
    Chain chain;
    const std::uint64_t wheel = chain.wheel.transform().worldVersion();
    const std::uint64_t car = chain.car.transform().worldVersion();
    // The other block is a sibling branch, and layer and active state take no part in world
    // values. None of these, nor a plain read, may move the versions of the car or wheel.
    chain.other.transform().setPosition({0.0f, 9.0f, 0.0f});
    chain.wheel.setLayer(3);
    chain.block.setActive(false);
    chain.block.setActive(true);
    (void)chain.wheel.transform().localToWorld();
    EXPECT_EQ(chain.wheel.transform().worldVersion(), wheel);
    EXPECT_EQ(chain.car.transform().worldVersion(), car);
    chain.wheel.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NE(chain.wheel.transform().worldVersion(), wheel);
    EXPECT_EQ(chain.car.transform().worldVersion(), car) << "a child's move leaves its parent alone";
}

// A write in world values keeps the world values it leaves, so they must be exactly what a later read
// would work out from the local values.
TEST(WorldWrite, LeavesTheValuesAReadWouldWorkOut) {
    Chain chain;
    engine::Transform& car = chain.car.transform();
    // The rotation is deliberately 1.5 times too long, so the write must normalize it before
    // keeping anything, or the kept and recomputed values would differ.
    car.setPositionAndRotation({5.1f, 1.3f, -8.7f}, engine::quatFromEuler({3.0f, 61.0f, -2.0f}) * 1.5f);
    const glm::vec3 position = car.position();
    const glm::quat rotation = car.rotation();
    const glm::vec3 scale = car.lossyScale();
    // The same values again up the chain: everything below works its world values out afresh.
    chain.block.transform().setLocalPosition(chain.block.transform().localPosition());
    // Compared exactly, without a tolerance: the kept values must equal the recomputed ones to the
    // last bit.
    EXPECT_EQ(car.position(), position);
    EXPECT_EQ(car.rotation(), rotation);
    EXPECT_EQ(car.lossyScale(), scale);
    EXPECT_NEAR(glm::length(car.localRotation()), 1.0f, 1e-6f);
}

} // namespace

namespace {

TEST(TransformRotation, IsStoredAtUnitLengthWhateverItWasGiven) {
    struct Case {
        const char* what;
        glm::quat given;
        glm::quat stored;
    };
    const glm::quat turn = engine::quatFromEuler({0.0f, 30.0f, 0.0f});
    // glm::quat takes w first, so the last expected value is the identity. A zero quaternion has
    // no direction to normalize, and dividing by its length would give NaN.
    const Case cases[] = {
        {"unit", turn, turn},
        {"twice too long", turn * 2.0f, turn},
        {"a hair too short", turn * 0.9999999f, turn},
        {"zero", glm::quat(0.0f, 0.0f, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        engine::Transform& t = engine.createObject("object").transform();
        t.setLocalRotation(c.given);
        EXPECT_NEAR(glm::length(t.localRotation()), 1.0f, 1e-6f);
        EXPECT_GT(std::abs(glm::dot(t.localRotation(), c.stored)), 1.0f - 1e-6f);
        // The combined setter must normalize too. The object has no parent, so its world rotation
        // is its local one.
        t.setLocalPositionAndRotation(glm::vec3(0.0f), c.given);
        EXPECT_NEAR(glm::length(t.rotation()), 1.0f, 1e-6f);
    }
}

} // namespace
