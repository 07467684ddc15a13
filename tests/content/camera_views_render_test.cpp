// The shipped city's authored views rendered offscreen as a player sees them (without the HUD): every
// school crossing after its signal turned green, every scan view, and the flown drone's first-person
// view while its scanner sweeps. No single flat colour may cover most of a frame,
// and the subject must be in it: hiding the subject must change a fair share of the pixels.
// Set DRONEPATROL_VIEW_PICTURES to a folder to keep every checked frame there as a PNG.
#include "camera_view_subjects.hpp"
#include "detection/drone_properties.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"
#include "game/game_manager.hpp"
#include "scene_fixture.hpp"
#include "support/offscreen_window.hpp"

#include <algorithm>
#include <cstdlib>
#include <epoxy/gl.h>
#include <map>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr float kMostOfTheFrame = 0.5f;

using Pixels = std::vector<unsigned char>;

// The share of the frame in its most common colour, quantised to 4 bits a channel.
float largestFlatShare(const Pixels& pixels) {
    std::map<int, int> counts;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ++counts[(pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4)];
    }
    int largest = 0;
    for (const auto& [colour, count] : counts) {
        largest = std::max(largest, count);
    }
    return static_cast<float>(largest) / static_cast<float>(pixels.size() / 4);
}

// The share of pixels that differ clearly between two frames.
float changedShare(const Pixels& a, const Pixels& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int difference = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            difference += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
        }
        changed += difference > 24 ? 1 : 0;
    }
    return static_cast<float>(changed) / static_cast<float>(a.size() / 4);
}

struct ViewRenders : test::ContentSceneTest {
    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::render::SceneRenderer> renderer;

    void SetUp() override {
        window = test::openOffscreenWindow(engine, kWidth, kHeight);
        ASSERT_TRUE(window);
        renderer = std::make_unique<engine::render::SceneRenderer>(window->native());
        load("Gameplay");
        runFrames(1);
        // The views alone: the HUD and the mission's panels would cover them.
        for (engine::Canvas* canvas : all<engine::Canvas>()) {
            canvas->gameObject().setActive(false);
        }
    }

    Pixels frame(const std::string& name) {
        engine.system<engine::CameraViewSystem>().apply();
        renderer->render(engine, kWidth, kHeight);
        Pixels pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (const char* folder = std::getenv("DRONEPATROL_VIEW_PICTURES")) {
            std::string error;
            EXPECT_TRUE(engine::render::writeScreenshot(std::string(folder) + "/" + name + ".png", kWidth,
                                                        kHeight, error))
                << error;
        }
        return pixels;
    }

    // Renders the active view with and without the subject's objects.
    void expectSubjectShown(const test::ViewSubject& subject, float leastChanged, bool flatIsWrong = true) {
        const Pixels shown = frame(subject.name);
        if (flatIsWrong) {
            EXPECT_LT(largestFlatShare(shown), kMostOfTheFrame) << subject.name;
        }
        for (engine::GameObject* part : subject.shown) {
            part->setActive(false);
        }
        const Pixels hidden = frame(subject.name + " hidden");
        for (engine::GameObject* part : subject.shown) {
            part->setActive(true);
        }
        EXPECT_GT(changedShare(shown, hidden), leastChanged) << subject.name;
    }

    std::vector<test::ViewSubject> subjectsOf(const std::string& kind) {
        std::vector<test::ViewSubject> found;
        for (const test::ViewSubject& s : test::cityViewSubjects(engine)) {
            if (s.name.ends_with(kind)) {
                found.push_back(s);
            }
        }
        return found;
    }
};

TEST_F(ViewRenders, EveryCrossingAfterTurnGreenShowsThePedestriansOnIt) {
    const auto crossings = subjectsOf(" crossing");
    ASSERT_GE(crossings.size(), 2u);
    for (const test::ViewSubject& crossing : crossings) {
        // Chosen, the crossing holds the traffic; the zebra clears before the player can decide.
        crossing.owner->setActive(true);
        runSeconds(4.0);
        crossing.owner->getComponent<TrafficSignalProperties>()->NowStartCivillianToCrossRoad();
        runSeconds(2.0);
        crossing.view->setActive(true);
        expectSubjectShown(crossing, 0.0025f);
        crossing.view->setActive(false);
        crossing.owner->setActive(false);
    }
}

TEST_F(ViewRenders, EveryWrongParkingScanViewShowsItsCar) {
    const auto cars = subjectsOf(" scan");
    ASSERT_GE(cars.size(), 2u);
    for (const test::ViewSubject& car : cars) {
        car.owner->setActive(true);
        car.view->setActive(true);
        expectSubjectShown(car, 0.05f);
        car.view->setActive(false);
        car.owner->setActive(false);
    }
}

// The other kinds' views, each rendered as its scan begins: litter sites, plate cars, the thief at its
// start. A litter site lies on a park's lawn, which rightly fills most of its picture in one colour.
TEST_F(ViewRenders, EveryOtherScanViewShowsItsSubject) {
    for (const std::string kind : {" litter", " plate", "ThiefCar"}) {
        const auto subjects = subjectsOf(kind);
        ASSERT_GE(subjects.size(), 1u) << kind;
        for (const test::ViewSubject& subject : subjects) {
            const bool wasActive = subject.owner->activeSelf();
            subject.owner->setActive(true);
            subject.view->setActive(true);
            expectSubjectShown(subject, 0.05f, kind != " litter");
            subject.view->setActive(false);
            subject.owner->setActive(wasActive);
        }
    }
}

TEST_F(ViewRenders, FirstPersonViewWhileScanningShowsTheBeamWithoutFillingTheFrame) {
    GameManager& game = only<GameManager>();
    DroneProperties* drone = game.currentDrone();
    ASSERT_NE(drone, nullptr);
    drone->thirdPersonCamera->gameObject().setActive(false);
    drone->firstPersonCamera->gameObject().setActive(true);
    game.StartScannerButtonDown();
    runFrames(1);
    ASSERT_TRUE(drone->mainScannerModel->activeInHierarchy());
    engine::GameObject& beam = *drone->mainScannerModel;
    float mostBeam = 0.0f;
    for (int sample = 0; sample < 8; ++sample) {
        const Pixels scanning = frame("first person scanning " + std::to_string(sample));
        EXPECT_LT(largestFlatShare(scanning), kMostOfTheFrame) << "sample " << sample;
        beam.setActive(false);
        const Pixels without = frame("first person without beam " + std::to_string(sample));
        beam.setActive(true);
        const float share = changedShare(scanning, without);
        EXPECT_LT(share, 0.4f) << "sample " << sample;
        mostBeam = std::max(mostBeam, share);
        runSeconds(0.25);
    }
    EXPECT_GT(mostBeam, 0.005f);
    game.StartScannerButtonUp();
}

} // namespace
