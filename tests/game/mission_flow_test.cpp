// One mission of every kind from the briefing to the win or fail panel, on the compact city.
#include "game/city_fixture.hpp"
#include "traffic/car_ai.hpp"

#include <functional>
#include <limits>

namespace test {
namespace {

// The panels are pointers to members, not references, so the table can be constant and still find
// the right panel in the UIManager of whichever city was loaded last.
struct Kind {
    // Equals both the row's position in kKinds and the number stored in Data::CurrentLevel.
    int index;
    const char* name;
    engine::Ref<engine::GameObject> UIManager::*message;
    engine::Ref<engine::GameObject> UIManager::*timerMessage;
    engine::Ref<engine::GameObject> UIManager::*ticketPanel;
    float ticketWait; // seconds from the scan report to the ticket panel
    const char* detectedLine;
};

// Rows are looked up by kind number, so their order must not change. The names are also prefixes:
// "Garbage" with "TakeActionButton" gives the operation to press.
const Kind kKinds[] = {
    {0, "WrongParking", &UIManager::wrongParkingMessage, &UIManager::wrongParkingTimerMessage,
     &UIManager::wrongParkingTicketIssuePanel, 1.0f, "Wrong Parking Car Detected!"},
    {1, "TrafficSignal", &UIManager::trafficSignalMessage, &UIManager::trafficSignalTimerMessage,
     &UIManager::trafficSignalTicketIssuePanel, 1.0f, "Traffic Signal Detected!"},
    {2, "Garbage", &UIManager::garbageMessage, &UIManager::garbageTimerMessage,
     &UIManager::garbageTicketIssuePanel, 2.0f, "Garbage Detected!"},
    {3, "FakePlate", &UIManager::fakePlateMessage, &UIManager::fakePlateTimerMessage,
     &UIManager::fakePlateTicketIssuePanel, 1.0f, "FakePlateCar Detected!"},
    {4, "ThiefChase", &UIManager::thiefChaseMessage, &UIManager::thiefChaseTimerMessage,
     &UIManager::thiefChaseTicketIssuePanel, 2.0f, "Thief Detected!"},
};

// One way to answer a ticket screen, together with the result panel it must lead to.
struct Decision {
    int kind;
    const char* button; // after the kind's name
    bool wins;
};

// gtest finds this by argument type when it prints a parameter, so it has to stay in the namespace
// of Decision.
void PrintTo(const Decision& decision, std::ostream* out) {
    *out << kKinds[decision.kind].name << decision.button;
}

// Test names must be unique and made of letters and digits; joining the two parts gives names such
// as GarbageIssueTicketButton.
std::string caseName(const ::testing::TestParamInfo<Decision>& info) {
    return std::string(kKinds[info.param.kind].name) + info.param.button;
}

class MissionFlowTest : public CityTest, public ::testing::WithParamInterface<Decision> {
protected:
    const Kind& kind() const { return kKinds[GetParam().kind]; }
    engine::GameObject* shown(engine::Ref<engine::GameObject> UIManager::*panel) const {
        return (*city.ui).*panel ? ((*city.ui).*panel).get() : nullptr;
    }
    // Reads through city.ui, so the city must be loaded first. An unset panel counts as not shown.
    bool isShown(engine::Ref<engine::GameObject> UIManager::*panel) const {
        engine::GameObject* object = shown(panel);
        return object && object->activeInHierarchy();
    }

    // The camera that shows the kind's target; the scan switches it on, except the crossing's, which
    // waits for the ticket screen.
    engine::GameObject* scanCamera() {
        switch (kind().index) {
        case 0:
            return city.wrongParkedCars[static_cast<std::size_t>(Data::randomlySelectWrongCar)]
                ->scanningCamera.get();
        case 1:
            return city.crossings[static_cast<std::size_t>(Data::randomlySelectTrafficSignal)]
                ->crossingCamera.get();
        case 2:
            return city.garbages[static_cast<std::size_t>(Data::randomlySelectGarbage)]->crossingCamera.get();
        case 3:
            return city.game->currentFakePlateCar->fakePlateCamera.get();
        case 4:
            return city.thief->thiefCamera.get();
        default:
            return nullptr;
        }
    }
    static constexpr float kCompletedScanFill = 0.3f; // a completed scan reads as 0.3 of the bar

    // From the briefing to the open ticket panel, checking every step on the way.
    void runToTicketPanel() {
        const Kind& k = kind();
        // The stored previous kind always differs from the one wanted: 1 for wrong parking and 0
        // for the others.
        setReturningPlayer(k.index == 0 ? 1 : 0);
        loadCityWithKind(k.index);
        ASSERT_TRUE(isShown(k.message));
        EXPECT_FALSE(panelShown(city.ui->gameplayPanel)); // the starter hid the HUD

        // Silence beforehand makes the next sound check proof that the press started the click.
        ASSERT_FALSE(city.audio->buttonSound->isPlaying());
        press(std::string(k.name) + "TakeActionButton");
        EXPECT_TRUE(city.audio->buttonSound->isPlaying());
        EXPECT_TRUE(panelShown(city.ui->gameplayPanel));
        EXPECT_FALSE(isShown(k.message));
        EXPECT_TRUE(panelShown(city.ui->startScannerButton));
        EXPECT_TRUE(panelShown(city.game->scanningData));
        EXPECT_TRUE(panelShown(city.ui->timerBG));
        EXPECT_TRUE(isShown(k.timerMessage));
        const MissionStarter& starter = *city.starters[static_cast<std::size_t>(k.index)];
        // The city gives each kind its own duration, 100 s plus 10 per index, so garbage must show
        // 120 and a timer taken from another level would fail.
        EXPECT_FLOAT_EQ(city.timer->totalTime, static_cast<float>(starter.missionSeconds));
        engine::GameObject& offender = offenderOf(k.index);
        EXPECT_TRUE(offender.activeInHierarchy());
        EXPECT_TRUE(city.ui->onScreenIndicator->gameObject().activeSelf());
        EXPECT_EQ(city.ui->onScreenIndicator->targetTransform.get(), &offender);

        const int coins = Data::Coins();
        scan(offender);
        // Checked for all kinds, not only wrong parking.
        EXPECT_FALSE(city.game->isWrongParkingScannerStarted);
        EXPECT_TRUE(panelShown(city.ui->wrongParkingScanningText));
        EXPECT_FALSE(city.ui->onScreenIndicator->gameObject().activeSelf());
        engine::GameObject* camera = scanCamera();
        ASSERT_NE(camera, nullptr);
        // The crossing, kind 1, is the exception: its camera must still be off here and on once
        // the ticket panel opens.
        EXPECT_EQ(camera->activeSelf(), k.index != 1);
        // The scan ran one frame already, so this makes 31 frames, about half of the one-second
        // fill. The second half below brings it to 61, just past the end.
        runSeconds(0.5);
        EXPECT_GT(city.ui->wrongParkingScanningBar->fillAmount, 0.0f);
        EXPECT_LT(city.ui->wrongParkingScanningBar->fillAmount, kCompletedScanFill);
        EXPECT_FALSE(log.contains(k.detectedLine));
        runSeconds(0.5);
        EXPECT_FLOAT_EQ(city.ui->wrongParkingScanningBar->fillAmount, kCompletedScanFill);
        // An exact count of one also catches a report repeated on each frame while the button is
        // still held.
        EXPECT_EQ(log.count(engine::log::Level::Information, k.detectedLine), 1);
        if (k.index == 4) { // caught: the thief's car stops at once
            EXPECT_FALSE(thiefCar().move);
            EXPECT_FALSE(thiefCar().allowMovement);
        }
        EXPECT_FALSE(panelShown(city.ui->wrongParkingScanningText));
        EXPECT_TRUE(panelShown(city.ui->wrongParkingScanningCompleteText));

        // Brackets the wait. For a wait of 1 s the panel must still be closed after 0.9 s and open
        // after 1.05 s; for 2 s the bounds are 1.9 and 2.05.
        runSeconds(k.ticketWait - 0.1);
        EXPECT_FALSE(isShown(k.ticketPanel));
        // The reward is paid when the ticket panel opens, not when the scan completes.
        EXPECT_EQ(Data::Coins(), coins);
        runSeconds(0.15);
        EXPECT_TRUE(isShown(k.ticketPanel));
        EXPECT_TRUE(camera->activeSelf());
        EXPECT_FALSE(isShown(k.timerMessage));
        EXPECT_FALSE(panelShown(city.ui->gameplayPanel));
        // The expected sum is capped at the largest int, so the same check serves the test that
        // starts near that limit.
        EXPECT_EQ(Data::Coins(), saturatedCoins(coins, UIManager::kScanReward));
        switch (k.index) {
        case 0:
            // The picture must belong to the drawn car, and the two names differ, so the wrong
            // index would show.
            EXPECT_EQ(city.ui->carTicketImage->sprite,
                      city.ui->carRenders[static_cast<std::size_t>(Data::randomlySelectWrongCar)]);
            break;
        case 2:
            EXPECT_FALSE(city.garbages[static_cast<std::size_t>(Data::randomlySelectGarbage)]
                             ->highlightEffectScript->highlighted);
            break;
        default:
            break;
        }
    }

    CarAI& thiefCar() { return *city.game->thiefAICar; }
};

TEST_P(MissionFlowTest, BriefingToOutcome) {
    runToTicketPanel();
    // A fatal failure in the helper returns only from the helper. Without this line the test would
    // go on to press a ticket button on a screen that may not be open.
    ASSERT_FALSE(HasFatalFailure());
    const Decision& decision = GetParam();
    // Unless it is stopped, the earlier click could still be playing and hide a decision button
    // that makes no sound.
    city.audio->buttonSound->stop(); // the take-action click
    press(std::string(kind().name) + decision.button);
    EXPECT_TRUE(city.audio->buttonSound->isPlaying());
    EXPECT_FALSE(isShown(kind().ticketPanel));
    // The result is bracketed in the same way: neither panel after 0.9 s, and the right one after
    // 1.05 s.
    runSeconds(0.9);
    EXPECT_FALSE(panelShown(city.ui->winPanel));
    EXPECT_FALSE(panelShown(city.ui->failPanel));
    runSeconds(0.15);
    // Both panels are compared with the decision, so showing the two together fails as surely as
    // showing the wrong one.
    EXPECT_EQ(panelShown(city.ui->winPanel), decision.wins);
    EXPECT_EQ(panelShown(city.ui->failPanel), !decision.wins);
    EXPECT_EQ(city.timer->missionCompleted, decision.wins);
}

// Each ticket button pairs with its outcome, winning for a ticket and failing for a warning. The
// crossing appears only with its skip button, which fails the mission.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, MissionFlowTest,
    ::testing::Values(Decision{0, "IssueTicketButton", true}, Decision{0, "GiveWarningButton", false},
                      Decision{1, "SkipButton", false}, Decision{2, "IssueTicketButton", true},
                      Decision{2, "GiveWarningButton", false}, Decision{3, "IssueTicketButton", true},
                      Decision{3, "GiveWarningButton", false}, Decision{4, "IssueTicketButton", true},
                      Decision{4, "GiveWarningButton", false}),
    caseName);

// A fixture type of its own gives this test a separate parameter list; the tests of the base suite
// are not repeated for it.
class ScanRewardAtTheLimitTest : public MissionFlowTest {};

TEST_P(ScanRewardAtTheLimitTest, SaturatesInsteadOfOverflowing) {
    // Leaves room for only 10 more coins, so a larger reward has to be cut off at the limit. It is
    // set before the city loads, so the whole mission runs with it.
    store.setInt("Coins", std::numeric_limits<int>::max() - 10);
    runToTicketPanel();
    // Compares with the limit itself, so the test does not rest only on saturatedCoins, which the
    // helper used for its own expectation.
    EXPECT_EQ(Data::Coins(), std::numeric_limits<int>::max());
}

INSTANTIATE_TEST_SUITE_P(WrongParking, ScanRewardAtTheLimitTest,
                         ::testing::Values(Decision{0, "IssueTicketButton", true}), caseName);

using ThiefChaseTest = CityTest;

TEST_F(ThiefChaseTest, TheTrafficVanishesInTheLevelsFirstFrameWhileTheThiefDrivesOn) {
    setReturningPlayer(0);
    loadCityWithKind(4);
    // The traffic is gone already while the briefing is open, before the player accepts, and the
    // thief's car is still off.
    EXPECT_FALSE(city.trafficParent->activeSelf());
    EXPECT_FALSE(city.thief->gameObject().activeSelf());
    press("ThiefChaseTakeActionButton");
    EXPECT_TRUE(city.thief->gameObject().activeSelf());
    EXPECT_TRUE(city.game->thiefAICar->move);
    EXPECT_EQ(city.ui->onScreenIndicator->targetTransform.get(), &city.thief->gameObject());
    // Runs 300 more frames to show that nothing switches the traffic back on.
    runSeconds(5.0);
    EXPECT_FALSE(city.trafficParent->activeSelf());
    EXPECT_TRUE(city.thief->gameObject().activeInHierarchy());
}

// Garbage stands for the kinds without a chase; one second, 60 frames, gives a late change time to
// show.
TEST_F(ThiefChaseTest, OtherKindsKeepTheTraffic) {
    setReturningPlayer(0);
    loadCityWithKind(2);
    runSeconds(1.0);
    EXPECT_TRUE(city.trafficParent->activeSelf());
}

// Turning the mission down closes the message and brings back the HUD, yet the thief stays off and
// the clock never appears.
TEST_F(ThiefChaseTest, IgnoringLeavesTheThiefParked) {
    setReturningPlayer(0);
    loadCityWithKind(4);
    press("ThiefChaseIgnoreButton");
    EXPECT_FALSE(panelShown(city.ui->thiefChaseMessage));
    EXPECT_TRUE(panelShown(city.ui->gameplayPanel));
    EXPECT_FALSE(city.thief->gameObject().activeSelf());
    EXPECT_FALSE(panelShown(city.ui->timerBG));
}

// The three kinds that draw a candidate and store the draw under a key of their own.
struct ChoiceKind {
    int index;
    const char* name;
    // The pointer type selects the reading overload of the Data function.
    int (*stored)(); // the key the draw is stored under
    // Points at a static in Data, so it stays valid when the city is reloaded.
    int* selected;   // where the mission keeps the draw
};

void PrintTo(const ChoiceKind& kind, std::ostream* out) {
    *out << kind.name;
}

const ChoiceKind kChoiceKinds[] = {
    {0, "WrongParking", &Data::LastGeneratedWrongCarNo, &Data::randomlySelectWrongCar},
    {1, "TrafficSignal", &Data::LastGeneratedTrafficSignalNo, &Data::randomlySelectTrafficSignal},
    {2, "Garbage", &Data::LastGeneratedGarbagelNo, &Data::randomlySelectGarbage},
};

class ChoiceTest : public CityTest, public ::testing::WithParamInterface<ChoiceKind> {};

// A store without a draw reads 0, which is why candidate 0 cannot come first. With two candidates
// and no repeats the six draws have to be 1, 0, 1, 0, 1, 0.
TEST_P(ChoiceTest, AFreshInstallNeverChoosesCandidateZeroFirstNorTheSameCandidateTwiceInARow) {
    const ChoiceKind& kind = GetParam();
    setReturningPlayer(0);
    for (int mission = 0; mission < 6; ++mission) {
        // Read before the load and the press, since accepting the mission replaces the stored
        // draw.
        const int previous = kind.stored();
        const int others[3] = {Data::LastGeneratedWrongCarNo(), Data::LastGeneratedTrafficSignalNo(),
                               Data::LastGeneratedGarbagelNo()};
        // This may pass through visits of other kinds on the way. Because the other keys must come
        // out unchanged, the check also shows that a visit whose mission is not accepted stores no
        // draw.
        loadCityWithKind(kind.index);
        press(std::string(kind.name) + "TakeActionButton");
        EXPECT_NE(*kind.selected, previous) << mission;
        // The stored key and the value the mission works with must agree, or the next mission
        // would avoid the wrong candidate.
        EXPECT_EQ(kind.stored(), *kind.selected) << mission;
        const int after[3] = {Data::LastGeneratedWrongCarNo(), Data::LastGeneratedTrafficSignalNo(),
                              Data::LastGeneratedGarbagelNo()};
        for (int other = 0; other < 3; ++other) {
            if (other != kind.index) {
                EXPECT_EQ(after[other], others[other]) << "another kind's key changed: " << other;
            }
        }
        EXPECT_TRUE(offenderOf(kind.index).activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(DrawingKinds, ChoiceTest, ::testing::ValuesIn(kChoiceKinds),
                         [](const ::testing::TestParamInfo<ChoiceKind>& info) { return info.param.name; });

using CandidateTest = CityTest;

TEST_F(CandidateTest, OnlyTheChosenWrongParkedCarIsShown) {
    setReturningPlayer(0);
    loadCityWithKind(0);
    press("WrongParkingTakeActionButton");
    EXPECT_TRUE(offenderOf(0).activeSelf());
    // With two cars, 1 minus the choice is the other one: 0 gives 1 and 1 gives 0. This holds only
    // for the default count of two.
    EXPECT_FALSE(city.wrongParkedCars[static_cast<std::size_t>(1 - Data::randomlySelectWrongCar)]
                     ->gameObject()
                     .activeSelf());
}

} // namespace
} // namespace test
