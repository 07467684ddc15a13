#pragma once
// Pictures of scene objects for the UI, named like sprites (the ticket's car pictures). Content asks for
// a picture of an object seen from a point in the object's own frame; a renderer, when the engine has
// one, draws each asked picture offscreen once and every UI Image naming its sprite shows it. Headless,
// without a renderer, such images keep drawing their plain colour. Requests end with the scene.
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

struct PictureRequest {
    std::string sprite;               // the name UI images use, e.g. "WrongParkedCar0"
    Ref<GameObject> subject;          // drawn with its own children, even while it is inactive itself
    glm::vec3 eye{0.0f, 2.0f, -6.0f}; // in the subject's frame, metres
    glm::vec3 lookAt{0.0f};           // in the subject's frame
    float fieldOfView = 30.0f;        // vertical, degrees
    int width = 512;                  // pixels
    int height = 256;
    glm::vec4 background{0.78f, 0.84f, 0.90f, 1.0f};
    std::uint64_t serial = 0; // set by ObjectPictures; a new one means the picture must be drawn again
};

class ObjectPictures final : public EngineSystem {
public:
    explicit ObjectPictures(Engine&) {}

    // Replaces an earlier request for the same sprite.
    void request(PictureRequest picture);
    const std::vector<PictureRequest>& requests() const { return requests_; }

    void sceneUnloading() override { requests_.clear(); }

private:
    std::vector<PictureRequest> requests_;
    std::uint64_t nextSerial_ = 1;
};

} // namespace engine
