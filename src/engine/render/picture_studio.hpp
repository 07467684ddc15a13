#pragma once
// Draws the pictures content asks for (ObjectPictures) into textures of their own, offscreen, each once
// per request, and hands them to the UI renderer by sprite name. Lives with one GL context.
#include "engine/render/gl_resource.hpp"
#include "engine/render/mesh_batcher.hpp"
#include "engine/render/mesh_shaders.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Engine;
class GameObject;
struct PictureRequest;
} // namespace engine

namespace engine::render {

class PictureStudio {
public:
    // Needs a current GL 3.3 core context while it draws.
    PictureStudio() = default;

    // Draws the requests that are new since the last call, leaving the default framebuffer bound.
    void update(Engine& engine, MeshShaders& shaders, const ShapeMeshes& shapes, const Lighting& lighting);
    // The texture of a drawn picture, or 0 when there is none under that name.
    GLuint texture(const std::string& sprite) const;

private:
    struct Picture {
        std::uint64_t serial = 0;
        GlTexture colour;
    };

    void draw(const PictureRequest& request, MeshShaders& shaders, const ShapeMeshes& shapes,
              const Lighting& lighting, Picture& picture);
    void collect(const GameObject& object, const glm::mat4& toSubject, bool isSubject);

    MeshBatcher batcher_;
    std::map<std::string, Picture, std::less<>> pictures_;
};

} // namespace engine::render
