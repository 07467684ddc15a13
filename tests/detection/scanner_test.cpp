// The scanner's edge cases on the compact city, in a wrong-parking mission.
#include "game/city_fixture.hpp"

namespace test {
namespace {

// Puts items into the scanner's volume during a wrong-parking mission and checks how far each scan
// gets. A scan that starts sets IsViolationDetected and logs "In if"; about a second later the
// fill ends with "In work", and a report follows only if the item still exists and its kind suits
// the mission. The tests count these log lines and read the bar, the panels and the cameras. SetUp
// has to load the city and accept the mission before anything is scanned.
class ScannerTest : public CityTest {
protected:
    void SetUp() override {
        setReturningPlayer(1);
        loadCityWithKind(0);
        press("WrongParkingTakeActionButton");
    }
    float fill() const { return city.ui->wrongParkingScanningBar->fillAmount; }
    WrongParkingProperties& chosenCar() {
        return *city.wrongParkedCars[static_cast<std::size_t>(Data::randomlySelectWrongCar)];
    }
    // Works only for an index of 0 or 1: the difference picks the other of the first two cars.
    WrongParkingProperties& otherCar() {
        return *city.wrongParkedCars[static_cast<std::size_t>(1 - Data::randomlySelectWrongCar)];
    }
};

TEST_F(ScannerTest, AColliderWithoutAScannableItemNeitherScansNorTouchesTheBarOnLeaving) {
    scan(*city.stray);
    runSeconds(1.5);
    EXPECT_FALSE(scanner().IsViolationDetected);
    EXPECT_FALSE(log.contains("In if"));
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    // A value the scanner would not leave by itself, so a reset on leaving would show.
    city.ui->wrongParkingScanningBar->fillAmount = 0.2f;
    moveAway(*city.stray);
    runSeconds(0.3);
    EXPECT_FLOAT_EQ(fill(), 0.2f);
    EXPECT_TRUE(city.game->isWrongParkingScannerStarted); // nothing ended the sweep
}

TEST_F(ScannerTest, KindNoneLocksTheScannerAndReportsNothing) {
    scan(*city.noneItem);
    EXPECT_TRUE(scanner().IsViolationDetected);
    EXPECT_EQ(log.count("In if"), 1);
    runSeconds(1.1);
    EXPECT_EQ(log.count("In work"), 1);
    EXPECT_TRUE(panelShown(city.ui->wrongParkingScanningCompleteText));
    // The scanner is still locked by the first item, so even the right car must not start a second
    // scan.
    scan(chosenCar().gameObject());
    runSeconds(3.0);
    EXPECT_EQ(log.count("In if"), 1);
    EXPECT_FALSE(log.contains("Wrong Parking Car Detected!"));
    EXPECT_FALSE(panelShown(city.ui->wrongParkingTicketIssuePanel));
}

TEST_F(ScannerTest, TwoItemsInOneStepMakeOneScan) {
    // Calls the button directly instead of scan, so that both items can be placed before the same
    // frame.
    city.game->StartScannerButtonDown();
    const glm::vec3 volume = scanner().transform().position();
    chosenCar().transform().setPosition(volume);
    city.noneItem->transform().setPosition(volume + glm::vec3(0.5f, 0.0f, 0.0f));
    runFrames(1);
    EXPECT_EQ(log.count("In if"), 1);
    runSeconds(1.1);
    EXPECT_EQ(log.count("In work"), 1);
    EXPECT_EQ(log.count("Wrong Parking Car Detected!"), 1); // the older collider came first
}

TEST_F(ScannerTest, LeavingBeforeTheFillEndsEmptiesTheBarYetTheScanIsReported) {
    scan(chosenCar().gameObject());
    runSeconds(0.4);
    const float reached = fill();
    EXPECT_GT(reached, 0.0f);
    moveAway(chosenCar().gameObject());
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    // With the 0.4 s and 0.1 s before, this makes 1.1 s since the scan began: leaving emptied the
    // bar but did not cancel the scan.
    runSeconds(0.6);
    EXPECT_EQ(log.count("Wrong Parking Car Detected!"), 1);
    EXPECT_FLOAT_EQ(fill(), 0.3f); // a completed scan fills 0.3 of the bar, not all of it
}

TEST_F(ScannerTest, AnItemDestroyedDuringTheFillIsReportedAsNothing) {
    scan(chosenCar().gameObject());
    runSeconds(0.4);
    // From here on chosenCar() must not be used. The fill still runs to its end, where it finds no
    // item to report.
    chosenCar().gameObject().destroy();
    runSeconds(1.0);
    EXPECT_EQ(log.count("In work"), 1);
    EXPECT_FALSE(log.contains("Wrong Parking Car Detected!"));
    runSeconds(2.0);
    EXPECT_FALSE(panelShown(city.ui->wrongParkingTicketIssuePanel));
}

TEST_F(ScannerTest, LeavingAfterTheScanEmptiesTheBar) {
    scan(chosenCar().gameObject());
    runSeconds(1.1);
    moveAway(chosenCar().gameObject());
    runSeconds(0.15);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    // Leaving empties the bar but does not unlock the scanner.
    EXPECT_TRUE(scanner().IsViolationDetected);
}

TEST_F(ScannerTest, AWrongParkedItemThatIsNotTheChosenCarSwitchesOnTheChosenCarsScanView) {
    // The other car has to be active to be scanned; its own camera and highlight must stay off all
    // the same.
    otherCar().gameObject().setActive(true);
    scan(otherCar().gameObject());
    EXPECT_TRUE(chosenCar().scanningCamera->activeSelf());
    EXPECT_TRUE(chosenCar().highlightEffectScript->enabled());
    EXPECT_TRUE(chosenCar().matrixEffectScript->enabled());
    EXPECT_FALSE(otherCar().scanningCamera->activeSelf());
    EXPECT_FALSE(otherCar().highlightEffectScript->enabled());
    runSeconds(1.1);
    EXPECT_EQ(log.count("Wrong Parking Car Detected!"), 1);
    EXPECT_TRUE(city.audio->detectedSound->isPlaying());
}

TEST_F(ScannerTest, AnItemOfAnotherKindTakesTheScannerThroughItsFillButReportsNothing) {
    // A garbage site does not belong to this mission, so its view opens and the fill runs, but
    // neither the report nor the sound follows.
    engine::GameObject& site = city.garbages[0]->gameObject();
    site.setActive(true);
    scan(site);
    EXPECT_TRUE(city.garbages[0]->crossingCamera->activeSelf()); // the chosen site's view, by kind
    runSeconds(1.1);
    EXPECT_EQ(log.count("In work"), 1);
    EXPECT_FALSE(log.contains("Garbage Detected!"));
    EXPECT_FALSE(city.audio->detectedSound->isPlaying());
}

} // namespace
} // namespace test
