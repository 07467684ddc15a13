/*
 * Checks two contracts of the ad network layer: which network activeAdNetwork() returns while
 * scopes open and close, and how events reach the handlers. ScriptedAdNetwork stands in for a real
 * network, so each test fires load, reward and click events by hand at a chosen moment.
 */
#include "ads/ad_network.hpp"
#include "ads/scripted_ad_network.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(AdNetworkScope, InnermostLiveScopeIsActiveAlsoWhenScopesEndOutOfOrder) {
    ScriptedAdNetwork outer;
    ScriptedAdNetwork inner;
    EXPECT_EQ(activeAdNetwork(), nullptr);
    {
        auto first = std::make_unique<AdNetworkScope>(outer);
        auto second = std::make_unique<AdNetworkScope>(inner);
        EXPECT_EQ(activeAdNetwork(), &inner);
        // Ending the outer scope first must not disturb the inner one. A scope that simply
        // restored its predecessor would, on second.reset(), bring back the already ended outer
        // network, and the nullptr check below would fail.
        first.reset();
        EXPECT_EQ(activeAdNetwork(), &inner);
        second.reset();
    }
    EXPECT_EQ(activeAdNetwork(), nullptr);
    {
        AdNetworkScope first(outer);
        { AdNetworkScope second(inner); }
        EXPECT_EQ(activeAdNetwork(), &outer);
    }
    EXPECT_EQ(activeAdNetwork(), nullptr);
}

TEST(AdNetworkHandlers, AHandlerMayReplaceTheHandlersWhileItRuns) {
    ScriptedAdNetwork network;
    std::vector<std::string> seen;
    FullScreenAdHandlers first;
    first.loaded = [&](const std::string& unit) {
        FullScreenAdHandlers second;
        second.loaded = [&](const std::string&) { seen.push_back("second"); };
        // Replaces the std::function that is executing right now. The push_back after it still
        // uses the captures seen and unit, so the running handler has to outlive its own
        // replacement.
        network.setHandlers(FullScreenAdFormat::Rewarded, second);
        seen.push_back("first " + unit);
    };
    network.setHandlers(FullScreenAdFormat::Rewarded, first);
    network.load(FullScreenAdFormat::Rewarded, "unit");
    network.triggerLoaded(FullScreenAdFormat::Rewarded);
    network.triggerLoaded(FullScreenAdFormat::Rewarded);
    // The first event yields only "first unit": the new handler is not also called for the event
    // that installed it. The second event goes to the replacement alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"first unit", "second"}));
}

TEST(AdNetworkHandlers, UnsetHandlersAreSkipped) {
    ScriptedAdNetwork network;
    // No handler was set, and calling an empty std::function throws std::bad_function_call, so
    // reaching SUCCEED() shows that these triggers test for one first.
    network.completeInitialization();
    network.triggerRewardReceived();
    network.triggerViewClicked(AdViewFormat::MRec);
    SUCCEED();
}

} // namespace
