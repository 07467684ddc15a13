/*
 * Tests the table through which a component class publishes its members by name. Holder's describe
 * registers members of many shapes, and the fixture looks fields up in the class of a live
 * component, reads or writes them there and compares the outcome with the members themselves.
 * Derived runs the same registration and then repeats one name. The closing test works without the
 * fixture and checks how field values print as text.
 */
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::FieldValue;

class Target : public engine::Component {
public:
    int hits = 0;
};

class Other : public engine::Component {};

class Holder : public engine::Component {
public:
    int count = 0;
    float ratio = 0.0f;
    bool on = false;
    // Being const, this member is registered without a write function, while reading it works as
    // for the others.
    const int fixed = 4;
    engine::Ref<Target> target;
    engine::Ref<engine::GameObject> object;
    std::vector<engine::Ref<Target>> targets;
    std::array<float, 2> pair{0.0f, 0.0f};
    std::vector<bool> flags;
    // Not registered under its own name; the table reaches it through the computed field "half".
    float hidden = 0.0f;

    static void describe(engine::ClassBuilder& c) {
        c.field("count", &Holder::count);
        c.field("ratio", &Holder::ratio);
        c.field("on", &Holder::on);
        c.field("fixed", &Holder::fixed);
        c.field("target", &Holder::target);
        c.field("object", &Holder::object);
        c.field("targets", &Holder::targets);
        c.field("pair", &Holder::pair);
        c.field("flags", &Holder::flags);
        // The getter comes first, the setter second. They must stay inverses of each other:
        // writing 1.5 stores 3.0 in hidden, and reading gives 3.0 * 0.5 = 1.5 again.
        c.field(
            "half", [](const Holder& h) { return h.hidden * 0.5f; },
            [](Holder& h, float half) { h.hidden = half * 2.0f; });
        c.field("readOnly", [](const Holder& h) { return h.count + 1; });
    }
};

class Derived : public Holder {
public:
    static void describe(engine::ClassBuilder& c) {
        // The base must register first, so that the second "count" finds an entry to replace and
        // the other fields are there at all.
        Holder::describe(c);
        c.field("count", [](const Derived& d) { return d.count * 100; });
    }
};

class FieldTable : public ::testing::Test {
protected:
    FieldTable() : holder(engine.createObject("Holder").addComponent<Holder>()) {}

    // The name must be one that describe registered, because the result is dereferenced; the
    // expectation prints the name that was not found.
    const engine::Field& field(const char* name) {
        const engine::Field* found = holder.componentClass().findField(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }

    // False has two causes: the field has no write function, or the function refused the value.
    // Tests about read-only fields therefore look at the write member itself.
    bool write(const char* name, FieldValue value) {
        const engine::Field& f = field(name);
        return f.write && f.write(holder, value);
    }

    // Must stay declared before holder: members are initialised in declaration order, and holder
    // is bound to a component that this engine creates.
    engine::Engine engine;
    Holder& holder;
};

TEST_F(FieldTable, ListsFieldsInTheOrderTheyWereRegistered) {
    std::vector<std::string> names;
    for (const engine::Field& f : holder.componentClass().fields()) {
        names.push_back(f.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"count", "ratio", "on", "fixed", "target", "object", "targets",
                                               "pair", "flags", "half", "readOnly"}));
}

TEST_F(FieldTable, NumbersConvertOnlyWhereNothingIsLost) {
    // A float goes into an int field when it is whole, so 7.0 becomes 7. 7.5 is refused, and the
    // count is read again to show that a refused write leaves the member alone.
    EXPECT_TRUE(write("count", FieldValue::of<float>(7.0f)));
    EXPECT_EQ(holder.count, 7);
    EXPECT_FALSE(write("count", FieldValue::of<float>(7.5f)));
    EXPECT_EQ(holder.count, 7);
    EXPECT_TRUE(write("ratio", FieldValue::of<int>(2)));
    EXPECT_FLOAT_EQ(holder.ratio, 2.0f);
    // A bool field takes no number, not even 1, and text is not parsed into a number.
    EXPECT_FALSE(write("on", FieldValue::of<int>(1)));
    EXPECT_FALSE(write("count", FieldValue::of<std::string>("7")));
}

TEST_F(FieldTable, ConstMembersAndGetterOnlyFieldsAreReadOnly) {
    EXPECT_FALSE(field("fixed").write);
    EXPECT_FALSE(field("readOnly").write);
    EXPECT_EQ(*field("fixed").read(holder).get<int>(), 4);
}

TEST_F(FieldTable, ObjectReferencesAreWritableAndComponentReferencesReadOnly) {
    Target& target = engine.createObject("Target").addComponent<Target>();
    EXPECT_FALSE(field("target").write);
    EXPECT_FALSE(field("targets").write);
    EXPECT_TRUE(write("object", FieldValue::of<engine::Ref<engine::GameObject>>(&target.gameObject())));
    EXPECT_EQ(holder.object.get(), &target.gameObject());
    // The component sits on an object, but a component reference is not turned into its object.
    EXPECT_FALSE(write("object", FieldValue::of<engine::Ref<engine::Component>>(&target)));
    // An empty value clears the reference instead of being refused.
    EXPECT_TRUE(write("object", FieldValue{}));
    EXPECT_FALSE(holder.object);
}

TEST_F(FieldTable, ReferencesReadAsWhatTheyNameEvenThroughABaseClass) {
    Target& target = engine.createObject("Target").addComponent<Target>();
    holder.target = target;
    EXPECT_EQ(engine::referencedComponent(field("target").read(holder)), &target);
    // Nothing was assigned to object in this test, so the kind comes from the declared type of the
    // field and not from what it holds.
    EXPECT_EQ(field("object").read(holder).kind(), FieldValue::Kind::Object);
    target.gameObject().destroy();
    // The frame gives the destruction time to take effect. The value read afterwards keeps its
    // kind but names nothing.
    engine.runFrame(1.0 / 60.0);
    const FieldValue gone = field("target").read(holder);
    EXPECT_EQ(gone.kind(), FieldValue::Kind::Component);
    EXPECT_EQ(engine::referencedObject(gone), nullptr);
}

TEST_F(FieldTable, ListsReadAsTheirEntriesAndFixedArraysKeepTheirSize) {
    Target& target = engine.createObject("Target").addComponent<Target>();
    holder.targets = {engine::Ref<Target>(target), engine::Ref<Target>()};
    EXPECT_EQ(engine::fieldValueText(field("targets").read(holder)), "[Target on \"Target\", none]");
    // One entry is an int on purpose: entries convert one by one, so 2 arrives as 2.0f.
    const FieldValue two = FieldValue::of<FieldValue::List>(
        FieldValue::List{FieldValue::of<float>(1.0f), FieldValue::of<int>(2)});
    EXPECT_TRUE(write("pair", two));
    EXPECT_EQ(holder.pair, (std::array<float, 2>{1.0f, 2.0f}));
    const FieldValue three = FieldValue::of<FieldValue::List>(FieldValue::List{
        FieldValue::of<float>(1.0f), FieldValue::of<float>(2.0f), FieldValue::of<float>(3.0f)});
    EXPECT_FALSE(write("pair", three));
    // The vector was empty and grows to the two entries, unlike the fixed pair. std::vector<bool>
    // hands out proxies instead of bool references, which makes it a case of its own.
    EXPECT_TRUE(write("flags", FieldValue::of<FieldValue::List>(FieldValue::List{
                                   FieldValue::of<bool>(true), FieldValue::of<bool>(false)})));
    EXPECT_EQ(holder.flags, (std::vector<bool>{true, false}));
}

TEST_F(FieldTable, ComputedFieldsGoThroughTheirGetterAndSetter) {
    EXPECT_TRUE(write("half", FieldValue::of<float>(1.5f)));
    EXPECT_FLOAT_EQ(holder.hidden, 3.0f);
    EXPECT_FLOAT_EQ(*field("half").read(holder).get<float>(), 1.5f);
}

TEST_F(FieldTable, ADerivedClassKeepsItsBaseFieldsAndMayReplaceOne) {
    Derived& derived = engine.createObject("Derived").addComponent<Derived>();
    derived.count = 2;
    const engine::ComponentClass& type = derived.componentClass();
    // Equal sizes show that the second "count" replaced the first and was not added beside it.
    EXPECT_EQ(type.fields().size(), holder.componentClass().fields().size());
    // The replaced getter gives 2 * 100 = 200, while the inherited "readOnly" reads the member
    // itself and gives 2 + 1 = 3, not 201.
    EXPECT_EQ(*type.findField("count")->read(derived).get<int>(), 200);
    EXPECT_EQ(*type.findField("readOnly")->read(derived).get<int>(), 3);
}

TEST(FieldValueText, PrintsEveryKindReadably) {
    engine::Engine engine;
    // The quotes in the name check that names are escaped when they are printed inside quotes.
    engine::GameObject& object = engine.createObject("Car \"7\"");
    Target& target = object.addComponent<Target>();
    EXPECT_EQ(engine::fieldValueText(FieldValue::of<float>(0.3f)), "0.3");
    EXPECT_EQ(engine::fieldValueText(FieldValue::of<float>(-2.0f)), "-2.0");
    // The value is the three characters a, backslash, b; the text adds the quotes and doubles the
    // backslash.
    EXPECT_EQ(engine::fieldValueText(FieldValue::of<std::string>("a\\b")), "\"a\\\\b\"");
    EXPECT_EQ(engine::fieldValueText(FieldValue::of<engine::Ref<engine::GameObject>>(&object)),
              "object \"Car \\\"7\\\"\"");
    EXPECT_EQ(engine::fieldValueText(FieldValue::of<engine::Ref<engine::Component>>(&target)),
              "Target on \"Car \\\"7\\\"\"");
    EXPECT_EQ(engine::fieldValueText(FieldValue::of<engine::Ref<engine::Component>>(nullptr)), "none");
}

} // namespace
