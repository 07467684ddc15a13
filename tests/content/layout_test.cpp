// The HUD and the menu at every window shape the game supports, from 800 x 600 up, the HUD with its
// touch controls and without: the rectangles of the visible elements lie inside the screen (and inside
// the element that holds them), siblings do not overlap, and every text fits its rectangle as the
// shipped font measures it.
#include "content/wait_caption.hpp"
#include "detection/dynamic_ui.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "game/game_manager.hpp"
#include "game/on_screen_controls.hpp"
#include "game/ui_manager.hpp"
#include "menu/weapon_selection.hpp"
#include "scene_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stb/stb_truetype.h>

namespace test {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kSlack = 1.0f; // screen pixels of rounding allowed at every edge

struct Shape {
    const char* name;
    int width;
    int height;
};

// Each supported aspect at its smallest size and at a common larger one.
constexpr Shape kShapes[] = {
    {"16:9 small", 1280, 720},     {"16:9", 1920, 1080},
    {"16:10 small", 1280, 800},    {"16:10", 1680, 1050},
    {"4:3 smallest", 800, 600},    {"4:3", 1600, 1200},
    {"21:9", 2560, 1080},          {"21:9 small", 1720, 720},
    {"9:16 portrait", 1080, 1920}, {"9:16 portrait small", 600, 1067},
};

// Measures text as the renderer draws it: DejaVu Sans Bold, the size being the pixel height.
class FontMetrics {
public:
    FontMetrics() {
        std::ifstream file(kFontFile, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(file), {});
        loaded_ = !data_.empty() && stbtt_InitFont(&font_, data_.data(), 0) != 0;
    }
    bool loaded() const { return loaded_; }

    // Width and height in pixels of `text` (lines split at '\n') at `pixels` of font size.
    glm::vec2 measure(const std::string& text, float pixels) const {
        const float scale = stbtt_ScaleForPixelHeight(&font_, pixels);
        float widest = 0.0f;
        int lines = 0;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            ++lines;
            float width = 0.0f;
            for (std::size_t i = 0; i < line.size();) {
                int advance = 0;
                int bearing = 0;
                stbtt_GetCodepointHMetrics(&font_, decode(line, i), &advance, &bearing);
                width += static_cast<float>(advance) * scale;
            }
            widest = std::max(widest, width);
        }
        return {widest, static_cast<float>(lines) * pixels};
    }

private:
    static int decode(const std::string& text, std::size_t& at) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(at);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        int code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 1; i <= extra && at + i < text.size(); ++i) {
            code = (code << 6) | (byte(at + i) & 0x3F);
        }
        at += 1 + extra;
        return code;
    }

    std::vector<unsigned char> data_;
    stbtt_fontinfo font_{};
    bool loaded_ = false;
};

// A child that covers its parent exactly (a panel's layer, the HUD's panel): its children are checked
// as if they were the parent's own.
bool coversParent(const engine::RectTransform& rect) {
    return rect.anchorMin() == glm::vec2(0.0f) && rect.anchorMax() == glm::vec2(1.0f) &&
           rect.sizeDelta() == glm::vec2(0.0f);
}

bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}

bool inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

std::string describe(const engine::UiRect& r) {
    std::ostringstream text;
    text << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return text.str();
}

class LayoutTest : public ContentSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Objects meant to lie over others: the marker, the blink, the focus frame, the locked overlay of a
    // drone card (it covers the select button; its buttons sit on it), the scan bar's fill (wider than
    // its frame by design: it reads full at a fill of 0.3), a joystick's knob, a slider's handle and the
    // marks that move over the minimap.
    const std::set<std::string> overlays{"OnScreenIndicator",
                                         "Blink",
                                         "FocusFrame",
                                         "LockedImage",
                                         "ScanBar",
                                         "Knob",
                                         "Handle",
                                         "WatchAdButton",
                                         "MinimapDroneHeading",
                                         "MinimapOffenderBlip",
                                         "MinimapOffenderEdgePointer",
                                         "OffenderDistanceText"};

    void SetUp() override {
        engine.system<engine::Screen>().setSize(GetParam().width, GetParam().height);
        ASSERT_TRUE(font.loaded()) << kFontFile;
    }

    void settle() { runSeconds(0.4); }
    // The last thing the player used: a controller's button, or a key.
    void holdAController(bool controller) {
        engine::InputSystem& input = engine.system<engine::InputSystem>();
        if (controller) {
            input.setControllerButton(engine::ControllerButton::X, true);
            input.setControllerButton(engine::ControllerButton::X, false);
        } else {
            input.setKey(engine::Key::F12, true);
            input.setKey(engine::Key::F12, false);
        }
    }

    // Checks the visible elements below `root` against `bounds` and each other, then each element's own.
    void check(engine::GameObject& root, const engine::UiRect& bounds, const std::string& where) {
        std::vector<engine::GameObject*> elements;
        collect(root, elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const engine::UiRect a = rectOf(*elements[i]);
            EXPECT_TRUE(inside(a, bounds)) << where << ": " << elements[i]->name() << " " << describe(a)
                                           << " leaves " << describe(bounds);
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                const engine::UiRect b = rectOf(*elements[j]);
                EXPECT_FALSE(overlap(a, b)) << where << ": " << elements[i]->name() << " " << describe(a)
                                            << " overlaps " << elements[j]->name() << " " << describe(b);
            }
            checkText(*elements[i], where);
            check(*elements[i], a, where + "/" + elements[i]->name());
        }
    }

    void collect(engine::GameObject& parent, std::vector<engine::GameObject*>& elements) const {
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            engine::GameObject& child = parent.child(i);
            const auto* rect = child.getComponent<engine::RectTransform>();
            if (!child.activeInHierarchy() || !rect || overlays.contains(child.name())) {
                continue;
            }
            if (coversParent(*rect)) {
                collect(child, elements);
            } else {
                elements.push_back(&child);
            }
        }
    }

    static engine::UiRect rectOf(const engine::GameObject& object) {
        return object.getComponent<engine::RectTransform>()->screenRect();
    }

    void checkText(const engine::GameObject& object, const std::string& where) const {
        const auto* text = object.getComponent<engine::Text>();
        const auto* rect = object.getComponent<engine::RectTransform>();
        if (!text || text->text.empty()) {
            return;
        }
        const float scale = rect->canvas()->scaleFactor();
        const glm::vec2 needed = font.measure(text->text, text->fontSize * scale);
        const glm::vec2 room = rect->screenRect().size();
        EXPECT_LE(needed.x, room.x + kSlack) << where << ": \"" << text->text << "\" is wider than its rect";
        EXPECT_LE(needed.y, room.y + kSlack) << where << ": \"" << text->text << "\" is taller than its rect";
    }

    engine::UiRect screen() {
        const engine::Screen& s = engine.system<engine::Screen>();
        return {{0.0f, 0.0f}, {static_cast<float>(s.width()), static_cast<float>(s.height())}};
    }

    // The modal panel's card: its backdrop covers the screen, so only the card is checked.
    void checkPanel(engine::GameObject& panel, const std::string& where) {
        panel.setActive(true);
        settle();
        ASSERT_GT(panel.childCount(), 0u) << where;
        engine::GameObject& card = panel.child(0);
        EXPECT_TRUE(inside(rectOf(card), screen())) << where << ": the card " << describe(rectOf(card));
        check(card, rectOf(card), where);
        panel.setActive(false);
    }

    FontMetrics font;
};

// With the touch controls and without (keys or a controller in hand), in the first flights, whose
// hint also keeps clear of every edge the marker's arrow can reach.
TEST_P(LayoutTest, TheFlightHudFitsAndNothingOverlaps) {
    load("Gameplay");
    settle();
    UIManager& ui = only<UIManager>();
    // The fullest HUD: the countdown, the objective line, the scan button and the scan read-out.
    ui.welcomePanel->setActive(false);
    ui.gameplayPanel->setActive(true);
    ui.timerBG->setActive(true);
    ui.wrongParkingTimerMessage->setActive(true);
    ui.startScannerButton->setActive(true);
    ui.wrongParkingScanningText->setActive(true);
    only<GameManager>().scanningData->setActive(true);
    struct Device {
        const char* name;
        OnScreenControlsMode mode;
        bool controller; // the hints speak of the controller's sticks and buttons
    };
    const Device devices[] = {
        {"keys", OnScreenControlsMode::Off, false},
        {"touch controls on", OnScreenControlsMode::On, false},
        {"controller", OnScreenControlsMode::Auto, true},
    };
    for (const auto& [device, mode, controller] : devices) {
        const std::string where = std::string(GetParam().name) + ", " + device;
        engine::prefs::active().setInt(OnScreenControls::kSettingKey, static_cast<int>(mode));
        holdAController(controller);
        settle();
        engine::GameObject* stick = ui.gameplayPanel->findChild("MovementJoystick");
        engine::GameObject* hint = ui.gameplayPanel->findChild("ControlsHint");
        ASSERT_TRUE(stick && hint);
        EXPECT_EQ(stick->activeSelf(), mode == OnScreenControlsMode::On) << where;
        EXPECT_EQ(hint->getComponent<engine::Text>()->text.find("stick") != std::string::npos, controller)
            << where;
        ASSERT_TRUE(hint->activeSelf()) << where;
        check(ui.gameObject(), screen(), where);

        const DynamicUI& marker = *ui.onScreenIndicator;
        const engine::UiRect arrow = rectOf(marker.uiImage->gameObject());
        const float reach = marker.edgeOffset + std::max(arrow.size().x, arrow.size().y) * 0.5f;
        const engine::UiRect clear{screen().min + glm::vec2(reach), screen().max - glm::vec2(reach)};
        EXPECT_TRUE(inside(rectOf(*hint), clear))
            << where << ": the key hint " << describe(rectOf(*hint)) << " lies where the arrow can sit";
    }
}

TEST_P(LayoutTest, EveryCityPanelFits) {
    load("Gameplay");
    settle();
    UIManager& ui = only<UIManager>();
    ui.welcomePanel->setActive(false);
    ui.gameplayPanel->setActive(false);
    const std::pair<const char*, engine::Ref<engine::GameObject> UIManager::*> panels[] = {
        {"welcome", &UIManager::welcomePanel},
        {"wrong parking briefing", &UIManager::wrongParkingMessage},
        {"traffic signal briefing", &UIManager::trafficSignalMessage},
        {"garbage briefing", &UIManager::garbageMessage},
        {"fake plate briefing", &UIManager::fakePlateMessage},
        {"thief chase briefing", &UIManager::thiefChaseMessage},
        {"wrong parking ticket", &UIManager::wrongParkingTicketIssuePanel},
        {"traffic signal ticket", &UIManager::trafficSignalTicketIssuePanel},
        {"garbage ticket", &UIManager::garbageTicketIssuePanel},
        {"fake plate ticket", &UIManager::fakePlateTicketIssuePanel},
        {"thief chase ticket", &UIManager::thiefChaseTicketIssuePanel},
        {"win", &UIManager::winPanel},
        {"fail", &UIManager::failPanel},
        {"pause", &UIManager::pausePanel},
        {"loading", &UIManager::loadingPanel},
    };
    for (const auto& [name, field] : panels) {
        checkPanel(*(ui.*field), std::string(GetParam().name) + " " + name);
    }
    // The pause panel's hint for a controller in hand.
    holdAController(true);
    checkPanel(*ui.pausePanel, std::string(GetParam().name) + " pause, controller");
}

TEST_P(LayoutTest, TheMainMenuAndTheDroneSelectionFit) {
    load("MainMenu");
    settle();
    WeaponSelection& menu = only<WeaponSelection>();
    check(menu.gameObject(), screen(), std::string(GetParam().name) + " main menu");
    menu.mainMenuPanel->setActive(false);
    menu.droneSelectionPanel->setActive(true);
    settle();
    check(menu.gameObject(), screen(), std::string(GetParam().name) + " drone selection");
}

TEST_P(LayoutTest, EveryMenuPanelFits) {
    load("MainMenu");
    settle();
    WeaponSelection& menu = only<WeaponSelection>();
    const std::pair<const char*, engine::Ref<engine::GameObject> WeaponSelection::*> panels[] = {
        {"settings", &WeaponSelection::settingPanel},   {"exit", &WeaponSelection::exitPanel},
        {"buy drone", &WeaponSelection::buyDronePanel}, {"daily rewards", &WeaponSelection::dailyRewardPanel},
        {"loading", &WeaponSelection::loadingPanel},
    };
    for (const auto& [name, field] : panels) {
        checkPanel(*(menu.*field), std::string(GetParam().name) + " " + name);
    }
    // The controls panel opens over the settings card, inside the settings panel.
    menu.settingPanel->setActive(true);
    engine::GameObject* controls = menu.settingPanel->findChild("ControlsPanel");
    ASSERT_NE(controls, nullptr);
    checkPanel(*controls, std::string(GetParam().name) + " controls");
}

// The caption of the waits, with each of its lines, where the HUD is hidden (the crossing's camera).
TEST_P(LayoutTest, TheWaitCaptionFitsWithEachLine) {
    load("Gameplay");
    settle();
    UIManager& ui = only<UIManager>();
    ui.welcomePanel->setActive(false);
    ui.gameplayPanel->setActive(false);
    content::WaitCaption& caption = only<content::WaitCaption>();
    caption.setEnabled(false); // the lines are set here, not by the city's state
    caption.box->setActive(true);
    for (const char* line :
         {content::WaitCaption::kCrossing, content::WaitCaption::kHit, content::WaitCaption::kRed}) {
        caption.caption->text = line;
        settle();
        check(ui.gameObject(), screen(), std::string(GetParam().name) + " wait caption: " + line);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace test
