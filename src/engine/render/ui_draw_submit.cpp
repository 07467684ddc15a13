#include "engine/render/ui_draw_submit.hpp"

#include "engine/render/drawing_time.hpp"
#include "engine/render/shader.hpp"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

namespace engine::render {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 textureAt;
out vec4 tint;
void main() {
    textureAt = uv;
    tint = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 textureAt;
in vec4 tint;
uniform sampler2D image;
out vec4 fragment;
void main() {
    fragment = tint * texture(image, textureAt);
}
)";

constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// WebGL 2 has no base-vertex draws: a command whose indices count from a later vertex gets the
// attributes pointed at that vertex instead. Needs the vertex array and its array buffer bound.
void pointAttributesAt(std::size_t firstVertex) {
    const auto at = [firstVertex](std::size_t member) {
        return reinterpret_cast<void*>(firstVertex * sizeof(ImDrawVert) + member);
    };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
}

} // namespace

UiDrawSubmit::UiDrawSubmit()
    : program_(buildProgram("ui", kVertex, kFragment)), vertexArray_(makeVertexArray()),
      vertices_(makeBuffer()), indices_(makeBuffer()) {
    projection_ = glGetUniformLocation(program_.get(), "projection");
    glUseProgram(program_.get());
    glUniform1i(glGetUniformLocation(program_.get(), "image"), 0);
    glUseProgram(0);

    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    pointAttributesAt(0);
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    font_ = makeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
    glBindTexture(GL_TEXTURE_2D, font_.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_.get())));
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

void UiDrawSubmit::draw(const ImDrawData& data) {
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 size = data.DisplaySize;
    const ImVec2 scale = data.FramebufferScale;
    const int width = static_cast<int>(size.x * scale.x);
    const int height = static_cast<int>(size.y * scale.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    // ImGui's space runs from the top-left corner down.
    const glm::mat4 projection =
        glm::ortho(origin.x, origin.x + size.x, origin.y + size.y, origin.y, -1.0f, 1.0f);
    const auto setUp = [&] {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glUseProgram(program_.get());
        glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vertexArray_.get());
        // The array buffer binding is no part of the vertex array's state.
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    };
    setUp();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        pointAttributesAt(0);
        unsigned int pointedAt = 0;
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                setUp();
                continue;
            }
            if (command.UserCallback) {
                command.UserCallback(&list, &command);
                continue;
            }
            const float clipLeft = (command.ClipRect.x - origin.x) * scale.x;
            const float clipTop = (command.ClipRect.y - origin.y) * scale.y;
            const float clipRight = (command.ClipRect.z - origin.x) * scale.x;
            const float clipBottom = (command.ClipRect.w - origin.y) * scale.y;
            if (clipRight <= clipLeft || clipBottom <= clipTop) {
                continue;
            }
            glScissor(static_cast<GLint>(clipLeft),
                      static_cast<GLint>(static_cast<float>(height) - clipBottom),
                      static_cast<GLsizei>(clipRight - clipLeft), static_cast<GLsizei>(clipBottom - clipTop));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
            if (command.VtxOffset != pointedAt) {
                pointAttributesAt(command.VtxOffset);
                pointedAt = command.VtxOffset;
            }
            const TimedDrawing timing;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), kIndexType,
                           reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine::render
