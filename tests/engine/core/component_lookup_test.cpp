/*
 * Checks that getComponent finds components by exact class or through a base class, on objects
 * built directly and on copies made by instantiate. Where several components match, the one added
 * first is returned, and a component already marked for destruction is passed over.
 */
#include "engine/core/engine.hpp"

#include <gtest/gtest.h>

namespace {

// A family with a base that is looked up through its subclasses, and two unrelated final classes that
// are found by their class alone.
class Shape : public engine::Component {};
class Round final : public Shape {};
class Square final : public Shape {};
class Label final : public engine::Component {
public:
    Label() = default;
    // Declaring any copy constructor removes the implicit default one, which is why the line above
    // asks for it explicitly.
    Label(const Label&) = default;
    int number = 0;
};

TEST(ComponentLookup, FindsEachFinalClassAndTheBaseThroughItsFirstSubclass) {
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("object");
    Square& square = object.addComponent<Square>();
    Label& label = object.addComponent<Label>();
    Round& round = object.addComponent<Round>();

    EXPECT_EQ(object.getComponent<Label>(), &label);
    EXPECT_EQ(object.getComponent<Round>(), &round);
    EXPECT_EQ(object.getComponent<Square>(), &square);
    // Both Square and Round are shapes; Square was added first, so it is the answer.
    EXPECT_EQ(object.getComponent<Shape>(), &square);

    engine::GameObject& other = engine.createObject("other");
    other.addComponent<Square>();
    EXPECT_EQ(other.getComponent<Round>(), nullptr);
    EXPECT_EQ(other.getComponent<Label>(), nullptr);
}

TEST(ComponentLookup, SkipsAComponentBeingDestroyedAndCollectsFromChildren) {
    engine::Engine engine;
    engine::GameObject& parent = engine.createObject("parent");
    Label& doomed = parent.addComponent<Label>();
    Label& kept = parent.addComponent<Label>();
    Label& below = engine.createObject("child", &parent).addComponent<Label>();
    // No frame runs after this, so removal is still pending. Lookups must skip the component from
    // the moment it is marked.
    engine.destroy(doomed);

    EXPECT_EQ(parent.getComponent<Label>(), &kept);
    std::vector<Label*> found;
    parent.getComponentsInChildren<Label>(found);
    // The object's own components come before those of its children, and the doomed one is missing
    // here too.
    EXPECT_EQ(found, (std::vector<Label*>{&kept, &below}));
}

TEST(ComponentLookup, ACopiedObjectsComponentsAreFoundByTheirClass) {
    engine::Engine engine;
    engine::GameObject& original = engine.createObject("original");
    original.addComponent<Label>().number = 7;

    engine::GameObject& copy = engine.instantiate(original);
    const Label* copied = copy.getComponent<Label>();
    ASSERT_NE(copied, nullptr);
    // A different address shows that the copy has its own component, while the 7 below shows that
    // its fields came along.
    EXPECT_NE(copied, original.getComponent<Label>());
    EXPECT_EQ(copied->number, 7);
    EXPECT_EQ(copy.getComponent<Round>(), nullptr);
}

} // namespace
