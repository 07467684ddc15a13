#include "engine/core/transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {
// Single-threaded like the engine; shared by every engine of the process, it only ever grows.
std::uint64_t stampClock = 0;

// Rotations handed in are mostly unit already (composed from unit quaternions); those are kept as
// they are, which spares a square root on every write. Others are normalised as glm does it. In place:
// a quaternion passed by value is taken apart into registers and read back whole, which waits for the
// stores.
void keepUnit(glm::quat& rotation) {
    const float squared = glm::dot(rotation, rotation);
    if (std::abs(squared - 1.0f) > 1e-6f) {
        rotation = glm::normalize(rotation);
    }
}

glm::mat4 localMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    // translate · rotate · scale, built directly.
    const glm::mat3 turn = glm::mat3_cast(rotation);
    glm::mat4 local(1.0f);
    for (int column = 0; column < 3; ++column) {
        local[column] = glm::vec4(turn[column] * scale[column], 0.0f);
    }
    local[3] = glm::vec4(position, 1.0f);
    return local;
}
} // namespace

std::uint64_t Transform::currentStamp() {
    return stampClock;
}

void Transform::stampChange() {
    changeStamp_ = ++stampClock;
    for (GameObject* object = owner_; object; object = object->parent()) {
        object->transform().subtreeChangeStamp_ = changeStamp_;
    }
}

void Transform::localValuesChanged() {
    ++changeCount_;
    stampChange();
    worldChanged();
}

void Transform::parentChanged() {
    stampChange();
    worldChanged();
}

void Transform::worldChanged() {
    if (worldStale_ && matrixStale_) {
        return;
    }
    worldStale_ = true;
    matrixStale_ = true;
    inverseStale_ = true;
    ++worldVersion_;
    for (std::size_t i = 0; i < owner_->childCount(); ++i) {
        owner_->child(i).transform().worldChanged();
    }
}

const Transform::World& Transform::refreshWorld() const {
    if (const Transform* p = parent()) {
        const World& above = p->world();
        world_ = {glm::vec3(p->matrix() * glm::vec4(localPosition_, 1.0f)), above.rotation * localRotation_,
                  above.scale * localScale_};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
    return world_;
}

const glm::mat4& Transform::matrix() const {
    if (matrixStale_) {
        const glm::mat4 local = localMatrix(localPosition_, localRotation_, localScale_);
        const Transform* p = parent();
        matrix_ = p ? p->matrix() * local : local;
        matrixStale_ = false;
    }
    return matrix_;
}

void Transform::setLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    localValuesChanged();
}

void Transform::setLocalRotation(glm::quat rotation) {
    localRotation_ = rotation;
    keepUnit(localRotation_);
    localValuesChanged();
}

glm::vec3 Transform::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(quatFromEuler(degrees));
}

void Transform::setLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    localValuesChanged();
}

void Transform::setLocalPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    keepUnit(localRotation_);
    localValuesChanged();
}

const Transform::Inverse& Transform::inverse() const {
    if (inverseStale_) {
        // The matrix is affine: only its 3 x 3 part needs a general inverse.
        inverse_ = {glm::affineInverse(matrix()), glm::inverse(rotation())};
        inverseStale_ = false;
    }
    return inverse_;
}

Transform* Transform::parent() const {
    GameObject* parentObject = owner_->parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

glm::mat4 Transform::localToWorld() const {
    return matrix();
}

glm::mat4 Transform::worldToLocal() const {
    return inverse().matrix;
}

void Transform::setPosition(glm::vec3 worldPosition) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(glm::quat worldRotation) {
    const Transform* p = parent();
    setLocalRotation(p ? p->inverse().rotation * worldRotation : worldRotation);
}

void Transform::setPositionAndRotation(glm::vec3 worldPosition, glm::quat worldRotation) {
    // One change for both values: the stamps walk the parent chain once, not twice. Written out here
    // rather than through setLocalPositionAndRotation: each call takes the values apart into registers
    // and reads them back whole, and waits for the stores.
    const Transform* p = parent();
    const glm::vec3 position =
        p ? glm::vec3(p->inverse().matrix * glm::vec4(worldPosition, 1.0f)) : worldPosition;
    glm::quat rotation = p ? p->inverse().rotation * worldRotation : worldRotation;
    keepUnit(rotation);
    localPosition_ = position;
    localRotation_ = rotation;
    localValuesChanged();
    // Code writing world values mostly reads them again soon (physics hands them on): worked out now,
    // from the values at hand, as refreshWorld would.
    if (p) {
        const World& above = p->world();
        world_ = {glm::vec3(p->matrix() * glm::vec4(position, 1.0f)), above.rotation * rotation,
                  above.scale * localScale_};
    } else {
        world_ = {position, rotation, localScale_};
    }
    worldStale_ = false;
}

glm::vec3 Transform::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(quatFromEuler(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}

glm::vec3 Transform::transformPoint(glm::vec3 localPoint) const {
    return glm::vec3(matrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(inverse().matrix * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::transformDirection(glm::vec3 localDirection) const {
    return rotation() * localDirection;
}

glm::vec3 Transform::inverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    setRotation(lookRotation(worldTarget - position(), worldUp));
}

void Transform::rotateLocal(glm::vec3 eulerDegrees) {
    setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees));
}

void Transform::copyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    localValuesChanged();
}

} // namespace engine
