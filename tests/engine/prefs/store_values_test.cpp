// Typed values, defaults and conversions, the same for an in-memory and a file store.
#include "engine/prefs/prefs_fixture.hpp"
#include "engine/prefs/store.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace engine::prefs {
namespace {

using testing::PrefsFixture;

enum class Backend { Memory, File };

// Each TEST_P below runs once for every Backend, so a single set of expectations holds both stores
// to the same behaviour. Where the two must differ, a test asks GetParam(), as
// MovedStoreKeepsItsValues does.
class PrefsStoreValues : public PrefsFixture, public ::testing::WithParamInterface<Backend> {
protected:
    // A Store cannot be copied, which MovedStoreKeepsItsValues asserts, so a test has to keep the
    // returned object itself or move it on.
    Store open() const {
        return GetParam() == Backend::File ? Store::openFile(storeFile()) : Store::inMemory();
    }
};

// GoogleTest appends this string to the test name, as in
// Backends/PrefsStoreValues.IntegersRoundTrip/File. It has to be unique for each parameter and
// hold only letters, digits and underscores, or the suite fails to register.
std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::File ? "File" : "Memory";
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreValues, ::testing::Values(Backend::Memory, Backend::File),
                         backendName);

TEST_P(PrefsStoreValues, AbsentKeysGiveTheDefaults) {
    const Store store = open();
    EXPECT_EQ(store.getInt("Coins", 0), 0);
    // The same absent key is asked for again with another default: had the first read stored its
    // 0, this one would give 0 instead of -7.
    EXPECT_EQ(store.getInt("Coins", -7), -7);
    EXPECT_EQ(store.getFloat("Music", 0.5f), 0.5f);
    EXPECT_EQ(store.getFloat("Sound", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("remove_ads", "no"), "no");
    // This comes after the reads on purpose, since reading with a default must not create the key.
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_EQ(store.typeOf("Coins"), std::nullopt);
    EXPECT_TRUE(warnings().empty());
}

struct IntCase {
    const char* key;
    int value;
};

TEST_P(PrefsStoreValues, IntegersRoundTrip) {
    const IntCase cases[] = {
        {"Coins", 0},
        {"CurrentLevel", 4},
        {"negative", -1},
        {"largest", std::numeric_limits<int>::max()},
        {"smallest", std::numeric_limits<int>::min()},
    };
    Store store = open();
    // All the values are written before the first is read, so a write that disturbed an earlier
    // key would show in the second loop.
    for (const IntCase& c : cases) {
        store.setInt(c.key, c.value);
    }
    for (const IntCase& c : cases) {
        // The default 12345 is none of the stored values, so a lost key cannot pass for a read
        // one. That matters most for Coins, whose stored 0 is a likely default.
        EXPECT_EQ(store.getInt(c.key, 12345), c.value) << c.key;
        EXPECT_EQ(store.typeOf(c.key), ValueType::Int) << c.key;
        EXPECT_TRUE(store.hasKey(c.key)) << c.key;
    }
}

struct FloatCase {
    const char* key;
    float value;
};

// NaN is left out because it never equals itself and is refused by setFloat; it has its own test
// below.
TEST_P(PrefsStoreValues, FloatsRoundTripBitForBit) {
    const FloatCase cases[] = {
        {"Music", 0.5f},
        {"tenth", 0.1f}, // not exact in binary: must come back as the same float, not a nearby double
        {"negativeZero", -0.0f},
        {"tiniest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"negativeInfinite", -std::numeric_limits<float>::infinity()},
    };
    Store store = open();
    for (const FloatCase& c : cases) {
        store.setFloat(c.key, c.value);
    }
    for (const FloatCase& c : cases) {
        const float read = store.getFloat(c.key, 42.0f);
        EXPECT_EQ(read, c.value) << c.key;
        // -0.0f == 0.0f is true, so the comparison above would accept a zero that lost its sign.
        // For values other than NaN, being equal and having the same sign means having the same
        // bits.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.key;
        EXPECT_EQ(store.typeOf(c.key), ValueType::Float) << c.key;
    }
}

// The name labels failures, because a key here may be empty or full of quotes and a value may be
// 100000 characters long.
struct StringCase {
    const char* name;
    std::string key;
    std::string value;
};

// Keys and values that would break or rewrite a statement built by pasting strings together.
TEST_P(PrefsStoreValues, StringsAndKeysRoundTripUnchanged) {
    const StringCase cases[] = {
        {"empty value", "empty", ""},
        {"unicode value", "clock", "⏰ Time Over!"},
        {"emoji value", "banner", "🎉 Congrats! Mission Complete!"},
        {"quotes", "quotes", "it's \"quoted\" and 'single'"},
        {"injection in value", "injection", "'); DROP TABLE preferences; --"},
        {"injection in key", "x'); DROP TABLE preferences; --", "still here"},
        {"unicode key", "ключ🔑", "значение"},
        {"quoted key", "key with 'single' and \"double\" quotes", "q"},
        {"empty key", "", "empty key"},
        {"newlines", "multi", "line one\nline two\r\n"},
        {"long value", "long", std::string(100000, 'z')},
    };
    Store store = open();
    // Written before the awkward strings and read after them, so it shows that none of them
    // damaged an unrelated entry.
    store.setInt("sentinel", 99);
    for (const StringCase& c : cases) {
        store.setString(c.key, c.value);
    }
    for (const StringCase& c : cases) {
        // For the empty value this must give "" and not "default": a key that holds an empty
        // string is present, not absent.
        EXPECT_EQ(store.getString(c.key, "default"), c.value) << c.name;
        EXPECT_EQ(store.typeOf(c.key), ValueType::String) << c.name;
    }
    EXPECT_EQ(store.getInt("sentinel", 0), 99);
    // One key starts with x and a quote. If it were cut off at the quote, it would have been
    // stored as plain "x".
    EXPECT_FALSE(store.hasKey("x"));
    EXPECT_TRUE(warnings().empty());
}

TEST_P(PrefsStoreValues, KeysAreCaseAndLetterExact) {
    Store store = open();
    store.setInt("LastGeneratedGarbagelNo", 3);
    store.setInt("totalWeapons3", 1);
    // Each of these four lookups misses a stored key by one detail: a missing letter, the case of
    // the first letter, a trailing space, an added zero. All must give the default, so keys are
    // neither trimmed nor folded.
    EXPECT_EQ(store.getInt("LastGeneratedGarbageNo", 0), 0);
    EXPECT_EQ(store.getInt("lastGeneratedGarbagelNo", 0), 0);
    EXPECT_EQ(store.getInt("LastGeneratedGarbagelNo ", 0), 0);
    EXPECT_EQ(store.getInt("totalWeapons03", 0), 0);
    EXPECT_EQ(store.getInt("LastGeneratedGarbagelNo", 0), 3);
    EXPECT_EQ(store.getInt("totalWeapons3", 0), 1);
}

TEST_P(PrefsStoreValues, LastWriteWinsAndSetsTheType) {
    Store store = open();
    store.setInt("Coins", 50);
    store.setInt("Coins", 100);
    EXPECT_EQ(store.getInt("Coins", 0), 100);
    EXPECT_EQ(store.typeOf("Coins"), ValueType::Int);

    // A key has one value and one type at a time, so writing a float replaces the integer rather
    // than standing beside it.
    store.setFloat("Coins", 2.5f);
    EXPECT_EQ(store.typeOf("Coins"), ValueType::Float);
    EXPECT_EQ(store.getFloat("Coins", 0.0f), 2.5f);

    store.setString("Coins", "many");
    EXPECT_EQ(store.typeOf("Coins"), ValueType::String);
    EXPECT_EQ(store.getString("Coins", ""), "many");

    // Going back from String to Int shows that the type follows the latest write in either
    // direction.
    store.setInt("Coins", 7);
    EXPECT_EQ(store.typeOf("Coins"), ValueType::Int);
    EXPECT_EQ(store.getInt("Coins", 0), 7);
}

TEST_P(PrefsStoreValues, CheckpointKeepsEveryValue) {
    Store store = open();
    store.setInt("Coins", 150);
    store.setFloat("Music", 0.25f);
    store.setString("record", "day 3");
    store.checkpoint();
    // The second call finds nothing written since the first, and must neither lose a value nor log
    // a line.
    store.checkpoint();
    EXPECT_EQ(store.getInt("Coins", 0), 150);
    EXPECT_EQ(store.getFloat("Music", 0.5f), 0.25f);
    EXPECT_EQ(store.getString("record", ""), "day 3");
    EXPECT_TRUE(log_.lines().empty());
}

struct IntAsFloatCase {
    int stored;
    float expected;
};

// A float has 24 significant bits, so larger integers may fall between two floats. 16777217 lies
// halfway between 16777216 and 16777218 and goes to the even one, 16777216; 2147483647 goes up to
// 2^31.
TEST_P(PrefsStoreValues, IntegerReadAsFloatIsTheNearestFloat) {
    const IntAsFloatCase cases[] = {
        {7, 7.0f},
        {-3, -3.0f},
        {16777217, 16777216.0f}, // 2^24 + 1 has no float of its own
        {std::numeric_limits<int>::max(), 2147483648.0f},
    };
    Store store = open();
    for (const IntAsFloatCase& c : cases) {
        store.setInt("value", c.stored);
        EXPECT_EQ(store.getFloat("value", 0.25f), c.expected) << c.stored;
    }
}

struct FloatAsIntCase {
    float stored;
    int expected;
};

// Converting a float outside the range of int is undefined behaviour in C++, so the limits have to
// be applied before the cast. 1e20f and infinity both end at the largest int, their negatives at
// the smallest.
TEST_P(PrefsStoreValues, FloatReadAsIntegerRoundsAndClamps) {
    const FloatAsIntCase cases[] = {
        {2.4f, 2},
        {2.5f, 3},   // halves go away from zero
        {-2.5f, -3}, // on both sides
        {-0.6f, -1},
        {0.49f, 0},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
    };
    Store store = open();
    for (const FloatAsIntCase& c : cases) {
        store.setFloat("value", c.stored);
        EXPECT_EQ(store.getInt("value", 12345), c.expected) << c.stored;
    }
}

TEST_P(PrefsStoreValues, StringsAndNumbersDoNotConvert) {
    Store store = open();
    store.setString("text", "12");
    store.setInt("int", 5);
    store.setFloat("float", 0.5f);
    // The text "12" looks like a number, yet the read gives the default -1 and not 12.
    EXPECT_EQ(store.getInt("text", -1), -1);
    EXPECT_EQ(store.getFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("int", "default"), "default");
    EXPECT_EQ(store.getString("float", "default"), "default");
    // The mismatched reads above must leave the stored entry and its type as they were.
    EXPECT_EQ(store.typeOf("text"), ValueType::String);
}

TEST_P(PrefsStoreValues, DeletedKeyIsAbsent) {
    Store store = open();
    store.setInt("Coins", 50);
    store.setInt("CurrentLevel", 2);
    store.deleteKey("Coins");
    // Deleting a key that was never written is allowed and gives no warning, which the last line
    // of the test checks.
    store.deleteKey("NeverWritten");
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_EQ(store.typeOf("Coins"), std::nullopt);
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(store.getInt("CurrentLevel", 0), 2);
    EXPECT_TRUE(warnings().empty());
}

TEST_P(PrefsStoreValues, NanIsRefusedWithAWarningAndTheKeyKeepsItsValue) {
    Store store = open();
    store.setFloat("Music", 0.75f);
    // A refused write leaves the old 0.75 in place, and on an absent key, as with "Fresh", it
    // creates nothing.
    store.setFloat("Music", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("Fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.getFloat("Music", 0.5f), 0.75f);
    EXPECT_FALSE(store.hasKey("Fresh"));
    // One warning for each refused write. This is an ASSERT because the next line indexes the
    // list, which must not be empty.
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_NE(warnings()[0].text.find("\"Music\""), std::string::npos);
}

TEST_P(PrefsStoreValues, MovedStoreKeepsItsValues) {
    static_assert(!std::is_copy_constructible_v<Store>);
    static_assert(!std::is_copy_assignable_v<Store>);
    Store first = open();
    first.setInt("Coins", 50);
    Store second = std::move(first);
    EXPECT_EQ(second.getInt("Coins", 0), 50);

    Store third = Store::inMemory();
    third.setInt("Coins", 1);
    // Move assignment onto a store that already has its own Coins: the 1 must give way to 50, and
    // persistent() must follow the source, so in the File run this in-memory store becomes a
    // persistent one.
    third = std::move(second);
    EXPECT_EQ(third.getInt("Coins", 0), 50);
    EXPECT_EQ(third.persistent(), GetParam() == Backend::File);
}

// A replay starts from every stored value, each with its type, and writes them back by type.
TEST_P(PrefsStoreValues, EntriesListEveryKeyWithItsTypedValue) {
    Store store = open();
    store.set("Coins", Value(150));
    store.set("Music", Value(0.25f));
    store.set("remove_ads", Value(std::string("yes")));
    // Overwrites through the typed setter what set() wrote, so both ways must reach the same
    // entry: Coins is listed once, with 160.
    store.setInt("Coins", 160);
    const std::map<std::string, Value, std::less<>> expected = {
        {"Coins", 160}, {"Music", 0.25f}, {"remove_ads", std::string("yes")}};
    // Comparing whole maps also fails on a surplus key, which checks of single keys would miss.
    EXPECT_EQ(store.entries(), expected);
    EXPECT_EQ(store.typeOf("Music"), ValueType::Float);
    store.deleteKey("Music");
    EXPECT_EQ(store.entries().count("Music"), 0u);
}

} // namespace
} // namespace engine::prefs
