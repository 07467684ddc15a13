// The school crossing of the traffic-signal mission: red, green, the pedestrians and a car hitting one.
#include "engine/physics/physics.hpp"
#include "game/city_fixture.hpp"

namespace test {
namespace {

// Drives the traffic-signal mission through its real buttons and the drone's scan, then reads the
// outcome from the crossing, the UI panels and the captured log. Each test moves the clock itself,
// so the waits have to outlast the delays of the routines they follow.
class CrossingTest : public CityTest {
protected:
    // A traffic-signal mission whose ticket panel is open.
    void openTicket() {
        setReturningPlayer(0);
        loadCityWithKind(1);
        press("TrafficSignalTakeActionButton");
        scan(crossing().gameObject());
        // The ticket panel opens some time after the scan, not in the same frame. If it is still
        // closed after 2.1 s the assertion only leaves this helper, and the test that called it
        // runs on.
        runSeconds(2.1);
        ASSERT_TRUE(panelShown(city.ui->trafficSignalTicketIssuePanel));
    }
    TrafficSignalProperties& crossing() {
        return *city.crossings[static_cast<std::size_t>(Data::randomlySelectTrafficSignal)];
    }
    TrafficSignalProperties& otherCrossing() {
        // The city has two crossings to choose from, so 1 minus the chosen index gives the other:
        // 0 becomes 1 and 1 becomes 0.
        return *city.crossings[static_cast<std::size_t>(1 - Data::randomlySelectTrafficSignal)];
    }
    engine::Animator& pedestrian(std::size_t i) { return *crossing().civillian[i]; }
    // Checks all three lamps, so a second lamp left lit fails as surely as the wrong one.
    void expectLamp(int shown) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(crossing().trafficSignals[static_cast<std::size_t>(i)]->activeSelf(), i == shown) << i;
        }
    }
    // Puts the first traffic car right on the walker instead of driving it there, then runs two
    // frames for the contact to be noticed. To hit the same walker again, move the car away first,
    // or no new contact begins.
    void hit(engine::GameObject& walker) {
        city.trafficCars[0]->transform().setPosition(walker.transform().position());
        runFrames(2);
    }
};

TEST_F(CrossingTest, TheDecisionScreenSwitchesTheOutlineOffAndTheCrossingCameraOn) {
    openTicket();
    EXPECT_FALSE(crossing().highlightEffectScript->highlighted);
    EXPECT_TRUE(crossing().crossingCamera->activeSelf());
}

TEST_F(CrossingTest, RedShowsTheRedLampAndOnlyTheTimeOutEndsTheMissionAsAFailure) {
    openTicket();
    press("TrafficSignalTurnRedButton");
    EXPECT_FALSE(panelShown(city.ui->trafficSignalTicketIssuePanel));
    expectLamp(TrafficSignalProperties::kRedLamp);
    runSeconds(5.0);
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    EXPECT_FALSE(panelShown(city.ui->winPanel));
    // Waits out the whole countdown on top of the 5 s already run, plus 1.2 s for the fail panel,
    // which follows the end of the mission with a delay.
    runSeconds(city.timer->totalTime * MissionTimer::kUnitSeconds + 1.2);
    EXPECT_TRUE(log.contains("⏰ Time Over!"));
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

TEST_F(CrossingTest, GreenSendsThePedestriansAcrossAndTheLastArrivalWins) {
    openTicket();
    press("TrafficSignalTurnGreenButton");
    expectLamp(TrafficSignalProperties::kGreenLamp);
    EXPECT_TRUE(pedestrian(0).getBool("walking"));
    EXPECT_TRUE(pedestrian(1).getBool("walking"));
    runSeconds(1.0);
    EXPECT_EQ(crossing().civiliansFinished, 0);
    // The walk takes longer than 1 s and is over by 2.05 s: no arrival is counted at the first
    // check, both are at the second.
    runSeconds(1.05);
    EXPECT_EQ(crossing().civiliansFinished, 2);
    EXPECT_TRUE(crossing().missionCompleted);
    EXPECT_FALSE(pedestrian(0).getBool("walking"));
    const glm::vec3 destination = crossing().civillianDestination[0]->transform().position();
    EXPECT_NEAR(glm::distance(pedestrian(0).transform().position(), destination), 0.0f, 1e-4f);
    EXPECT_TRUE(city.timer->missionCompleted);
    runSeconds(1.05);
    EXPECT_TRUE(panelShown(city.ui->winPanel));
}

TEST_F(CrossingTest, TheWinIsReportedOnceByTheLastArrival) {
    openTicket();
    press("TrafficSignalTurnGreenButton");
    runSeconds(2.05);
    ASSERT_TRUE(crossing().missionCompleted);
    runSeconds(1.05);
    ASSERT_TRUE(panelShown(city.ui->winPanel));
    // Undo the outcome so that a second run of the win routine would show; a further arrival must
    // not start it.
    city.ui->winPanel->setActive(false);
    city.ui->isMissionWin = false;
    city.ui->gameplayPanel->setActive(true);
    // One arrival too many: the count goes from 2 to 3, yet the gameplay panel stays up and no win
    // panel follows, so the win belongs to the arrival that completes the crossing and not to
    // every later one.
    crossing().CivillianReachedDestination(0);
    EXPECT_EQ(crossing().civiliansFinished, 3);
    EXPECT_TRUE(panelShown(city.ui->gameplayPanel));
    runSeconds(1.1);
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

TEST_F(CrossingTest, AnArrivalOfAnUnknownPedestrianIsCountedWithoutTouchingAnyone) {
    openTicket();
    // The crossing has pedestrians 0 and 1, so these indices lie below, just past and far past the
    // valid range. Each call still raises the count, which ends at 3.
    for (int index : {-1, 2, 7}) {
        crossing().CivillianReachedDestination(index);
    }
    EXPECT_EQ(crossing().civiliansFinished, 3);
    EXPECT_FALSE(pedestrian(0).getBool("walking"));
    EXPECT_FALSE(pedestrian(1).getBool("walking"));
}

TEST_F(CrossingTest, ASecondHitOnTheSamePedestrianFailsAgain) {
    openTicket();
    press("TrafficSignalTurnGreenButton");
    runSeconds(0.5);
    hit(pedestrian(0).gameObject());
    runSeconds(1.1);
    ASSERT_TRUE(panelShown(city.ui->failPanel));
    // Undo the outcome so that a second run of the fail routine shows.
    city.ui->failPanel->setActive(false);
    city.ui->isMissionFail = false;
    city.ui->gameplayPanel->setActive(true);
    // Parks the car far away and gives physics two frames to see the contact end, so that the next
    // hit counts as a new one.
    city.trafficCars[0]->transform().setPosition({900.0f, 0.0f, 900.0f});
    runFrames(2);
    hit(pedestrian(0).gameObject());
    EXPECT_EQ(log.count(engine::log::Level::Information, "Civillian Died!"), 2);
    EXPECT_FALSE(panelShown(city.ui->gameplayPanel));
    runSeconds(1.1);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
}

TEST_F(CrossingTest, ATrafficCarHittingAPedestrianFailsAndStopsEveryWalker) {
    openTicket();
    press("TrafficSignalTurnGreenButton");
    runSeconds(0.5);
    hit(pedestrian(0).gameObject());
    EXPECT_EQ(log.count(engine::log::Level::Information, "Civillian Died!"), 1);
    EXPECT_TRUE(pedestrian(0).getBool("injured"));
    EXPECT_TRUE(pedestrian(1).getBool("walking")); // stopped where it is, still in its walking pose
    const glm::vec3 stoppedAt = pedestrian(1).transform().position();
    for (const engine::Tween& walk : crossing().movingTween) {
        EXPECT_FALSE(walk.isActive());
    }
    // Three seconds is longer than the full walk, so a walker whose tween had survived would have
    // reached its destination and been counted. The exact position comparison below also rules out
    // any drift.
    runSeconds(3.0);
    EXPECT_EQ(pedestrian(1).transform().position(), stoppedAt);
    EXPECT_EQ(crossing().civiliansFinished, 0);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

TEST_F(CrossingTest, AHitOnAnotherCrossingsPedestrianStopsTheChosenCrossing) {
    openTicket();
    press("TrafficSignalTurnGreenButton");
    runSeconds(0.5);
    // The other crossing is not part of this mission, so it is switched on and given a frame
    // before its pedestrian can be hit.
    otherCrossing().gameObject().setActive(true);
    runFrames(1);
    hit(otherCrossing().civillian[1]->gameObject());
    for (const engine::Tween& walk : crossing().movingTween) {
        EXPECT_FALSE(walk.isActive());
    }
    EXPECT_TRUE(otherCrossing().civillian[1]->getBool("injured"));
}

TEST_F(CrossingTest, OnlyTrafficCarsHurtAndEveryHitFails) {
    openTicket();
    engine::GameObject& walker = pedestrian(0).gameObject();
    // Without its tag this car overlaps the walker and nothing is logged. It stays there while the
    // first, still tagged car hits, so the count of 1 below comes from that car alone.
    city.trafficCars[1]->setTag("Untagged");
    city.trafficCars[1]->transform().setPosition(walker.transform().position());
    runFrames(2);
    EXPECT_FALSE(log.contains("Civillian Died!"));
    hit(walker); // before the crossing started: nothing to stop, the mission still fails
    EXPECT_EQ(log.count("Civillian Died!"), 1);
    runSeconds(1.1);
    EXPECT_TRUE(panelShown(city.ui->failPanel));
}

TEST_F(CrossingTest, ASittingPedestrianIsShownSittingFromTheStart) {
    setReturningPlayer(0);
    loadCityWithKind(1);
    press("TrafficSignalTakeActionButton");
    runFrames(1);
    EXPECT_FALSE(pedestrian(0).getBool("sitting"));
    EXPECT_TRUE(pedestrian(1).getBool("sitting"));
}

TEST_F(CrossingTest, AnUnassignedPedestrianIsSkippedWithAWarningAndTheCrossingNeverWins) {
    openTicket();
    // Cleared after the ticket opens but before green, so the gap is met when the walks start.
    // Pedestrian 0 still crosses and brings the count to 1, which is short of the two arrivals a
    // win needs.
    crossing().civillianDestination[1].reset();
    press("TrafficSignalTurnGreenButton");
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Civilian or destination not assigned at index 1"), 1);
    runSeconds(4.0);
    EXPECT_EQ(crossing().civiliansFinished, 1);
    EXPECT_FALSE(crossing().missionCompleted);
    EXPECT_FALSE(panelShown(city.ui->winPanel));
}

TEST_F(CrossingTest, APedestrianWithoutAnAnimatorIsReportedWhenHit) {
    setReturningPlayer(0);
    loadCity();
    auto& walker = engine.createObject("Walker");
    walker.transform().setPosition({700.0f, 0.0f, 700.0f});
    // Kinematic, so gravity and the car's contact leave the walker where it was placed. It gets a
    // collider and the pedestrian script but no animator, which is the case under test.
    walker.addComponent<engine::Rigidbody>().setIsKinematic(true);
    walker.addComponent<engine::BoxCollider>();
    walker.addComponent<Civillian>();
    runFrames(1);
    hit(walker);
    EXPECT_EQ(log.count(engine::log::Level::Warning, "No Animator found on this Civillian!"), 1);
}

} // namespace
} // namespace test
