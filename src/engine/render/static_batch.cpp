/*
 * Collects still meshes per shape and turns them into one vertex and index buffer with the light
 * already worked out per vertex. add(), clear() and sortHighestFirst() only edit the lists and
 * mark the batch as changed. drawRun() bakes the marked batches and then lets submit() draw one
 * index range from each. The index counts that bake() stores are what submit() picks its range
 * with, so the order in which bake() appends indices and the arithmetic in submit() must change
 * together.
 */
#include "engine/render/static_batch.hpp"

#include "engine/render/drawing_time.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render {
namespace {

// Also the bound of the loops in bake() over the shapes that have a coarse version, so Plane must
// stay the last shape before Count: a shape after it would be collected but not baked.
constexpr std::size_t kPlane = static_cast<std::size_t>(PrimitiveShape::Plane);
constexpr std::size_t kBox = static_cast<std::size_t>(PrimitiveShape::Box);

// Ambient occlusion at the foot of what stands on the ground: the sky's light reaching a wall's foot, of
// what reaches its open face, fading in over the first metres up the wall.
constexpr float kFootOcclusion = 0.62f;
constexpr float kFootHeight = 1.2f; // metres

// What stays the same for the vertices of one bake; `towardSun` points from the surface to the
// sun, against the light's direction.
struct VertexLighting {
    LightTerms terms;
    glm::vec3 towardSun;
};

// Blends the ground's light into the sky's by how far the normal points up: a roof (normal.y 1)
// gets the sky's alone, a wall (0) half of each, an underside (-1) the ground's alone. Occlusion
// dims this part and not the sun's share in the fourth component, which is 0 for faces turned away
// from the sun.
glm::vec4 lightAt(glm::vec3 normal, float occlusion, const VertexLighting& lighting) {
    const glm::vec3 sky = glm::mix(lighting.terms.ground, lighting.terms.sky, 0.5f + 0.5f * normal.y);
    return {sky * occlusion, std::max(glm::dot(normal, lighting.towardSun), 0.0f)};
}

// The height of an upright box's foot band in its own units (of its height, 1); 0 for a box turned off
// the upright.
float footBandOf(const glm::mat4& model) {
    // The matrix's second column is the box's upward edge in the world, so its length is the
    // height in metres. The 0.999 allows a lean of about 2.5 degrees.
    const glm::vec3 up(model[1]);
    const float height = glm::length(up);
    if (height <= 0.0f || up.y < 0.999f * height) {
        return 0.0f;
    }
    // A wall 6 m high gives 1.2 / 6 = 0.2; a kerb 0.6 m high gives 2, a band taller than the box.
    return kFootHeight / height;
}

// Of the sky's light, what reaches a point of a wall `up` of its box's units above the box's foot band
// `band` (0: none).
float occlusionAt(float up, float band, glm::vec3 normal) {
    // Expects the normal in the box's own space, where walls have a y of 0 and the caps 1 or -1,
    // so roof and floor are not dimmed.
    if (band <= 0.0f || std::abs(normal.y) > 0.5f) {
        return 1.0f;
    }
    // With a band of 0.2, a point at the foot gets 0.62, one at 0.1 gets 0.81, and from 0.2 up the
    // full light.
    return glm::mix(kFootOcclusion, 1.0f, std::min(up / band, 1.0f));
}

// Walls keeps the faces for which `wall` is true, Caps the ones for which it is false.
bool holds(BoxFaces faces, bool wall) {
    return faces == BoxFaces::All || (faces == BoxFaces::Walls) == wall;
}

// The mesh placed by `model`, with the facade's wall coordinates the lit program's windows follow. A box
// `footed` on the ground has its walls split where their foot band ends, so the occlusion fades over the
// band alone; a box keeps only its `faces`.
void appendPlaced(const MeshData& mesh, bool footed, BoxFaces faces, const glm::mat4& model,
                  const glm::vec4& colour, const VertexLighting& lighting, std::vector<BakedVertex>& vertices,
                  std::vector<GLuint>& indices) {
    const glm::mat3 turn(model);
    // The columns' lengths are the box's size in metres, since the mesh is one unit wide.
    const glm::vec3 scale(glm::length(turn[0]), glm::length(turn[1]), glm::length(turn[2]));
    const float band = footed ? footBandOf(model) : 0.0f;
    // Takes the height apart from the vertex so that a wall's corners can be moved to the split
    // line; position, facade and occlusion then all follow the moved height.
    const auto place = [&](const MeshVertex& vertex, float y) {
        const glm::vec3 position(vertex.position.x, y, vertex.position.z);
        // The unit mesh runs from -0.5 to 0.5, so the half added measures from its corner: x =
        // 0.25 on a box 10 m wide is 7.5 m along.
        const glm::vec3 metres = (position + 0.5f) * scale;
        // A wall facing x runs along z, and the others along x.
        const glm::vec2 facade{std::abs(vertex.normal.x) > 0.5f ? metres.z : metres.x, metres.y};
        const glm::vec3 normal = glm::normalize(turn * vertex.normal);
        const float occlusion = occlusionAt(y + 0.5f, band, vertex.normal);
        vertices.push_back({glm::vec3(model * glm::vec4(position, 1.0f)), normal, colour, facade,
                            lightAt(normal, occlusion, lighting), occlusion});
    };
    const auto base = static_cast<GLuint>(vertices.size());
    // A box no taller than the band needs no split, because its occlusion is linear over the whole
    // wall: the 0.6 m kerb with band 2 reaches 0.81 at its top.
    const bool split = band > 0.0f && band < 1.0f;
    if (!split && faces == BoxFaces::All) {
        for (const MeshVertex& vertex : mesh.vertices) {
            place(vertex, vertex.position.y);
        }
        for (const unsigned index : mesh.indices) {
            indices.push_back(base + index);
        }
        return;
    }
    // A box's faces are quads of four vertices each; a wall's becomes its foot band's quad and the one above.
    const float splitAt = split ? band - 0.5f : 0.5f;
    for (std::size_t quad = 0; quad < mesh.vertices.size(); quad += 4) {
        const bool wall = std::abs(mesh.vertices[quad].normal.y) < 0.5f;
        if (!holds(faces, wall)) {
            continue;
        }
        for (int part = 0; part < (wall && split ? 2 : 1); ++part) {
            const bool upper = part == 1;
            const auto first = static_cast<GLuint>(vertices.size());
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const MeshVertex& vertex = mesh.vertices[quad + corner];
                // Clamping makes two quads of one: the lower part pulls the top corners down to
                // the split line, the upper part lifts the bottom corners up to it. The two rows
                // on the line get the same height and occlusion, so no seam shows.
                const float y = !wall || !split ? vertex.position.y
                                : upper         ? std::max(vertex.position.y, splitAt)
                                                : std::min(vertex.position.y, splitAt);
                place(vertex, y);
            }
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
}

} // namespace

void StaticBatch::clear() {
    for (std::vector<Item>& list : lists_) {
        list.clear();
    }
    changed_ = true;
}

void StaticBatch::add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour, bool onTheGround,
                      BoxFaces faces) {
    // The other shapes are forced to All because appendPlaced() would otherwise read their
    // vertices as quads.
    lists_[static_cast<std::size_t>(shape)].push_back(
        {model, colour, onTheGround, shape == PrimitiveShape::Box ? faces : BoxFaces::All});
    changed_ = true;
}

bool StaticBatch::empty() const {
    return std::all_of(lists_.begin(), lists_.end(),
                       [](const std::vector<Item>& list) { return list.empty(); });
}

void StaticBatch::sortHighestFirst() {
    for (std::vector<Item>& list : lists_) {
        // Compares the height of the meshes' origins, not their tops, and keeps the order of
        // adding among equals. The shapes are sorted apart from one another.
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
    // A box's four walls are two thirds of its triangles, its two caps the rest.
    const long long box = shapes.trianglesOf(PrimitiveShape::Box);
    // Takes off the faces a box leaves out: of 12 triangles, a box with walls only loses 4 and one
    // with caps only loses 8.
    for (const Item& item : lists_[kBox]) {
        total -= item.faces == BoxFaces::Walls ? box / 3 : item.faces == BoxFaces::Caps ? box * 2 / 3 : 0;
    }
    return total;
}

void StaticBatch::bake(const ShapeMeshes& shapes, const Lighting& lighting) {
    const VertexLighting light{lightTermsOf(lighting), -lighting.sunDirection};
    std::vector<BakedVertex> vertices;
    std::vector<GLuint> indices;
    // Where each round shape's and box's full mesh's indices start, for a coarse mesh that is the same one.
    std::array<std::vector<std::size_t>, kPlane> fullStarts;
    for (std::size_t shape = 0; shape < kPlane; ++shape) {
        const MeshData& mesh = shapes.mesh(static_cast<PrimitiveShape>(shape), Detail::Full);
        for (const Item& item : lists_[shape]) {
            fullStarts[shape].push_back(indices.size());
            appendPlaced(mesh, shape == kBox && item.onTheGround, item.faces, item.model, item.colour, light,
                         vertices, indices);
        }
        // The extra entry marks the end of the last mesh, so front() and back() bound the shape's
        // range and are equal when it has no meshes.
        fullStarts[shape].push_back(indices.size());
    }
    fullIndices_ = static_cast<GLsizei>(indices.size());
    const MeshData& plane = shapes.mesh(PrimitiveShape::Plane, Detail::Full);
    for (const Item& item : lists_[kPlane]) {
        appendPlaced(plane, false, item.faces, item.model, item.colour, light, vertices, indices);
    }
    // Each count is what the index list has grown by since the previous range ended.
    planeIndices_ = static_cast<GLsizei>(indices.size()) - fullIndices_;
    for (std::size_t shape = 0; shape < kPlane; ++shape) {
        const MeshData& full = shapes.mesh(static_cast<PrimitiveShape>(shape), Detail::Full);
        const MeshData& coarse = shapes.mesh(static_cast<PrimitiveShape>(shape), Detail::Coarse);
        // An equal vertex count is taken to mean that the coarse mesh is the full one. A new
        // primitive whose two details differ in shape but not in vertex count would break this
        // test.
        if (coarse.vertices.size() == full.vertices.size()) {
            const auto begin = static_cast<std::ptrdiff_t>(fullStarts[shape].front());
            const auto end = static_cast<std::ptrdiff_t>(fullStarts[shape].back());
            indices.insert(indices.end(), indices.begin() + begin, indices.begin() + end);
            continue;
        }
        for (const Item& item : lists_[shape]) {
            // Coarse meshes are placed without a foot band, so they carry no occlusion.
            appendPlaced(coarse, false, item.faces, item.model, item.colour, light, vertices, indices);
        }
    }
    coarseIndices_ = static_cast<GLsizei>(indices.size()) - fullIndices_ - planeIndices_;
    const auto planes = indices.begin() + fullIndices_;
    indices.insert(indices.end(), planes, planes + planeIndices_);
    // The index counts are all 0 in this case, so submit() returns before it needs a vertex array.
    if (vertices.empty()) {
        return;
    }

    // The GL objects are made at the first bake that has vertices; later bakes only refill the
    // same buffers, and the attribute layout stays valid.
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
        attribute(3, 2, offsetof(BakedVertex, facade));
        attribute(4, 4, offsetof(BakedVertex, light));
        attribute(5, 1, offsetof(BakedVertex, occlusion));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    } else {
        // Brings back the index buffer binding as well, which the vertex array records; the array
        // buffer is not part of it and is bound separately.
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
    // Baking is finished before the clock starts, so the time covers drawing alone. Clearing the
    // flag lets a batch listed twice in the run, say for two passes, bake once. The flag does not
    // follow `lighting`: new light shows only after the batch's lists are touched.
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

// With 300 full, 60 plane and 120 coarse indices, the full pass with planes draws 360 from index
// 0, the coarse pass with planes 180 from index 360, and the coarse pass without them 120 from the
// same start.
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
