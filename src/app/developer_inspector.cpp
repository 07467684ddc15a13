#include "app/developer_inspector.hpp"

#include "app/scenario/inspector.hpp"
#include "engine/core/engine.hpp"

#include <algorithm>
#include <imgui.h>

namespace app {
namespace {

// The game's font is loaded large for the HUD; the panels draw it at a size that reads like a tool's
// text: 16 px on a 1080-line screen, 13 px at 720, never smaller than 12.
constexpr float kPanelPixelsAt1080 = 16.0f;
constexpr float kSmallestPanelPixels = 12.0f;

float panelFontScale() {
    const ImGuiIO& io = ImGui::GetIO();
    const float loaded = io.Fonts->Fonts.empty() ? 13.0f : io.Fonts->Fonts[0]->FontSize;
    const float pixels = std::max(kSmallestPanelPixels, io.DisplaySize.y / 1080.0f * kPanelPixelsAt1080);
    return pixels / loaded;
}

} // namespace

void DeveloperInspector::drawTree(engine::GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.childCount() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (selected_.get() == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    if (!object.activeInHierarchy()) {
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
    }
    const bool expanded = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) {
        ImGui::PopStyleColor();
    }
    if (ImGui::IsItemClicked()) {
        selected_ = object;
    }
    if (expanded) {
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            drawTree(object.child(i));
        }
        ImGui::TreePop();
    }
}

void DeveloperInspector::draw(engine::Engine& engine) {
    if (!open_) {
        return;
    }
    // Per window, not the global scale: the frame statistics beside the panels keep their own size.
    const float fontScale = panelFontScale();
    // Sized from the screen, so both panels fit side by side at 1280 x 720 and at 1920 x 1080.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float top = 10.0f;
    const float height = screen.y * 0.85f;
    ImGui::SetNextWindowPos(ImVec2(10.0f, top), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(screen.x * 0.30f, height), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (ImGui::Begin("Objects (F1 closes)", &open_)) {
        ImGui::SetWindowFontScale(fontScale);
        ImGui::Text("Scene: %s   objects: %zu", engine.sceneName().c_str(), engine.objectCount());
        ImGui::Separator();
        engine.forEachRoot([this](engine::GameObject& root) { drawTree(root); });
    }
    ImGui::End();
    if (engine::GameObject* object = selected_.get()) {
        ImGui::SetNextWindowPos(ImVec2(screen.x * 0.30f + 20.0f, top), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(screen.x * 0.40f, height), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.9f);
        if (ImGui::Begin("Selected object")) {
            ImGui::SetWindowFontScale(fontScale);
            ImGui::TextUnformatted(scenario::objectText(*object).c_str());
        }
        ImGui::End();
    }
}

} // namespace app
