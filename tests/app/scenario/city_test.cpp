// The autopilot and the autoplay in the shipped city.
#include "app/scenario/autopilot.hpp"
#include "app/scenario/autoplay.hpp"
#include "app/scenario/hud_sense.hpp"
#include "app/scenario/offender_choice.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "app/scenario/ui_pointer.hpp"
#include "content/scenes.hpp"
#include "detection/dynamic_ui.hpp"
#include "detection/minimap_offender_marker.hpp"
#include "drone/drone_movement.hpp"
#include "engine/camera/camera.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/ui_manager.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

class ShippedCity : public ::testing::Test {
protected:
    ShippedCity() {
        content::registerScenes(engine);
        engine::log::setStderrEnabled(false);
    }
    ~ShippedCity() override { engine::log::setStderrEnabled(true); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(scenario::kScenarioFrameSeconds);
        }
    }

    // The first visit up to a marked offender: the welcome confirmed, action taken.
    void takeActionOnTheFirstMission() {
        ASSERT_TRUE(engine.loadSceneNow("Gameplay"));
        frames(120);
        GameManager::instance->wrongParkingScript->ObjectiveParkingOkayButton();
        frames(30);
        UIManager::instance->WrongParkingTakeActionButton();
        frames(1);
    }

    const MinimapOffenderMarker& minimapMarks() const {
        return *UIManager::instance->minimapRendererScript->getComponent<MinimapOffenderMarker>();
    }
    // The minimap keeps its marks off, so only the marker and the arrow show where the offender is.
    void hideTheMinimapsMarks() {
        MinimapOffenderMarker& marks =
            *UIManager::instance->minimapRendererScript->getComponent<MinimapOffenderMarker>();
        marks.setEnabled(false);
        marks.blip->gameObject().setActive(false);
        marks.edgePointer->gameObject().setActive(false);
    }

    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope activeStore{store};
    engine::Engine engine{{.seed = 1}};
};

TEST_F(ShippedCity, TheAutopilotFliesOnlyThroughTheAxesAndScansTheMarkedCar) {
    takeActionOnTheFirstMission();
    const engine::GameObject* target = UIManager::instance->onScreenIndicator->targetTransform.get();
    ASSERT_TRUE(target);
    const DroneMovement* drone = engine.findComponents<DroneMovement>().front();
    const engine::Rigidbody& body = *drone->getComponent<engine::Rigidbody>();

    scenario::Autopilot pilot(engine);
    glm::vec3 last = body.position();
    float largestStep = 0.0f;
    bool buttonHeld = false;
    for (int frame = 0; frame < 60 * 60 && !pilot.reported(); ++frame) {
        ASSERT_TRUE(pilot.beforeFrame()) << pilot.problem();
        engine.runFrame(scenario::kScenarioFrameSeconds);
        largestStep = std::max(largestStep, glm::length(body.position() - last));
        last = body.position();
        buttonHeld = buttonHeld || GameManager::instance->isWrongParkingScannerStarted;
    }
    ASSERT_TRUE(pilot.reported()) << pilot.status();
    EXPECT_EQ(pilot.reportLine(), "Wrong Parking Car Detected!");
    EXPECT_TRUE(pilot.scanStarted());
    EXPECT_TRUE(buttonHeld); // through the HUD's scan button
    // Never faster than the drone's speed limit (15 m/s, a little over while the clamp bites): no jumps.
    EXPECT_LT(largestStep, 17.0f * scenario::kScenarioFrameSeconds);
    // Over the car, within the beam's half width.
    const glm::vec3 offset = body.position() - target->transform().position();
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 3.0f);

    pilot.release();
    EXPECT_FALSE(engine.system<engine::UiSystem>().heldControl(scenario::kScriptPointer));
}

TEST_F(ShippedCity, AnAdvertisementOverTheScanButtonIsNamedAndNeverClicked) {
    takeActionOnTheFirstMission();
    // A full-screen advertisement with a button of its own, drawn over the HUD.
    engine::GameObject& canvas = engine.createObject("AdCanvas");
    canvas.addComponent<engine::Canvas>().setSortOrder(100);
    engine::GameObject& advert = engine.createObject("Advert", &canvas);
    auto& rect = advert.addComponent<engine::RectTransform>();
    rect.setAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.setSizeDelta(glm::vec2(0.0f));
    advert.addComponent<engine::Image>();
    int clicks = 0;
    struct Counter : engine::Component {
        int* clicks = nullptr;
        void Click() { ++*clicks; }
        static void describe(engine::ClassBuilder& c) { c.operation("Click", &Counter::Click); }
    };
    auto& counter = advert.addComponent<Counter>();
    counter.clicks = &clicks;
    advert.addComponent<engine::Button>().onClick.bind(counter, "Click");

    scenario::Autopilot pilot(engine);
    for (int frame = 0; frame < 60 * 20; ++frame) { // past the climb, into the cruise that holds the button
        ASSERT_TRUE(pilot.beforeFrame()) << pilot.problem();
        engine.runFrame(scenario::kScenarioFrameSeconds);
    }
    EXPECT_FALSE(GameManager::instance->isWrongParkingScannerStarted);
    EXPECT_NE(pilot.status().find("scan button not held (the press reaches Advert)"), std::string::npos)
        << pilot.status();
    EXPECT_EQ(clicks, 0);
    pilot.release();
    EXPECT_FALSE(engine.system<engine::UiSystem>().heldControl(scenario::kScriptPointer));
}

TEST_F(ShippedCity, OffenderTakesActionOnTheChosenCandidateOrSaysWhyNot) {
    ASSERT_TRUE(engine.loadSceneNow("Gameplay"));
    frames(120);
    GameManager::instance->wrongParkingScript->ObjectiveParkingOkayButton();
    frames(30);
    Data::LastGeneratedWrongCarNo(2);
    EXPECT_NE(scenario::takeActionOnOffender(engine, 2).find("is the stored last choice"), std::string::npos);
    EXPECT_NE(scenario::takeActionOnOffender(engine, 9).find("no wrongly parked car 9 (4 in the city)"),
              std::string::npos);
    EXPECT_FALSE(UIManager::instance->gameplayPanel->activeSelf()) << "a refused choice takes no action";
    EXPECT_EQ(scenario::takeActionOnOffender(engine, 3), "");
    EXPECT_EQ(Data::LastGeneratedWrongCarNo(), 3);
    const GameManager& game = *GameManager::instance;
    EXPECT_TRUE(game.wrongParkedVehicle[3]->activeSelf());
    EXPECT_EQ(UIManager::instance->onScreenIndicator->targetTransform.get(),
              game.wrongParkedVehicle[3].get());
}

TEST_F(ShippedCity, TheAutopilotNeedsAMarkedOffender) {
    ASSERT_TRUE(engine.loadSceneNow("Gameplay"));
    frames(2);
    scenario::Autopilot pilot(engine);
    EXPECT_FALSE(pilot.beforeFrame());
    EXPECT_NE(pilot.problem().find("no offender is marked"), std::string::npos) << pilot.problem();
}

TEST_F(ShippedCity, AScanThatReportsNothingStopsTheAutopilotWithItsReason) {
    takeActionOnTheFirstMission();
    // The marked car is a wrongly parked one, but the running mission is now the garbage one.
    Data::CurrentLevel(2);
    scenario::Autopilot pilot(engine);
    bool flying = true;
    for (int frame = 0; frame < 60 * 90 && flying; ++frame) {
        flying = pilot.beforeFrame();
        engine.runFrame(scenario::kScenarioFrameSeconds);
    }
    EXPECT_FALSE(flying);
    EXPECT_TRUE(pilot.scanStarted());
    EXPECT_FALSE(pilot.reported());
    EXPECT_NE(pilot.problem().find("locked onto an item but no scan report came"), std::string::npos)
        << pilot.problem();
}

// The minimap's marks tell the sense where the offender is: beyond the map the rim's pointer and the
// distance beside it, on the map the blip. Frozen marks keep the sensed spot while the offender moves
// away; a blip moved to the map's centre puts it under the drone.
TEST_F(ShippedCity, TheHudSenseReadsTheMinimapsMarks) {
    takeActionOnTheFirstMission();
    frames(1);
    const MinimapOffenderMarker& marks = minimapMarks();
    ASSERT_TRUE(marks.offenderOnMap() || marks.offenderBeyondMap());
    engine::GameObject& target = *UIManager::instance->onScreenIndicator->targetTransform;
    scenario::HudSense sense;
    scenario::SensedTarget sensed;
    std::string problem;
    ASSERT_TRUE(sense.sense(engine, sensed, problem)) << problem;
    ASSERT_TRUE(sensed.point);
    EXPECT_LT(glm::distance(*sensed.point, target.transform().position()), 2.0f)
        << (marks.offenderOnMap() ? "the blip" : "the rim's pointer and the distance");
    EXPECT_EQ(sense.minimapSightings(), 1);
    const glm::vec3 seen = *sensed.point;

    hideTheMinimapsMarks();
    UIManager::instance->onScreenIndicator->setEnabled(false);
    marks.blip->gameObject().setActive(true); // frozen where the marks were, then moved
    const glm::vec2 mapSize =
        UIManager::instance->minimapRendererScript->getComponent<engine::RectTransform>()->size();
    marks.blip->getComponent<engine::RectTransform>()->setAnchoredPosition(mapSize * 0.5f);
    target.transform().setPosition(target.transform().position() + glm::vec3(40.0f, 0.0f, 40.0f));
    ASSERT_TRUE(sense.sense(engine, sensed, problem)) << problem;
    const glm::vec3 drone = engine.findComponents<DroneMovement>().front()->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(sensed.point->x, sensed.point->z), glm::vec2(drone.x, drone.z)), 0.5f);
    EXPECT_GT(glm::distance(*sensed.point, seen), 5.0f);
}

TEST(HudSenseDistance, ReadsWholeMetresOnly) {
    EXPECT_EQ(scenario::metresIn("85 m"), 85.0f);
    EXPECT_EQ(scenario::metresIn("0 m"), 0.0f);
    EXPECT_FALSE(scenario::metresIn("85"));
    EXPECT_FALSE(scenario::metresIn("m"));
    EXPECT_FALSE(scenario::metresIn("85 km"));
}

// The player-like pilot's sense reads the marker's pixel, never the offender: a marker frozen where it was
// drawn keeps the sensed spot while the offender is moved away, and a marker moved on screen moves the
// spot to where the new pixel meets the street.
TEST_F(ShippedCity, TheHudSenseFollowsTheMarkerNotTheOffender) {
    takeActionOnTheFirstMission();
    hideTheMinimapsMarks();
    DynamicUI& indicator = *UIManager::instance->onScreenIndicator;
    engine::GameObject& target = *indicator.targetTransform;
    scenario::HudSense sense;
    scenario::SensedTarget sensed;
    std::string problem;
    scenario::Autopilot pilot(engine, {}, std::make_unique<scenario::HudSense>());
    // Fly until the marker has shown the car.
    for (int frame = 0;
         frame < 60 * 30 && !(indicator.uiImage->enabled() && indicator.uiImage->sprite == "Ring"); ++frame) {
        ASSERT_TRUE(pilot.beforeFrame()) << pilot.problem();
        engine.runFrame(scenario::kScenarioFrameSeconds);
    }
    pilot.release();
    ASSERT_TRUE(indicator.uiImage->enabled() && indicator.uiImage->sprite == "Ring")
        << "the marker never showed";
    ASSERT_TRUE(sense.sense(engine, sensed, problem)) << problem;
    ASSERT_TRUE(sensed.point);
    const glm::vec3 seen = *sensed.point;
    EXPECT_LT(glm::distance(seen, target.transform().position()), 1.0f) << "the marker's pixel on the street";
    EXPECT_EQ(sense.markerSightings(), 1);
    EXPECT_EQ(sense.minimapSightings(), 0);

    indicator.setEnabled(false); // the marker stays where it was drawn
    target.transform().setPosition(target.transform().position() + glm::vec3(40.0f, 0.0f, 40.0f));
    ASSERT_TRUE(sense.sense(engine, sensed, problem)) << problem;
    ASSERT_TRUE(sensed.point);
    EXPECT_LT(glm::distance(*sensed.point, seen), 0.5f) << "the sense followed the offender, not the marker";

    // The marker moved 120 pixels to the right: the spot moves across the view.
    engine::Transform& marker = indicator.uiImage->transform();
    marker.setPosition(marker.position() + glm::vec3(120.0f, 0.0f, 0.0f));
    ASSERT_TRUE(sense.sense(engine, sensed, problem)) << problem;
    const engine::Camera& camera = *indicator.mainCam;
    const glm::vec3 right = camera.transform().right();
    EXPECT_GT(glm::dot(*sensed.point - seen, right), 2.0f);
    EXPECT_NEAR(sensed.point->y, 0.0f, 1e-3f);
}

// Until the marker or an arrow has shown the offender the pilot only looks around: it holds its place,
// turns, and never holds the scan button.
TEST_F(ShippedCity, TheHudPilotLooksAroundUntilTheHudShowsTheOffender) {
    takeActionOnTheFirstMission();
    UIManager::instance->onScreenIndicator->uiImage->setEnabled(false);
    UIManager::instance->onScreenIndicator->setEnabled(false); // nothing on the HUD
    hideTheMinimapsMarks();
    const DroneMovement* drone = engine.findComponents<DroneMovement>().front();
    const engine::Rigidbody& body = *drone->getComponent<engine::Rigidbody>();
    const glm::vec3 start = body.position();
    const float heading = drone->targetYRotation();
    scenario::Autopilot pilot(engine, {}, std::make_unique<scenario::HudSense>());
    for (int frame = 0; frame < 60 * 3; ++frame) {
        ASSERT_TRUE(pilot.beforeFrame()) << pilot.problem();
        engine.runFrame(scenario::kScenarioFrameSeconds);
    }
    EXPECT_LT(glm::distance(body.position(), start), 2.0f);
    EXPECT_GT(std::abs(drone->targetYRotation() - heading), 90.0f);
    EXPECT_FALSE(GameManager::instance->isWrongParkingScannerStarted);
    EXPECT_NE(pilot.status().find("nothing seen on the HUD yet"), std::string::npos) << pilot.status();
    pilot.release();
}

TEST_F(ShippedCity, AutoplayPrintsEveryStepOfTwoMissions) {
    std::ostringstream out;
    scenario::AutoplayOptions options;
    options.missions = 2;
    options.out = &out;
    ASSERT_EQ(scenario::runAutoplay(engine, options), 0) << out.str();
    const std::string text = out.str();
    std::size_t at = 0;
    for (const char* step :
         {"mission 1: briefing: wrong parking (welcome, first visit)\n", "mission 1: take action\n",
          "mission 1: offender marked: ", "mission 1: scanning\n",
          "mission 1: scan complete: Wrong Parking Car Detected! (", "mission 1: ticket: +50 coins\n",
          "mission 1: decision: issue ticket\n", "mission 1: outcome: won\n", "mission 1: coins: 50\n",
          "mission 2: briefing: ", "mission 2: take action\n",
          "mission 2: scan complete: ", "mission 2: outcome: ", "mission 2: coins: 100\n"}) {
        const std::size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("mission 2: briefing: wrong parking"), std::string::npos) << text;
    EXPECT_EQ(Data::Coins(), 100);
    // The closing table: one row per mission with its kind, result, game time and the balance after it.
    const std::size_t table = text.find("\nmission  kind            result      game time  coins\n", at);
    ASSERT_NE(table, std::string::npos) << text;
    const std::string rows = text.substr(table);
    EXPECT_TRUE(std::regex_search(rows, std::regex("\n1 +wrong parking +won +[0-9]+\\.[0-9] s +50\n")))
        << rows;
    EXPECT_TRUE(std::regex_search(rows, std::regex("\n2 +[a-z ]+ +(won|failed) +[0-9]+\\.[0-9] s +100\n")))
        << rows;
}

TEST_F(ShippedCity, AutoplayStopsAtItsFrameBudget) {
    std::ostringstream out;
    scenario::AutoplayOptions options;
    options.missions = 5;
    options.frames = 300;
    options.out = &out;
    const std::uint64_t before = engine.time().frameCount;
    EXPECT_EQ(scenario::runAutoplay(engine, options), 0) << out.str();
    EXPECT_EQ(engine.time().frameCount - before, 300u) << out.str();
    EXPECT_NE(out.str().find("mission 1: stopped after 300 frames\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("stuck"), std::string::npos) << out.str();
    EXPECT_TRUE(std::regex_search(out.str(), std::regex("\n1 +[a-z -]+ +stopped +[0-9.]+ s +0\n")))
        << out.str();
}

} // namespace
