// Every authored camera view of the shipped city sees its subject: nothing static stands between the
// view and any part of the subject's box, and the box lies inside the view, large enough to read.
#include "camera_view_subjects.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "scene_fixture.hpp"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {

constexpr std::array<float, 2> kAspects{16.0f / 9.0f, 4.0f / 3.0f};
constexpr float kLeastShare = 0.3f; // of the view's height or width the subject's box spans

bool isPartOf(const engine::GameObject& object, const engine::GameObject& owner) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &owner) {
            return true;
        }
    }
    return false;
}

// The first static collider (one with no body) on the segment that is not the subject's own, if any.
std::string staticBlocker(engine::PhysicsWorld& physics, glm::vec3 from, glm::vec3 to,
                          const engine::GameObject& owner) {
    for (int pass = 0; pass < 16; ++pass) {
        const glm::vec3 along = to - from;
        const float length = glm::length(along);
        engine::RaycastHit hit;
        if (length < 1e-3f || !physics.raycast(from, along, length, hit)) {
            return {};
        }
        const engine::GameObject& object = hit.collider->gameObject();
        if (!hit.rigidbody && !isPartOf(object, owner)) {
            return object.name() + " at (" + std::to_string(hit.point.x) + ", " +
                   std::to_string(hit.point.y) + ", " + std::to_string(hit.point.z) + ")";
        }
        from = hit.point + along / length * 0.01f;
    }
    return "too many colliders";
}

struct CameraViews : test::ContentSceneTest {
    void SetUp() override { load("Gameplay"); }
};

TEST_F(CameraViews, SightLinesToEverySubjectMeetNoStaticCollider) {
    engine::PhysicsWorld& physics = engine.system<engine::PhysicsWorld>();
    // The freshly built city's colliders enter the world before the first step.
    physics.syncTransforms();
    const std::vector<test::ViewSubject> subjects = test::cityViewSubjects(engine);
    ASSERT_GE(subjects.size(), 10u);
    for (const test::ViewSubject& s : subjects) {
        ASSERT_NE(s.view, nullptr) << s.name;
        const glm::vec3 eye = s.view->transform().position();
        const glm::vec3 centre = (s.min + s.max) * 0.5f;
        const glm::vec3 half = (s.max - s.min) * 0.5f * 0.9f;
        for (int corner = 0; corner < 9; ++corner) {
            const glm::vec3 sign = corner == 8
                                       ? glm::vec3(0.0f)
                                       : glm::vec3{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                   corner & 4 ? 1.0f : -1.0f};
            const glm::vec3 target = centre + half * sign;
            // Both ways: a ray cannot hit a shape from inside, so an eye inside a wall shows only going back.
            EXPECT_EQ(staticBlocker(physics, eye, target, *s.owner), "") << s.name << " corner " << corner;
            EXPECT_EQ(staticBlocker(physics, target, eye, *s.owner), "") << s.name << " corner " << corner;
        }
    }
}

TEST_F(CameraViews, EverySubjectLiesInsideItsViewAndFillsAGoodPart) {
    for (const test::ViewSubject& s : test::cityViewSubjects(engine)) {
        const auto* view = s.view->getComponent<engine::CameraView>();
        ASSERT_NE(view, nullptr) << s.name;
        const glm::vec3 eye = s.view->transform().position();
        const glm::quat toView = glm::inverse(s.view->transform().rotation());
        const float tanHalf = std::tan(glm::radians(view->fieldOfView * 0.5f));
        for (float aspect : kAspects) {
            glm::vec2 low{1e9f};
            glm::vec2 high{-1e9f};
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p{corner & 1 ? s.max.x : s.min.x, corner & 2 ? s.max.y : s.min.y,
                                  corner & 4 ? s.max.z : s.min.z};
                const glm::vec3 local = toView * (p - eye);
                ASSERT_GT(local.z, 0.5f) << s.name << " corner " << corner << " is behind the view";
                const glm::vec2 ndc{local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf)};
                low = glm::min(low, ndc);
                high = glm::max(high, ndc);
            }
            EXPECT_GE(low.x, -1.0f) << s.name << " aspect " << aspect;
            EXPECT_GE(low.y, -1.0f) << s.name << " aspect " << aspect;
            EXPECT_LE(high.x, 1.0f) << s.name << " aspect " << aspect;
            EXPECT_LE(high.y, 1.0f) << s.name << " aspect " << aspect;
            const glm::vec2 share = (high - low) * 0.5f;
            EXPECT_GE(std::max(share.x, share.y), kLeastShare) << s.name << " aspect " << aspect;
        }
    }
}

} // namespace
