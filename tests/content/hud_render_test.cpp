// The flight HUD rendered offscreen as the player sees it: the offender's blip shows on the minimap,
// and a modal panel with its dimming covers every HUD element, the marker and the minimap included.
#include "detection/drone_properties.hpp"
#include "detection/dynamic_ui.hpp"
#include "detection/minimap_offender_marker.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"
#include "scene_fixture.hpp"
#include "support/offscreen_window.hpp"

#include <epoxy/gl.h>
#include <functional>

// Leak checking is off for this program (camera_views_render_test.cpp says why).

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Pixels {
    std::vector<unsigned char> rgba;

    // The pixels of `rect` (screen pixels, y up) that pass `test`, as a share of the rect's pixels.
    float share(const engine::UiRect& rect, const std::function<bool(int, int, int)>& test) const {
        int passed = 0;
        int total = 0;
        for (int y = std::max(0, static_cast<int>(rect.min.y));
             y < std::min(kHeight, static_cast<int>(rect.max.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(rect.min.x));
                 x < std::min(kWidth, static_cast<int>(rect.max.x)); ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                passed += test(rgba[i], rgba[i + 1], rgba[i + 2]) ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<float>(passed) / static_cast<float>(total) : 0.0f;
    }
};

bool offenderRed(int r, int g, int b) {
    return r > 200 && g < 90 && b < 90;
}
bool markerGold(int r, int g, int b) {
    return r > 200 && g > 150 && b < 90;
}

class HudRenders : public test::ContentSceneTest {
protected:
    void SetUp() override {
        window = test::openOffscreenWindow(engine, kWidth, kHeight);
        ASSERT_TRUE(window);
        renderer = std::make_unique<engine::render::SceneRenderer>(window->native());
        // A first visit: the wrong-parking mission, whose car the minimap marks with nothing of its own.
        load("Gameplay");
        ui = &only<UIManager>();
        game = &only<GameManager>();
        runSeconds(2.0);
        tap(*ui->welcomePanel->findChild("WelcomePanelCard/ConfirmButton"));
        runSeconds(0.5);
        tap(*ui->wrongParkingMessage->findChild("WrongParkingMessageCard/TakeActionButton"));
        runSeconds(1.0);
        ASSERT_TRUE(ui->onScreenIndicator->gameObject().activeSelf());
        marker = &only<MinimapOffenderMarker>();
    }

    engine::GameObject& drone() const {
        return game->myDronePropertiesScript.at(static_cast<std::size_t>(Data::CurrentDrone()))->gameObject();
    }

    // Hovers the drone 15 m beside the offender, facing it from the south and a little above, so the
    // offender is on the map and near the centre of the view.
    void hoverNearTheOffender() {
        const glm::vec3 offender = ui->onScreenIndicator->targetTransform->transform().position();
        drone().transform().setPosition(offender + glm::vec3(0.0f, 8.0f, -15.0f));
        drone().transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        runFrames(20);
    }

    Pixels render() {
        renderer->render(engine, kWidth, kHeight);
        Pixels pixels;
        pixels.rgba.resize(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
        return pixels;
    }

    static engine::UiRect rectOf(const engine::GameObject& object) {
        return object.getComponent<engine::RectTransform>()->screenRect();
    }

    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::render::SceneRenderer> renderer;
    UIManager* ui = nullptr;
    GameManager* game = nullptr;
    MinimapOffenderMarker* marker = nullptr;
};

TEST_F(HudRenders, TheOffendersBlipShowsOnTheMinimap) {
    hoverNearTheOffender();
    ASSERT_TRUE(marker->offenderOnMap());
    const engine::UiRect blip = rectOf(marker->blip->gameObject());
    const engine::UiRect map = rectOf(ui->minimapRendererScript->gameObject());
    ASSERT_TRUE(map.contains(blip.center()));
    const float withBlip = render().share(blip, offenderRed);
    EXPECT_GT(withBlip, 0.3f);
    // The red is the blip's own: without it that spot of the map holds none.
    marker->blip->gameObject().setActive(false);
    EXPECT_LT(render().share(blip, offenderRed), 0.05f);
}

TEST_F(HudRenders, TheOffenderBeyondTheMapGetsAPointerOnTheMapsRim) {
    const glm::vec3 offender = ui->onScreenIndicator->targetTransform->transform().position();
    drone().transform().setPosition(offender + glm::vec3(0.0f, 10.0f, -150.0f));
    runFrames(20);
    ASSERT_TRUE(marker->offenderBeyondMap());
    const engine::UiRect pointer = rectOf(marker->edgePointer->gameObject());
    EXPECT_GT(render().share(pointer, offenderRed), 0.2f);
    const engine::UiRect map = rectOf(ui->minimapRendererScript->gameObject());
    EXPECT_GT(pointer.center().y, map.center().y); // ahead of the drone: the map's upper rim
}

TEST_F(HudRenders, AModalPanelCoversTheMarkerAndTheMinimap) {
    struct Panel {
        const char* name;
        std::function<void()> open;
        engine::Ref<engine::GameObject> UIManager::*panel;
    };
    const Panel panels[] = {
        {"pause", [this] { ui->callOperation("PauseButton"); }, &UIManager::pausePanel},
        {"fail",
         [this] {
             ui->callOperation("WrongParkingFailToScanAndIssueTicketOnTime");
             runSeconds(1.1);
         },
         &UIManager::failPanel},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        hoverNearTheOffender();
        const engine::Image& pointer = *ui->onScreenIndicator->uiImage;
        ASSERT_TRUE(pointer.enabled());
        const engine::UiRect blip = rectOf(marker->blip->gameObject());
        Pixels before = render();
        ASSERT_GT(before.share(rectOf(pointer.gameObject()), markerGold), 0.05f);
        const float blipBefore = before.share(blip, offenderRed);
        ASSERT_GT(blipBefore, 0.3f);
        p.open();
        runFrames(1);
        ASSERT_TRUE((ui->*p.panel)->activeSelf());
        Pixels after = render();
        EXPECT_EQ(after.share(rectOf(pointer.gameObject()), markerGold), 0.0f);
        EXPECT_EQ(after.share(blip, offenderRed), 0.0f);
        (ui->*p.panel)->setActive(false);
        ui->callOperation("ResumeButton");
    }
}

} // namespace
