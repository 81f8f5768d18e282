#pragma once

// Models written as lists of coloured primitives, and the library that builds their meshes.

#include "engine/base/Color.h"
#include "engine/render/Mesh.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;

/// The shapes a model is made of, each one unit across, centred on its origin.
/// `Wedge` is a ramp: full height at +z, down to nothing at -z. `Torus` and `Arc` lie flat around
/// the y axis, starting on +x and turning towards +z by `arc` degrees: an arc is a box section
/// swept that way, which is what a curved rail is.
/// The pieces a model is built of. All but `Top` are closed solids; `Top` is a box's top face
/// alone, facing up, for ground that is only ever seen from above: two triangles where a box has
/// twelve, and nothing under it to shade.
enum class PrimitiveShape { Box, Cylinder, Cone, Sphere, Wedge, Torus, Arc, Top };
BOOST_DESCRIBE_ENUM(PrimitiveShape, Box, Cylinder, Cone, Sphere, Wedge, Torus, Arc, Top)

/// One coloured piece of a model, placed like a child object: scaled, then turned, then moved.
struct ModelPrimitive {
    PrimitiveShape shape = PrimitiveShape::Box;
    Color color = Color::White();
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // degrees, applied as Y, then X, then Z, like a transform's
    glm::vec3 scale{1.0f};
    int segments = 0;         // facets around a round shape; 0 takes the shape's own default
    float radius = 0.5f;      // torus and arc: from the centre to the middle of the ring
    float thickness = 0.1f;   // torus: radius of the tube
    glm::vec2 section{0.1f};  // arc: width across the ring and height of the swept box
    float arc = 360.0f;       // torus and arc: degrees swept
};
BOOST_DESCRIBE_STRUCT(ModelPrimitive, (),
                      (shape, color, position, rotation, scale, segments, radius, thickness, section, arc))

/// A model as designers write it in `assets/models/<name>.yaml`: a list of coloured primitives.
struct ModelRecord {
    std::vector<ModelPrimitive> primitives;
};
BOOST_DESCRIBE_STRUCT(ModelRecord, (), (primitives))

/// The triangles of one primitive, in the model's space.
void AddPrimitive(Mesh& mesh, const ModelPrimitive& primitive);
/// The mesh of a whole model.
std::shared_ptr<const Mesh> BuildModel(const ModelRecord& record);

/// Models by name, each built once. Where the records come from is given by `SetSource` (the asset
/// layer reads `models/<name>.yaml`); tests and tools may `Add` records made in code.
class ModelLibrary {
public:
    /// Returns the record of a model, or throws with a message naming the file and field.
    using Source = std::function<ModelRecord(std::string_view name)>;

    void SetSource(Source source) {
        _source = std::move(source);
        ++_version;
    }
    void Add(std::string name, const ModelRecord& record);
    /// The model's mesh, or null when it cannot be had; that is logged once per name as an error.
    std::shared_ptr<const Mesh> Find(std::string_view name);
    /// Changes when a name may have come to stand for another mesh: what was found before by
    /// name is still right while it stays the same.
    unsigned Version() const { return _version; }

private:
    Source _source;
    unsigned _version = 0;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> _meshes;
};

/// Reads `models/<name>.yaml` along the catalogue's search path, for `ModelLibrary::SetSource`.
ModelLibrary::Source ModelFiles(Assets& assets);

}  // namespace engine
