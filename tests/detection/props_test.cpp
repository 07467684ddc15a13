// The offenders' property components: plates, the thief's colours, the outline pulse, and the two small
// effects (the expanding scan effect and the billboard).
#include "detection/look_at_camera.hpp"
#include "detection/scanner_controller.hpp"
#include "engine/math/math.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/city_fixture.hpp"

#include <set>

namespace test {
namespace {

using PlateTest = CityTest;

// A chance of 100 makes all the cars fake, so what sets the first two apart from the third is the
// registration alone.
TEST_F(PlateTest, EveryCarMayBeFakeButOnlyThoseWithAMinimapMarkerAreRegistered) {
    options.fakePlateChance = 100;
    setReturningPlayer(0);
    loadCityWithKind(3);
    for (const auto& plate : city.plateCars) {
        EXPECT_TRUE(plate->isFakePlate);
        EXPECT_TRUE(plate->fakePlateIcon->activeSelf());
    }
    // Registering gives a car the scannable kind, the plain tag and layer 0, and highlights its
    // marker on the minimap.
    for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject& car = city.plateCars[i]->gameObject();
        EXPECT_EQ(car.getComponent<ScannableItem>()->scannableItemType, ScannableItemType::fakePlate);
        EXPECT_EQ(car.tag(), "Untagged");
        EXPECT_EQ(car.layer(), 0);
        EXPECT_TRUE(city.minimap->isHighlighted(*city.plateCars[i]->fakePlateLocation));
    }
    // This car is fake and shows its icon, yet without a marker it has no scannable kind and still
    // carries the parked car's tag and layer.
    engine::GameObject& unmarked = city.plateCars[2]->gameObject();
    EXPECT_EQ(unmarked.getComponent<ScannableItem>()->scannableItemType, ScannableItemType::none);
    EXPECT_EQ(unmarked.tag(), "ParkedCar");
    EXPECT_EQ(unmarked.layer(), 5);
    // The last registered car is the current one and the indicator's target.
    EXPECT_EQ(city.game->currentFakePlateCar.get(), city.plateCars[1].get());
    EXPECT_EQ(city.ui->onScreenIndicator->targetTransform.get(), &city.plateCars[1]->gameObject());
}

TEST_F(PlateTest, GenuineCarsHideTheirIconAndMarker) {
    options.fakePlateChance = 0; // only the first car to ask is fake
    setReturningPlayer(0);
    loadCityWithKind(3);
    ASSERT_TRUE(city.plateCars[0]->isFakePlate);
    // Starts at 1 because the first car is fake even at a chance of 0.
    for (std::size_t i = 1; i < city.plateCars.size(); ++i) {
        EXPECT_FALSE(city.plateCars[i]->isFakePlate) << i;
        EXPECT_FALSE(city.plateCars[i]->fakePlateIcon->activeSelf()) << i;
    }
    // Stops the test here if the marker is missing, as the next two lines dereference it.
    ASSERT_TRUE(city.plateCars[1]->fakePlateLocation);
    EXPECT_FALSE(city.plateCars[1]->fakePlateLocation->gameObject().activeSelf());
    EXPECT_FALSE(city.minimap->isHighlighted(*city.plateCars[1]->fakePlateLocation));
}

TEST_F(PlateTest, PlatesAreThreeCapitalsAndThreeDigitsAndUseEveryOneOfThem) {
    setReturningPlayer(0);
    loadCityWithKind(3);
    PlateProperties& plate = *city.plateCars[2];
    std::set<char> letters;
    std::set<int> numbers;
    // 20000 plates: each of the 900 numbers is missed with a chance of about e^-22.
    for (int i = 0; i < 20000; ++i) {
        // Each call writes a new plate into the same two texts, so one car is enough to sample the
        // whole range.
        plate.StartTheFakeNoPlateWork();
        const std::string& text = plate.noPlateAlphabetText->text;
        ASSERT_EQ(text.size(), 3u);
        letters.insert(text.begin(), text.end());
        numbers.insert(std::stoi(plate.noPlateNumberText->text));
        ASSERT_EQ(plate.noPlateNumberText->text.size(), 3u);
    }
    // The set is sorted, so 26 different characters from 'A' to 'Z' can only be the whole
    // alphabet. The numbers work the same way: 900 different values from 100 to 999 leave no gap.
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(*letters.begin(), 'A');
    EXPECT_EQ(*letters.rbegin(), 'Z');
    EXPECT_EQ(numbers.size(), 900u);
    EXPECT_EQ(*numbers.begin(), 100);
    EXPECT_EQ(*numbers.rbegin(), 999);
}

TEST_F(PlateTest, OutsideTheFakePlateMissionPlatesKeepTheirAuthoredText) {
    setReturningPlayer(3);
    loadCity();
    for (const auto& plate : city.plateCars) {
        EXPECT_EQ(plate->noPlateAlphabetText->text, "ABC");
        EXPECT_EQ(plate->noPlateNumberText->text, "123");
        EXPECT_FALSE(plate->fakePlateIcon->activeSelf());
    }
    EXPECT_FALSE(city.game->currentFakePlateCar);
}

TEST_F(PlateTest, ScanningAnyFakeCarReportsAndShowsTheCurrentFakeCarsCamera) {
    options.fakePlateChance = 100;
    setReturningPlayer(0);
    loadCityWithKind(3);
    press("FakePlateTakeActionButton");
    // The first car is scanned, but the camera expected is the second car's, because the last car
    // registered is the current one.
    scan(city.plateCars[0]->gameObject());
    EXPECT_TRUE(city.plateCars[1]->fakePlateCamera->activeSelf());
    EXPECT_FALSE(city.plateCars[1]->fakePlateIcon->activeSelf());
    EXPECT_FALSE(city.plateCars[0]->fakePlateCamera->activeSelf());
    // The report is not immediate; it is due once the fill has ended, which 1.1 s covers.
    runSeconds(1.1);
    EXPECT_EQ(log.count("FakePlateCar Detected!"), 1);
}

using ThiefTest = CityTest;

TEST_F(ThiefTest, TheBodyColourIsDrawnFromTheListAndTheMarkerRegisteredWhenEnabled) {
    setReturningPlayer(0);
    loadCity();
    ThiefChaseProperties& thief = *city.thief;
    EXPECT_FALSE(city.minimap->isHighlighted(*thief.thiefLocation));
    // Activation alone has to register the marker: the check that follows runs before any frame.
    thief.gameObject().setActive(true);
    EXPECT_TRUE(city.minimap->isHighlighted(*thief.thiefLocation));
    runFrames(1);
    const glm::vec4 colour = thief.targetMaterial->mainColor;
    // The draw is random, so the test asks only that the colour is exactly one of the list's.
    EXPECT_NE(std::find(thief.colors.begin(), thief.colors.end(), colour), thief.colors.end());
    EXPECT_EQ(thief.colors.size(), 7u);
    EXPECT_EQ(thief.colors[3], glm::vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
}

TEST_F(ThiefTest, AnEmptyColourListKeepsTheAuthoredColour) {
    setReturningPlayer(0);
    loadCity();
    // The list is emptied while the thief is still inactive, so that no colour can have been drawn
    // from it yet.
    city.thief->colors.clear();
    city.thief->gameObject().setActive(true);
    runFrames(1);
    EXPECT_EQ(city.thief->targetMaterial->mainColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(MatrixEffect, PulsesTheOverlayScaleToEightAndBackForEver) {
    engine::Engine engine;
    auto& car = engine.createObject("Car");
    auto& outline = car.addComponent<engine::Outline>();
    auto& pulse = car.addComponent<MatrixEffect>();
    // The pulse starts on enabling, so the component is switched off until its outline is set.
    pulse.setEnabled(false);
    pulse.highlightEffectScript = outline;
    pulse.setEnabled(true);
    const auto runSeconds = [&engine](double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.35 s is 21 frames even if the product falls
        // just below 21.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            engine.runFrame(kFrame);
        }
    };
    runSeconds(0.35);
    // One way takes 0.7 s, from 1 to 8, so half of it is expected at 1 + 7 / 2 = 4.5. The
    // tolerance of 0.35 is 5% of that range.
    EXPECT_NEAR(outline.overlayTextureScale, 4.5f, 0.35f);
    runSeconds(0.35);
    EXPECT_NEAR(outline.overlayTextureScale, 8.0f, 0.35f);
    runSeconds(0.7);
    EXPECT_NEAR(outline.overlayTextureScale, 1.0f, 0.35f);
    pulse.setEnabled(false); // the pulse goes on
    // A full cycle of 1.4 s is over, so 0.35 s more brings the scale back to 4.5, which shows that
    // the tween outlives the disabled component.
    runSeconds(0.35);
    EXPECT_NEAR(outline.overlayTextureScale, 4.5f, 0.35f);
    EXPECT_EQ(engine.system<engine::TweenSystem>().activeCount(), 1u);
    pulse.setEnabled(true);
    // Enabling again starts a second tween beside the first, which is still running.
    EXPECT_EQ(engine.system<engine::TweenSystem>().activeCount(), 2u);
}

TEST(ScannerController, GrowsEveryFrameAndDestroysItsObjectAfterItsLifetime) {
    engine::Engine engine;
    auto& effect = engine.createObject("ScanEffect");
    auto& controller = effect.addComponent<Scanner_Controller>();
    controller.speed = 2.0f;
    controller.delay_destroy_time = 1.0f;
    // The reference turns false once the object is destroyed; effect and controller must not be
    // used after that.
    const engine::Ref<engine::GameObject> object(effect);
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(kFrame);
    }
    // Half a second at speed 2 adds 1 to the starting scale of 1.
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(object->transform().localScale().z, 2.0f, 1e-3f);
    // These make 59 frames in all, just short of the lifetime of 1 s.
    for (int i = 0; i < 29; ++i) {
        engine.runFrame(kFrame);
    }
    EXPECT_TRUE(object);
    // The 60th frame completes the second; one more leaves room for the way the sum of sixtieths
    // rounds.
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_FALSE(object);
}

TEST(LookAtCamera, FacesTheWayTheCameraFacesAfterTheFrame) {
    engine::Engine engine;
    auto& cameraObject = engine.createObject("Main Camera");
    cameraObject.addComponent<engine::Camera>().isMain = true;
    cameraObject.transform().setRotation(engine::quatFromEuler({20.0f, 35.0f, 0.0f}));
    auto& board = engine.createObject("Billboard");
    // Off to the side the direction to the camera differs from the camera's own forward, so a
    // board that turned towards the camera's position would fail.
    board.transform().setPosition({3.0f, 1.0f, 8.0f});
    board.addComponent<LookAtCamera>();
    engine.runFrame(kFrame);
    EXPECT_NEAR(glm::distance(board.transform().forward(), cameraObject.transform().forward()), 0.0f, 1e-4f);
    // Matching forward alone would leave the roll open; up settles it.
    EXPECT_NEAR(glm::distance(board.transform().up(), cameraObject.transform().up()), 0.0f, 1e-4f);
}

} // namespace
} // namespace test
