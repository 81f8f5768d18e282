#pragma once

// The camera component and how it maps the world to the screen.

#include "engine/base/Color.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/glm.hpp>

namespace engine {

enum class CameraProjection { Perspective, Orthographic };
BOOST_DESCRIBE_ENUM(CameraProjection, Perspective, Orthographic)

/// A view of the world, looking along its object's forward (+z) with +y up. Every enabled camera
/// is drawn, lowest `depth` first; the lowest one clears to `background`, later ones draw on top.
///
/// Screen points are window pixels from the top left, as the input gives them, so the pointer can
/// be turned into a ray without conversion. The renderer keeps `PixelSize` at the window's size;
/// until it has drawn, it is the default portrait size.
class Camera : public Component {
public:
    CameraProjection projection = CameraProjection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, in world units
    float nearClip = 0.3f;
    float farClip = 500.0f;
    int depth = 0;
    Color background{0.55f, 0.75f, 0.9f, 1.0f};
    bool clear = true;  // false: draw over what earlier cameras left
    /// Distance haze: from `fogStart` to `fogEnd` (world units from the camera) things fade to
    /// `fogColor`.
    bool fog = true;
    Color fogColor{0.55f, 0.75f, 0.9f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 120.0f;
    /// Which object layers it shows: bit n for layer n.
    unsigned cullingMask = ~0u;

    glm::ivec2 PixelSize() const { return _pixelSize; }
    void SetPixelSize(glm::ivec2 size);
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    Frustum ViewFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }

    /// x and y in pixels from the top left; z the distance in front of the camera (negative
    /// behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The point at pixel (x, y) and `z` units in front of the camera: the inverse of the above.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the near plane through the pixel into the scene.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    /// The enabled camera with the lowest depth among all scenes, or null.
    static Camera* Main(const engine::World& world);

private:
    glm::ivec2 _pixelSize{540, 960};

    BOOST_DESCRIBE_CLASS(Camera, (),
                         (projection, fieldOfView, orthographicSize, nearClip, farClip, depth, background,
                          clear, fog, fogColor, fogStart, fogEnd, cullingMask),
                         (), ())
};

}  // namespace engine
