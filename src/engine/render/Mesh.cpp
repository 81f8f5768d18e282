/*
 * Builds flat-shaded triangle lists and keeps their bounds in step. Each corner that is added also
 * grows the box, so the two agree without a separate pass. Appending copies another mesh's corners
 * through a matrix and corrects their normals and winding.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

glm::u8vec4 ToBytes(const Color& color) {
    auto channel = [](float value) {
        // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color) {
    glm::vec3 cross = glm::cross(b - a, c - a);
    float length = glm::length(cross);
    if (length < 1e-12f) return;  // a degenerate sliver adds nothing but shading noise
    glm::vec3 normal = cross / length;
    glm::u8vec4 bytes = ToBytes(color);
    for (const auto& corner : {a, b, c}) {
        _vertices.push_back({corner, normal, bytes});
        _bounds.Encapsulate(corner);
    }
}

void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const Color& color) {
    // Both triangles share the diagonal from a to c, so the corners must go around the face, not
    // across it.
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // The inverse transpose keeps normals at right angles to their faces when the scale differs
    // between axes.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;  // keeps the front faces in front
    _vertices.reserve(_vertices.size() + other._vertices.size());
    for (std::size_t i = 0; i < other._vertices.size(); ++i) {
        // A mirroring transform turns the winding round, so each triangle is read backwards: i =
        // 3, 4, 5 reads corners 5, 4, 3.
        const Vertex& vertex = other._vertices[mirrored ? i - i % 3 + (2 - i % 3) : i];
        Vertex moved = vertex;
        moved.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
        glm::vec3 normal = normalMatrix * vertex.normal;
        float length = glm::length(normal);
        moved.normal = length > 0.0f ? normal / length : vertex.normal;
        _vertices.push_back(moved);
        _bounds.Encapsulate(moved.position);
    }
}

void Mesh::Clear() {
    _vertices.clear();
    _bounds = Bounds{};
}

}  // namespace engine
