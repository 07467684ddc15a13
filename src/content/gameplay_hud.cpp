#include "content/device_hint.hpp"
#include "content/first_flights_hint.hpp"
#include "content/gameplay_builder.hpp"
#include "content/mission_earnings.hpp"
#include "content/save_problem_banner.hpp"
#include "content/ui_helpers.hpp"
#include "content/wait_caption.hpp"
#include "detection/dynamic_ui.hpp"
#include "detection/minimap_offender_marker.hpp"
#include "drone/action_controls.hpp"
#include "drone/default_bindings.hpp"
#include "drone/fixed_joystick.hpp"
#include "drone/input_manager.hpp"
#include "drone/input_visualizer.hpp"
#include "drone/ui_button_input.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/math/math.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/mission_timer.hpp"
#include "game/off_blink.hpp"
#include "game/on_screen_controls.hpp"
#include "game/ui_manager.hpp"
#include "ui/anim_speed.hpp"

#include <memory>
#include <string>

namespace content {
namespace {

using namespace content::ui;

constexpr glm::vec2 kBriefingCard{1000.0f, 560.0f};
constexpr glm::vec2 kTicketCard{1000.0f, 620.0f};
constexpr glm::vec2 kWideButton{320.0f, 96.0f};
constexpr float kButtonRow = 90.0f; // centre of a card's button row above its bottom edge
constexpr float kBlinkSeconds = 0.6f;
// The scan bar reads full at a fill of 0.3, so its image is 1 / 0.3 times the width of its frame.
constexpr float kScanCompleteFill = 0.3f;
constexpr glm::vec2 kScanBarFrame{460.0f, 36.0f};
// The controls display: two stick pictures, each with its four key arrows around it.
constexpr glm::vec2 kControlsDisplay{430.0f, 260.0f};
constexpr glm::vec2 kStickBox{110.0f, 110.0f};
constexpr glm::vec2 kStickKnob{40.0f, 40.0f};
constexpr glm::vec2 kKeyArrow{28.0f, 28.0f};
constexpr float kHintFont = 24.0f;
constexpr glm::vec2 kHintBox{740.0f, 110.0f};               // three lines of the hint
constexpr glm::vec4 kOffenderRed{1.0f, 0.16f, 0.16f, 1.0f}; // the offender on the minimap

engine::Text& title(engine::Engine& engine, engine::GameObject& card, std::string text) {
    return makeText(engine, card, "Title", std::move(text), 56.0f, kTop, {0.0f, -70.0f}, {900.0f, 80.0f},
                    kWhite);
}

engine::Text& body(engine::Engine& engine, engine::GameObject& card, std::string text, float y = 20.0f) {
    return makeText(engine, card, "Text", std::move(text), 32.0f, kCentre, {0.0f, y}, {940.0f, 200.0f},
                    kWhite);
}

// The keys as the player bound them: pitch and roll, yaw and throttle, then scan, pause and camera,
// each on a line of its own so the hint stays narrow.
std::string keyHint() {
    std::string flight = controlsHint(savedControlKeys());
    const std::string separator = "  ·  ";
    const std::size_t first = flight.find(separator);
    const std::size_t second = first == std::string::npos ? first : flight.find(separator, first + 1);
    if (second != std::string::npos) {
        flight.replace(second, separator.size(), "\n");
    }
    return flight + "\n" + actionHint(savedActionControls());
}

// The same for a game controller, whose sticks fly as the touch screen's do.
std::string padHintLines() {
    return "Left stick pitch and roll\nRight stick yaw and throttle\n" + padHint(savedActionControls());
}

// Shows the key hint or, with a controller in hand, the controller's.
void addDeviceHint(engine::Text& text) {
    auto& hint = text.gameObject().addComponent<DeviceHint>();
    hint.text = text;
    hint.keys = keyHint();
    hint.controller = padHintLines();
}

engine::GameObject& panelOf(engine::GameObject& card) {
    return *card.parent();
}

// A full-screen white flash whose alpha rises and falls; its end lets touches through again.
std::shared_ptr<const engine::AnimationClip> blinkClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Blink", kBlinkSeconds);
    clip->addColor("",
                   {{0.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
                    {0.15f, {1.0f, 1.0f, 1.0f, 0.95f}},
                    {kBlinkSeconds, {1.0f, 1.0f, 1.0f, 0.0f}}},
                   [](engine::GameObject& target, glm::vec4 rgba) {
                       if (auto* image = target.getComponent<engine::Image>()) {
                           image->color = rgba;
                       }
                   });
    clip->addEvent(kBlinkSeconds, "OffTheBlinkAnim");
    return clip;
}

// A slow pulse for the loading spinner, played forward and back for as long as the panel shows.
std::shared_ptr<const engine::AnimationClip> pulseClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Pulse", 0.6f);
    clip->addTransform("", engine::TransformProperty::LocalScale,
                       {{0.0f, glm::vec3(0.8f)}, {0.6f, glm::vec3(1.1f)}});
    return clip;
}

} // namespace

void GameplayBuilder::hud() {
    engine::GameObject& canvas = *hudCanvas_;
    gameplayPanel(canvas);
    // Everything of the HUD before the panels, so that a panel and its dimming cover it all.
    minimapAndIndicator(canvas);
    briefings(canvas);
    ticketPanels(canvas);
    buildWaitCaption(engine_, canvas);
    outcomePanels(canvas);
    blink(canvas);
    buildNoticeBanners(engine_, canvas, "city", 150.0f);
    navigation();
}

void GameplayBuilder::navigation() {
    UIManager& ui = *ui_;
    engine::UiNavigator& navigator = makeNavigator(engine_);
    const ActionControls controls = savedActionControls();
    const auto control = [&controls](GameAction action) {
        return controls[static_cast<std::size_t>(action)];
    };
    engine::UiShortcut scan;
    scan.control = control(GameAction::Scan);
    scan.target = *ui.startScannerButton->getComponent<engine::Button>();
    scan.hold = true;
    engine::UiShortcut pause;
    pause.control = control(GameAction::Pause);
    pause.target = pauseButton_;
    pause.closes = *ui.pausePanel->getComponent<engine::FocusScope>();
    engine::UiShortcut camera;
    camera.control = control(GameAction::Camera);
    camera.target = cameraButton_;
    navigator.shortcuts = {scan, pause, camera};
}

void GameplayBuilder::gameplayPanel(engine::GameObject& canvas) {
    UIManager& ui = *ui_;
    GameManager& game = *game_;
    // The in-flight HUD, the only panel authored active; each mission's starter hides it.
    engine::GameObject& panel = makeFill(engine_, canvas, "GameplayPanel");
    ui.gameplayPanel = panel;

    engine::GameObject& clock =
        makeRect(engine_, panel, "TimerBG", kTop, {0.0f, -60.0f}, {380.0f, 84.0f}, false);
    addImage(clock, kCard, "Rounded");
    timer_->timerText =
        makeText(engine_, clock, "Clock", "00:00:00", 52.0f, kCentre, {0.0f, 0.0f}, {360.0f, 80.0f});
    ui.timerBG = clock;

    struct Objective {
        engine::Ref<engine::GameObject> UIManager::*field;
        const char* name;
        const char* text;
        const char* giveUp;
    };
    const Objective objectives[kMissionKinds] = {
        {&UIManager::wrongParkingTimerMessage, "WrongParkingTimerMessage",
         "Find and scan the wrongly parked car", "WrongParkingFailToScanAndIssueTicketOnTime"},
        {&UIManager::trafficSignalTimerMessage, "TrafficSignalTimerMessage",
         "Find and scan the school crossing's signal", "TrafficSignalFailToScanAndIssueTicketOnTime"},
        {&UIManager::garbageTimerMessage, "GarbageTimerMessage", "Find and scan the litter in the park",
         "GarbageFailToScanAndIssueTicketOnTime"},
        {&UIManager::fakePlateTimerMessage, "FakePlateTimerMessage",
         "Find and scan the car with the fake plate", "FakePlateFailToScanAndIssueTicketOnTime"},
        {&UIManager::thiefChaseTimerMessage, "ThiefChaseTimerMessage",
         "Catch up with the thief's car and scan it", "ThiefChaseFailToScanAndIssueTicketOnTime"},
    };
    for (const Objective& objective : objectives) {
        engine::GameObject& line =
            makeRect(engine_, panel, objective.name, kTop, {0.0f, -150.0f}, {900.0f, 70.0f}, false);
        addImage(line, {0.0f, 0.0f, 0.0f, 0.45f}, "Rounded");
        // In portrait the top-right buttons reach further in: a little lower.
        portraitPlacement(line, kTop, {0.0f, -165.0f}, {900.0f, 70.0f});
        makeText(engine_, line, "Objective", objective.text, 34.0f, kCentre, {-90.0f, 0.0f}, {700.0f, 64.0f});
        makeActionButton(engine_, line, "GiveUpButton", "GIVE UP", kRight, {-100.0f, 0.0f}, {180.0f, 56.0f},
                         ui, objective.giveUp, kStop);
        ui.*objective.field = line;
    }

    pauseButton_ = makeActionButton(engine_, panel, "PauseButton", "II", kTopRight, {-70.0f, -70.0f},
                                    {100.0f, 100.0f}, ui, "PauseButton", kMuted);
    cameraButton_ = makeActionButton(engine_, panel, "SwitchCameraButton", "CAM", kTopRight,
                                     {-190.0f, -70.0f}, {110.0f, 100.0f}, ui, "SwitchCameraButton", kMuted);

    // The scan read-out: the bar fills while the scanner reads its target.
    engine::GameObject& readout =
        makeRect(engine_, panel, "ScanningData", kBottom, {0.0f, 150.0f}, {480.0f, 130.0f}, false);
    portraitPlacement(readout, kBottom, {0.0f, 720.0f}, {480.0f, 130.0f});
    addImage(readout, {0.0f, 0.0f, 0.0f, 0.45f}, "Rounded");
    engine::GameObject& frame =
        makeRect(engine_, readout, "ScanBarFrame", kBottom, {0.0f, 35.0f}, kScanBarFrame);
    addImage(frame, {0.2f, 0.2f, 0.25f, 1.0f});
    const float barWidth = kScanBarFrame.x / kScanCompleteFill;
    engine::GameObject& bar =
        makeRect(engine_, frame, "ScanBar", kLeft, {barWidth * 0.5f, 0.0f}, {barWidth, kScanBarFrame.y});
    engine::Image& fill = addImage(bar, kGo);
    fill.fillAmount = 0.0f;
    fill.fillOrigin = engine::FillOrigin::Left;
    ui.wrongParkingScanningBar = fill;
    engine::Text& scanning = makeText(engine_, readout, "ScanningText", "Scanning...", 34.0f, kTop,
                                      {0.0f, -30.0f}, {460.0f, 50.0f}, kGold);
    scanning.gameObject().setActive(false);
    ui.wrongParkingScanningText = scanning.gameObject();
    engine::Text& complete = makeText(engine_, readout, "ScanningCompleteText", "Scan complete!", 34.0f, kTop,
                                      {0.0f, -30.0f}, {460.0f, 50.0f}, kGo);
    complete.gameObject().setActive(false);
    ui.wrongParkingScanningCompleteText = complete.gameObject();
    game.scanningData = readout;

    // Held down, the scan button sweeps the scanner; let go, it stops.
    engine::Button& scan = makeButton(engine_, panel, "StartScannerButton", "SCAN", kBottomRight,
                                      {-170.0f, 460.0f}, {200.0f, 200.0f}, kGo);
    scan.gameObject().getComponent<engine::Image>()->sprite = "Circle";
    portraitPlacement(scan.gameObject(), kBottomRight, {-200.0f, 540.0f}, {200.0f, 200.0f});
    scan.onPress.bind(game, "StartScannerButtonDown");
    scan.onRelease.bind(game, "StartScannerButtonUp");
    scan.gameObject().setActive(false);
    ui.startScannerButton = scan.gameObject();

    flightControls(panel);
    controlsDisplay(panel);
}

void GameplayBuilder::flightControls(engine::GameObject& panel) {
    constexpr glm::vec2 kStickArea{320.0f, 320.0f};
    auto joystick = [&](const char* name, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 portraitOffset) -> FixedJoystick& {
        engine::GameObject& area = makeRect(engine_, panel, name, anchor, offset, kStickArea);
        portraitPlacement(area, anchor, portraitOffset, kStickArea);
        addImage(area, {1.0f, 1.0f, 1.0f, 0.18f}, "Circle", true);
        engine::GameObject& knob = makeRect(engine_, area, "Knob", kCentre, {0.0f, 0.0f}, {140.0f, 140.0f});
        addImage(knob, {1.0f, 1.0f, 1.0f, 0.55f}, "Circle");
        auto& stick = area.addComponent<FixedJoystick>();
        stick.knob = knob.getComponent<engine::RectTransform>();
        stick.deadZone = 0.08f;
        return stick;
    };
    // Left stick: pitch and roll. Right stick, left of the minimap (in portrait, where the minimap was):
    // yaw and throttle.
    auto& touchControls = panel.addComponent<OnScreenControls>();
    touchControls_ = touchControls;
    input_->movementJoystick = joystick("MovementJoystick", kBottomLeft, {230.0f, 245.0f}, {200.0f, 245.0f});
    input_->rotationJoystick =
        joystick("RotationJoystick", kBottomRight, {-540.0f, 245.0f}, {-200.0f, 245.0f});
    touchControls.controls = {input_->movementJoystick->gameObject(), input_->rotationJoystick->gameObject()};

    // Hold buttons for a steady climb or descent, above the right stick; made after the input manager,
    // so they write after the joysticks' poll.
    // In portrait they stand between the sticks.
    constexpr glm::vec2 kHoldButton{150.0f, 110.0f};
    auto hold = [&](const char* name, const char* label, glm::vec2 offset, glm::vec2 portraitOffset,
                    InputType type) {
        engine::Button& button =
            makeButton(engine_, panel, name, label, kBottomRight, offset, kHoldButton, kMuted);
        portraitPlacement(button.gameObject(), kBottom, portraitOffset, kHoldButton);
        auto& input = button.gameObject().addComponent<UIButtonInput>();
        input.inputType = type;
        input.value = 1.0f;
        button.onPress.bind(input, "ButtonPressed");
        button.onRelease.bind(input, "ButtonReleased");
        touchControls.controls.push_back(button.gameObject());
    };
    hold("ClimbButton", "UP", {-630.0f, 470.0f}, {0.0f, 335.0f}, InputType::ThrottlePositive);
    hold("DescendButton", "DOWN", {-450.0f, 470.0f}, {0.0f, 185.0f}, InputType::ThrottleNegative);
}

void GameplayBuilder::controlsDisplay(engine::GameObject& panel) {
    // Top left, clear of the objective line, the buttons and the minimap; it never takes a touch.
    engine::GameObject& display =
        makeRect(engine_, panel, "ControlsDisplay", kTopLeft, {235.0f, -150.0f}, kControlsDisplay);
    // In portrait the clock and the objective line take the top's width: below them, left of the minimap.
    portraitPlacement(display, kTopLeft, {235.0f, -345.0f}, kControlsDisplay);
    addImage(display, {0.0f, 0.0f, 0.0f, 0.35f}, "Rounded");
    // The picture of the sticks goes with the sticks.
    touchControls_->controls.push_back(display);
    auto& visualizer = display.addComponent<InputVisualizer>();
    visualizer._inactiveButtonColor = {1.0f, 1.0f, 1.0f, 0.35f};
    visualizer._activeButtonColor = kGold;

    struct StickPicture {
        engine::Ref<engine::RectTransform> box;
        engine::Ref<engine::RectTransform> knob;
        KeyboardControlMap vertical;
        KeyboardControlMap across;
    };
    auto stick = [&](const char* name, float x, const char* caption) {
        const glm::vec2 centre{x, 15.0f};
        engine::GameObject& box = makeRect(engine_, display, name, kCentre, centre, kStickBox);
        addImage(box, {1.0f, 1.0f, 1.0f, 0.18f}, "Circle");
        // The visualizer offsets the knob by half its size from the box's centre: its pivot is its
        // lower-left corner.
        engine::GameObject& knob = makeRect(engine_, box, "Knob", kCentre, -kStickKnob * 0.5f, kStickKnob);
        knob.getComponent<engine::RectTransform>()->setPivot({0.0f, 0.0f});
        addImage(knob, {1.0f, 1.0f, 1.0f, 0.8f}, "Circle");
        // The arrow sprite points up; each key turns it toward its direction.
        auto key = [&](const char* keyName, glm::vec2 offset, float degrees) -> engine::Image& {
            engine::GameObject& arrow =
                makeRect(engine_, display, std::string(name) + keyName, kCentre, centre + offset, kKeyArrow);
            arrow.transform().setLocalRotation(engine::quatFromEuler({0.0f, 0.0f, degrees}));
            return addImage(arrow, visualizer._inactiveButtonColor, "Arrow");
        };
        const float reach = kStickBox.x * 0.5f + kKeyArrow.x;
        StickPicture picture;
        picture.box = box.getComponent<engine::RectTransform>();
        picture.knob = knob.getComponent<engine::RectTransform>();
        picture.vertical.ImagePositive = key("Up", {0.0f, reach}, 0.0f);
        picture.vertical.ImageNegative = key("Down", {0.0f, -reach}, 180.0f);
        picture.across.ImagePositive = key("Right", {reach, 0.0f}, -90.0f);
        picture.across.ImageNegative = key("Left", {-reach, 0.0f}, 90.0f);
        makeText(engine_, display, std::string(name) + "Caption", caption, 22.0f, kCentre,
                 {x, -kControlsDisplay.y * 0.5f + 25.0f}, {200.0f, 30.0f}, {1.0f, 1.0f, 1.0f, 0.7f});
        return picture;
    };
    const StickPicture left = stick("LeftStick", -107.0f, "PITCH / ROLL");
    const StickPicture right = stick("RightStick", 107.0f, "YAW / THROTTLE");
    visualizer._leftAnalogStickBox = left.box;
    visualizer._leftAnalogStick = left.knob;
    visualizer._keyboardPitch = left.vertical;
    visualizer._keyboardRoll = left.across;
    visualizer._rightAnalogStickBox = right.box;
    visualizer._rightAnalogStick = right.knob;
    visualizer._keyboardThrottle = right.vertical;
    visualizer._keyboardYaw = right.across;

    // The keys, for the first flights: below the objective line, clear of every edge the marker's arrow
    // can reach; in portrait above the scan read-out, where the sticks leave the middle free.
    engine::GameObject& hint = makeRect(engine_, panel, "ControlsHint", kTop, {0.0f, -265.0f}, kHintBox);
    portraitPlacement(hint, kBottom, {0.0f, 920.0f}, kHintBox);
    addImage(hint, {0.0f, 0.0f, 0.0f, 0.45f}, "Rounded");
    auto& text = hint.addComponent<engine::Text>();
    text.text = keyHint();
    text.fontSize = kHintFont;
    text.color = {1.0f, 1.0f, 1.0f, 0.9f};
    addDeviceHint(text);
    panel.addComponent<FirstFlightsHint>().hint = hint;
}

void GameplayBuilder::briefings(engine::GameObject& canvas) {
    UIManager& ui = *ui_;
    struct Briefing {
        engine::Ref<engine::GameObject> UIManager::*field;
        const char* name;
        const char* heading;
        const char* text;
        const char* takeAction;
        const char* ignore; // nullptr: the kind cannot be ignored
    };
    const Briefing briefings[kMissionKinds] = {
        {&UIManager::wrongParkingMessage, "WrongParkingMessage", "Wrong Parking",
         "A car is parked on the pavement and blocks the way.\nFind it and scan it before the time runs out.",
         "WrongParkingTakeActionButton", "WrongParkingIgnoreButton"},
        {&UIManager::trafficSignalMessage, "TrafficSignalMessage", "School Crossing",
         "Children are waiting to cross near the school.\nScan the crossing's signal and set the lights.",
         "TrafficSignalTakeActionButton", nullptr},
        {&UIManager::garbageMessage, "GarbageMessage", "Litter in the Park",
         "Someone has dumped rubbish in a park.\nFind the litter and scan it.", "GarbageTakeActionButton",
         nullptr},
        {&UIManager::fakePlateMessage, "FakePlateMessage", "Fake Number Plate",
         "A parked car carries a fake number plate.\nFollow the marker and scan the car.",
         "FakePlateTakeActionButton", "FakePlateIgnoreButton"},
        {&UIManager::thiefChaseMessage, "ThiefChaseMessage", "Thief on the Run",
         "A thief is escaping by car.\nChase it down and scan it to stop it.", "ThiefChaseTakeActionButton",
         "ThiefChaseIgnoreButton"},
    };
    for (const Briefing& briefing : briefings) {
        engine::GameObject& card = makePanel(engine_, canvas, briefing.name, kBriefingCard);
        title(engine_, card, briefing.heading);
        body(engine_, card, briefing.text);
        const float actionX = briefing.ignore ? 180.0f : 0.0f;
        engine::Button& action =
            makeActionButton(engine_, card, "TakeActionButton", "TAKE ACTION", kBottom, {actionX, kButtonRow},
                             kWideButton, ui, briefing.takeAction, kGo);
        engine::Button* ignore = nullptr;
        if (briefing.ignore) {
            ignore = &makeActionButton(engine_, card, "IgnoreButton", "IGNORE", kBottom,
                                       {-180.0f, kButtonRow}, kWideButton, ui, briefing.ignore, kMuted);
        }
        focusScope(panelOf(card), ignore, &action);
        if (briefing.field == &UIManager::wrongParkingMessage) {
            ui.wrongParkingTakeActionButton = action;
        }
        ui.*briefing.field = panelOf(card);
    }

    // First visit only: the welcome, whose confirm button leads to the wrong-parking briefing.
    engine::GameObject& welcome = makePanel(engine_, canvas, "WelcomePanel", kBriefingCard);
    title(engine_, welcome, "Welcome, Officer!");
    body(engine_, welcome,
         "You fly the city's police drone.\n"
         "Find the offender the marker points at and hold SCAN\n"
         "until the scan completes, then decide on the ticket screen.\n"
         "Every completed scan earns 50 coins.");
    engine::Button& confirm =
        makeActionButton(engine_, welcome, "ConfirmButton", "LET'S GO", kBottom, {0.0f, kButtonRow},
                         kWideButton, *wrongParking_, "ObjectiveParkingOkayButton", kGo);
    focusScope(panelOf(welcome), nullptr, &confirm);
    ui.welcomePanel = panelOf(welcome);
}

void GameplayBuilder::ticketPanels(engine::GameObject& canvas) {
    UIManager& ui = *ui_;
    const char* reward = "Scan complete: +50 coins";

    engine::GameObject& parking = makePanel(engine_, canvas, "WrongParkingTicketIssuePanel", kTicketCard);
    title(engine_, parking, "Wrongly Parked Car");
    engine::GameObject& photo =
        makeRect(engine_, parking, "CarTicketImage", kCentre, {0.0f, 60.0f}, {420.0f, 220.0f});
    // Shows the chosen car's picture (carRenders); a plain card where no picture could be drawn.
    ui.carTicketImage = addImage(photo, kWhite, "Rounded");
    makeText(engine_, parking, "Reward", reward, 30.0f, kCentre, {0.0f, -90.0f}, {800.0f, 50.0f}, kGold);
    engine::Button& issueParking =
        makeActionButton(engine_, parking, "IssueTicketButton", "ISSUE TICKET", kBottom, {180.0f, kButtonRow},
                         kWideButton, ui, "WrongParkingIssueTicketButton", kGo);
    focusScope(panelOf(parking), nullptr, &issueParking);
    makeActionButton(engine_, parking, "GiveWarningButton", "GIVE WARNING", kBottom, {-180.0f, kButtonRow},
                     kWideButton, ui, "WrongParkingGiveWarningButton", kWarn);
    ui.wrongParkingTicketIssuePanel = panelOf(parking);

    engine::GameObject& signal = makePanel(engine_, canvas, "TrafficSignalTicketIssuePanel", kTicketCard);
    title(engine_, signal, "School Crossing Signal");
    body(engine_, signal, "The children are waiting.\nSet the signal for them.", 60.0f);
    makeText(engine_, signal, "Reward", reward, 30.0f, kCentre, {0.0f, -70.0f}, {800.0f, 50.0f}, kGold);
    constexpr glm::vec2 kThirdButton{270.0f, 96.0f};
    ui.trafficSignalTurnRedButton =
        makeActionButton(engine_, signal, "TurnRedButton", "TURN RED", kBottom, {-310.0f, kButtonRow},
                         kThirdButton, ui, "TrafficSignalTurnRedButton", kStop)
            .gameObject();
    engine::Button& green =
        makeActionButton(engine_, signal, "TurnGreenButton", "TURN GREEN", kBottom, {0.0f, kButtonRow},
                         kThirdButton, ui, "TrafficSignalTurnGreenButton", kGo);
    ui.trafficSignalTurnGreenButton = green.gameObject();
    focusScope(panelOf(signal), nullptr, &green);
    makeActionButton(engine_, signal, "SkipButton", "SKIP", kBottom, {310.0f, kButtonRow}, kThirdButton, ui,
                     "TrafficSignalSkipButton", kMuted);
    ui.trafficSignalTicketIssuePanel = panelOf(signal);

    struct Ticket {
        engine::Ref<engine::GameObject> UIManager::*field;
        const char* name;
        const char* heading;
        const char* text;
        const char* issue;
        const char* warn;
    };
    const Ticket tickets[3] = {
        {&UIManager::garbageTicketIssuePanel, "GarbageTicketIssuePanel", "Litter Found",
         "The litterer is identified.\nFine them, or let them off with a warning.",
         "GarbageIssueTicketButton", "GarbageGiveWarningButton"},
        {&UIManager::fakePlateTicketIssuePanel, "FakePlateTicketIssuePanel", "Fake Plate Confirmed",
         "The plate does not match the registry.", "FakePlateIssueTicketButton",
         "FakePlateGiveWarningButton"},
        {&UIManager::thiefChaseTicketIssuePanel, "ThiefChaseTicketIssuePanel", "Thief Stopped",
         "The thief's car is stopped and identified.", "ThiefChaseIssueTicketButton",
         "ThiefChaseGiveWarningButton"},
    };
    for (const Ticket& ticket : tickets) {
        engine::GameObject& card = makePanel(engine_, canvas, ticket.name, kTicketCard);
        title(engine_, card, ticket.heading);
        body(engine_, card, ticket.text, 60.0f);
        makeText(engine_, card, "Reward", reward, 30.0f, kCentre, {0.0f, -70.0f}, {800.0f, 50.0f}, kGold);
        engine::Button& issue = makeActionButton(engine_, card, "IssueTicketButton", "ISSUE TICKET", kBottom,
                                                 {180.0f, kButtonRow}, kWideButton, ui, ticket.issue, kGo);
        focusScope(panelOf(card), nullptr, &issue);
        makeActionButton(engine_, card, "GiveWarningButton", "GIVE WARNING", kBottom, {-180.0f, kButtonRow},
                         kWideButton, ui, ticket.warn, kWarn);
        ui.*ticket.field = panelOf(card);
    }
}

void GameplayBuilder::outcomePanels(engine::GameObject& canvas) {
    UIManager& ui = *ui_;
    // Back on the outcome panels goes home; the pause panel's back resumes.
    auto homeAndRestart = [&](engine::GameObject& card, const char* restartLabel) -> engine::Button& {
        engine::Button& home = makeActionButton(engine_, card, "HomeButton", "HOME", kBottom,
                                                {-180.0f, kButtonRow}, kWideButton, ui, "HomeButton", kMuted);
        engine::Button& restart =
            makeActionButton(engine_, card, "RestartButton", restartLabel, kBottom, {180.0f, kButtonRow},
                             kWideButton, ui, "RestartButton", kGo);
        focusScope(panelOf(card), &home, &restart);
        return home;
    };

    auto& earnings = canvas.addComponent<MissionEarnings>();
    auto coinLine = [&](engine::GameObject& card) {
        earnings.lines.push_back(
            makeText(engine_, card, "CoinsLine", "", 36.0f, kCentre, {0.0f, -90.0f}, {900.0f, 56.0f}, kGold));
    };
    engine::GameObject& win = makePanel(engine_, canvas, "WinPanel", kBriefingCard);
    title(engine_, win, "Mission Complete!");
    body(engine_, win, "Good work, Officer. The city is a little safer.", 60.0f);
    coinLine(win);
    homeAndRestart(win, "NEXT MISSION");
    ui.winPanel = panelOf(win);

    engine::GameObject& fail = makePanel(engine_, canvas, "FailPanel", kBriefingCard);
    title(engine_, fail, "Mission Failed");
    body(engine_, fail, "The offender got away this time.", 60.0f);
    coinLine(fail);
    homeAndRestart(fail, "TRY ANOTHER");
    ui.failPanel = panelOf(fail);

    // Taller than the others: the keys sit between RESUME and the way out.
    engine::GameObject& pause = makePanel(engine_, canvas, "PausePanel", {kBriefingCard.x, 680.0f});
    title(engine_, pause, "Paused");
    engine::Button& resume = makeActionButton(engine_, pause, "ResumeButton", "RESUME", kCentre,
                                              {0.0f, 130.0f}, kWideButton, ui, "ResumeButton", kGo);
    homeAndRestart(pause, "RESTART");
    focusScope(panelOf(pause), &resume, &resume);
    addDeviceHint(makeText(engine_, pause, "KeyHint", keyHint(), kHintFont, kCentre, {0.0f, -30.0f}, kHintBox,
                           {1.0f, 1.0f, 1.0f, 0.8f}));
    ui.pausePanel = panelOf(pause);

    engine::GameObject& loading = makePanel(engine_, canvas, "LoadingPanel", {960.0f, 300.0f});
    title(engine_, loading, "Loading...");
    engine::GameObject& spinner =
        makeRect(engine_, loading, "Spinner", kCentre, {0.0f, -40.0f}, {110.0f, 110.0f});
    addImage(spinner, kPolice, "Ring");
    auto& spin = spinner.addComponent<engine::Animation>();
    spin.addClip(pulseClip());
    auto& pulse = spinner.addComponent<AnimSpeed>();
    pulse.Anim = "Pulse";
    pulse.ReverseLoop = true;
    ui.loadingPanel = panelOf(loading);
}

void GameplayBuilder::minimapAndIndicator(engine::GameObject& canvas) {
    UIManager& ui = *ui_;
    GameManager& game = *game_;

    // The renderer draws the minimap's picture in the lower-right corner, under every UI element.
    constexpr glm::vec2 kMinimapSize{302.0f, 302.0f};
    engine::GameObject& minimapObject =
        makeRect(engine_, canvas, "Minimap", kBottomRight, {-167.0f, 167.0f}, kMinimapSize);
    // In portrait the bottom is the sticks': top right, below the buttons and the objective line.
    portraitPlacement(minimapObject, kTopRight, {-167.0f, -375.0f}, kMinimapSize);
    auto& minimap = minimapObject.addComponent<engine::Minimap>();
    ui.minimapRendererScript = minimap;
    game.MinimapRendererScript = minimap;

    // On the map: the drone's heading, the offender's blip or, beyond the map, a pointer on its rim,
    // and the distance to it.
    auto piece = [&](const char* name, glm::vec2 size) -> engine::GameObject& {
        return makeRect(engine_, minimapObject, name, kBottomLeft, kMinimapSize * 0.5f, size, false);
    };
    auto& marker = minimapObject.addComponent<MinimapOffenderMarker>();
    marker.minimap = minimap;
    engine::GameObject& heading = piece("MinimapDroneHeading", {34.0f, 34.0f});
    marker.droneHeading = addImage(heading, kWhite, "Arrow");
    engine::GameObject& blip = piece("MinimapOffenderBlip", {34.0f, 34.0f});
    marker.blip = addImage(blip, kOffenderRed, "Circle");
    engine::GameObject& ring = makeRect(engine_, blip, "Ring", kCentre, {0.0f, 0.0f}, {46.0f, 46.0f});
    addImage(ring, kWhite, "Ring");
    engine::GameObject& pointer = piece("MinimapOffenderEdgePointer", {38.0f, 38.0f});
    marker.edgePointer = addImage(pointer, kOffenderRed, "Arrow");
    engine::GameObject& distance = piece("OffenderDistanceText", {110.0f, 40.0f});
    addImage(distance, {0.0f, 0.0f, 0.0f, 0.65f}, "Rounded");
    marker.distanceText = distance.addComponent<engine::Text>();
    marker.distanceText->fontSize = 28.0f;
    marker.distanceText->color = kWhite;

    // The marker over every other HUD element, the minimap included: nothing hides where to fly.
    engine::GameObject& indicator = makeFill(engine_, canvas, "OnScreenIndicator", false);
    engine::GameObject& arrow =
        makeRect(engine_, indicator, "Marker", kBottomLeft, {0.0f, 0.0f}, {90.0f, 90.0f});
    auto& markerImage = addImage(arrow, kGold, "Arrow");
    auto& pointerToOffender = indicator.addComponent<DynamicUI>();
    pointerToOffender.uiImage = markerImage;
    pointerToOffender.onScreenSprite = "Ring";
    pointerToOffender.offScreenSprite = "Arrow";
    pointerToOffender.edgeOffset = 60.0f;
    ui.onScreenIndicator = pointerToOffender;
    marker.indicator = pointerToOffender;
}

void GameplayBuilder::blink(engine::GameObject& canvas) {
    UIManager& ui = *ui_;
    // Drawn last, over everything: while it plays it catches every touch.
    engine::GameObject& blink = makeFill(engine_, canvas, "Blink");
    addImage(blink, {1.0f, 1.0f, 1.0f, 0.0f});
    auto& animation = blink.addComponent<engine::Animation>();
    animation.addClip(blinkClip());
    animation.defaultClip = "Blink";
    blink.addComponent<OffBlink>();
    ui.blinkAnim = animation;
}

} // namespace content
