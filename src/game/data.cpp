/*
 * Maps the player's progress onto the active preference store and does the coin arithmetic. The
 * scalar accessors go straight to the store, while the two arrays are working copies that LoadData
 * fills and SaveData writes back. Coin changes pass through coinBalance and saturatedCoins before
 * they are stored, so a negative or near-limit balance does not upset the sum.
 */
#include "game/data.hpp"

#include "engine/prefs/active_store.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Every integer key shares the default 0, so a value never stored cannot be told from a stored 0.
int readInt(const char* key) {
    return engine::prefs::active().getInt(key, 0);
}
void writeInt(const char* key, int value) {
    engine::prefs::active().setInt(key, value);
}

} // namespace

// Both arrays hold zeros until LoadData runs.
std::array<int, Data::kArraySize> Data::totalLevel{};
std::array<int, Data::kArraySize> Data::totalWeapons{};
int Data::randomlySelectWrongCar = 0;
int Data::randomlySelectTrafficSignal = 0;
int Data::randomlySelectGarbage = 0;

int Data::Coins() {
    return readInt("Coins");
}
void Data::Coins(int value) {
    writeInt("Coins", value);
}
int Data::CurrentLevel() {
    return readInt("CurrentLevel");
}
void Data::CurrentLevel(int value) {
    writeInt("CurrentLevel", value);
}
int Data::IsFirstTimeInGame() {
    return readInt("IsFirstTimeInGame");
}
void Data::IsFirstTimeInGame(int value) {
    writeInt("IsFirstTimeInGame", value);
}
int Data::SelectedWeapon() {
    return readInt("SelectedWeapon");
}
void Data::SelectedWeapon(int value) {
    writeInt("SelectedWeapon", value);
}
int Data::CurrentDrone() {
    return readInt("CurrentDrone");
}
void Data::CurrentDrone(int value) {
    writeInt("CurrentDrone", value);
}
int Data::LastGeneratedWrongCarNo() {
    return readInt("LastGeneratedWrongCarNo");
}
void Data::LastGeneratedWrongCarNo(int value) {
    writeInt("LastGeneratedWrongCarNo", value);
}
int Data::LastGeneratedTrafficSignalNo() {
    return readInt("LastGeneratedTrafficSignalNo");
}
void Data::LastGeneratedTrafficSignalNo(int value) {
    writeInt("LastGeneratedTrafficSignalNo", value);
}
int Data::LastGeneratedGarbagelNo() {
    return readInt("LastGeneratedGarbagelNo");
}
void Data::LastGeneratedGarbagelNo(int value) {
    writeInt("LastGeneratedGarbagelNo", value);
}
float Data::Music() {
    return engine::prefs::active().getFloat("Music", 0.5f);
}
void Data::Music(float value) {
    engine::prefs::active().setFloat("Music", value);
}
float Data::Sound() {
    return engine::prefs::active().getFloat("Sound", 1.0f);
}
void Data::Sound(float value) {
    engine::prefs::active().setFloat("Sound", value);
}
int Data::CurrentLevelStep() {
    return readInt("CurrentLevelStep");
}
void Data::CurrentLevelStep(int value) {
    writeInt("CurrentLevelStep", value);
}
int Data::TutorialStepNo() {
    return readInt("TutorialStepNo");
}
void Data::TutorialStepNo(int value) {
    writeInt("TutorialStepNo", value);
}

// Only the value 1 counts as unlocked; drone 2, for example, is looked up under "totalWeapons2".
bool storedDroneUnlocked(int drone) {
    // Drone 0 is free: the menu stores it unlocked whenever it opens, and a store that never saw the
    // menu has not yet.
    return drone == 0 || readInt(("totalWeapons" + std::to_string(drone)).c_str()) == 1;
}

void Data::LoadData() {
    for (int i = 0; i < kArraySize; ++i) {
        totalLevel[static_cast<std::size_t>(i)] = readInt(("totalLevel" + std::to_string(i)).c_str());
    }
    for (int i = 0; i < kArraySize; ++i) {
        totalWeapons[static_cast<std::size_t>(i)] = readInt(("totalWeapons" + std::to_string(i)).c_str());
    }
}

// Overwrites all ten entries with what is in memory, so LoadData has to come first: saving
// untouched arrays would replace the stored progress with zeros.
void Data::SaveData() {
    for (int i = 0; i < kArraySize; ++i) {
        writeInt(("totalLevel" + std::to_string(i)).c_str(), totalLevel[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < kArraySize; ++i) {
        writeInt(("totalWeapons" + std::to_string(i)).c_str(), totalWeapons[static_cast<std::size_t>(i)]);
    }
}

int saturatedCoins(int balance, int amount) {
    // The sum is taken in 64 bits, where two ints cannot overflow, and only then clamped:
    // 2147483647 + 1 gives 2147483648, which is cut back to 2147483647.
    const std::int64_t sum = std::int64_t{balance} + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int coinBalance() {
    return std::max(0, Data::Coins());
}

// Starts from the corrected balance, not the raw one: with -50 stored, adding 20 stores 20 rather
// than -30.
void addCoins(int amount) {
    Data::Coins(saturatedCoins(coinBalance(), amount));
}
