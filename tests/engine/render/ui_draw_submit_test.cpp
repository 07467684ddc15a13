// Dear ImGui's draw commands reach the screen with their own vertices, also past the 65536 vertices
// that 16-bit indices can count, where a command's indices start again from a later vertex.
#include "engine/core/engine.hpp"
#include "engine/render/ui_draw_submit.hpp"
#include "support/offscreen_window.hpp"

#include <array>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

std::array<unsigned char, 4> pixelAt(int x, int yFromTop) {
    std::array<unsigned char, 4> pixel{};
    glReadPixels(x, kHeight - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

TEST(UiDrawSubmit, ACommandPastTheSixteenBitVertexRangeDrawsItsOwnVertices) {
    engine::Engine engine;
    const std::unique_ptr<engine::render::Window> window = test::openOffscreenWindow(engine, kWidth, kHeight);
    ASSERT_TRUE(window);
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().Fonts->AddFontDefault();
    {
        engine::render::UiDrawSubmit submit;
        ImDrawListSharedData* shared = ImGui::GetDrawListSharedData();
        shared->TexUvWhitePixel = ImGui::GetIO().Fonts->TexUvWhitePixel;
        ImDrawList list(shared);
        list._ResetForNewFrame();
        list.Flags |= ImDrawListFlags_AllowVtxOffset;
        list.PushClipRect({0, 0}, {kWidth, kHeight});
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        // 17000 red squares in the top-left corner take 68000 vertices ...
        for (int n = 0; n < 17000; ++n) {
            list.AddRectFilled({0, 0}, {8, 8}, IM_COL32(255, 0, 0, 255));
        }
        // ... so this blue one is counted from a later first vertex.
        list.AddRectFilled({200, 100}, {260, 160}, IM_COL32(0, 0, 255, 255));
        ASSERT_GT(list.CmdBuffer.back().VtxOffset, 0u);

        ImDrawList* lists[] = {&list};
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.TotalVtxCount = list.VtxBuffer.Size;
        data.TotalIdxCount = list.IdxBuffer.Size;
        data.DisplayPos = {0, 0};
        data.DisplaySize = {kWidth, kHeight};
        data.FramebufferScale = {1, 1};
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        submit.draw(data);

        EXPECT_EQ(pixelAt(230, 130), (std::array<unsigned char, 4>{0, 0, 255, 255}));
        EXPECT_EQ(pixelAt(4, 4), (std::array<unsigned char, 4>{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(100, 60), (std::array<unsigned char, 4>{0, 0, 0, 255}));
    }
    ImGui::DestroyContext(context);
}

} // namespace
