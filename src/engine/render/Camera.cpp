/*
 * Builds the camera's view and projection matrices and uses them to map world points to window
 * pixels and back. Projecting applies both matrices in turn; the way back inverts their product to
 * get a ray, then walks along it to the wanted depth. Both directions depend on the stored pixel
 * size.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Registry.h"
#include "engine/scene/FoundComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// At least 1 on each axis, so a 0 by 0 window becomes 1 by 1 and `Aspect` can't divide by zero.
void Camera::SetPixelSize(glm::ivec2 size) { _pixelSize = glm::max(size, glm::ivec2(1)); }

float Camera::Aspect() const { return static_cast<float>(_pixelSize.x) / static_cast<float>(_pixelSize.y); }

glm::mat4 Camera::ViewMatrix() const {
    // The camera's space has +x right, +y up and +z forward, as every object's does; OpenGL's eye
    // looks down -z. Flipping z keeps the camera's right on the screen's right.
    glm::mat4 placed =
        glm::translate(glm::mat4(1.0f), Transform().Position()) * glm::mat4_cast(Transform().Rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placed);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps the planes apart, or the depth range would be empty: near 0.3 with far 0.1 gives a far
    // plane of 0.301.
    float farPlane = std::max(farClip, nearPlane + 1e-3f);
    if (projection == CameraProjection::Orthographic) {
        float halfHeight = orthographicSize;
        float halfWidth = halfHeight * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), Aspect(), nearPlane,
                            farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    float w = projection == CameraProjection::Orthographic ? 1.0f : clip.w;
    if (std::abs(w) < 1e-12f) w = 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    glm::vec2 size(_pixelSize);
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen));
    // The ray starts on the near plane; step along it until `screen.z` in front of the camera.
    glm::vec3 forward = glm::normalize(glm::vec3(Transform().LocalToWorld()[2]));
    // Off-centre rays gain less than one unit of depth per unit of length. For depth 10, a start
    // at 0.3 and `along` 0.5, the point lies 9.7 / 0.5 = 19.4 units along the ray.
    float along = glm::dot(ray.direction, forward);
    float startDepth = glm::dot(ray.origin - glm::vec3(Transform().LocalToWorld()[3]), forward);
    return ray.At((screen.z - startDepth) / along);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec2 size(_pixelSize);
    glm::vec2 ndc{screen.x / size.x * 2.0f - 1.0f, 1.0f - screen.y / size.y * 2.0f};
    glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
    // OpenGL clip depth runs from -1 at the near plane to 1 at the far one; dividing by w
    // afterwards undoes the perspective.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return Ray{from, glm::normalize(to - from)};
}

Camera* Camera::Main(const engine::World& world) {
    Camera* best = nullptr;
    // The comparison is strict, so among equal depths the first camera found wins.
    for (Camera* camera : FindAllKept<Camera>(world))
        if (camera->Enabled() && (!best || camera->depth < best->depth)) best = camera;
    return best;
}

}  // namespace engine

RAILHEAD_COMPONENT(engine::Camera);
