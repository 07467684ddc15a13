/*
 * Turns picture requests into textures kept by sprite name. For each request whose serial differs
 * from the stored one, update gathers the subject's meshes into the shared batcher, draws them lit
 * into a temporary framebuffer and records the serial. Requests without a subject are passed over
 * and looked at again on the next call.
 */
#include "engine/render/picture_studio.hpp"

#include "engine/camera/projection.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/effects/object_pictures.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"
#include "engine/render/drawing_time.hpp"

namespace engine::render {
namespace {

constexpr float kNearClip = 0.1f;
constexpr float kFarClip = 200.0f;

} // namespace

void PictureStudio::update(Engine& engine, MeshShaders& shaders, const ShapeMeshes& shapes,
                           const Lighting& lighting) {
    for (const PictureRequest& request : engine.system<ObjectPictures>().requests()) {
        Picture& picture = pictures_[request.sprite];
        // A new entry starts with serial 0, so a request needs a nonzero serial to be drawn the
        // first time.
        if (picture.serial == request.serial || !request.subject) {
            continue;
        }
        draw(request, shaders, shapes, lighting, picture);
        // Recorded even when draw gave up on an incomplete framebuffer, so that request is not
        // tried again until its serial changes.
        picture.serial = request.serial;
    }
}

GLuint PictureStudio::texture(const std::string& sprite) const {
    const auto found = pictures_.find(sprite);
    return found == pictures_.end() ? 0 : found->second.colour.get();
}

// Walks the hierarchy depth first; an inactive part takes its whole subtree out with it.
// Multiplying by toSubject cancels the subject's own placement, so the picture does not depend on
// where it stands in the world, and the request's eye and lookAt are in the subject's space.
void PictureStudio::collect(const GameObject& object, const glm::mat4& toSubject, bool isSubject) {
    // The subject may wait inactive for its mission; parts switched off on their own stay out.
    if (!isSubject && !object.activeSelf()) {
        return;
    }
    if (const auto* mesh = object.getComponent<MeshRenderer>(); mesh && mesh->visible && mesh->enabled()) {
        batcher_.add(primitiveOf(mesh->shape), toSubject * object.transform().localToWorld(), mesh->color());
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collect(object.child(i), toSubject, false);
    }
}

void PictureStudio::draw(const PictureRequest& request, MeshShaders& shaders, const ShapeMeshes& shapes,
                         const Lighting& lighting, Picture& picture) {
    // At least one pixel each way, which also keeps the aspect ratio below from dividing by zero.
    const int width = std::max(request.width, 1);
    const int height = std::max(request.height, 1);
    picture.colour = makeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
    // The depth buffer and the framebuffer serve this one drawing only.
    const GlTexture depth =
        makeTexture(GL_DEPTH_COMPONENT24, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    const GlFramebuffer framebuffer = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.colour.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.get(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::warning("No offscreen picture for " + request.sprite + ": the framebuffer is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        picture.colour.reset();
        return;
    }
    glViewport(0, 0, width, height);
    // A scissor left on from earlier drawing would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(request.background.r, request.background.g, request.background.b, request.background.a);
    {
        const TimedDrawing timing;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    batcher_.clear();
    collect(*request.subject, glm::inverse(request.subject->transform().localToWorld()), true);
    const glm::mat4 view = viewMatrixOf(request.eye, lookRotation(request.lookAt - request.eye));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::mat4 projection = perspectiveProjection(request.fieldOfView, aspect, kNearClip, kFarClip);
    Lighting studioLight = lighting;
    // Fog now runs from 200 to 400, starting at the far plane's distance, so the scene's haze does
    // not tint the subject.
    studioLight.fogStart = kFarClip;
    studioLight.fogEnd = kFarClip * 2.0f;
    DrawCounts counts;
    // The default ShadowView has depth texture 0, so the subject is lit without the city's shadow
    // map.
    shaders.useLit(projection * view, request.eye, studioLight, ShadowView{}, LitSurface::Plain);
    batcher_.draw(shapes, counts);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine::render
