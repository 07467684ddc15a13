/*
 * Builds each unit primitive in full and in coarse detail, uploads it once into a vertex array of
 * its own, and keeps the CPU copy for baking. The constructor leaves the instance attributes
 * enabled but without a source, so bind() has to name an instance buffer before a shape is drawn.
 */
#include "engine/render/shape_meshes.hpp"

#include <cstddef>

namespace engine::render {

ShapeMeshes::ShapeMeshes() {
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        Shape& shape = shapes_[i];
        // The full meshes fill the first kShapes slots and the coarse ones the next kShapes, the
        // order index() relies on: slot kShapes + 1 is the coarse mesh of shape 1.
        shape.mesh = buildPrimitive(static_cast<PrimitiveShape>(i % kShapes),
                                    i < kShapes ? Detail::Full : Detail::Coarse);
        const MeshData& mesh = shape.mesh;
        shape.vertexArray = makeVertexArray();
        shape.vertices = makeBuffer();
        shape.indices = makeBuffer();
        shape.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(shape.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // The vertex array records this binding, so it must be made while the array is bound;
        // bind() then brings the indices along.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        for (GLuint attribute = 2; attribute <= 6; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribDivisor(attribute, 1);
        }
    }
    glBindVertexArray(0);
}

void ShapeMeshes::bind(PrimitiveShape shape, Detail detail, GLuint instances) const {
    glBindVertexArray(shapes_[index(shape, detail)].vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // A matrix attribute takes four locations, one per column: column 2 goes to location 4, 32
    // bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<void*>(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(offsetof(MeshInstance, colour)));
}

} // namespace engine::render
