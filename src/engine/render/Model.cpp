/*
 * Builds low-poly meshes from lists of simple shapes and keeps them by name. Each primitive is
 * first made around the origin, in a mesh of its own, then scaled, turned and moved into the model
 * by Mesh::Append. The shapes do not track winding: they pass Face a point inside the solid, and
 * it orders the corners to look away from there. ModelLibrary::Find builds a model when its name
 * is first asked for and answers from its map afterwards.
 */
#include "engine/render/Model.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

constexpr float Half = 0.5f;

// Every shape here is built from faces that are convex around some point inside the solid, so
// each face is wound to look away from that point instead of by hand.
void Face(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& inside,
          const Color& color) {
    // The normal is compared with the direction from the inside point to the face's middle. A
    // negative dot product means the face looks inwards, and swapping b and c turns it round. The
    // inside point must not lie in the face's own plane, where the product is zero and decides
    // nothing.
    glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
        mesh.AddTriangle(a, c, b, color);
    } else {
        mesh.AddTriangle(a, b, c, color);
    }
}

// The four corners must go around the face in order, in either direction, since it is split along
// a to c.
void Face(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
          const glm::vec3& inside, const Color& color) {
    Face(mesh, a, b, c, inside, color);
    Face(mesh, a, c, d, inside, color);
}

// A flat polygon as a fan from its first corner.
void Polygon(Mesh& mesh, const std::vector<glm::vec3>& corners, const glm::vec3& inside, const Color& color) {
    // A polygon of n corners gives n - 2 triangles, and fewer than three corners give none.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        Face(mesh, corners[0], corners[i], corners[i + 1], inside, color);
}

// The points start on +x and turn towards +z. The first is not repeated at the end, so callers
// wrap round with a modulo.
std::vector<glm::vec3> Ring(int segments, float radius, float y) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back({std::cos(angle) * radius, y, std::sin(angle) * radius});
    }
    return ring;
}

void AddBox(Mesh& mesh, const Color& color) {
    glm::vec3 c[8];
    // The bits of the index choose the corner's sides: bit 0 is x, bit 1 is y and bit 2 is z, so
    // c[5] is (+, -, +). The faces below list corners around their edge, which is why 3 comes
    // before 2.
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? Half : -Half, i & 2 ? Half : -Half, i & 4 ? Half : -Half};
    const glm::vec3 inside{0.0f};
    Face(mesh, c[0], c[1], c[3], c[2], inside, color);  // -z
    Face(mesh, c[4], c[5], c[7], c[6], inside, color);  // +z
    Face(mesh, c[0], c[1], c[5], c[4], inside, color);  // -y
    Face(mesh, c[2], c[3], c[7], c[6], inside, color);  // +y
    Face(mesh, c[0], c[2], c[6], c[4], inside, color);  // -x
    Face(mesh, c[1], c[3], c[7], c[5], inside, color);  // +x
}

// Only the upper face of the unit box. The box's centre serves as the inside point, so the face
// looks up.
void AddTop(Mesh& mesh, const Color& color) {
    Face(mesh, {-Half, Half, -Half}, {Half, Half, -Half}, {Half, Half, Half}, {-Half, Half, Half},
         glm::vec3(0.0f), color);
}

void AddCylinder(Mesh& mesh, int segments, const Color& color) {
    auto bottom = Ring(segments, Half, -Half);
    auto top = Ring(segments, Half, Half);
    const glm::vec3 inside{0.0f};
    for (int i = 0; i < segments; ++i) {
        int next = (i + 1) % segments;
        Face(mesh, bottom[i], bottom[next], top[next], top[i], inside, color);
    }
    Polygon(mesh, bottom, inside, color);
    Polygon(mesh, top, inside, color);
}

void AddCone(Mesh& mesh, int segments, const Color& color) {
    auto base = Ring(segments, Half, -Half);
    const glm::vec3 apex{0.0f, Half, 0.0f};
    // A point on the axis, a quarter above the base and well below the apex, is off the plane of
    // every face.
    const glm::vec3 inside{0.0f, -0.25f, 0.0f};
    for (int i = 0; i < segments; ++i) Face(mesh, base[i], base[(i + 1) % segments], apex, inside, color);
    Polygon(mesh, base, inside, color);
}

void AddSphere(Mesh& mesh, int segments, const Color& color) {
    // At least three bands leave one of quads between the two caps; 10 segments give 5 bands.
    int rings = std::max(3, segments / 2);
    std::vector<std::vector<glm::vec3>> latitudes;
    for (int ring = 0; ring <= rings; ++ring) {
        // The angle runs from 0 at the bottom pole to pi at the top, so -cos lifts y from -0.5 to
        // 0.5 while sin widens the ring and narrows it again.
        float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        latitudes.push_back(Ring(segments, Half * std::sin(polar), -Half * std::cos(polar)));
    }
    const glm::vec3 inside{0.0f};
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            int next = (i + 1) % segments;
            const auto& low = latitudes[static_cast<std::size_t>(ring)];
            const auto& high = latitudes[static_cast<std::size_t>(ring + 1)];
            // At a pole the whole ring shrinks to a single point, so the first and last bands need
            // one triangle per segment where a quad would add a sliver.
            if (ring == 0) {
                Face(mesh, low[0], high[next], high[i], inside, color);
            } else if (ring == rings - 1) {
                Face(mesh, low[i], low[next], high[0], inside, color);
            } else {
                Face(mesh, low[i], low[next], high[next], high[i], inside, color);
            }
        }
    }
}

void AddWedge(Mesh& mesh, const Color& color) {
    const glm::vec3 frontLeft{-Half, -Half, -Half}, frontRight{Half, -Half, -Half};
    const glm::vec3 backLeft{-Half, -Half, Half}, backRight{Half, -Half, Half};
    const glm::vec3 topLeft{-Half, Half, Half}, topRight{Half, Half, Half};
    // The slope passes through the origin, so the centre could not tell its two sides apart; this
    // point lies beneath it.
    const glm::vec3 inside{0.0f, -0.2f, 0.2f};
    Face(mesh, frontLeft, frontRight, backRight, backLeft, inside, color);  // floor
    Face(mesh, backLeft, backRight, topRight, topLeft, inside, color);      // back wall
    Face(mesh, frontLeft, frontRight, topRight, topLeft, inside, color);    // slope
    Face(mesh, frontLeft, backLeft, topLeft, inside, color);
    Face(mesh, frontRight, backRight, topRight, inside, color);
}

// Sweeps a convex cross-section (in ring-outward and up coordinates) around the y axis.
void Sweep(Mesh& mesh, const std::vector<glm::vec2>& section, float radius, float arcDegrees, int segments,
           const Color& color) {
    float sweep = glm::radians(std::clamp(arcDegrees, 1.0f, 360.0f));
    bool closed = arcDegrees >= 360.0f;
    std::vector<std::vector<glm::vec3>> rings;
    std::vector<glm::vec3> centres;
    // There is one ring more than there are segments. On a full turn the last ring comes back to
    // the place of the first, so no wrap is needed along the sweep.
    for (int step = 0; step <= segments; ++step) {
        float angle = sweep * static_cast<float>(step) / static_cast<float>(segments);
        glm::vec3 outward{std::cos(angle), 0.0f, std::sin(angle)};
        glm::vec3 centre = outward * radius;
        std::vector<glm::vec3> ring;
        for (const auto& point : section)
            ring.push_back(centre + outward * point.x + glm::vec3(0, point.y, 0));
        rings.push_back(std::move(ring));
        centres.push_back(centre);
    }
    std::size_t sides = section.size();
    for (int step = 0; step < segments; ++step) {
        const auto& from = rings[static_cast<std::size_t>(step)];
        const auto& to = rings[static_cast<std::size_t>(step + 1)];
        // Midway between the two section centres lies within this piece of the sweep, whereas the
        // y axis would be outside the solid and turn faces the wrong way.
        glm::vec3 inside =
            (centres[static_cast<std::size_t>(step)] + centres[static_cast<std::size_t>(step + 1)]) * 0.5f;
        for (std::size_t side = 0; side < sides; ++side) {
            std::size_t next = (side + 1) % sides;
            Face(mesh, from[side], from[next], to[next], to[side], inside, color);
        }
    }
    // An open sweep needs its two ends covered. Each cap takes its inside point from the
    // neighbouring piece, so it faces away from the sweep. This needs at least two centres, which
    // one segment already gives.
    if (!closed) {
        Polygon(mesh, rings.front(), (centres[0] + centres[1]) * 0.5f, color);
        Polygon(mesh, rings.back(), (centres[centres.size() - 1] + centres[centres.size() - 2]) * 0.5f,
                color);
    }
}

int RoundSegments(const ModelPrimitive& primitive, int fallback) {
    // Zero or a negative count means the shape's own default; anything else is held to 3..128, as
    // fewer than three points enclose no area.
    return primitive.segments > 0 ? std::clamp(primitive.segments, 3, 128) : fallback;
}

int SweepSegments(const ModelPrimitive& primitive) {
    if (primitive.segments > 0) return std::clamp(primitive.segments, 1, 256);
    // Without a count, each piece covers at most 15 degrees, with two pieces at the least: an arc
    // of 90 gives 6, one of 20 gives 2 and a full turn gives 24.
    return std::max(2, static_cast<int>(std::ceil(std::clamp(primitive.arc, 1.0f, 360.0f) / 15.0f)));
}

}  // namespace

void AddPrimitive(Mesh& mesh, const ModelPrimitive& primitive) {
    // Built apart from the target so that the placement below moves this shape alone.
    Mesh unit;
    const Color& color = primitive.color;
    switch (primitive.shape) {
        case PrimitiveShape::Box:
            AddBox(unit, color);
            break;
        case PrimitiveShape::Cylinder:
            AddCylinder(unit, RoundSegments(primitive, 10), color);
            break;
        case PrimitiveShape::Cone:
            AddCone(unit, RoundSegments(primitive, 10), color);
            break;
        case PrimitiveShape::Sphere:
            AddSphere(unit, RoundSegments(primitive, 10), color);
            break;
        case PrimitiveShape::Wedge:
            AddWedge(unit, color);
            break;
        case PrimitiveShape::Top:
            AddTop(unit, color);
            break;
        case PrimitiveShape::Torus: {
            std::vector<glm::vec2> tube;
            // The tube is a hexagon whose radius is `thickness`. The ring's x becomes the outward
            // direction of the section and its z the upward one.
            for (const auto& point : Ring(6, primitive.thickness, 0.0f)) tube.push_back({point.x, point.z});
            Sweep(unit, tube, primitive.radius, primitive.arc, SweepSegments(primitive), color);
            break;
        }
        case PrimitiveShape::Arc: {
            // The section is centred on the sweep's radius, so a width of 2 at radius 10 spans 9
            // to 11.
            glm::vec2 half = primitive.section * 0.5f;
            Sweep(unit, {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}},
                  primitive.radius, primitive.arc, SweepSegments(primitive), color);
            break;
        }
    }
    glm::vec3 radians = glm::radians(primitive.rotation);
    // Read from the right: the shape turns about z first, then x, then y. Another order gives
    // another pose as soon as two angles are set.
    glm::quat rotation = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
                         glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    // Scaling comes first, along the shape's own axes, then the rotation, then the move. A
    // negative scale on one axis mirrors the shape, and Append then corrects the winding.
    glm::mat4 place = glm::translate(glm::mat4(1.0f), primitive.position) * glm::mat4_cast(rotation) *
                      glm::scale(glm::mat4(1.0f), primitive.scale);
    mesh.Append(unit, place);
}

std::shared_ptr<const Mesh> BuildModel(const ModelRecord& record) {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& primitive : record.primitives) AddPrimitive(*mesh, primitive);
    return mesh;
}

void ModelLibrary::Add(std::string name, const ModelRecord& record) {
    // A name already present gets the new mesh, while whoever holds the old one keeps it alive
    // through the shared pointer. Find does not raise the version when it stores a mesh.
    _meshes[std::move(name)] = BuildModel(record);
    ++_version;
}

std::shared_ptr<const Mesh> ModelLibrary::Find(std::string_view name) {
    // A stored null counts as found too, so a name that failed is not tried again by this call.
    if (auto found = _meshes.find(name); found != _meshes.end()) return found->second;
    std::shared_ptr<const Mesh> mesh;
    if (!_source) {
        log::Error("The model '{}' is not known, and no folder of models is set.", name);
    } else {
        try {
            // Errors from reading the record and from building the mesh both end here as a log
            // entry and a null result, so callers must check for null.
            mesh = BuildModel(_source(name));
        } catch (const std::exception& error) {
            log::Error("The model '{}' could not be loaded: {}", name, error.what());
        }
    }
    _meshes.emplace(std::string(name), mesh);  // a failed name stays null, so it is reported once
    return mesh;
}

ModelLibrary::Source ModelFiles(Assets& assets) {
    // The returned function holds a reference to `assets`, which must outlive it. The name "tree"
    // asks for "models/tree.yaml".
    return [&assets](std::string_view name) {
        return *assets.LoadFile<ModelRecord>(fmt::format("models/{}.yaml", name));
    };
}

}  // namespace engine
