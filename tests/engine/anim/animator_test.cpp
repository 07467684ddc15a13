/*
 * Checks an Animator as a store of named booleans on one object: declared with addBool, then
 * written and read by name. The fixture declares three parameters, which start false. The tests
 * cover undeclared names, declaring a name twice and copying the object.
 */
#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <gtest/gtest.h>

namespace {

class Animators : public ::testing::Test {
protected:
    Animators() {
        animator.addBool("walking");
        animator.addBool("sitting");
        animator.addBool("injured");
    }
    engine::Engine engine;
    engine::Animator& animator = engine.createObject("Pedestrian").addComponent<engine::Animator>();
};

TEST_F(Animators, BooleansAreSetAndReadByName) {
    EXPECT_FALSE(animator.getBool("walking"));
    animator.setBool("walking", true);
    animator.setBool("injured", true);
    EXPECT_TRUE(animator.getBool("walking"));
    EXPECT_FALSE(animator.getBool("sitting"));
    EXPECT_TRUE(animator.getBool("injured"));
    animator.setBool("walking", false);
    EXPECT_FALSE(animator.getBool("walking"));
}

TEST_F(Animators, UnknownParameterWarnsAndReadsFalse) {
    engine::log::CaptureSink log;
    // Setting an undeclared name doesn't create it. This call and getBool() each log the warning;
    // hasParameter() asks without one, hence two.
    animator.setBool("running", true);
    EXPECT_FALSE(animator.getBool("running"));
    EXPECT_FALSE(animator.hasParameter("running"));
    EXPECT_EQ(log.count(engine::log::Level::Warning,
                        "Animator parameter \"running\" does not exist on \"Pedestrian\""),
              2);
}

TEST_F(Animators, DeclaringAgainResetsTheValue) {
    animator.setBool("sitting", true);
    animator.addBool("sitting", false);
    EXPECT_FALSE(animator.getBool("sitting"));
    // The second argument is the starting value, and it replaces whatever the parameter held
    // before.
    animator.addBool("sitting", true);
    EXPECT_TRUE(animator.getBool("sitting"));
}

TEST_F(Animators, CopiedCharacterKeepsItsOwnParameters) {
    animator.setBool("walking", true);
    engine::GameObject& copy = engine.instantiate(animator.gameObject());
    auto* copied = copy.getComponent<engine::Animator>();
    ASSERT_NE(copied, nullptr);
    // The copy takes over the current value, true, not the declared one; after that the two change
    // separately.
    EXPECT_TRUE(copied->getBool("walking"));
    copied->setBool("walking", false);
    EXPECT_TRUE(animator.getBool("walking"));
}

} // namespace
