/*
 * Collects instances per shape on the CPU and draws each non-empty list with one instanced call.
 * add and clear set changed_, draw uploads while it is set and then resets it, so later draws of
 * the same lists reuse the buffers.
 */
#include "engine/render/mesh_batcher.hpp"

#include "engine/render/drawing_time.hpp"

namespace engine::render {

// Vector and GPU storage are kept, so a batch refilled each frame stops allocating once it has
// reached its size.
void MeshBatcher::clear() {
    for (ShapeList& list : lists_) {
        list.instances.clear();
    }
    changed_ = true;
}

void MeshBatcher::add(PrimitiveShape shape, const glm::mat4& model, const glm::vec4& colour) {
    lists_[static_cast<std::size_t>(shape)].instances.push_back({model, colour});
    changed_ = true;
}

bool MeshBatcher::empty() const {
    for (const ShapeList& list : lists_) {
        if (!list.instances.empty()) {
            return false;
        }
    }
    return true;
}

long long MeshBatcher::triangles(const ShapeMeshes& shapes) const {
    long long total = 0;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        total += shapes.trianglesOf(static_cast<PrimitiveShape>(i)) *
                 static_cast<long long>(lists_[i].instances.size());
    }
    return total;
}

// Adds to counts rather than resetting them, and leaves vertex array 0 bound.
void MeshBatcher::draw(const ShapeMeshes& shapes, DrawCounts& counts, DrawPass pass) {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        ShapeList& list = lists_[i];
        const auto shape = static_cast<PrimitiveShape>(i);
        if (list.instances.empty()) {
            continue;
        }
        if (list.buffer.get() == 0) {
            list.buffer = makeBuffer();
        }
        glBindBuffer(GL_ARRAY_BUFFER, list.buffer.get());
        if (changed_) {
            const auto bytes = static_cast<GLsizeiptr>(list.instances.size() * sizeof(MeshInstance));
            // Doubling leaves room to grow: 100 instances reserve 200, and the buffer is
            // reallocated only past that.
            if (list.instances.size() > list.capacity) {
                list.capacity = list.instances.size() * 2;
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.capacity * sizeof(MeshInstance)),
                             nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.instances.data());
        }
        // Skipped only after the upload: changed_ is reset for the whole batch below, so planes
        // left out before it would be stale in a later pass that draws them.
        if (!pass.planes && shape == PrimitiveShape::Plane) {
            continue;
        }
        shapes.bind(shape, pass.detail, list.buffer.get());
        {
            const TimedDrawing timing;
            glDrawElementsInstanced(GL_TRIANGLES, shapes.indexCount(shape, pass.detail), GL_UNSIGNED_INT,
                                    nullptr, static_cast<GLsizei>(list.instances.size()));
        }
        ++counts.drawCalls;
        counts.triangles +=
            shapes.trianglesOf(shape, pass.detail) * static_cast<long long>(list.instances.size());
    }
    changed_ = false;
    glBindVertexArray(0);
}

} // namespace engine::render
