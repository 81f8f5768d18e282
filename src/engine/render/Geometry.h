#pragma once

// Rays, boxes and view frustums for picking and culling.

#include <glm/glm.hpp>

#include <array>
#include <limits>

namespace engine {

/// A half-line from `origin` along `direction` (unit length).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box. An empty box (the default) contains nothing and grows to the first point added.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    bool Empty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const glm::vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        if (other.Empty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    /// The box around this one after `transform` (a box stays a box; it may grow).
    Bounds Transformed(const glm::mat4& transform) const;
};

/// The six planes of a camera's view volume, facing inwards. Used to skip what cannot be seen.
class Frustum {
public:
    /// From a projection times view matrix (OpenGL clip conventions).
    static Frustum FromMatrix(const glm::mat4& viewProjection);

    /// False only when the box lies wholly outside one plane: may keep a few boxes near corners.
    bool Intersects(const Bounds& bounds) const;
    /// The same for all the room the box passes through when moved by `sweep`: whether a shadow
    /// cast along `sweep` can reach into the volume.
    bool IntersectsSwept(const Bounds& bounds, const glm::vec3& sweep) const;

private:
    std::array<glm::vec4, 6> _planes{};
};

/// Where the ray meets the plane through `point` with `normal`; nothing when parallel or behind.
bool IntersectPlane(const Ray& ray, const glm::vec3& point, const glm::vec3& normal, float& distance);

}  // namespace engine
