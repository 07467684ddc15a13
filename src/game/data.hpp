#pragma once
// The player's saved progress and the three per-mission target choices, shared by every scene.
// Each accessor pair reads or writes the active preference store on every call (Data keeps no copy; the
// store answers reads from its own in-process cache), so a read always returns the last write, in any
// scene and after a restart. The two five-entry arrays live in
// memory and reach the store only through LoadData and SaveData.
#include <array>

class Data {
public:
    Data() = delete;

    static constexpr int kArraySize = 5;

    // Coin balance. "Coins", 0 when absent.
    static int Coins();
    static void Coins(int value);
    // Mission index of the city's mission: 0 wrong parking, 1 traffic signal, 2 garbage, 3 fake plate,
    // 4 thief chase. "CurrentLevel", 0 when absent.
    static int CurrentLevel();
    static void CurrentLevel(int value);
    // 0 until the player first enters the city, then 1. "IsFirstTimeInGame".
    static int IsFirstTimeInGame();
    static void IsFirstTimeInGame(int value);
    // Drone shown by the menu when it opens. "SelectedWeapon".
    static int SelectedWeapon();
    static void SelectedWeapon(int value);
    // Drone flown in the city. "CurrentDrone".
    static int CurrentDrone();
    static void CurrentDrone(int value);
    static int LastGeneratedWrongCarNo();
    static void LastGeneratedWrongCarNo(int value);
    static int LastGeneratedTrafficSignalNo();
    static void LastGeneratedTrafficSignalNo(int value);
    // The key's spelling is the stored one and must stay.
    static int LastGeneratedGarbagelNo();
    static void LastGeneratedGarbagelNo(int value);
    // Music volume 0..1, 0.5 when absent. "Music".
    static float Music();
    static void Music(float value);
    // Sound-effect volume 0..1, 1.0 when absent. "Sound".
    static float Sound();
    static void Sound(float value);
    static int CurrentLevelStep();
    static void CurrentLevelStep(int value);
    static int TutorialStepNo();
    static void TutorialStepNo(int value);

    // Carried through LoadData and SaveData only ("totalLevel0".."totalLevel4").
    static std::array<int, kArraySize> totalLevel;
    // Entry i is 1 when drone i is unlocked ("totalWeapons0".."totalWeapons4").
    static std::array<int, kArraySize> totalWeapons;

    // Indices of the targets chosen for the running mission; kept in memory across scenes, never stored.
    static int randomlySelectWrongCar;
    static int randomlySelectTrafficSignal;
    static int randomlySelectGarbage;

    // Reads both arrays from the store (0 for absent entries).
    static void LoadData();
    // Writes both arrays to the store.
    static void SaveData();
};

// Whether the store holds drone `drone` as unlocked ("totalWeapons" entry 1; drone 0 always is), read
// from the store itself: the city reads it without the menu's LoadData.
bool storedDroneUnlocked(int drone);
// The balance the player sees and earns on: Data::Coins, with a stored negative one (a damaged or
// hand-edited store) counting as 0. The store keeps its value until the balance next changes.
int coinBalance();
// Adds `amount` (negative to spend) to coinBalance(), saturating at the int range instead of overflowing:
// a tampered or long-played store may hold a balance near the limit.
void addCoins(int amount);
// balance + amount, saturated at the int range.
int saturatedCoins(int balance, int amount);
