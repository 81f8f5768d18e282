/*
 * Stores position, rotation and scale relative to the parent and builds the world matrix only when
 * it is read. Setters end in Invalidate, which marks this transform and its live descendants
 * dirty; the next LocalToWorld rebuilds what it needs up the chain. World-space setters convert
 * into the parent's space and then use the local ones.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Transform* Transform::Parent() const {
    auto* parent = _owner.Parent();
    return parent ? &parent->Transform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    Invalidate();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // The rightmost factor turns a vector first: Z, X, Y about fixed axes, which equals Y, X, Z
    // about the object's own turning axes. LocalEulerAngles extracts in the same order, though a
    // yaw of 270 comes back as -90.
    SetLocalRotation(glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
                     glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(radians.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::LocalEulerAngles() const {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(_localRotation), yaw, pitch, roll);
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    // Under an unrotated parent at (5, 0, 0) with scale 2, world (9, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplies axis by axis and leaves rotation out, so it is approximate below a rotated object
    // with uneven scale.
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    // Compares the squared length, so targets nearer than about 1e-6 are ignored; a zero direction
    // cannot be normalized.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        const Transform* parent = Parent();
        // The parent refreshes its own matrix first if it is dirty, so the order in which
        // transforms are read does not matter.
        _localToWorld = parent ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

unsigned Transform::Version() const { return _version; }

// Goes down even when already dirty, because the version has to count every change.
void Transform::Invalidate() {
    _dirty = true;
    ++_version;
    // The children as they stand, without the copy `Children` makes: this runs for every move.
    for (const auto& child : _owner._children)
        if (child->Alive()) child->Transform().Invalidate();
}

}  // namespace engine
