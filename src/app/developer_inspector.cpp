#include "app/developer_inspector.hpp"

#include "app/scenario/inspector.hpp"
#include "engine/core/engine.hpp"

#include <imgui.h>

namespace app {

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
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 600), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (ImGui::Begin("Objects (F1 closes)", &open_)) {
        ImGui::Text("Scene: %s   objects: %zu", engine.sceneName().c_str(), engine.objectCount());
        ImGui::Separator();
        engine.forEachRoot([this](engine::GameObject& root) { drawTree(root); });
    }
    ImGui::End();
    if (engine::GameObject* object = selected_.get()) {
        ImGui::SetNextWindowPos(ImVec2(440, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(520, 600), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.9f);
        if (ImGui::Begin("Selected object")) {
            ImGui::TextUnformatted(scenario::objectText(*object).c_str());
        }
        ImGui::End();
    }
}

} // namespace app
