// The keys a panel moves its focus with never fly the drone: arrows held on a briefing or a ticket panel
// leave it where it was, and one held when the panel closes flies only from its next press.
#include "detection/drone_properties.hpp"
#include "engine/input/input_system.hpp"
#include "engine/math/math.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"
#include "scene_fixture.hpp"

#include <cmath>
#include <glm/geometric.hpp>

namespace test {
namespace {

constexpr float kStill = 0.05f;    // metres the drone may drift while it hovers
constexpr float kStillYaw = 0.5f;  // degrees
constexpr float kFlownAway = 0.5f; // metres an arrow flies it in a second with no panel up

class PanelKeysTest : public ContentSceneTest {
protected:
    void SetUp() override {
        Data::IsFirstTimeInGame(1);
        load("Gameplay");
        ui = &only<UIManager>();
        game = &only<GameManager>();
        runSeconds(2.0); // the blink ends and the briefing's buttons take the focus
    }

    engine::GameObject& drone() const {
        return game->myDronePropertiesScript.at(static_cast<std::size_t>(Data::CurrentDrone()))->gameObject();
    }
    engine::GameObject& briefing() const {
        const engine::Ref<engine::GameObject> briefings[] = {ui->wrongParkingMessage,
                                                             ui->trafficSignalMessage, ui->garbageMessage,
                                                             ui->fakePlateMessage, ui->thiefChaseMessage};
        return *briefings[Data::CurrentLevel()];
    }
    engine::InputSystem& input() { return engine.system<engine::InputSystem>(); }

    struct Pose {
        glm::vec3 position;
        float yaw;
    };
    Pose pose() const {
        const engine::Transform& t = drone().transform();
        return {t.position(), t.eulerAngles().y};
    }
    static float yawChange(const Pose& a, const Pose& b) {
        const float d = std::fmod(std::abs(a.yaw - b.yaw), 360.0f);
        return std::min(d, 360.0f - d);
    }

    void hold(engine::Key key, double seconds) {
        input().setKey(key, true);
        runSeconds(seconds);
        input().setKey(key, false);
        runFrames(1);
    }

    UIManager* ui = nullptr;
    GameManager* game = nullptr;
};

constexpr engine::Key kArrows[] = {engine::Key::UpArrow, engine::Key::DownArrow, engine::Key::LeftArrow,
                                   engine::Key::RightArrow};

TEST_F(PanelKeysTest, ArrowsHeldOnTheBriefingLeaveTheDroneWhereItWas) {
    ASSERT_TRUE(briefing().activeSelf());
    for (engine::Key key : kArrows) {
        SCOPED_TRACE(std::string(engine::keyName(key)));
        const Pose before = pose();
        hold(key, 1.0);
        const Pose after = pose();
        EXPECT_LT(glm::distance(before.position, after.position), kStill);
        EXPECT_LT(yawChange(before, after), kStillYaw);
    }
    ASSERT_TRUE(briefing().activeSelf());
}

TEST_F(PanelKeysTest, ArrowsHeldOnEveryTicketPanelLeaveTheDroneWhereItWas) {
    const std::pair<const char*, engine::Ref<engine::GameObject> UIManager::*> panels[] = {
        {"wrong parking", &UIManager::wrongParkingTicketIssuePanel},
        {"traffic signal", &UIManager::trafficSignalTicketIssuePanel},
        {"garbage", &UIManager::garbageTicketIssuePanel},
        {"fake plate", &UIManager::fakePlateTicketIssuePanel},
        {"thief chase", &UIManager::thiefChaseTicketIssuePanel},
    };
    briefing().setActive(false);
    for (const auto& [name, field] : panels) {
        // As the ticket routine leaves the screen: the panel up, the HUD hidden, the clock running.
        engine::GameObject& panel = *(ui->*field);
        panel.setActive(true);
        ui->gameplayPanel->setActive(false);
        runSeconds(0.5);
        for (engine::Key key : kArrows) {
            SCOPED_TRACE(std::string(name) + ", " + std::string(engine::keyName(key)));
            const Pose before = pose();
            hold(key, 1.0);
            const Pose after = pose();
            EXPECT_LT(glm::distance(before.position, after.position), kStill);
            EXPECT_LT(yawChange(before, after), kStillYaw);
        }
        panel.setActive(false);
        runFrames(1);
    }
}

TEST_F(PanelKeysTest, AnArrowHeldAcrossThePanelsCloseFliesOnlyFromItsNextPress) {
    input().setKey(engine::Key::UpArrow, true);
    runSeconds(0.5);
    const Pose onThePanel = pose();
    // Closed as its ignore button closes it: free flight.
    briefing().setActive(false);
    ui->gameplayPanel->setActive(true);
    runSeconds(1.0);
    const Pose heldOn = pose();
    EXPECT_LT(glm::distance(onThePanel.position, heldOn.position), kStill);
    input().setKey(engine::Key::UpArrow, false);
    runFrames(1);
    // Pressed again with no panel up, the same key climbs: the panel held it, nothing else did.
    hold(engine::Key::UpArrow, 1.0);
    EXPECT_GT(pose().position.y - heldOn.position.y, kFlownAway);
}

// The menu's panels hold the arrows while they are up; the city that the menu loads gets them back.
class PanelKeysAcrossScenes : public ContentSceneTest {};

TEST_F(PanelKeysAcrossScenes, TheMenusPanelsGiveTheArrowsBackWhenTheCityLoads) {
    load("MainMenu");
    runFrames(5);
    engine::InputSystem& input = engine.system<engine::InputSystem>();
    input.setKey(engine::Key::UpArrow, true);
    EXPECT_FALSE(input.keyForActions(engine::Key::UpArrow)); // the main menu's panel is up
    input.setKey(engine::Key::UpArrow, false);
    Data::IsFirstTimeInGame(1);
    load("Gameplay");
    runSeconds(2.0);
    const UIManager& ui = only<UIManager>();
    for (const auto& briefing : {ui.wrongParkingMessage, ui.trafficSignalMessage, ui.garbageMessage,
                                 ui.fakePlateMessage, ui.thiefChaseMessage}) {
        briefing->setActive(false);
    }
    runFrames(2);
    input.setKey(engine::Key::UpArrow, true);
    EXPECT_TRUE(input.keyForActions(engine::Key::UpArrow));
    input.setKey(engine::Key::UpArrow, false);
}

} // namespace
} // namespace test
