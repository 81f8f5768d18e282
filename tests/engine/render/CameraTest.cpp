/*
 * Checks that the camera maps between world and screen consistently and that its frustum keeps or
 * drops bounding boxes correctly. A helper builds a world with one camera at a fixed place, size
 * and target, and each test asks that camera for points, rays or a frustum without running a
 * frame. Swept boxes stand for shadows, which can reach into the view although their caster is
 * outside it.
 */
#include "engine/base/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// The world comes first because the camera is a reference to a component living in it, bound in
// the initialiser list.
struct CameraScene {
    World world{std::make_shared<SimulatedWallClock>(0), 1};
    Camera& camera;

    explicit CameraScene(CameraProjection projection)
        : camera(world.CreateScene("Main").CreateObject("Camera").AddComponent<Camera>()) {
        camera.projection = projection;
        camera.orthographicSize = 6;
        camera.SetPixelSize({540, 960});
        camera.Transform().SetPosition({3, 10, -12});
        // This target projects to the middle of the 540 by 960 picture, (270, 480).
        camera.Transform().LookAt({0, 0, 4});
    }
};

TEST(Camera, ScreenPointsAndRaysRoundTripInBothProjections) {
    for (auto projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        SCOPED_TRACE(static_cast<int>(projection));
        CameraScene scene(projection);
        for (glm::vec3 world : {glm::vec3(0, 0, 4), glm::vec3(-2.5f, 1, 9), glm::vec3(1, -0.5f, 1.5f)}) {
            glm::vec3 screen = scene.camera.WorldToScreenPoint(world);
            EXPECT_GT(screen.z, 0.0f);
            // The z from the first call carries the depth, so the whole vector must go back in; x
            // and y alone would not fix one point.
            glm::vec3 back = scene.camera.ScreenToWorldPoint(screen);
            EXPECT_LT(glm::distance(back, world), 1e-3f) << screen.x << "," << screen.y;

            Ray ray = scene.camera.ScreenPointToRay(glm::vec2(screen));
            glm::vec3 toPoint = world - ray.origin;
            // The dot product is the distance along the ray to the point nearest to `world`, which
            // holds because the direction has unit length.
            glm::vec3 closest = ray.At(glm::dot(toPoint, ray.direction));
            EXPECT_LT(glm::distance(closest, world), 1e-3f);
        }
        // The point looked at is in the middle of the screen; up in the world is up on the screen.
        glm::vec3 centre = scene.camera.WorldToScreenPoint({0, 0, 4});
        EXPECT_NEAR(centre.x, 270, 0.5f);
        EXPECT_NEAR(centre.y, 480, 0.5f);
        // Smaller y is higher up: pixel rows count downwards from the top.
        EXPECT_LT(scene.camera.WorldToScreenPoint({0, 2, 4}).y, centre.y);
        glm::vec3 right =
            scene.camera.WorldToScreenPoint(glm::vec3(0, 0, 4) + scene.camera.Transform().Right());
        EXPECT_GT(right.x, centre.x) << "the camera's right is the screen's right";
    }
}

TEST(Camera, CullingKeepsWhatIsInViewAndDropsTheRest) {
    CameraScene scene(CameraProjection::Perspective);
    Frustum frustum = scene.camera.ViewFrustum();
    // `half` is half the edge length, taken off and added on every axis.
    auto box = [](glm::vec3 centre, float half) { return Bounds{centre - half, centre + half}; };
    struct Case {
        const char* what;
        Bounds bounds;
        bool seen;
    };
    // The straddling box spans x from 4 to 24, so a test of its centre alone would not do. A
    // default Bounds holds nothing and must not count as seen.
    for (const auto& [what, bounds, seen] :
         {Case{"in the middle", box({0, 0, 4}, 0.5f), true},
          Case{"behind the camera", box({3, 10, -20}, 1), false},
          Case{"beyond the far plane", box({0, -200, 600}, 1), false},
          Case{"far off to the side", box({80, 0, 4}, 1), false},
          Case{"straddling the edge", box({14, 0, 4}, 10), true}, Case{"nothing", Bounds{}, false}}) {
        EXPECT_EQ(frustum.Intersects(bounds), seen) << what;
    }
}

TEST(Camera, AShadowSweptIntoTheViewIsKeptAndOneSweptAwayIsNot) {
    CameraScene scene(CameraProjection::Perspective);
    Frustum frustum = scene.camera.ViewFrustum();
    const Bounds behind{{-1, -1, -21}, {1, 1, -19}};  // out of view, behind the camera
    struct Case {
        const char* what;
        Bounds bounds;
        glm::vec3 sweep;
        bool reaches;
    };
    // The camera stands at z = -12 and looks towards +z. A sweep of 5 ends at z = -14, still
    // behind it; a sweep of 1000 ends far past the view, so only the path between start and end
    // crosses it and testing the two end boxes would miss that.
    for (const auto& [what, bounds, sweep, reaches] :
         {Case{"swept forwards into the view", behind, {0, 0, 30}, true},
          Case{"swept further back", behind, {0, 0, -30}, false},
          Case{"swept short of the view", behind, {0, 0, 5}, false},
          Case{"swept across the whole view", behind, {0, 0, 1000}, true},
          Case{"in view, unswept", Bounds{{-0.5f, -0.5f, 3.5f}, {0.5f, 0.5f, 4.5f}}, {0, 0, 0}, true},
          Case{"nothing", Bounds{}, {0, 0, 30}, false}}) {
        EXPECT_EQ(frustum.IntersectsSwept(bounds, sweep), reaches) << what;
    }
}

}  // namespace
