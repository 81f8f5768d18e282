#pragma once

// Triangle meshes as the renderer draws them.

#include "engine/base/Color.h"
#include "engine/render/Geometry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// One corner of a triangle: where it is, the face's normal and the face's colour.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::u8vec4 color{255};
};

/// Coloured triangles, three corners each with the face's own normal: corners are not shared, so
/// every face is lit flat, as low-poly art wants. Build it, then share it as `shared_ptr<const Mesh>`;
/// the renderer uploads a mesh once and keeps it while someone holds it.
class Mesh {
public:
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    std::size_t TriangleCount() const { return _vertices.size() / 3; }
    const Bounds& LocalBounds() const { return _bounds; }

    /// Wound so that (b - a) x (c - a) points out of the front face.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color);
    /// a, b, c, d in order around the face, wound as for `AddTriangle`.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const Color& color);
    /// Adds `other`'s triangles moved by `transform`.
    void Append(const Mesh& other, const glm::mat4& transform);
    void Clear();

private:
    std::vector<Vertex> _vertices;
    Bounds _bounds;
};

glm::u8vec4 ToBytes(const Color& color);

}  // namespace engine
