#include "engine/render/static_batch.hpp"

#include "engine/render/drawing_time.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render {
namespace {

constexpr std::size_t kPlane = static_cast<std::size_t>(PrimitiveShape::Plane);

struct VertexLighting {
    LightTerms terms;
    glm::vec3 towardSun;
};

glm::vec4 lightAt(glm::vec3 normal, const VertexLighting& lighting) {
    const glm::vec3 sky = glm::mix(lighting.terms.ground, lighting.terms.sky, 0.5f + 0.5f * normal.y);
    return {sky, std::max(glm::dot(normal, lighting.towardSun), 0.0f)};
}

// The mesh placed by `model`, with the facade's wall coordinates the lit program's windows follow.
void appendPlaced(const MeshData& mesh, const glm::mat4& model, const glm::vec4& colour,
                  const VertexLighting& lighting, std::vector<BakedVertex>& out) {
    const glm::mat3 turn(model);
    const glm::vec3 scale(glm::length(turn[0]), glm::length(turn[1]), glm::length(turn[2]));
    for (const MeshVertex& vertex : mesh.vertices) {
        const glm::vec3 metres = (vertex.position + 0.5f) * scale;
        const glm::vec3 facade{std::abs(vertex.normal.x) > 0.5f ? metres.z : metres.x, metres.y,
                               std::abs(vertex.normal.y) > 0.5f ? 1.0f : 0.0f};
        const glm::vec3 normal = glm::normalize(turn * vertex.normal);
        out.push_back({glm::vec3(model * glm::vec4(vertex.position, 1.0f)), normal, colour, facade,
                       lightAt(normal, lighting)});
    }
}

void appendIndices(const MeshData& mesh, GLuint base, std::vector<GLuint>& out) {
    for (const unsigned index : mesh.indices) {
        out.push_back(base + index);
    }
}

} // namespace

void StaticBatch::clear() {
    for (std::vector<Item>& list : lists_) {
        list.clear();
    }
    changed_ = true;
}

void StaticBatch::add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour) {
    lists_[static_cast<std::size_t>(shape)].push_back({model, colour});
    changed_ = true;
}

bool StaticBatch::empty() const {
    return std::all_of(lists_.begin(), lists_.end(),
                       [](const std::vector<Item>& list) { return list.empty(); });
}

void StaticBatch::sortHighestFirst() {
    for (std::vector<Item>& list : lists_) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Item& a, const Item& b) { return a.model[3].y > b.model[3].y; });
    }
    changed_ = true;
}

long long StaticBatch::triangles(const ShapeMeshes& shapes) const {
    long long total = 0;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        total +=
            shapes.trianglesOf(static_cast<PrimitiveShape>(i)) * static_cast<long long>(lists_[i].size());
    }
    return total;
}

void StaticBatch::bake(const ShapeMeshes& shapes, const Lighting& lighting) {
    const VertexLighting light{lightTermsOf(lighting), -lighting.sunDirection};
    std::vector<BakedVertex> vertices;
    std::vector<GLuint> indices;
    // Where each round shape's and box's full mesh starts, for a coarse mesh that is the same one.
    std::array<std::vector<GLuint>, kPlane> fullBases;
    for (std::size_t shape = 0; shape < kPlane; ++shape) {
        const MeshData& mesh = shapes.mesh(static_cast<PrimitiveShape>(shape), Detail::Full);
        for (const Item& item : lists_[shape]) {
            const auto base = static_cast<GLuint>(vertices.size());
            fullBases[shape].push_back(base);
            appendPlaced(mesh, item.model, item.colour, light, vertices);
            appendIndices(mesh, base, indices);
        }
    }
    fullIndices_ = static_cast<GLsizei>(indices.size());
    const MeshData& plane = shapes.mesh(PrimitiveShape::Plane, Detail::Full);
    for (const Item& item : lists_[kPlane]) {
        const auto base = static_cast<GLuint>(vertices.size());
        appendPlaced(plane, item.model, item.colour, light, vertices);
        appendIndices(plane, base, indices);
    }
    planeIndices_ = static_cast<GLsizei>(indices.size()) - fullIndices_;
    for (std::size_t shape = 0; shape < kPlane; ++shape) {
        const MeshData& full = shapes.mesh(static_cast<PrimitiveShape>(shape), Detail::Full);
        const MeshData& coarse = shapes.mesh(static_cast<PrimitiveShape>(shape), Detail::Coarse);
        const bool same = coarse.vertices.size() == full.vertices.size();
        for (std::size_t i = 0; i < lists_[shape].size(); ++i) {
            const auto base = same ? fullBases[shape][i] : static_cast<GLuint>(vertices.size());
            if (!same) {
                appendPlaced(coarse, lists_[shape][i].model, lists_[shape][i].colour, light, vertices);
            }
            appendIndices(coarse, base, indices);
        }
    }
    coarseIndices_ = static_cast<GLsizei>(indices.size()) - fullIndices_ - planeIndices_;
    const auto planes = indices.begin() + fullIndices_;
    indices.insert(indices.end(), planes, planes + planeIndices_);
    if (vertices.empty()) {
        return;
    }

    if (vertexArray_.get() == 0) {
        vertexArray_ = makeVertexArray();
        vertices_ = makeBuffer();
        indices_ = makeBuffer();
        glBindVertexArray(vertexArray_.get());
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
        const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(BakedVertex),
                                  reinterpret_cast<void*>(offset));
        };
        attribute(0, 3, offsetof(BakedVertex, position));
        attribute(1, 3, offsetof(BakedVertex, normal));
        attribute(2, 4, offsetof(BakedVertex, colour));
        attribute(3, 3, offsetof(BakedVertex, facade));
        attribute(4, 4, offsetof(BakedVertex, light));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    } else {
        glBindVertexArray(vertexArray_.get());
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void StaticBatch::drawRun(std::span<const Draw> run, const ShapeMeshes& shapes, const Lighting& lighting,
                          DrawCounts& counts) {
    for (const Draw& draw : run) {
        if (draw.batch->changed_) {
            draw.batch->bake(shapes, lighting);
            draw.batch->changed_ = false;
        }
    }
    {
        const TimedDrawing timing;
        for (const Draw& draw : run) {
            draw.batch->submit(counts, draw.pass);
        }
    }
    glBindVertexArray(0);
}

void StaticBatch::submit(DrawCounts& counts, DrawPass pass) const {
    const bool full = pass.detail == Detail::Full;
    const GLsizei first = full ? 0 : fullIndices_ + planeIndices_;
    const GLsizei count = (full ? fullIndices_ : coarseIndices_) + (pass.planes ? planeIndices_ : 0);
    if (count == 0) {
        return;
    }
    glBindVertexArray(vertexArray_.get());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(GLuint)));
    ++counts.drawCalls;
    counts.triangles += count / 3;
}

} // namespace engine::render
