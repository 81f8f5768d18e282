/*
 * Gathers line shapes from components that draw authoring outlines and shows them as line
 * renderers in a scene. Canvas calls store lists of points with one colour each; the cube and
 * sphere are built from the simpler calls. Showing collects the whole canvas first, then makes a
 * child object per stored line under one root, which the returned disposable destroys.
 */
#include "engine/render/AuthoringOutlines.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int CircleSegments = 16;
constexpr float OutlineWidth = 0.02f;

}  // namespace

void OutlineCanvas::Line(const glm::vec3& from, const glm::vec3& to, const Color& color) {
    _lines.push_back({{from, to}, color});
}

void OutlineCanvas::Polyline(std::vector<glm::vec3> points, const Color& color) {
    // A single point or an empty list makes no segment, so it is dropped.
    if (points.size() >= 2) _lines.push_back({std::move(points), color});
}

void OutlineCanvas::WireCube(const glm::vec3& center, float size, const Color& color) {
    // `size` is the full edge length: size 2 gives h = 1, with corners one unit from the centre on
    // each axis.
    const float h = size * 0.5f;
    auto corner = [&](float x, float y, float z) { return center + glm::vec3(x * h, y * h, z * h); };
    // One line round the bottom and up to the top and round it, then the three remaining uprights.
    Polyline({corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), corner(-1, -1, -1),
              corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), corner(-1, 1, -1)},
             color);
    Line(corner(1, -1, -1), corner(1, 1, -1), color);
    Line(corner(1, -1, 1), corner(1, 1, 1), color);
    Line(corner(-1, -1, 1), corner(-1, 1, 1), color);
}

void OutlineCanvas::WireSphere(const glm::vec3& center, float radius, const Color& color) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<glm::vec3> circle;
        // Runs one past the segment count: 17 points make 16 segments of 22.5 degrees, and the
        // last point returns to the first to close the circle.
        for (int i = 0; i <= CircleSegments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / CircleSegments;
            const float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
            const glm::vec3 offset = axis == 0   ? glm::vec3(0, c, s)
                                     : axis == 1 ? glm::vec3(c, 0, s)
                                                 : glm::vec3(c, s, 0);
            circle.push_back(center + offset);
        }
        Polyline(std::move(circle), color);
    }
}

OutlineCanvas CollectOutlines(const World& world) {
    OutlineCanvas canvas;
    for (auto* outlined : world.FindAll<IAuthoringOutline>()) outlined->DrawOutlines(canvas);
    return canvas;
}

Disposable ShowOutlines(World& world, Scene& scene) {
    const OutlineCanvas canvas = CollectOutlines(world);
    GameObject& root = scene.CreateObject("Authoring outlines");
    for (const auto& line : canvas.Lines()) {
        auto& renderer = root.AddChild("Outline").AddComponent<LineRenderer>();
        renderer.SetPositions(line.points);
        renderer.startWidth = renderer.endWidth = OutlineWidth;
        renderer.colorGradient = Gradient(line.color);
    }
    Handle<GameObject> handle = root;
    // Captures a handle, not a reference, since the root may be destroyed before the disposable
    // runs; `Get` then gives null and nothing is done.
    return Disposable([handle] {
        if (auto* object = handle.Get()) object->Destroy();
    });
}

}  // namespace engine
