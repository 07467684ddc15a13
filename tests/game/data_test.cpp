/*
 * Checks that Data goes through the active preference store under exact key names, and that its
 * two arrays reach the store only through LoadData and SaveData. The fixture puts an in-memory
 * store in place for each test, while the last test uses a file to show that values outlive the
 * store that wrote them.
 */
#include "engine/prefs/active_store.hpp"
#include "game/data.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct DataTest : ::testing::Test {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    // Declared after the store so that it is destroyed first; the store must outlive the scope
    // that makes it active.
    engine::prefs::ActiveStoreScope scope{store};
    // The arrays are statics and would keep values from an earlier test, which a new store does
    // not clear.
    void SetUp() override {
        Data::totalLevel = {};
        Data::totalWeapons = {};
    }
};

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Data::Coins(), 0);
    EXPECT_EQ(Data::CurrentLevel(), 0);
    EXPECT_EQ(Data::IsFirstTimeInGame(), 0);
    EXPECT_EQ(Data::CurrentDrone(), 0);
    EXPECT_FLOAT_EQ(Data::Music(), 0.5f);
    EXPECT_FLOAT_EQ(Data::Sound(), 1.0f);
    // Filled with 4 so that the zeros afterwards prove that LoadData overwrote each entry.
    Data::totalLevel = {4, 4, 4, 4, 4};
    Data::totalWeapons = {4, 4, 4, 4, 4};
    Data::LoadData();
    EXPECT_EQ(Data::totalLevel, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Data::totalWeapons, (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(DataTest, AccessorsReadAndWriteTheStoredKeysLetterForLetter) {
    // Reader and writer share one name in Data, and the pointer types here select the matching
    // overload.
    struct Case {
        const char* key;
        int (*read)();
        void (*write)(int);
    };
    const Case cases[] = {
        {"Coins", &Data::Coins, &Data::Coins},
        {"CurrentLevel", &Data::CurrentLevel, &Data::CurrentLevel},
        {"IsFirstTimeInGame", &Data::IsFirstTimeInGame, &Data::IsFirstTimeInGame},
        {"SelectedWeapon", &Data::SelectedWeapon, &Data::SelectedWeapon},
        {"CurrentDrone", &Data::CurrentDrone, &Data::CurrentDrone},
        {"LastGeneratedWrongCarNo", &Data::LastGeneratedWrongCarNo, &Data::LastGeneratedWrongCarNo},
        {"LastGeneratedTrafficSignalNo", &Data::LastGeneratedTrafficSignalNo,
         &Data::LastGeneratedTrafficSignalNo},
        {"LastGeneratedGarbagelNo", &Data::LastGeneratedGarbagelNo, &Data::LastGeneratedGarbagelNo},
        {"CurrentLevelStep", &Data::CurrentLevelStep, &Data::CurrentLevelStep},
        {"TutorialStepNo", &Data::TutorialStepNo, &Data::TutorialStepNo},
    };
    int value = 10;
    for (const Case& c : cases) {
        // Writes 11 to 20, a different number for each key. The fallback of -1 below is not among
        // them, so a missing key cannot look like a stored value.
        c.write(++value);
        EXPECT_EQ(store.getInt(c.key, -1), value) << c.key;
        EXPECT_EQ(store.typeOf(c.key), engine::prefs::ValueType::Int) << c.key;
    }
    // Each key holds a value of its own now, so a read of a neighbour's key shows.
    value = 10;
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), ++value) << c.key;
    }
    store.setFloat("Music", 0.25f);
    EXPECT_FLOAT_EQ(Data::Music(), 0.25f);
    store.setFloat("Sound", 0.5f);
    EXPECT_FLOAT_EQ(Data::Sound(), 0.5f);
    Data::Music(0.25f);
    Data::Sound(0.75f);
    EXPECT_EQ(store.typeOf("Music"), engine::prefs::ValueType::Float);
    EXPECT_FLOAT_EQ(store.getFloat("Music", 0.0f), 0.25f);
    EXPECT_FLOAT_EQ(store.getFloat("Sound", 0.0f), 0.75f);
}

TEST_F(DataTest, ArraysMoveOnlyThroughLoadAndSaveUnderIndexedKeys) {
    Data::totalWeapons[3] = 1;
    EXPECT_FALSE(store.hasKey("totalWeapons3"));
    Data::SaveData();
    EXPECT_EQ(store.getInt("totalWeapons3", -1), 1);
    // An entry left at zero is saved as well; a skipped key would read -1.
    EXPECT_EQ(store.getInt("totalLevel0", -1), 0);
    store.setInt("totalWeapons1", 1);
    Data::LoadData();
    // Entry 3 comes back from the save and entry 1 from the value put straight into the store.
    EXPECT_EQ(Data::totalWeapons, (std::array<int, 5>{0, 1, 0, 1, 0}));
}

// The inner block closes the first store before the file is opened again, so the values can come
// only from the file.
TEST(DataPersistence, WritesSurviveARestartOfTheApplication) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    {
        engine::prefs::Store store = engine::prefs::Store::openFile(file);
        engine::prefs::ActiveStoreScope scope(store);
        Data::Coins(2150);
        Data::CurrentDrone(3);
    }
    engine::prefs::Store reopened = engine::prefs::Store::openFile(file);
    engine::prefs::ActiveStoreScope scope(reopened);
    EXPECT_EQ(Data::Coins(), 2150);
    EXPECT_EQ(Data::CurrentDrone(), 3);
}

} // namespace
