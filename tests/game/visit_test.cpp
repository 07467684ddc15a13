// Start-up of the city: first and later visits, the drone and minimap choice, the scanner sweep and the
// fake-plate draw.
#include "game/city_fixture.hpp"

#include <set>

namespace test {
namespace {

using VisitTest = CityTest;

// The store is left as a new player's, so start-up takes level 0 without choosing at random. The
// welcome panel covers the start, and the briefing stays hidden until the player confirms.
TEST_F(VisitTest, FirstVisitShowsTheWelcomeAndTheWrongParkingLevelWithoutADraw) {
    loadCity();
    EXPECT_TRUE(panelShown(city.ui->welcomePanel));
    EXPECT_EQ(Data::IsFirstTimeInGame(), 1);
    EXPECT_EQ(Data::CurrentLevel(), 0);
    EXPECT_TRUE(city.levels[0]->activeSelf());
    for (std::size_t i = 1; i < city.levels.size(); ++i) {
        EXPECT_FALSE(city.levels[i]->activeSelf()) << i;
    }
    EXPECT_FALSE(panelShown(city.ui->wrongParkingMessage)); // the welcome's confirm button leads to it
    // The engine's next number is compared with the first number of a fresh generator seeded with
    // 11. They agree only if the engine's generator started from the same seed and has not been
    // used, so a single extra draw during start-up fails the test.
    engine::Random untouched(11);
    EXPECT_EQ(engine.random().range(0, 1 << 30), untouched.range(0, 1 << 30)); // nothing was drawn
}

TEST_F(VisitTest, ConfirmingTheWelcomeShowsTheBriefingAfterAThirdOfASecondWithTheViolationSound) {
    loadCity();
    auto& starter = static_cast<WrongParking&>(*city.starters[0]);
    ASSERT_TRUE(starter.callOperation("ObjectiveParkingOkayButton"));
    EXPECT_FALSE(panelShown(city.ui->welcomePanel));
    runFrames(17); // 0.283 s
    EXPECT_FALSE(panelShown(city.ui->wrongParkingMessage));
    // Nineteen frames are 0.317 s, so together with the check after frame 17 the delay is pinned
    // to a window of two frames.
    runFrames(2);
    EXPECT_TRUE(panelShown(city.ui->wrongParkingMessage));
    EXPECT_TRUE(city.audio->violationSound->isPlaying());
    // Taking the action must end the violation sound as well as start the button's own. The timer
    // panel follows in the same call, without a frame in between.
    press("WrongParkingTakeActionButton");
    EXPECT_FALSE(city.audio->violationSound->isPlaying());
    EXPECT_TRUE(city.audio->buttonSound->isPlaying());
    EXPECT_TRUE(panelShown(city.ui->timerBG));
}

// A single visit could differ from the stored kind by luck, so the rule is checked over thirty
// visits in a row, each starting from the kind the last one stored.
TEST_F(VisitTest, LaterVisitsNeverDrawTheStoredKindAndShowTheBriefingWithoutTheViolationSound) {
    setReturningPlayer(0);
    // Pointers to members, in the order of the level indices: 0 is wrong parking, 1 traffic
    // signal, 2 garbage, 3 fake plate and 4 thief chase. The loop below uses one index for both
    // lists, so a changed order would pair a level with another's briefing.
    const engine::Ref<engine::GameObject> UIManager::*briefings[] = {
        &UIManager::wrongParkingMessage, &UIManager::trafficSignalMessage, &UIManager::garbageMessage,
        &UIManager::fakePlateMessage, &UIManager::thiefChaseMessage};
    std::set<int> drawn;
    for (int visit = 0; visit < 30; ++visit) {
        // Must be read before the city loads, because start-up overwrites the stored kind with the
        // new one.
        const int previous = Data::CurrentLevel();
        loadCity();
        const int kind = Data::CurrentLevel();
        EXPECT_NE(kind, previous);
        drawn.insert(kind);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(city.levels[static_cast<std::size_t>(i)]->activeSelf(), i == kind);
            EXPECT_EQ(panelShown((*city.ui).*briefings[i]), i == kind);
        }
        EXPECT_FALSE(panelShown(city.ui->welcomePanel));
        EXPECT_FALSE(city.audio->violationSound->isPlaying());
    }
    // Excluding the last kind must not shut out a kind for good, so all five have to turn up.
    EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(VisitTest, OnlyTheChosenDroneIsActiveAndTheMinimapShowsItsCamera) {
    setReturningPlayer(0);
    // Marks drone 1 as bought. Without this entry the choice below would fall back to drone 0, and
    // it has to be stored before the city loads because start-up reads it.
    engine::prefs::active().setInt("totalWeapons1", 1);
    Data::CurrentDrone(1);
    loadCity();
    EXPECT_FALSE(city.drones[0]->gameObject().activeSelf());
    EXPECT_TRUE(city.drones[1]->gameObject().activeSelf());
    EXPECT_EQ(city.minimap->shownCamera(), city.minimapCameras[1].get());
}

// The parameter is the drone number found in the store at start-up, outside the valid range of 0
// and 1 for this city of two drones.
class DamagedDroneChoice : public VisitTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedDroneChoice, IsReportedAndDroneZeroFlies) {
    setReturningPlayer(0);
    Data::CurrentDrone(GetParam());
    loadCity();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "is not one of the city's"), 1);
    EXPECT_TRUE(city.drones[0]->gameObject().activeSelf());
    EXPECT_FALSE(city.drones[1]->gameObject().activeSelf());
    EXPECT_EQ(city.minimap->shownCamera(), city.minimapCameras[0].get());
    EXPECT_EQ(Data::CurrentDrone(), GetParam()) << "the store keeps its value: only the menu chooses";
    // The level is drawn during loading, so the expected starting point is looked up through the
    // kind stored afterwards. Drone 0 must stand there even though it was not the stored choice.
    const glm::vec3 start = city.starters[static_cast<std::size_t>(Data::CurrentLevel())]
                                ->initDroneLocation->transform()
                                .position();
    EXPECT_NEAR(glm::distance(city.drones[0]->transform().position(), start), 0.0f, 1e-4f);
}

// One past the last drone, far past it, and below zero.
INSTANTIATE_TEST_SUITE_P(StoredValues, DamagedDroneChoice, ::testing::Values(2, 99, -1));

// A drone never bought, by a damaged store or a hand-edited one, is not flown; once bought it is.
TEST_F(VisitTest, ALockedDroneIsReportedAndDroneZeroFlies) {
    setReturningPlayer(0);
    Data::CurrentDrone(1);
    loadCity();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "CurrentDrone 1 is a locked drone: flying drone 0"), 1);
    EXPECT_TRUE(city.drones[0]->gameObject().activeSelf());
    EXPECT_FALSE(city.drones[1]->gameObject().activeSelf());
    EXPECT_EQ(city.minimap->shownCamera(), city.minimapCameras[0].get());
    EXPECT_EQ(city.game->currentDrone(), city.drones[0].get());
    EXPECT_EQ(Data::CurrentDrone(), 1);

    // Drops the first load's warning, so the count of zero below speaks only for the second load.
    log.clear();
    engine::prefs::active().setInt("totalWeapons1", 1);
    loadCity();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "CurrentDrone"), 0);
    EXPECT_TRUE(city.drones[1]->gameObject().activeSelf());
    EXPECT_EQ(city.game->currentDrone(), city.drones[1].get());
}

TEST_F(VisitTest, StartUpRunsInOneFrameInCreationOrder) {
    // The managers come first, so the plate cars read the kind just drawn and the level's starter,
    // activated during the start phase, runs in the same frame.
    setReturningPlayer(0);
    loadCityWithKind(3);
    // Being fake already after loading shows that the car asked during start-up, once the kind 3
    // had been set.
    EXPECT_TRUE(city.plateCars[0]->isFakePlate); // the first car to ask is always fake
    EXPECT_EQ(city.game->currentFakePlateCar.get(), city.plateCars[0].get());
    EXPECT_NE(city.plateCars[0]->noPlateAlphabetText->text, "ABC");
    EXPECT_FALSE(panelShown(city.ui->gameplayPanel));
    const engine::Transform& start = city.starters[3]->initDroneLocation->transform();
    const engine::Transform& drone = city.drones[0]->transform();
    EXPECT_NEAR(glm::distance(drone.position(), start.position()), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored and only its size has to be 1.
    EXPECT_NEAR(std::abs(glm::dot(drone.rotation(), start.rotation())), 1.0f, 1e-5f);
}

TEST_F(VisitTest, EachStarterPlacesTheDroneAtItsOwnStartingPoint) {
    setReturningPlayer(0);
    // Each kind differs from the one stored before it, 0 and then 1, 2 and 3, which fits the rule
    // that start-up never repeats the stored kind.
    for (int kind : {1, 2, 3, 4}) {
        loadCityWithKind(kind);
        const glm::vec3 start =
            city.starters[static_cast<std::size_t>(kind)]->initDroneLocation->transform().position();
        EXPECT_NEAR(glm::distance(city.drones[0]->transform().position(), start), 0.0f, 1e-4f) << kind;
    }
}

TEST_F(VisitTest, HoldingTheScanButtonTipsTheScannerAndReleasingResetsItAtTheNextStep) {
    setReturningPlayer(0);
    loadCity();
    engine::GameObject& scanner = *city.drones[0]->mainScanner;
    engine::GameObject& beam = *city.drones[0]->mainScannerModel;
    city.game->StartScannerButtonDown();
    EXPECT_TRUE(scanner.activeSelf());
    EXPECT_TRUE(beam.activeSelf());
    EXPECT_TRUE(city.audio->droneScannerSound->isPlaying());
    runSeconds(0.2); // 10 physics steps
    // Ten steps give 3 degrees, so the scanner tips by 0.3 degrees a step.
    EXPECT_NEAR(scanner.transform().localEulerAngles().x, 3.0f, 1e-3f);
    // At 0.3 degrees a step, 90 degrees are reached after 300 steps or 6 s. Ten more seconds would
    // give over 150 degrees, so this checks that the sweep stops at 90.
    runSeconds(10.0);
    EXPECT_NEAR(scanner.transform().localEulerAngles().x, 90.0f, 1e-2f);
    // Releasing hides the beam and stops the sound at once, but the angle waits for the next
    // physics step. Two frames of 1/60 s last 0.033 s, longer than one step of 0.02 s, so that
    // step has certainly run. The scanner object itself stays active.
    city.game->StartScannerButtonUp();
    EXPECT_FALSE(beam.activeSelf());
    EXPECT_FALSE(city.audio->droneScannerSound->isPlaying());
    runFrames(2);
    EXPECT_NEAR(scanner.transform().localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_TRUE(scanner.activeSelf());
}

TEST_F(VisitTest, EveryIdleStepHidesTheBeamAndLevelsTheScanner) {
    setReturningPlayer(0);
    loadCity();
    engine::GameObject& scanner = *city.drones[0]->mainScanner;
    engine::GameObject& beam = *city.drones[0]->mainScannerModel;
    for (int step = 0; step < 3; ++step) {
        // The beam and the tilt are put back before each frame, so every pass needs a new reset
        // and cannot succeed on the effect of the one before.
        beam.setActive(true);
        scanner.transform().setLocalEulerAngles({30.0f, 0.0f, 0.0f});
        runFrames(1);
        EXPECT_FALSE(beam.activeSelf()) << step;
        EXPECT_NEAR(scanner.transform().localEulerAngles().x, 0.0f, 1e-3f) << step;
    }
}

TEST_F(VisitTest, NormalizeAngleMapsIntoAHalfOpenTurn) {
    EXPECT_FLOAT_EQ(GameManager::NormalizeAngle(370.0f), 10.0f);
    EXPECT_FLOAT_EQ(GameManager::NormalizeAngle(-10.0f), 350.0f);
    EXPECT_FLOAT_EQ(GameManager::NormalizeAngle(360.0f), 0.0f);
    // Adding 360 to so small a negative number rounds to exactly 360 in a float, which lies
    // outside the half-open range. The result has to come back as 0.
    EXPECT_FLOAT_EQ(GameManager::NormalizeAngle(-1e-9f), 0.0f);
}

TEST_F(VisitTest, TheFirstPlateAskIsFakeWhateverTheChance) {
    setReturningPlayer(0);
    loadCity();
    GameManager& game = *city.game;
    // Loading may already have used up the guaranteed fake, so the flag is cleared to make the
    // next ask the first one again. With a chance of 0, only the guarantee can make that ask true.
    game.guaranteedFakeAssigned = false;
    game.fakePlateChance = 0;
    EXPECT_TRUE(game.IsFakePlate());
    // The draw runs from 0 to 99: a chance of 0 is never fake, of 100 always; a thousand draws meet
    // each value about ten times.
    int fakes = 0;
    for (int i = 0; i < 1000; ++i) {
        fakes += game.IsFakePlate() ? 1 : 0;
    }
    EXPECT_EQ(fakes, 0);
    game.fakePlateChance = 100;
    // The counter is still 0 after the first loop, so a total of 1000 means every one of these
    // asks was fake.
    for (int i = 0; i < 1000; ++i) {
        fakes += game.IsFakePlate() ? 1 : 0;
    }
    EXPECT_EQ(fakes, 1000);
}

// Cities with fewer entries than start-up and the missions normally choose from. The options must
// be changed before loading, since the city is built from them.
class ShortListsTest : public CityTest {};

TEST_F(ShortListsTest, ACityWithOneLevelTakesItAgainWithAWarningInsteadOfHanging) {
    // Level 0 is both the stored level and the only one, so leaving out the stored level would
    // leave nothing to draw.
    options.levels = 1;
    setReturningPlayer(0);
    loadCity();
    EXPECT_EQ(Data::CurrentLevel(), 0);
    EXPECT_TRUE(city.levels[0]->activeSelf());
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Only one mission level"), 1);
}

TEST_F(ShortListsTest, ASingleCandidateIsChosenAgainWithAWarning) {
    options.wrongParkedCars = 1;
    // Level 1 is stored so that kind 0 is open to the draw, which passes over the stored kind.
    setReturningPlayer(1);
    // Car 0 was the last one chosen and is the only one in the list, so the usual rule against
    // repeating it cannot be kept.
    Data::LastGeneratedWrongCarNo(0);
    loadCityWithKind(0);
    press("WrongParkingTakeActionButton");
    EXPECT_EQ(Data::randomlySelectWrongCar, 0);
    EXPECT_TRUE(city.wrongParkedCars[0]->gameObject().activeSelf());
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Only one wrongly parked car"), 1);
}

TEST_F(ShortListsTest, AnEmptyCandidateListMarksNothing) {
    options.garbages = 0;
    setReturningPlayer(0);
    loadCityWithKind(2);
    press("GarbageTakeActionButton");
    EXPECT_EQ(log.count(engine::log::Level::Warning, "No litter site to choose from"), 1);
    // With no site to point at, the indicator must have no target, yet the mission still begins
    // and its time runs.
    EXPECT_FALSE(city.ui->onScreenIndicator->targetTransform);
    EXPECT_GT(city.timer->totalTime, 0.0f); // the countdown still runs
}

} // namespace
} // namespace test
