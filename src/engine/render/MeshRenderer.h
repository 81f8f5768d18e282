#pragma once

// A component that draws a lit mesh, and the batch that merges a chunk's static ones.

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace engine {

/// Draws a lit mesh at its object: a model by name (`assets/models/<name>.yaml`), or a mesh
/// given in code, which wins.
class MeshRenderer : public Component {
public:
    std::string model;
    bool castShadows = true;

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> _mesh;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (), (model, castShadows), (), ())
};

/// Marks a group of meshes that do not move within it, such as one chunk of the map: the renderer
/// merges every mesh renderer beneath this object into one buffer and draws and culls them as one,
/// following this object's transform. The merge is redone when the set of renderers changes or
/// after `Rebuild()` (call it when a piece inside moved).
class StaticBatch : public Component {
public:
    void Rebuild() { ++_version; }
    unsigned Version() const { return _version; }

private:
    unsigned _version = 0;

    BOOST_DESCRIBE_CLASS(StaticBatch, (), (), (), ())
};

}  // namespace engine
