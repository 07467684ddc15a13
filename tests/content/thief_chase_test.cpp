// The thief's car in the shipped city, with its shipped tuning: from the moment the player takes action
// until a minute past the countdown it keeps driving, over many seeds, and it keeps to the streets.
#include "content/authored_city.hpp"
#include "content/scenes.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/prefs/store.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/thief_chase.hpp"
#include "game/ui_manager.hpp"
#include "traffic/car_ai.hpp"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr double kStep = 0.02;         // s: one physics step per frame
constexpr double kSampleEvery = 0.5;   // s of game time
constexpr double kWindow = 15.0;       // s
constexpr float kLeastDistance = 10.0; // m the car must cover in every window
constexpr double kPastCountdown = 60.0;
constexpr double kCountdownUnit = 0.1; // s of game time per unit of the mission timer

class ThiefInTheShippedCity : public ::testing::TestWithParam<std::uint32_t> {
protected:
    ThiefInTheShippedCity() { content::registerScenes(engine); }

    // Loads the city until it draws the thief chase, then takes action.
    void startTheChase() {
        Data::IsFirstTimeInGame(1);
        for (int attempt = 0; attempt < 40 && Data::CurrentLevel() != 4; ++attempt) {
            ASSERT_TRUE(engine.loadSceneNow("Gameplay"));
            engine.runFrame(kStep);
        }
        ASSERT_EQ(Data::CurrentLevel(), 4) << "no visit drew the thief chase";
        ASSERT_TRUE(UIManager::instance);
        ASSERT_TRUE(UIManager::instance->callOperation("ThiefChaseTakeActionButton"));
    }

    // Whether the world point lies on a road tile (carriageway or pavement), not on a block.
    static bool onTheStreets(glm::vec3 point) {
        const content::CityMap& map = *content::authoredCity();
        const glm::vec2 extent = map.extent();
        const content::TileCoord tile{
            static_cast<int>(std::floor((point.x + extent.x * 0.5f) / map.tileSize)),
            static_cast<int>(std::floor((extent.y * 0.5f - point.z) / map.tileSize))};
        return map.isRoad(tile);
    }

    engine::log::CaptureSink log;
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    engine::Engine engine{engine::EngineOptions{.seed = GetParam()}};
};

TEST_P(ThiefInTheShippedCity, KeepsDrivingFromTakeActionToAMinutePastTheCountdown) {
    startTheChase();
    const GameManager& game = *GameManager::instance;
    const MissionStarter& starter = *game.thiefChaseScript;
    const double countdown =
        (starter.missionHours * 3600.0 + starter.missionMinutes * 60.0 + starter.missionSeconds) *
        kCountdownUnit;
    ASSERT_GT(countdown, 60.0);
    const engine::GameObject& car = game.thiefAICar->gameObject();
    ASSERT_TRUE(car.activeInHierarchy());

    std::vector<glm::vec3> samples{car.transform().position()};
    const int stepsPerSample = static_cast<int>(kSampleEvery / kStep + 0.5);
    const int sampleCount = static_cast<int>((countdown + kPastCountdown) / kSampleEvery + 0.5);
    int offTheStreets = 0;
    for (int sample = 0; sample < sampleCount; ++sample) {
        for (int step = 0; step < stepsPerSample; ++step) {
            engine.runFrame(kStep);
            offTheStreets += onTheStreets(car.transform().position()) ? 0 : 1;
        }
        samples.push_back(car.transform().position());
    }

    const auto window = static_cast<std::size_t>(kWindow / kSampleEvery + 0.5);
    float least = 1e9f;
    std::size_t leastAt = 0;
    for (std::size_t i = 0; i + window < samples.size(); ++i) {
        const float moved = glm::distance(samples[i], samples[i + window]);
        if (moved < least) {
            least = moved;
            leastAt = i;
        }
    }
    RecordProperty("least_moved_in_15_s", std::to_string(least));
    const glm::vec3 where = samples[leastAt];
    EXPECT_GE(least, kLeastDistance) << "from " << leastAt * kSampleEvery << " s after take action, at ("
                                     << where.x << ", " << where.z << ")";
    EXPECT_EQ(offTheStreets, 0) << "physics steps with the car's centre off the road tiles";
    EXPECT_GT(car.transform().up().y, 0.9f) << "still on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ThiefInTheShippedCity, ::testing::Range<std::uint32_t>(1, 25));

} // namespace
} // namespace test
