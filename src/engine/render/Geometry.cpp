/*
 * Moves boxes through matrices and tests boxes and rays against planes. A frustum is six planes
 * taken from the rows of a matrix. Both box tests share one loop, the plain one with a zero sweep.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& transform) const {
    if (Empty()) return *this;
    glm::vec3 center = glm::vec3(transform * glm::vec4(Center(), 1.0f));
    glm::vec3 extents = Extents();
    glm::vec3 reach{0.0f};
    // The absolute values keep the three shares from cancelling: extents (1, 2, 3) turned 90
    // degrees about z give a reach of (2, 1, 3).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(transform[axis])) * extents[axis];
    return Bounds{center - reach, center + reach};
}

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    Frustum frustum;
    glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Clip space keeps -w <= x <= w, so row3 + row0 is the plane where w + x = 0, and so on for
    // the others.
    frustum._planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& plane : frustum._planes) plane /= glm::length(glm::vec3(plane));
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const { return IntersectsSwept(bounds, glm::vec3(0.0f)); }

bool Frustum::IntersectsSwept(const Bounds& bounds, const glm::vec3& sweep) const {
    if (bounds.Empty()) return false;
    glm::vec3 center = bounds.Center();
    glm::vec3 extents = bounds.Extents();
    for (const auto& plane : _planes) {
        glm::vec3 normal(plane);
        float reach = glm::dot(glm::abs(normal), extents);
        // Only a sweep towards the inside adds anything, so this is the larger of the distances at
        // the start and the end.
        float nearer = glm::dot(normal, center) + plane.w + std::max(glm::dot(normal, sweep), 0.0f);
        if (nearer + reach < 0.0f) return false;  // both the start and the end are outside this plane
    }
    return true;
}

bool IntersectPlane(const Ray& ray, const glm::vec3& point, const glm::vec3& normal, float& distance) {
    float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // This is written even when the plane lies behind the ray and the result is false.
    distance = glm::dot(point - ray.origin, normal) / facing;
    return distance >= 0.0f;
}

}  // namespace engine
