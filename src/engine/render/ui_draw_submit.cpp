/*
 * Draws ImGui's output with GL, spending as little blending and texture work as the triangles
 * allow. For each draw list, draw() sorts the triangles by coverageOf(): opaque ones go first,
 * unblended and writing depth, and the rest follow in their commands' order as stretches of one
 * kind. The vertex shader gives later vertices a nearer depth, which keeps the picture right
 * although the opaque triangles are drawn out of order. The constructor needs a current GL context
 * and an ImGui context, and must run before draw() since it uploads the font atlas and registers
 * its texture.
 */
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

// Later vertices lie nearer, so an opaque shape drawn first still hides what came before it and lets
// through what comes after; all of it nearer than the scene's nearest pixel.
const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
uniform int firstVertex;
out vec2 textureAt;
out vec4 tint;
void main() {
    textureAt = uv;
    tint = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
    gl_Position.z = max(-1.0 + float(1 << 16) / float(1 << 22) - float(firstVertex + gl_VertexID) / float(1 << 22), -1.0);
}
)";

// For triangles that sample only the atlas's white texel: multiplying by white changes nothing, so
// the lookup is left out.
const char* kSolidFragment = R"(
in vec2 textureAt;
in vec4 tint;
out vec4 fragment;
void main() {
    fragment = tint;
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

enum class Coverage : std::uint8_t {
    Opaque,  // every pixel covers what lies under it: one colour without transparency, wholly inside
             // its clip rectangle
    Tinted,  // the font atlas's white texel only: its vertex colours alone, blended
    Textured // blended
};

// How a triangle covers the pixels under it.
Coverage coverageOf(const ImDrawList& list, const ImDrawCmd& command, std::size_t first, ImTextureID font,
                    ImVec2 white) {
    // Another texture may have transparent pixels anywhere, so its triangles are not examined
    // further.
    if (command.GetTexID() != font) {
        return Coverage::Textured;
    }
    bool opaque = true;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        // Indices count from the command's VtxOffset, not from the start of the list's vertices.
        const ImDrawVert& vertex = list.VtxBuffer[static_cast<int>(
            command.VtxOffset + list.IdxBuffer[static_cast<int>(first + corner)])];
        // One corner off the white texel is enough to need the texture, since the coordinates are
        // interpolated across the triangle.
        if (vertex.uv.x != white.x || vertex.uv.y != white.y) {
            return Coverage::Textured;
        }
        const ImVec4& clip = command.ClipRect;
        // The clip test matters because opaque triangles are drawn without the scissor. Three
        // corners inside a rectangle put the whole triangle inside it.
        opaque = opaque && (vertex.col >> IM_COL32_A_SHIFT & 0xff) == 0xff && vertex.pos.x >= clip.x &&
                 vertex.pos.y >= clip.y && vertex.pos.x <= clip.z && vertex.pos.y <= clip.w;
    }
    return opaque ? Coverage::Opaque : Coverage::Tinted;
}

} // namespace

UiDrawSubmit::UiDrawSubmit()
    : program_(buildProgram("ui", kVertex, kFragment)),
      solid_(buildProgram("ui solid", kVertex, kSolidFragment)), vertexArray_(makeVertexArray()),
      vertices_(makeBuffer()), indices_(makeBuffer()) {
    // A sampler's unit is set on the program in use; unit 0 is the one setUp() makes active.
    glUseProgram(program_.get());
    glUniform1i(glGetUniformLocation(program_.get(), "image"), 0);
    glUseProgram(0);

    // The vertex array records the attribute layout and the index buffer, so draw() only has to
    // bind it and refill the buffers.
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The colour arrives as four bytes and is normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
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
    // A row length of 0 means that rows follow one another at the texture's width, whatever an
    // earlier upload had set.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture's GL name doubles as ImGui's handle: coverageOf() compares it to recognise the
    // font, and draw() casts it back to bind it.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_.get())));
    // Tells ImGui that it may split a large list by vertex offset, which draw() honours by adding
    // VtxOffset to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

void UiDrawSubmit::draw(const ImDrawData& data) {
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 size = data.DisplaySize;
    const ImVec2 scale = data.FramebufferScale;
    // Sizes in framebuffer pixels: 800 units at a scale of 2 are 1600 pixels. A window without
    // area, such as a minimised one, draws nothing.
    const int width = static_cast<int>(size.x * scale.x);
    const int height = static_cast<int>(size.y * scale.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    // ImGui's space runs from the top-left corner down.
    const glm::mat4 projection =
        glm::ortho(origin.x, origin.x + size.x, origin.y + size.y, origin.y, -1.0f, 1.0f);
    const ImTextureID font = ImGui::GetIO().Fonts->TexID;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    // Uniforms belong to a program, so both are set again at each switch; `firstVertex` also
    // changes from list to list.
    const auto use = [&](GLuint program, GLint firstVertex) {
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE,
                           glm::value_ptr(projection));
        glUniform1i(glGetUniformLocation(program, "firstVertex"), firstVertex);
    };
    // Sets the full state for blended triangles and leaves program_ in use. It runs at the start
    // of each list, after the opaque pass and when a command asks for a reset.
    const auto setUp = [&](GLint firstVertex) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        // What a later opaque shape hides is not shaded at all.
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so where vertices share the nearest depth the later triangle still
        // wins. Blended triangles test depth but do not write it, as what lies under them must
        // stay visible.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        use(program_.get(), firstVertex);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vertexArray_.get());
        // The array buffer binding is no part of the vertex array's state.
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    };
    // Counts the vertices of the lists already drawn, so depth keeps moving nearer from one list
    // to the next. Vertex 0 lies at -0.984375 and vertex 32768 at about -0.992; from vertex 65536
    // on the depth stays at -1.
    GLint firstVertex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // The opaque triangles first, drawn once without blending; then each command's others in order,
        // in stretches of tinted and textured ones: a tinted pixel needs no texture lookup.
        listIndices_.clear();
        coverage_.clear();
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Commands with a callback hold no triangles to draw. This loop and the one that
            // builds the stretches must skip the same commands, or coverage_ would be read out of
            // step.
            for (std::size_t i = command.IdxOffset;
                 !command.UserCallback && i < command.IdxOffset + command.ElemCount; i += 3) {
                const Coverage coverage = coverageOf(list, command, i, font, white);
                coverage_.push_back(static_cast<std::uint8_t>(coverage));
                if (coverage == Coverage::Opaque) {
                    for (std::size_t corner = 0; corner < 3; ++corner) {
                        listIndices_.push_back(command.VtxOffset +
                                               list.IdxBuffer[static_cast<int>(i + corner)]);
                    }
                }
            }
        }
        // The opaque indices fill the front of the list's index buffer, and the stretches start
        // behind them.
        const auto opaqueCount = static_cast<GLsizei>(listIndices_.size());
        stretches_.clear();
        // Runs on across the commands, as coverage_ has one entry per triangle of the whole list.
        std::size_t triangle = 0;
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& command = list.CmdBuffer[c];
            for (std::size_t i = command.IdxOffset;
                 !command.UserCallback && i < command.IdxOffset + command.ElemCount; i += 3, ++triangle) {
                const auto coverage = static_cast<Coverage>(coverage_[triangle]);
                if (coverage == Coverage::Opaque) {
                    continue;
                }
                const bool tinted = coverage == Coverage::Tinted;
                // A stretch ends where the command or the kind changes. An opaque triangle between
                // two tinted ones does not end it, since its indices lie elsewhere: tinted,
                // opaque, tinted, textured in one command gives an opaque run of 3 indices, a
                // tinted stretch of 6 from index 3 and a textured one of 3 from index 9.
                if (stretches_.empty() || stretches_.back().command != c ||
                    stretches_.back().tinted != tinted) {
                    stretches_.push_back({c, tinted, static_cast<GLsizei>(listIndices_.size()), 0});
                }
                for (std::size_t corner = 0; corner < 3; ++corner) {
                    listIndices_.push_back(command.VtxOffset + list.IdxBuffer[static_cast<int>(i + corner)]);
                }
                stretches_.back().count += 3;
            }
        }
        // Has to come before the uploads, because it binds the two buffers they fill.
        setUp(firstVertex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(listIndices_.size() * sizeof(GLuint)),
                     listIndices_.data(), GL_STREAM_DRAW);
        // Blending and the scissor can be off, as these triangles are opaque and inside their clip
        // rectangles. Writing depth is what lets them hide blended triangles that come earlier in
        // the list but are drawn later.
        if (opaqueCount > 0) {
            use(solid_.get(), firstVertex);
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            {
                const TimedDrawing timing;
                glDrawElements(GL_TRIANGLES, opaqueCount, GL_UNSIGNED_INT, nullptr);
            }
            setUp(firstVertex);
        }
        std::size_t stretch = 0;
        // setUp() has just put program_ in use, so the flag starts false; it must be reset
        // wherever setUp() runs again.
        bool tintedBound = false;
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& command = list.CmdBuffer[c];
            // This value is a marker and not a function that can be called, so it is tested before
            // the general callback case.
            if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                setUp(firstVertex);
                tintedBound = false;
                continue;
            }
            if (command.UserCallback) {
                // State that the callback changes stays changed until a reset command follows.
                command.UserCallback(&list, &command);
                continue;
            }
            const float clipLeft = (command.ClipRect.x - origin.x) * scale.x;
            const float clipTop = (command.ClipRect.y - origin.y) * scale.y;
            const float clipRight = (command.ClipRect.z - origin.x) * scale.x;
            const float clipBottom = (command.ClipRect.w - origin.y) * scale.y;
            const std::size_t first = stretch;
            // Stretches are stored in command order, so one cursor serves the whole list. It moves
            // past this command's stretches even when the command is then skipped, so the next one
            // finds its own.
            while (stretch < stretches_.size() && stretches_[stretch].command == c) {
                ++stretch;
            }
            // No stretches are left when a command is empty or wholly opaque; an empty clip
            // rectangle would give the scissor a negative or zero size.
            if (first == stretch || clipRight <= clipLeft || clipBottom <= clipTop) {
                continue;
            }
            // GL measures the scissor from the bottom edge: at a height of 600, a clip bottom of
            // 200 becomes y = 400.
            glScissor(static_cast<GLint>(clipLeft),
                      static_cast<GLint>(static_cast<float>(height) - clipBottom),
                      static_cast<GLsizei>(clipRight - clipLeft), static_cast<GLsizei>(clipBottom - clipTop));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
            for (std::size_t at = first; at < stretch; ++at) {
                const Stretch& run = stretches_[at];
                // Switches programs only when the kind changes, also across commands.
                if (run.tinted != tintedBound) {
                    use(run.tinted ? solid_.get() : program_.get(), firstVertex);
                    tintedBound = run.tinted;
                }
                const TimedDrawing timing;
                // The last argument is an offset in bytes into the index buffer, hence the factor
                // of the index size.
                glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::size_t>(run.begin) * sizeof(GLuint)));
            }
        }
        firstVertex += list.VtxBuffer.Size;
    }
    // Depth writing is switched on again because a later glClear of the depth buffer obeys the
    // mask too. Blending is left on.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace engine::render
