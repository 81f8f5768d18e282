#pragma once

// The lines drawn over a picture to show how objects are authored.

#include "engine/base/Color.h"
#include "engine/base/Lifetime.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Scene;
class World;

/// Lines that components draw to show how they are authored (tile grids, rail curves, sample
/// points). They are never part of the game's picture: only a tool asks for them, for one shot.
class OutlineCanvas {
public:
    struct Polyline {
        std::vector<glm::vec3> points;
        Color color;
    };

    void Line(const glm::vec3& from, const glm::vec3& to, const Color& color);
    void Polyline(std::vector<glm::vec3> points, const Color& color);
    void WireCube(const glm::vec3& center, float size, const Color& color);
    /// Three circles round the centre, one about each axis.
    void WireSphere(const glm::vec3& center, float radius, const Color& color);

    const std::vector<struct Polyline>& Lines() const { return _lines; }

private:
    std::vector<struct Polyline> _lines;
};

/// A component that has authoring outlines.
class IAuthoringOutline {
public:
    virtual ~IAuthoringOutline() = default;
    virtual void DrawOutlines(OutlineCanvas& canvas) const = 0;
};

/// The outlines of every live component of the world's scenes.
OutlineCanvas CollectOutlines(const World& world);

/// Shows the world's outlines as thin lines in `scene` until the returned disposable is disposed:
/// what `shot FILE outlines` draws over the frame.
[[nodiscard]] Disposable ShowOutlines(World& world, Scene& scene);

}  // namespace engine
