/*
 * Builds the main menu: a lit-up podium with turning drone models, and over it one canvas with the
 * panels for play, drone choice, settings, quitting, rewards and loading. A single WeaponSelection
 * on the canvas is the hub: each build step makes its objects, hands them to that component's
 * fields and binds the buttons to its operations by name. The lists per drone are filled in drone
 * order, so one index means the same drone in all of them. The stage and the WeaponSelection must
 * exist before the steps that use them, and the navigator is joined to the controls display at the
 * end.
 */
#include "content/main_menu_scene.hpp"

#include "content/build_helpers.hpp"
#include "content/drone_designs.hpp"
#include "content/house_ads.hpp"
#include "content/palette.hpp"
#include "content/panel_switch.hpp"
#include "content/save_problem_banner.hpp"
#include "content/services.hpp"
#include "content/spin.hpp"
#include "content/ui_helpers.hpp"
#include "drone/controls_panel.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/camera/camera.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/slider.hpp"
#include "game/on_screen_controls.hpp"
#include "game/pause_on_focus_loss.hpp"
#include "menu/daily_reward_calendar.hpp"
#include "menu/weapon_selection.hpp"
#include "ui/anim_speed.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace content {
namespace {

using namespace content::ui;

// Height of the button row above a card's bottom edge, shared by the panels so that their buttons
// line up.
constexpr float kButtonRow = 90.0f;
constexpr glm::vec2 kMenuButton{420.0f, 100.0f};
// Narrower than in landscape so that three fit side by side: at a pitch of 350 the 330 wide
// buttons leave gaps of 20.
constexpr glm::vec2 kPortraitMenuButton{330.0f, 96.0f};
constexpr float kPortraitMenuPitch = 350.0f;
constexpr glm::vec2 kWideButton{320.0f, 96.0f};
constexpr glm::vec2 kDroneCard{270.0f, 330.0f};
// Distance between card centres: 300 leaves 30 between cards 270 wide, and the portrait pitch of
// 330 leaves 60.
constexpr float kDroneCardPitch = 300.0f;
constexpr float kPortraitCardPitch = 330.0f;
// Leaves the top 125 of the card free. The price line, centred 95 below the top and 50 high, ends
// at 120 and so just clears the lock.
constexpr float kLockHeight = 205.0f; // of the card's 330, from its bottom edge
constexpr glm::vec2 kCardButton{220.0f, 56.0f};
constexpr float kModelScale = 1.8f;
// The amounts written on the calendar's first six day slots; the seventh slot names a drone
// instead.
constexpr std::array<int, 6> kDailyCoins{100, 200, 300, 400, 500, 600};

std::string priceText(int drone) {
    const int price = WeaponSelection::kDronePrices[static_cast<std::size_t>(drone)];
    return price == 0 ? std::string("FREE") : std::to_string(price) + " coins";
}

// "1.5" for 1.5.
std::string oneDecimal(float value) {
    // Adding a half before the cast rounds to the nearest tenth: 1.25 becomes 13 and reads "1.3".
    // This holds for values of zero and above only, since the cast cuts towards zero.
    const int tenths = static_cast<int>(value * 10.0f + 0.5f);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Gives three lines of text, which the information card's Stats box is sized for. The speed is
// worked out from the design and rounded to a whole number.
std::string statsText(const DroneDesign& design) {
    return "Top speed " + std::to_string(std::lround(reachedTopSpeed(design))) + " m/s\nScan time " +
           oneDecimal(design.scanSeconds) + " s\n" + std::to_string(design.rotors) + " rotors";
}

// A slider from 0 to 1 with a filled track and a round handle, reporting its changes to `operation`.
engine::Slider& makeVolumeSlider(engine::Engine& engine, engine::GameObject& parent, const char* name,
                                 float y, WeaponSelection& menu, const char* operation) {
    // The track is the slider's own object; fill and handle are its children, so they are placed
    // relative to it. The caller gives the same height y as for the text label beside it.
    engine::GameObject& object = makeRect(engine, parent, name, kCentre, {120.0f, y}, {520.0f, 40.0f});
    addImage(object, {0.25f, 0.27f, 0.33f, 1.0f}, "Rounded", true);
    engine::GameObject& fill = makeFill(engine, object, "Fill");
    engine::Image& fillImage = addImage(fill, kPolice, "Rounded");
    engine::GameObject& handle =
        makeRect(engine, object, "Handle", {0.0f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});
    addImage(handle, kWhite, "Circle");
    auto& slider = object.addComponent<engine::Slider>();
    slider.setRange(0.0f, 1.0f);
    // The slider needs both parts handed over: the fill as an image, the handle as its rectangle.
    slider.fill = fillImage;
    slider.handle = handle.getComponent<engine::RectTransform>();
    // The operation is found by its name as text, so renaming it in the menu class means changing
    // the callers' strings too.
    slider.onValueChanged.bind(menu, operation);
    return slider;
}

// Carries what the build steps share, so that they need only the canvas or a parent as argument.
// It is meant for one build: each step appends to the menu's lists, and a second run would make
// everything twice. The engine and the advertisement ids are held by reference and must outlive
// it.
class MenuBuilder {
public:
    MenuBuilder(engine::Engine& engine, const AdUnitIds& adUnits,
                std::shared_ptr<const engine::platform::Clock> clock)
        : engine_(engine), adUnits_(adUnits), clock_(std::move(clock)) {}

    void build() {
        // When the menu is the first scene of a run these serve the run; later copies destroy themselves.
        buildAudioManager(engine_);
        buildAdManager(engine_, adUnits_);
        applyStoredVolumes(engine_);
        // Makes the turntable, which droneModels hangs its models on.
        stage();
        engine::GameObject& canvas = makeCanvas(engine_, "Menu", 0);
        // Comes before the steps below because they fill this component's fields and bind their
        // buttons to it.
        menu_ = canvas.addComponent<WeaponSelection>();
        menu_->gameAudioMixer = engine_.system<engine::AudioSystem>().mixer();
        droneModels();
        droneInformation(canvas);
        coins(canvas);
        mainMenu(canvas);
        droneSelection(canvas);
        settings(canvas);
        exitConfirmation(canvas);
        buyDrone(canvas);
        dailyRewards(canvas);
        loading(canvas);
        buildNoticeBanners(engine_, canvas, "menu", 250.0f);
        // controls_ is set only while the settings are built, so this link has to wait until after
        // that step.
        navigator_ = makeNavigator(engine_);
        controls_->navigator = navigator_;
    }

private:
    void stage() {
        engine::GameObject& camera = engine_.createObject("Main Camera");
        auto& lens = camera.addComponent<engine::Camera>();
        lens.isMain = true;
        lens.fieldOfView = 45.0f;
        // lookRotation takes a direction, not a target, hence target minus eye: (0, -1.4, 6.5), a
        // view about 12 degrees downwards.
        const glm::vec3 eye{0.0f, 2.6f, -6.5f};
        camera.transform().setPositionAndRotation(eye,
                                                  engine::lookRotation(glm::vec3(0.0f, 1.2f, 0.0f) - eye));

        engine::GameObject& stage = engine_.createObject("Stage");
        makeMesh(engine_, stage, "Floor", engine::MeshShape::Plane, palette_.pavement, glm::vec3(0.0f),
                 {6.0f, 1.0f, 6.0f});
        makeMesh(engine_, stage, "Podium", engine::MeshShape::Cylinder, palette_.police, {0.0f, 0.25f, 0.0f},
                 {3.0f, 0.25f, 3.0f});
        // Smaller than the podium, 2.6 against 3, so that a rim of the podium shows around the
        // pad.
        makeMesh(engine_, stage, "PodiumTop", engine::MeshShape::Cylinder, palette_.dronePad,
                 {0.0f, 0.52f, 0.0f}, {2.6f, 0.02f, 2.6f});
        // All drone models hang under this one object, so a single Spin turns whichever is on
        // show. At 25 degrees a second a full turn takes 14.4 seconds.
        turntable_ = makeChild(engine_, stage, "Turntable", {0.0f, 1.3f, 0.0f});
        turntable_->addComponent<Spin>().degreesPerSecond = 25.0f;
    }

    // Makes every drone's model at once, one holder for each, so that changing the choice only
    // means switching holders on and off and never building a model.
    void droneModels() {
        std::vector<engine::GameObject*> roots;
        for (int i = 0; i < WeaponSelection::kDroneCount; ++i) {
            const DroneDesign& design = kDroneDesigns[static_cast<std::size_t>(i)];
            engine::GameObject& holder =
                makeChild(engine_, *turntable_, std::string("DroneModel_") + design.name);
            // The enlargement sits on the holder, leaving the scale of the model root inside it
            // alone.
            holder.transform().setLocalScale(glm::vec3(kModelScale));
            const DroneModel model = buildDroneModel(engine_, holder, design, palette_);
            // Two turns a second, on top of the turntable's slow turn.
            for (const auto& propeller : model.propellers) {
                propeller->addComponent<Spin>().degreesPerSecond = 720.0f;
            }
            // The menu shows the stored choice when it starts; authored, only drone 0 is on show.
            holder.setActive(i == 0);
            // The menu gets the holder, the picture request below the model root inside it; both
            // lists are in drone order.
            menu_->weaponsModels.push_back(holder);
            roots.push_back(model.root);
        }
        // Needs the finished list, whose index must be the drone number. It includes models whose
        // holder is inactive.
        requestHouseAdPictures(engine_, roots);
    }

    // One card of name and figures for each drone, in the same order as the models. Only drone 0's
    // card starts active, which matches the one model on show.
    void droneInformation(engine::GameObject& canvas) {
        for (int i = 0; i < WeaponSelection::kDroneCount; ++i) {
            const DroneDesign& design = kDroneDesigns[static_cast<std::size_t>(i)];
            engine::GameObject& info = makeRect(engine_, canvas, std::string("DroneInfo_") + design.name,
                                                kLeft, {260.0f, 60.0f}, {420.0f, 300.0f}, i == 0);
            addImage(info, kCard, "Rounded");
            // In portrait the buttons and cards take the bottom: the card sits at the top, below the title.
            portraitPlacement(info, kTop, {100.0f, -440.0f}, {420.0f, 300.0f});
            makeText(engine_, info, "Name", design.name, 52.0f, kTop, {0.0f, -50.0f}, {400.0f, 70.0f}, kGold);
            makeText(engine_, info, "Stats", statsText(design), 32.0f, kCentre, {0.0f, -30.0f},
                     {380.0f, 160.0f});
            menu_->weaponsData.push_back(info);
        }
    }

    // The balance display hangs on the canvas itself and not in a panel, so it does not depend on
    // which panel is open. The menu gets both the text and the whole box.
    void coins(engine::GameObject& canvas) {
        engine::GameObject& balance =
            makeRect(engine_, canvas, "CurrencyBG", kTopLeft, {190.0f, -60.0f}, {320.0f, 80.0f});
        addImage(balance, kCard, "Rounded");
        engine::GameObject& coin = makeRect(engine_, balance, "Coin", kLeft, {45.0f, 0.0f}, {56.0f, 56.0f});
        addImage(coin, kGold, "Circle");
        menu_->currencyText = makeText(engine_, balance, "CurrencyText", "0", 44.0f, kCentre, {30.0f, 0.0f},
                                       {220.0f, 70.0f}, kWhite, engine::TextAlignment::MiddleLeft);
        menu_->currencyBG = balance;
        auto& shine = balance.addComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>("CoinPulse", 0.8f);
        // The path "Coin" is the name of the child made above, seen from the object that carries
        // the animation. Renaming the coin without the path would leave the clip without its
        // target. The scale ends at 1.15, not back at 1.
        clip->addTransform("Coin", engine::TransformProperty::LocalScale,
                           {{0.0f, glm::vec3(1.0f)}, {0.8f, glm::vec3(1.15f)}});
        shine.addClip(clip);
        auto& pulse = balance.addComponent<AnimSpeed>();
        // Must be the name the clip was created with.
        pulse.Anim = "CoinPulse";
        pulse.ReverseLoop = true;
        pulse.LoopWait = 0.4f;
    }

    // Lays out the title and five buttons from one table, each with a landscape place in a column
    // on the right and a portrait place in a grid.
    void mainMenu(engine::GameObject& canvas) {
        engine::GameObject& panel = makeFill(engine_, canvas, "MainMenuPanel");
        engine::Text& title = makeText(engine_, panel, "Title", "DRONE PATROL", 96.0f, kTop, {0.0f, -110.0f},
                                       {1200.0f, 130.0f}, kWhite);
        // In portrait: below the coin display, clear of it.
        portraitPlacement(title.gameObject(), kTop, {0.0f, -200.0f}, {1000.0f, 130.0f});
        // The name is given to the button object, the label is shown to the player, and the
        // operation is the menu's function the button calls. Name and operation are equal in this
        // table but serve separate ends.
        struct Entry {
            const char* name;
            const char* label;
            const char* operation;
            glm::vec4 colour;
        };
        // The order matters: the first three entries form the upper portrait row, and the last one
        // also answers Back.
        const Entry entries[] = {
            {"PlayButton", "PLAY", "PlayButton", kGo},
            {"DroneSelectButton", "DRONES", "DroneSelectButton", kPolice},
            {"DailyRewardButton", "DAILY REWARD", "DailyRewardButton", kGold},
            {"SettingButton", "SETTINGS", "SettingButton", kMuted},
            {"ExitButton", "EXIT", "ExitButton", kStop},
        };
        // Centres run 180, 60, -60, -180, -300. The step of 120 leaves 20 between buttons 100
        // high.
        float y = 180.0f;
        std::vector<engine::Button*> buttons;
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            const Entry& entry = entries[i];
            buttons.push_back(&makeActionButton(engine_, panel, entry.name, entry.label, kRight, {-290.0f, y},
                                                kMenuButton, *menu_, entry.operation, entry.colour));
            // In portrait a grid in the band below the turntable's pad: three buttons, then two.
            const bool firstRow = i < 3;
            // Centres each row on the middle. Entries 0 to 2 get -350, 0 and 350; entries 3 and 4
            // get -175 and 175, half a step in from the row above.
            const float column = firstRow ? (static_cast<float>(i) - 1.0f) * kPortraitMenuPitch
                                          : (static_cast<float>(i) - 3.5f) * kPortraitMenuPitch;
            portraitPlacement(buttons.back()->gameObject(), kBottom, {column, firstRow ? 250.0f : 130.0f},
                              kPortraitMenuButton);
            // The label has a rectangle of its own, made for the wide landscape button, so it
            // needs the portrait size as well.
            portraitPlacement(*buttons.back()->gameObject().findChild("Label"), kCentre, {0.0f, 0.0f},
                              kPortraitMenuButton);
            // Moves only the landscape column; the portrait places come from the index.
            y -= 120.0f;
        }
        // Back from the main menu asks whether to quit.
        focusScope(panel, buttons.back(), buttons.front());
        menu_->mainMenuPanel = panel;
    }

    // Builds one card for each drone with name, price, select button, lock and advertisement
    // button, then BACK and FLY. Each card feeds three of the menu's lists, so the pushes must
    // stay one for each drone and in order.
    void droneSelection(engine::GameObject& canvas) {
        // No backdrop: the turntable stays in view above the cards.
        engine::GameObject& panel = makeFill(engine_, canvas, "DroneSelectionPanel", false);
        engine::Text& title = makeText(engine_, panel, "Title", "CHOOSE YOUR DRONE", 64.0f, kTop,
                                       {0.0f, -80.0f}, {1000.0f, 90.0f});
        portraitPlacement(title.gameObject(), kTop, {0.0f, -150.0f}, {1000.0f, 90.0f});
        for (int i = 0; i < WeaponSelection::kDroneCount; ++i) {
            const DroneDesign& design = kDroneDesigns[static_cast<std::size_t>(i)];
            // Subtracting 2 centres a row of five cards: their middles run from -600 to 600.
            // Another number of drones would need another offset.
            const float x = (static_cast<float>(i) - 2.0f) * kDroneCardPitch;
            engine::GameObject& card = makeRect(engine_, panel, std::string("DroneCard_") + design.name,
                                                kBottom, {x, 230.0f}, kDroneCard);
            // In portrait two rows: three cards, then two under the first two, the FLY button beside them.
            const float portraitX = (static_cast<float>(i < 3 ? i : i - 3) - 1.0f) * kPortraitCardPitch;
            // Columns are -330, 0 and 330. Cards 3 and 4 take -330 and 0 in the lower row, which
            // leaves the right column to FLY. The rows are 370 apart, so cards 330 high keep a gap
            // of 40.
            portraitPlacement(card, kBottom, {portraitX, i < 3 ? 640.0f : 270.0f}, kDroneCard);
            addImage(card, kCard, "Rounded", true);
            // Name and price stay readable above the lock, which covers only the card's lower part.
            makeText(engine_, card, "Name", design.name, 40.0f, kTop, {0.0f, -40.0f}, {250.0f, 60.0f}, kGold);
            makeText(engine_, card, "Price", priceText(i), 30.0f, kTop, {0.0f, -95.0f}, {250.0f, 50.0f});
            // The drone number is bound as the operation's argument, so one operation serves all
            // the cards. The list keeps the button's object, not the button.
            menu_->weaponsSelectButton.push_back(makeActionButton(engine_, card, "SelectButton", "SELECT",
                                                                  kBottom, {0.0f, 48.0f}, kCardButton, *menu_,
                                                                  "SelectWeaponButtonPressed", kGo, i)
                                                     .gameObject());
            // While locked the overlay covers the select button; its buy button previews and buys.
            engine::GameObject& lock = makeRect(engine_, card, "LockedImage", kBottom,
                                                {0.0f, kLockHeight * 0.5f}, {kDroneCard.x, kLockHeight});
            // The lock is centred at half its own height, 102.5, so its bottom edge lies on the
            // card's bottom edge and heights inside it equal heights inside the card.
            addImage(lock, {0.02f, 0.02f, 0.05f, 0.82f}, "Rounded", true);
            // The two buttons stand low enough that the focus frame around the upper one clears "LOCKED".
            makeText(engine_, lock, "Locked", "LOCKED", 26.0f, kTop, {0.0f, -18.0f}, {250.0f, 32.0f}, kStop);
            // Measured from the bottom, this button spans 92 to 148. The advertisement button
            // below it ends at 76 and the "LOCKED" line above begins at 171, so there are 16 free
            // below and 23 above.
            makeActionButton(
                engine_, lock, "BuyButton",
                "BUY " + std::to_string(WeaponSelection::kDronePrices[static_cast<std::size_t>(i)]), kBottom,
                {0.0f, 120.0f}, kCardButton, *menu_, "LockedWeaponButtonPressed", kPolice, i);
            menu_->weaponsLockedImage.push_back(lock);
            // Has the same place and size as the select button, and is a child of the card, not of
            // the lock. Hiding the lock therefore does not hide it; it has to be switched by
            // itself, which is why the menu gets its own list of these.
            menu_->weaponsWatchAdButton.push_back(makeActionButton(engine_, card, "WatchAdButton", "AD +200",
                                                                   kBottom, {0.0f, 48.0f}, kCardButton,
                                                                   *menu_, "AdOnBuyDroneButton", kWarn)
                                                      .gameObject());
        }
        engine::Button& back =
            makeActionButton(engine_, panel, "BackButton", "BACK", kTopLeft, {190.0f, -170.0f}, kWideButton,
                             *menu_, "BackButtonPressed", kMuted);
        portraitPlacement(back.gameObject(), kTopLeft, {190.0f, -270.0f}, kWideButton);
        // In landscape its lower edge is at 452, above the cards' upper edge at 395. In portrait
        // it drops to 270, the height of the second card row.
        engine::Button& fly =
            makeActionButton(engine_, panel, "NextButton", "FLY", kBottomRight, {-200.0f, 500.0f},
                             kWideButton, *menu_, "NextButtonPressed", kGo);
        portraitPlacement(fly.gameObject(), kBottomRight, {-190.0f, 270.0f}, kWideButton);
        // BACK answers the Back key here, while FLY is the button to go on with.
        focusScope(panel, &back, &fly);
        menu_->droneSelectionPanel = panel;
    }

    // Holds the two volumes, two switch rows and the way into the controls display, which is built
    // last as a child of the same panel.
    void settings(engine::GameObject& canvas) {
        engine::GameObject& card = makePanel(engine_, canvas, "SettingPanel", {1000.0f, 760.0f});
        makeText(engine_, card, "Title", "SETTINGS", 56.0f, kTop, {0.0f, -70.0f}, {900.0f, 80.0f});
        makeText(engine_, card, "MusicLabel", "Music", 40.0f, kCentre, {-300.0f, 200.0f}, {250.0f, 60.0f});
        menu_->musicSlider = makeVolumeSlider(engine_, card, "MusicSlider", 200.0f, *menu_, "OnMusicSlider");
        makeText(engine_, card, "SoundLabel", "Sound", 40.0f, kCentre, {-300.0f, 100.0f}, {250.0f, 60.0f});
        menu_->soundSlider = makeVolumeSlider(engine_, card, "SoundSlider", 100.0f, *menu_, "OnSoundSlider");

        // Each whole row is its switch; its text shows the setting.
        auto switchRow = [&](const char* name, float y) -> engine::Button& {
            // The text is left empty because each row gets a separate label, made by rowLabel,
            // that its component can write to.
            return makeButton(engine_, card, name, "", kCentre, {0.0f, y}, {860.0f, 84.0f}, kMuted);
        };
        auto rowLabel = [&](engine::Button& row) -> engine::Text& {
            return makeText(engine_, row.gameObject(), "Label", "", 32.0f, kCentre, {0.0f, 0.0f},
                            {840.0f, 80.0f});
        };
        // The rows' centres are 110 apart, at -15 and -125, so rows 84 high keep a gap of 26.
        engine::Button& focus = switchRow("PauseOnFocusLossButton", -15.0f);
        // The component lives on the row's own object; it needs its label and the click binding
        // below to be of use.
        auto& pauseOnFocusLoss = focus.gameObject().addComponent<PauseOnFocusLoss>();
        pauseOnFocusLoss.label = rowLabel(focus);
        focus.onClick.bind(pauseOnFocusLoss, "TogglePauseOnFocusLoss");
        engine::Button& touch = switchRow("OnScreenControlsButton", -125.0f);
        auto& onScreenControls = touch.gameObject().addComponent<OnScreenControls>();
        onScreenControls.label = rowLabel(touch);
        touch.onClick.bind(onScreenControls, "CycleOnScreenControls");

        // The switch is made before the panel it shows, because the controls display binds its own
        // BACK button to it. The panel field is filled in at the end of this method, once that
        // display exists.
        auto& controls = card.addComponent<PanelSwitch>();
        makeActionButton(engine_, card, "ControlsButton", "CONTROLS", kBottom, {-180.0f, kButtonRow},
                         kWideButton, controls, "ShowPanel", kPolice);
        engine::Button& close =
            makeActionButton(engine_, card, "CloseButton", "CLOSE", kBottom, {180.0f, kButtonRow},
                             kWideButton, *menu_, "SettingSaveButton", kGo);
        focusScope(*card.parent(), &close);
        // makePanel returns the inner card. What the menu opens and closes is the whole panel, the
        // card's parent; the other panels below do the same.
        menu_->settingPanel = card.parent();
        controls.panel = controlsPanel(*card.parent(), controls);
    }

    // Over the settings card, inside the settings panel: every rebindable control in two columns (the
    // flight keys negative left, positive right; then the actions' keys and their controller buttons),
    // the bug-report key, the reset and the way back. Gives the panel.
    engine::GameObject& controlsPanel(engine::GameObject& settingPanel, PanelSwitch& controls) {
        // Nested in the settings panel, not the canvas, so it belongs to that panel and lies
        // beside the settings card.
        engine::GameObject& card = makePanel(engine_, settingPanel, "ControlsPanel", {1040.0f, 1000.0f});
        makeText(engine_, card, "Title", "CONTROLS", 56.0f, kTop, {0.0f, -60.0f}, {1000.0f, 80.0f});
        auto& panel = card.addComponent<ControlsPanel>();
        panel.prompt =
            makeText(engine_, card, "Prompt", "", 32.0f, kTop, {0.0f, -130.0f}, {1000.0f, 50.0f}, kGold);
        // Slot numbers run through three groups: the flight keys, then one key for each action,
        // then one controller button for each action. The label list and the argument bound to
        // each button both follow this numbering.
        for (std::size_t slot = 0; slot < kControlPanelSlots; ++slot) {
            // Flight keys pair up in rows; the action keys fill the left column, their pad buttons the right.
            const bool flight = slot < kControlSlots;
            // Flight slots 2 and 3 share row 1. Action slots start below the flight rows, and the
            // remainder gives an action's key and its controller button the same row: the first of
            // each group lands in row kControlSlots / 2.
            const std::size_t row =
                flight ? slot / 2 : kControlSlots / 2 + (slot - kControlSlots) % kGameActions;
            // Odd flight slots go right, and so does everything from the first controller button
            // on.
            const bool right = flight ? slot % 2 == 1 : slot >= kControlSlots + kGameActions;
            const float x = right ? 250.0f : -250.0f;
            // A step of 66 leaves 8 between buttons 58 high. The columns at -250 and 250 leave 10
            // between buttons 490 wide.
            const float y = 300.0f - 66.0f * static_cast<float>(row);
            engine::Button& button = makeButton(engine_, card, "Slot" + std::to_string(slot), "", kCentre,
                                                {x, y}, {490.0f, 58.0f}, kMuted);
            // Binds the slot number, so that one operation can rebind any of them.
            button.onClick.bind(panel, "RebindSlot", static_cast<int>(slot));
            // Pushed in slot order, so a label's index is its slot number.
            panel.slotLabels.push_back(makeText(engine_, button.gameObject(), "Label", "", 28.0f, kCentre,
                                                {0.0f, 0.0f}, {480.0f, 54.0f}));
        }
        // The bug-report key, centred below the last row.
        engine::Button& bugReport =
            makeButton(engine_, card, "BugReportSlot", "", kCentre, {0.0f, -294.0f}, {490.0f, 58.0f}, kMuted);
        // This key lies outside the numbered slots and so has its own operation and its own label
        // field. Its height, -294, is 300 - 9 * 66, the place of row 9: it fits below rows 0 to 8,
        // and a further row would land on it.
        bugReport.onClick.bind(panel, "RebindBugReport");
        panel.bugReportLabel = makeText(engine_, bugReport.gameObject(), "Label", "", 28.0f, kCentre,
                                        {0.0f, 0.0f}, {480.0f, 54.0f});
        makeActionButton(engine_, card, "ResetButton", "RESET", kBottom, {-180.0f, kButtonRow}, kWideButton,
                         panel, "ResetControls", kWarn);
        engine::Button& back =
            makeActionButton(engine_, card, "BackButton", "BACK", kBottom, {180.0f, kButtonRow}, kWideButton,
                             controls, "HidePanel", kGo);
        focusScope(*card.parent(), &back);
        // Kept for build, which gives the display its navigator later.
        controls_ = panel;
        return *card.parent();
    }

    void exitConfirmation(engine::GameObject& canvas) {
        engine::GameObject& card = makePanel(engine_, canvas, "ExitPanel", {900.0f, 420.0f});
        makeText(engine_, card, "Title", "Quit Drone Patrol?", 56.0f, kTop, {0.0f, -90.0f}, {800.0f, 80.0f});
        makeActionButton(engine_, card, "YesButton", "YES", kBottom, {-180.0f, kButtonRow}, kWideButton,
                         *menu_, "ExitYesButton", kStop);
        engine::Button& no = makeActionButton(engine_, card, "NoButton", "NO", kBottom, {180.0f, kButtonRow},
                                              kWideButton, *menu_, "ExitNoButton", kGo);
        // NO takes both roles, so pressing Back in the question does not quit.
        focusScope(*card.parent(), &no, &no);
        menu_->exitPanel = card.parent();
    }

    void buyDrone(engine::GameObject& canvas) {
        engine::GameObject& card = makePanel(engine_, canvas, "BuyDronePanel", {1000.0f, 480.0f});
        makeText(engine_, card, "Title", "Not Enough Coins", 56.0f, kTop, {0.0f, -70.0f}, {900.0f, 80.0f});
        makeText(engine_, card, "Text",
                 "Watch an advertisement to earn " + std::to_string(WeaponSelection::kRewardedAdCoins) +
                     " coins.",
                 34.0f, kCentre, {0.0f, 30.0f}, {860.0f, 120.0f});
        // The same operation as the advertisement buttons on the drone cards, so both ways lead
        // into one path in the menu.
        makeActionButton(engine_, card, "AdButton", "WATCH AD", kBottom, {180.0f, kButtonRow}, kWideButton,
                         *menu_, "AdOnBuyDroneButton", kWarn);
        engine::Button& later =
            makeActionButton(engine_, card, "LaterButton", "LATER", kBottom, {-180.0f, kButtonRow},
                             kWideButton, *menu_, "LaterBuyDroneButton", kMuted);
        focusScope(*card.parent(), &later);
        menu_->buyDronePanel = card.parent();
    }

    // Builds seven day slots and hands them to a calendar component on the card, which also gets
    // the menu. The slots' place in the list is the day number counted from 0.
    void dailyRewards(engine::GameObject& canvas) {
        engine::GameObject& card = makePanel(engine_, canvas, "DailyRewardPanel", {1500.0f, 700.0f});
        // In portrait the seven days stand in two rows, four and three.
        portraitPlacement(card, kCentre, {0.0f, 0.0f}, {1040.0f, 1000.0f});
        makeText(engine_, card, "Title", "DAILY REWARDS", 56.0f, kTop, {0.0f, -70.0f}, {1000.0f, 80.0f});
        auto& calendar = card.addComponent<DailyRewardCalendar>();
        calendar.weaponSelection = *menu_;
        // A null clock is allowed: the calendar then keeps the one it has.
        if (clock_) {
            calendar.clock = clock_;
        }
        for (int day = 0; day < 7; ++day) {
            // Centres the seven slots: day 0 is at -585 and day 6 at 585. Slots 180 wide keep a
            // gap of 15.
            const float x = (static_cast<float>(day) - 3.0f) * 195.0f;
            constexpr glm::vec2 kDaySlot{180.0f, 260.0f};
            engine::Button& slot = makeButton(engine_, card, "Day" + std::to_string(day + 1), "", kCentre,
                                              {x, 20.0f}, kDaySlot, kMuted);
            const bool firstRow = day < 4;
            // Centres each portrait row by itself. Times 240, days 0 to 3 get -360, -120, 120 and
            // 360, and days 4 to 6 get -240, 0 and 240.
            const float column = static_cast<float>(firstRow ? day : day - 4) - (firstRow ? 1.5f : 1.0f);
            portraitPlacement(slot.gameObject(), kCentre, {column * 240.0f, firstRow ? 210.0f : -110.0f},
                              kDaySlot);
            // The bound day counts from 0, while names and labels count from 1.
            slot.onClick.bind(calendar, "ClaimDay", day);
            DailyRewardSlotView view;
            view.claimButton = slot;
            view.background = slot.gameObject().getComponent<engine::Image>();
            view.label = makeText(engine_, slot.gameObject(), "Label", "DAY " + std::to_string(day + 1),
                                  26.0f, kTop, {0.0f, -30.0f}, {170.0f, 44.0f});
            // The test also keeps the index inside the six coin amounts. Day index 2 reads "300"
            // over "coins"; index 6 names the reward drone.
            const std::string reward =
                day < 6 ? std::to_string(kDailyCoins[static_cast<std::size_t>(day)]) + "\ncoins"
                        : std::string(kDroneDesigns[WeaponSelection::kDailyRewardDrone].name) + "\ndrone";
            makeText(engine_, slot.gameObject(), "Reward", reward, 32.0f, kCentre, {0.0f, -10.0f},
                     {170.0f, 110.0f}, kGold);
            // Created inactive, so a slot starts without its mark; the calendar gets it through
            // the view.
            engine::GameObject& mark = makeRect(engine_, slot.gameObject(), "ClaimedMark", kBottom,
                                                {0.0f, 40.0f}, {60.0f, 60.0f}, false);
            addImage(mark, kGo, "Circle");
            view.claimedMark = mark;
            // Pushed only when all of its fields are set, and in day order, to match the number
            // bound to the click.
            calendar.slots.push_back(view);
        }
        calendar.countdownText =
            makeText(engine_, card, "Countdown", "", 34.0f, kBottom, {0.0f, 200.0f}, {900.0f, 60.0f}, kWhite);
        engine::Button& close =
            makeActionButton(engine_, card, "CloseButton", "CLOSE", kBottom, {0.0f, kButtonRow}, kWideButton,
                             *menu_, "DailyRewardBackButton", kGo);
        // CLOSE also answers Back, as in the settings.
        focusScope(*card.parent(), &close);
        menu_->dailyRewardPanel = card.parent();
    }

    void loading(engine::GameObject& canvas) {
        engine::GameObject& card = makePanel(engine_, canvas, "LoadingPanel", {700.0f, 300.0f});
        makeText(engine_, card, "Title", "Loading...", 56.0f, kTop, {0.0f, -70.0f}, {600.0f, 80.0f});
        engine::GameObject& spinner =
            makeRect(engine_, card, "Spinner", kCentre, {0.0f, -40.0f}, {110.0f, 110.0f});
        addImage(spinner, kPolice, "Ring");
        auto& animation = spinner.addComponent<engine::Animation>();
        // The ring swells from 0.8 to 1.1 of its size in 0.6 seconds. The clip itself ends large.
        auto clip = std::make_shared<engine::AnimationClip>("Pulse", 0.6f);
        clip->addTransform("", engine::TransformProperty::LocalScale,
                           {{0.0f, glm::vec3(0.8f)}, {0.6f, glm::vec3(1.1f)}});
        animation.addClip(clip);
        auto& pulse = spinner.addComponent<AnimSpeed>();
        // Again the clip's own name, which has to match.
        pulse.Anim = "Pulse";
        pulse.ReverseLoop = true;
        menu_->loadingPanel = card.parent();
    }

    // References, not copies: the caller's objects must last for the whole build.
    engine::Engine& engine_;
    const AdUnitIds& adUnits_;
    // May be null; dailyRewards is its only user and checks.
    std::shared_ptr<const engine::platform::Clock> clock_;
    Palette palette_;
    // These four are empty until build fills them, so a step that reads one must run after the
    // step that sets it.
    engine::Ref<WeaponSelection> menu_;
    engine::Ref<engine::GameObject> turntable_;
    engine::Ref<ControlsPanel> controls_;
    engine::Ref<engine::UiNavigator> navigator_;
};

} // namespace

void buildMainMenuScene(engine::Engine& engine, const AdUnitIds& adUnits,
                        std::shared_ptr<const engine::platform::Clock> clock) {
    // The builder lasts for this one statement. What it made stays with the engine, and the clock
    // lives on in the calendar if one was given.
    MenuBuilder(engine, adUnits, std::move(clock)).build();
}

} // namespace content
