#include "engine/render/mesh_batcher.hpp"

#include "engine/render/shader.hpp"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
out vec4 baseColour;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalize(mat3(model) * normal);
    baseColour = colour;
    gl_Position = viewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec3 worldPosition;
in vec4 baseColour;
uniform vec3 sunDirection;
uniform vec3 cameraPosition;
uniform vec3 fogColour;
uniform float fogStart;
uniform float fogEnd;
uniform float ambient;
uniform int unlit;
out vec4 fragment;
void main() {
    vec3 colour = baseColour.rgb;
    if (unlit == 0) {
        float diffuse = max(dot(normalize(worldNormal), -sunDirection), 0.0);
        colour *= ambient + (1.0 - ambient) * diffuse;
        float distance = length(worldPosition - cameraPosition);
        float fog = clamp((distance - fogStart) / (fogEnd - fogStart), 0.0, 1.0);
        colour = mix(colour, fogColour, fog);
    }
    fragment = vec4(colour, baseColour.a);
}
)";

} // namespace

MeshBatcher::MeshBatcher() : program_(buildProgram("mesh", kVertexShader, kFragmentShader)) {
    for (std::size_t i = 0; i < kShapes; ++i) {
        const MeshData mesh = buildPrimitive(static_cast<PrimitiveShape>(i));
        ShapeBuffers& buffers = shapes_[i];
        buffers.vertexArray = makeVertexArray();
        buffers.vertices = makeBuffer();
        buffers.indices = makeBuffer();
        buffers.instances = makeBuffer();
        buffers.indexCount = static_cast<GLsizei>(mesh.indices.size());

        glBindVertexArray(buffers.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)),
                     mesh.indices.data(), GL_STATIC_DRAW);

        glBindBuffer(GL_ARRAY_BUFFER, buffers.instances.get());
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(
                2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                reinterpret_cast<void*>(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(offsetof(MeshInstance, colour)));
        glVertexAttribDivisor(6, 1);
    }
    glBindVertexArray(0);
}

void MeshBatcher::clear() {
    for (auto& list : instances_) {
        list.clear();
    }
}

void MeshBatcher::add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour) {
    instances_[static_cast<std::size_t>(shape)].push_back({model, colour});
}

void MeshBatcher::draw(const glm::mat4& view, const glm::mat4& projection, glm::vec3 cameraPosition,
                       const Lighting& lighting, bool flat, DrawCounts& counts) {
    if (program_.get() == 0) {
        return;
    }
    const GLuint program = program_.get();
    glUseProgram(program);
    const glm::mat4 viewProjection = projection * view;
    glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(glGetUniformLocation(program, "sunDirection"), 1, glm::value_ptr(lighting.sunDirection));
    glUniform3fv(glGetUniformLocation(program, "cameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(glGetUniformLocation(program, "fogColour"), 1, glm::value_ptr(lighting.fogColour));
    glUniform1f(glGetUniformLocation(program, "fogStart"), lighting.fogStart);
    glUniform1f(glGetUniformLocation(program, "fogEnd"), lighting.fogEnd);
    glUniform1f(glGetUniformLocation(program, "ambient"), lighting.ambient);
    glUniform1i(glGetUniformLocation(program, "unlit"), flat ? 1 : 0);

    for (std::size_t i = 0; i < kShapes; ++i) {
        const auto& list = instances_[i];
        if (list.empty()) {
            continue;
        }
        ShapeBuffers& buffers = shapes_[i];
        glBindVertexArray(buffers.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, buffers.instances.get());
        if (list.size() > buffers.instanceCapacity) {
            buffers.instanceCapacity = list.size() * 2;
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(buffers.instanceCapacity * sizeof(MeshInstance)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.size() * sizeof(MeshInstance)),
                        list.data());
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
        ++counts.drawCalls;
        counts.triangles +=
            static_cast<long long>(buffers.indexCount / 3) * static_cast<long long>(list.size());
    }
    glBindVertexArray(0);
}

} // namespace engine::render
