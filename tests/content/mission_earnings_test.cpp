// MissionEarnings: the coin line follows the balance on every text that shows it, counted from the
// balance at the city's start, and takes back a text something else wrote over.
#include "content/mission_earnings.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "game/data.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(MissionEarnings, EveryLineFollowsTheBalanceFromTheStartingOne) {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope{store};
    Data::Coins(1200);
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Earnings");
    auto& win = engine.createObject("WinLine").addComponent<engine::Text>();
    auto& fail = engine.createObject("FailLine").addComponent<engine::Text>();
    auto& earnings = object.addComponent<content::MissionEarnings>();
    earnings.lines = {win, fail};
    engine.runFrame(kFrame);
    EXPECT_EQ(win.text, "+0 coins this mission  ·  Balance 1200");
    Data::Coins(1250);
    engine.runFrame(kFrame);
    EXPECT_EQ(win.text, "+50 coins this mission  ·  Balance 1250");
    EXPECT_EQ(fail.text, win.text);
    fail.text = "scribbled";
    engine.runFrame(kFrame);
    EXPECT_EQ(fail.text, "+50 coins this mission  ·  Balance 1250");
    // Spent below the start: nothing earned, never a negative count.
    Data::Coins(1000);
    engine.runFrame(kFrame);
    EXPECT_EQ(win.text, "+0 coins this mission  ·  Balance 1000");
    Data::Coins(1250);
    engine.runFrame(kFrame);
    EXPECT_EQ(fail.text, "+50 coins this mission  ·  Balance 1250");
}

TEST(MissionEarnings, ANegativeStoredBalanceShowsAsZero) {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope{store};
    Data::Coins(-5000);
    engine::Engine engine;
    auto& line = engine.createObject("WinLine").addComponent<engine::Text>();
    engine.createObject("Earnings").addComponent<content::MissionEarnings>().lines = {line};
    engine.runFrame(kFrame);
    EXPECT_EQ(line.text, "+0 coins this mission  ·  Balance 0");
    addCoins(50);
    engine.runFrame(kFrame);
    EXPECT_EQ(line.text, "+50 coins this mission  ·  Balance 50");
}

} // namespace
