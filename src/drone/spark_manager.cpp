/*
 * Turns reported contact points into short-lived copies of a spark template. The registered
 * instance subscribes in onEnable and unsubscribes in onDisable; each contact then builds, places
 * and shows a copy, and starts a routine that destroys it later. onCreate has to run before
 * onEnable, because the subscription depends on which instance is registered.
 */
#include "drone/spark_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

engine::Ref<SparkManager> SparkManager::Instance;

void SparkManager::onCreate() {
    // The reference tests empty once its target is destroyed, so a manager created after that can
    // register.
    if (!Instance) {
        Instance = this;
    } else if (!isRegistered()) {
        gameObject().destroy();
    }
}

void SparkManager::onEnable() {
    // A duplicate waiting for its destruction must not make sparks of its own.
    if (!isRegistered()) {
        return;
    }
    // The handler keeps a checked reference rather than a raw this, so a call after destruction
    // does nothing.
    engine::Ref<SparkManager> self(this);
    subscription_ =
        SparkCollisionDetection::CollisionDetected.add(*this, [self](const engine::ContactPoint& contact) {
            if (SparkManager* manager = self.get()) {
                manager->OnCollisionDetected(contact);
            }
        });
}

void SparkManager::onDisable() {
    // A duplicate that never subscribed passes 0 here, which matches no entry because ids start at
    // 1.
    SparkCollisionDetection::CollisionDetected.remove(subscription_);
    subscription_ = 0;
}

// The reference is taken by value so that it lives in the coroutine across the wait; the spark may
// have been destroyed by then, hence the check.
engine::Routine SparkManager::SparksCleaner(engine::Ref<engine::GameObject> spark) {
    co_await engine::waitSeconds(_keepSparkAliveTime);
    if (engine::GameObject* alive = spark.get()) {
        alive->destroy();
    }
}

void SparkManager::OnCollisionDetected(const engine::ContactPoint& contact) {
    const engine::GameObject* sparkTemplate = _collisionSparkTemplate.get();
    if (!sparkTemplate) {
        return;
    }
    // The right factor applies first: the copy is pitched by -90 degrees, then up is swung onto
    // the normal. The normal must have unit length for fromToRotation.
    const glm::quat rotation =
        fromToRotation(engine::kUp, contact.normal) * engine::quatFromEuler({-90.0f, 0.0f, 0.0f});
    const glm::vec3 scale = transform().localScale() * _sparkSize;
    engine::GameObject* spark = nullptr;
    {
        // The copy's components start once it stands where it belongs.
        engine::Engine::BuildScope scope(engine());
        spark = &engine().instantiate(*sparkTemplate, &gameObject());
        spark->transform().setPositionAndRotation(contact.point, rotation);
        spark->transform().setLocalScale(scale);
        for (std::size_t i = 0; i < spark->childCount(); ++i) {
            spark->child(i).transform().setLocalScale(scale);
        }
        spark->setActive(true);
    }
    startRoutine(SparksCleaner(engine::Ref<engine::GameObject>(spark)));
}

glm::quat fromToRotation(glm::vec3 from, glm::vec3 to) {
    const float cosine = glm::dot(from, to);
    if (cosine >= 1.0f - 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // Close to opposite, both 1 + cosine and the cross product approach zero, so the general
    // formula below would have nothing to normalize.
    if (cosine <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis square to `from`.
        glm::vec3 axis = glm::cross(from, engine::kRight);
        // `from` lies along kRight here, which leaves no usable cross product, so another axis is
        // tried.
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(from, engine::kForward);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // (1 + cos, sin * axis) points the same way as the half-angle quaternion, so normalizing
    // replaces any trigonometry. For 90 degrees, (1, 1 * axis) becomes about (0.707, 0.707 *
    // axis), the cosine and sine of 45 degrees.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

void SparkManager::describe(engine::ClassBuilder& c) {
    c.field("Instance", [](const SparkManager&) { return SparkManager::Instance; });
    c.field("_collisionSparkTemplate", &SparkManager::_collisionSparkTemplate);
    c.field("_sparkSize", &SparkManager::_sparkSize);
    c.field("_keepSparkAliveTime", &SparkManager::_keepSparkAliveTime);
}
