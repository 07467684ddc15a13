#include "engine/prefs/active_store.hpp"
#include "game/data.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct DataTest : ::testing::Test {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope{store};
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
    Data::LoadData();
    EXPECT_EQ(Data::totalWeapons, (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(DataTest, AccessorsUseTheStoredKeysLetterForLetter) {
    struct Case {
        const char* key;
        void (*write)(int);
    };
    const Case cases[] = {
        {"Coins", &Data::Coins},
        {"CurrentLevel", &Data::CurrentLevel},
        {"IsFirstTimeInGame", &Data::IsFirstTimeInGame},
        {"SelectedWeapon", &Data::SelectedWeapon},
        {"CurrentDrone", &Data::CurrentDrone},
        {"LastGeneratedWrongCarNo", &Data::LastGeneratedWrongCarNo},
        {"LastGeneratedTrafficSignalNo", &Data::LastGeneratedTrafficSignalNo},
        {"LastGeneratedGarbagelNo", &Data::LastGeneratedGarbagelNo},
        {"CurrentLevelStep", &Data::CurrentLevelStep},
        {"TutorialStepNo", &Data::TutorialStepNo},
    };
    int value = 10;
    for (const Case& c : cases) {
        c.write(++value);
        EXPECT_EQ(store.getInt(c.key, -1), value) << c.key;
        EXPECT_EQ(store.typeOf(c.key), engine::prefs::ValueType::Int) << c.key;
    }
    Data::Music(0.25f);
    Data::Sound(0.75f);
    EXPECT_EQ(store.typeOf("Music"), engine::prefs::ValueType::Float);
    EXPECT_FLOAT_EQ(store.getFloat("Sound", 0.0f), 0.75f);
}

TEST_F(DataTest, ArraysMoveOnlyThroughLoadAndSaveUnderIndexedKeys) {
    Data::totalWeapons[3] = 1;
    EXPECT_FALSE(store.hasKey("totalWeapons3"));
    Data::SaveData();
    EXPECT_EQ(store.getInt("totalWeapons3", -1), 1);
    EXPECT_EQ(store.getInt("totalLevel0", -1), 0);
    store.setInt("totalWeapons1", 1);
    Data::LoadData();
    EXPECT_EQ(Data::totalWeapons, (std::array<int, 5>{0, 1, 0, 1, 0}));
}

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
