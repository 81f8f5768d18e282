/*
 * Draws a small scene into a hidden window and checks the result by reading pixels back and by the
 * renderer's counts for the last frame. The fixture builds world, device, renderer and scene; a
 * test changes something, runs one or more frames, and only then reads the picture or the counts.
 * Pixel positions are worked out by projecting world points through the same camera, so the tests
 * need no stored reference pictures. Shadow, culling and batching tests compare a frame before a
 * change with one after it.
 */
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Kept small and upright; tests that pick pixels rely on it for their bounds.
constexpr glm::ivec2 FrameSize{270, 480};
const Color Red{0.85f, 0.15f, 0.1f};
const Color Grass{0.35f, 0.65f, 0.3f};

ModelRecord TrainCar() {
    ModelRecord car;
    // The body spans y from 0.6 - 0.45 = 0.15 to 1.05. Tests sample its centre at (0, 0.6, 0) and
    // start the shadow ray from its top.
    car.primitives.push_back(
        {.shape = PrimitiveShape::Box, .color = Red, .position = {0, 0.6f, 0}, .scale = {1.2f, 0.9f, 2.2f}});
    car.primitives.push_back({.shape = PrimitiveShape::Cylinder,
                              .color = Color(0.2f, 0.2f, 0.22f),
                              .position = {0, 1.25f, 0.7f},
                              .scale = {0.35f, 0.5f, 0.35f}});
    car.primitives.push_back({.shape = PrimitiveShape::Wedge,
                              .color = Color(0.95f, 0.8f, 0.2f),
                              .position = {0, 0.3f, -1.35f},
                              .rotation = {0, 180, 0},
                              .scale = {1.2f, 0.5f, 0.5f}});
    // Lies well to the side, centred on x = -5, yet belongs to the same mesh, so it widens the
    // car's bounds.
    car.primitives.push_back({.shape = PrimitiveShape::Arc,
                              .color = Color(0.55f, 0.45f, 0.35f),
                              .position = {-5, 0.08f, -1},
                              .radius = 3.0f,
                              .section = {0.3f, 0.16f},
                              .arc = 75.0f});
    return car;
}

// A small world: ground, a lit train car in the middle, a line across and a burst of particles.
struct FixtureScene {
    // The order of these members matters: the renderer refers to the world and the device, so it
    // is built after both and destroyed before them.
    World world{std::make_shared<SimulatedWallClock>(0), 7};
    std::unique_ptr<GraphicsDevice> device = GraphicsDevice::Create({.size = FrameSize, .visible = false});
    Renderer renderer{world, *device};
    Scene& scene = world.CreateScene("Fixture");
    Camera* camera = nullptr;
    GameObject* car = nullptr;

    FixtureScene() {
        renderer.Models().Add("TrainCar", TrainCar());
        ModelRecord ground;
        // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0. It reaches 15
        // units from the origin along x and 30 along z, limits the sky check repeats.
        ground.primitives.push_back({.shape = PrimitiveShape::Box,
                                     .color = Grass,
                                     .position = {0, -0.05f, 0},
                                     .scale = {30, 0.1f, 60}});
        renderer.Models().Add("Ground", ground);

        auto& eye = scene.CreateObject("Camera");
        eye.Transform().SetPosition({6, 7, -8});
        eye.Transform().LookAt({0, 0.5f, 0});
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 45;

        auto& sun = scene.CreateObject("Sun");
        sun.Transform().SetLocalEulerAngles({45, 150, 0});  // shadows fall towards the camera
        sun.AddComponent<Light>();

        scene.CreateObject("Ground").AddComponent<MeshRenderer>().model = "Ground";
        car = &scene.CreateObject("Car");
        car->AddComponent<MeshRenderer>().model = "TrainCar";

        auto& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
        line.positions = {{-3, 0.3f, 2.5f}, {0, 1.2f, 3}, {3, 0.3f, 2.5f}};
        line.startWidth = line.endWidth = 0.25f;
        line.colorGradient = Gradient(Color(0.1f, 0.4f, 1.0f), Color(1.0f, 1.0f, 1.0f));

        auto& sparks = scene.CreateObject("Sparks");
        sparks.Transform().SetPosition({2.2f, 0.2f, -1.5f});
        auto& particles = sparks.AddComponent<ParticleSystem>();
        // With no steady rate, the single burst of 40 at the start supplies all the particles.
        particles.rateOverTime = 0;
        particles.bursts = {{.time = 0, .count = 40}};
        particles.startSpeed = {1.0f, 2.5f};
        particles.startSize = {0.15f, 0.3f};
        particles.startLifetime = 3.0f;
        particles.startColor = RandomColor(Color(1, 0.9f, 0.2f), Color(1, 0.5f, 0.1f));
        particles.gravity = 0.2f;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0 / 30.0);
    }
};

int Difference(glm::u8vec4 a, const Color& b) {
    // Colour parts are scaled from 0..1 to 0..255 and truncated. The result is the sum over red,
    // green and blue, from 0 to 765; alpha is left out.
    glm::ivec3 expected = glm::ivec3(glm::vec3(b.r, b.g, b.b) * 255.0f);
    return glm::abs(glm::ivec3(a) - expected).x + glm::abs(glm::ivec3(a) - expected).y +
           glm::abs(glm::ivec3(a) - expected).z;
}

// Compares proportions instead of an exact colour, because light and shade change the brightness.
// Red at full strength is about (216, 38, 25) and passes; the floor of 90 keeps near-black pixels
// from counting.
bool Reddish(glm::u8vec4 pixel) { return pixel.r > 90 && pixel.r > pixel.g * 2 && pixel.r > pixel.b * 2; }

TEST(Render, FixtureSceneDrawsOffscreenToAPicture) {
    // Taken before the fixture exists, so errors raised while setting it up count as well.
    std::size_t errors = engine::log::ErrorCount();
    FixtureScene fixture;
    fixture.Frames(6);
    auto path = std::filesystem::temp_directory_path() / "railhead-render-fixture.png";
    ASSERT_TRUE(fixture.device->SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const auto& stats = fixture.renderer.LastFrame();
    EXPECT_EQ(stats.cameras, 1);
    // Ground and car; the line and the particles are not part of this count.
    EXPECT_EQ(stats.drawn, 2);
    EXPECT_EQ(engine::log::ErrorCount(), errors);
}

TEST(Render, LitModelIsWhereTheCameraSaysItIs) {
    FixtureScene fixture;
    fixture.Frames(1);
    Image frame = fixture.device->ReadPixels();
    ASSERT_EQ(frame.width, FrameSize.x);
    ASSERT_EQ(frame.height, FrameSize.y);

    glm::vec3 body = fixture.camera->WorldToScreenPoint({0, 0.6f, 0});
    // The centre of the body projects to a pixel the car must cover if drawing and projection
    // agree.
    EXPECT_TRUE(Reddish(frame.Pixel(int(body.x), int(body.y)))) << "no car at " << body.x << "," << body.y;
    // Off to the side of the car there is lit grass, not the car, and the sky is above the horizon.
    glm::vec3 beside = fixture.camera->WorldToScreenPoint({-6, 0, 3});
    glm::u8vec4 grass = frame.Pixel(int(beside.x), int(beside.y));
    EXPECT_FALSE(Reddish(grass));
    EXPECT_GT(grass.g, grass.r);
    // One top corner looks past the end of the ground into the sky.
    auto seesSky = [&](glm::vec2 pixel) {
        // Sky is seen when the ray misses the plane y = 0, or meets it outside the slab's half
        // sizes of 15 and 30. The 1 for y merely leaves room for rounding, as the point lies on
        // the plane.
        Ray ray = fixture.camera->ScreenPointToRay(pixel);
        float distance = 0;
        return !IntersectPlane(ray, {0, 0, 0}, {0, 1, 0}, distance) ||
               glm::any(glm::greaterThan(glm::abs(ray.At(distance)), glm::vec3(15, 1, 30)));
    };
    glm::vec2 corner{2, 2};
    // The same distance in from the other top corner: with a width of 270, x goes from 2 to 267.
    if (!seesSky(corner)) corner.x = FrameSize.x - 3;
    ASSERT_TRUE(seesSky(corner));
    EXPECT_LT(Difference(frame.Pixel(int(corner.x), int(corner.y)), fixture.camera->background), 60);

    // Moved across the view, the car is drawn where the camera now puts it, and gone from before.
    fixture.car->Transform().SetPosition({-4, 0, 4});
    fixture.Frames(1);
    // The image read earlier still holds the old frame, so the pixels must be fetched again.
    frame = fixture.device->ReadPixels();
    glm::vec3 moved = fixture.camera->WorldToScreenPoint({-4, 0.6f, 4});
    EXPECT_TRUE(Reddish(frame.Pixel(int(moved.x), int(moved.y))));
    // The pixel that was red before shows something else now, which rules out a frame drawn on top
    // of the last one.
    EXPECT_FALSE(Reddish(frame.Pixel(int(body.x), int(body.y))));
}

TEST(Render, TheSunCastsAShadowOnTheGround) {
    FixtureScene fixture;
    fixture.Frames(1);
    // Straight down the sun's direction from the top of the car, the ground is in shadow.
    auto* sun = fixture.world.FindAll<Light>().front();
    // The middle of the body's top face: 0.6 plus half of its height of 0.9.
    glm::vec3 top{0, 1.05f, 0};
    float distance = 0;
    ASSERT_TRUE(IntersectPlane(Ray{top, sun->Direction()}, {0, 0, 0}, {0, 1, 0}, distance));
    glm::vec3 ground = Ray{top, sun->Direction()}.At(distance);
    // Horizontal and at right angles to the sunlight, so a step along it leaves the shadow
    // sideways and stays on the ground.
    glm::vec3 across = glm::normalize(glm::cross(sun->Direction(), glm::vec3(0, 1, 0)));
    glm::vec3 shaded = fixture.camera->WorldToScreenPoint(ground);
    glm::vec3 open = fixture.camera->WorldToScreenPoint(ground + across * 2.5f);
    // Both points must lie inside the picture before their pixels are read.
    for (auto point : {shaded, open})
        ASSERT_TRUE(point.x > 0 && point.y > 0 && point.x < FrameSize.x && point.y < FrameSize.y)
            << point.x << "," << point.y;
    Image frame = fixture.device->ReadPixels();
    glm::u8vec4 inShadow = frame.Pixel(int(shaded.x), int(shaded.y));
    glm::u8vec4 inSun = frame.Pixel(int(open.x), int(open.y));
    // The margin of 25 levels demands a clear difference, not noise; the sum is done in int and
    // cannot wrap.
    EXPECT_LT(inShadow.g + 25, inSun.g) << "shadow " << int(inShadow.g) << " sun " << int(inSun.g);
}

TEST(Render, ACasterOutOfViewStillShadowsTheGroundInView) {
    FixtureScene fixture;
    ModelRecord block;
    block.primitives.push_back({.shape = PrimitiveShape::Box, .color = Red, .scale = {3, 3, 3}});
    fixture.renderer.Models().Add("Block", block);
    // Its own shadow could otherwise fall near the patch, and it would also change the counts.
    fixture.car->SetActive(false);
    fixture.Frames(1);
    // High up towards the sun from a patch of ground in the middle of the view, and out of view.
    auto* sun = fixture.world.FindAll<Light>().front();
    const glm::vec3 ground{-1, 0, 1};
    // Going 24 units against the sunlight from the patch means that a block there casts its shadow
    // back onto exactly that patch.
    const glm::vec3 up = ground - sun->Direction() * 24.0f;
    const glm::vec3 patch = fixture.camera->WorldToScreenPoint(ground);
    const glm::vec3 above = fixture.camera->WorldToScreenPoint(up);
    // The 40 pixels of margin allow for the block's size, as only its centre is projected here.
    ASSERT_TRUE(above.z < 0 || above.y < -40 || above.x < -40 || above.x > FrameSize.x + 40)
        << above.x << "," << above.y;
    // Read before the block exists; the same pixel is read again below, so the block is the sole
    // difference.
    const glm::u8vec4 lit = fixture.device->ReadPixels().Pixel(int(patch.x), int(patch.y));

    auto& caster = fixture.scene.CreateObject("Block");
    caster.Transform().SetPosition(up);
    caster.AddComponent<MeshRenderer>().model = "Block";
    fixture.Frames(1);
    EXPECT_EQ(fixture.renderer.LastFrame().culled, 1);  // not drawn, only its shadow
    const glm::u8vec4 shaded = fixture.device->ReadPixels().Pixel(int(patch.x), int(patch.y));
    EXPECT_LT(shaded.g + 25, lit.g) << "shadow " << int(shaded.g) << " sun " << int(lit.g);
}

TEST(Render, ACasterWhoseShadowFallsOutOfViewIsLeftOutOfTheShadowMap) {
    FixtureScene fixture;
    ModelRecord pebble;
    // Raised by half its height, the cube stands on the ground from y = 0 to 0.5 when its object
    // is placed at y = 0.
    pebble.primitives.push_back(
        {.shape = PrimitiveShape::Box, .color = Red, .position = {0, 0.25f, 0}, .scale = {0.5f, 0.5f, 0.5f}});
    fixture.renderer.Models().Add("Pebble", pebble);
    fixture.car->SetActive(false);
    fixture.world.FindAll<ParticleSystem>().front()->Owner().SetActive(false);  // still frames
    fixture.Frames(1);
    const int casters = fixture.renderer.LastFrame().shadowCasters;
    // The picture and the caster count without the pebble are what the frame with it must match.
    const Image without = fixture.device->ReadPixels();

    // On the ground some way beyond the top of the view, towards the sun. Its short shadow stays
    // out of view; only the way on through the ground, where nothing is seen, runs under the view.
    const glm::vec3 toward = fixture.world.FindAll<Light>().front()->Direction();
    // The sunlight's direction along the ground, which is the way shadows stretch.
    const glm::vec3 flat = glm::normalize(glm::vec3(toward.x, 0, toward.z));
    const Ray top = fixture.camera->ScreenPointToRay({FrameSize.x * 0.5f, 2.0f});
    float along = 0;
    ASSERT_TRUE(IntersectPlane(top, glm::vec3(0), {0, 1, 0}, along));
    // Starts where the upper edge of the view meets the ground and goes 12 units back towards the
    // sun.
    const glm::vec3 at = top.At(along) - flat * 12.0f;
    auto onScreen = [&](const glm::vec3& point) {
        const glm::vec3 screen = fixture.camera->WorldToScreenPoint(point);
        return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < FrameSize.x &&
               screen.y < FrameSize.y;
    };
    // The sun is pitched at 45 degrees, so a cube 0.5 high casts a shadow about 0.5 long; with
    // half the cube's diagonal added this is about 0.85, inside the 1.5 tested.
    ASSERT_FALSE(onScreen(at + flat * 1.5f));  // the end of its shadow, and some to spare
    bool underTheView = false;
    // Follows the sunlight on below the ground for 39 units. At least one point must project into
    // the view, or the case would not tell a sweep ended at the ground from an endless one.
    for (float t = 1; t < 40; t += 1) underTheView = underTheView || onScreen(at + toward * t);
    ASSERT_TRUE(underTheView);

    auto& caster = fixture.scene.CreateObject("Pebble");
    caster.Transform().SetPosition(at);
    caster.AddComponent<MeshRenderer>().model = "Pebble";
    fixture.Frames(1);
    EXPECT_EQ(fixture.renderer.LastFrame().shadowCasters, casters);
    // Byte for byte equality works because the particles are off and nothing else moves between
    // the two frames.
    EXPECT_EQ(fixture.device->ReadPixels().rgba, without.rgba);
}

TEST(Render, ABatchSendsTheSunOnlyTheFacesTurnedTowardsItAndStillShadowsAsBefore) {
    // The same block, once on its own and once as the one member of a batch: the same shadow.
    auto shadowed = [](bool batched, std::size_t& sent) {
        // A fresh world for each call, so the two pictures differ in nothing but the batch
        // component.
        FixtureScene fixture;
        ModelRecord block;
        block.primitives.push_back({.shape = PrimitiveShape::Box, .color = Red, .scale = {2, 2, 2}});
        fixture.renderer.Models().Add("Block", block);
        fixture.car->SetActive(false);
        fixture.world.FindAll<ParticleSystem>().front()->Owner().SetActive(false);
        fixture.Frames(1);
        // The ground already sends triangles to the shadow map; taking these off leaves the
        // block's share.
        const std::size_t before = fixture.renderer.LastFrame().shadowTriangles;
        auto& holder = fixture.scene.CreateObject("Chunk");
        holder.Transform().SetPosition({0, 1, 0});
        holder.Transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        // The batch sits on the same object as the renderer, so an object can be a member of its
        // own batch.
        if (batched) holder.AddComponent<StaticBatch>();
        holder.AddComponent<MeshRenderer>().model = "Block";
        fixture.Frames(1);
        sent = fixture.renderer.LastFrame().shadowTriangles - before;
        return fixture.device->ReadPixels();
    };
    std::size_t alone = 0, batched = 0;
    const Image single = shadowed(false, alone);
    const Image merged = shadowed(true, batched);
    // A lone mesh sends all six faces at two triangles each.
    EXPECT_EQ(alone, 12u);
    EXPECT_EQ(batched, 6u);  // three faces of a box look towards a sun that is not edge-on to any
    int differing = 0;
    for (std::size_t i = 0; i < single.rgba.size(); ++i) differing += single.rgba[i] != merged.rgba[i];
    EXPECT_EQ(differing, 0);
}

TEST(Render, StaticBatchDrawsItsMeshesAsOneAndCullsThemAsOne) {
    FixtureScene fixture;
    auto& chunk = fixture.scene.CreateObject("Chunk");
    chunk.AddComponent<StaticBatch>();
    for (int i = 0; i < 5; ++i) {
        auto& rock = chunk.AddChild("Rock");
        // The five stand at x = -4, -2, 0, 2 and 4 in front of the car, each with its own
        // renderer.
        rock.Transform().SetLocalPosition({-4.0f + 2.0f * static_cast<float>(i), 0, -4});
        rock.AddComponent<MeshRenderer>().model = "TrainCar";
    }
    fixture.Frames(1);
    // Without merging, the count would be 7.
    EXPECT_EQ(fixture.renderer.LastFrame().drawn, 3);  // ground, car, and the chunk in one

    // Moving the parent has to carry the merged mesh along, bounds included, or the chunk would
    // still count as drawn.
    chunk.Transform().SetPosition({0, 0, 500});  // behind the far plane
    fixture.Frames(1);
    EXPECT_EQ(fixture.renderer.LastFrame().drawn, 2);
    // The chunk counts as one culled item, not five.
    EXPECT_EQ(fixture.renderer.LastFrame().culled, 1);
}

TEST(Render, StaticBatchMergesAgainWhenWhatItsMembersShowChanges) {
    FixtureScene fixture;
    auto& chunk = fixture.scene.CreateObject("Chunk");
    chunk.AddComponent<StaticBatch>();
    auto& rock = chunk.AddChild("Rock").AddComponent<MeshRenderer>();
    rock.model = "TrainCar";
    ModelRecord pebble;
    pebble.primitives.push_back({.shape = PrimitiveShape::Box, .color = Red, .scale = {0.3f, 0.3f, 0.3f}});
    fixture.renderer.Models().Add("Pebble", pebble);
    fixture.Frames(1);
    // Set by the step that adds a member and used by later ones, so the steps depend on their
    // order.
    GameObject* more = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"another model by name", [&] { rock.model = "Pebble"; }},
        {"the name given another model",
         [&] {
             // A second box in the same place looks no different but doubles the triangles from 12
             // to 24, so the merge shows in the count.
             pebble.primitives.push_back(pebble.primitives.front());
             fixture.renderer.Models().Add("Pebble", pebble);
         }},
        {"a member added",
         [&] {
             more = &chunk.AddChild("More");
             more->AddComponent<MeshRenderer>().model = "TrainCar";
         }},
        {"a mesh given in code", [&] { rock.SetMesh(fixture.renderer.Models().Find("Ground")); }},
        // What the batch's branch holds, which is walked again only when it changes.
        {"a member switched off", [&] { more->SetActive(false); }},
        {"and on again", [&] { more->SetActive(true); }},
        {"a renderer disabled", [&] { rock.SetEnabled(false); }},
        {"a member moved out, and out of view",
         [&] {
             // Leaving the branch is not enough to change the picture, as the object would still
             // be drawn by itself; moved to z = 500 it drops out of the count.
             more->SetParent(nullptr);
             more->Transform().SetPosition({0, 0, 500});
         }},
        {"the renderer enabled again", [&] { rock.SetEnabled(true); }},
        {"a member destroyed", [&] { rock.Owner().Destroy(); }},
    };
    for (const auto& [what, change] : steps) {
        // Each step is compared with the frame just before it, so a new step must change the
        // number of triangles in view to prove anything.
        const std::size_t before = fixture.renderer.LastFrame().triangles;
        change();
        fixture.Frames(1);
        EXPECT_NE(fixture.renderer.LastFrame().triangles, before) << what;
    }
}

TEST(Render, AResizedWindowIsFollowedInFramesThatDrawAndThoseThatDoNot) {
    FixtureScene fixture;
    fixture.Frames(1);
    fixture.device->Resize({360, 300});
    // The false asks for a frame without drawing; the camera must take the new size there too, as
    // game code may turn screen points into rays in such frames.
    fixture.world.Frame(1.0 / 30.0, false);
    EXPECT_EQ(fixture.camera->PixelSize(), glm::ivec2(360, 300));

    fixture.Frames(1);
    Image frame = fixture.device->ReadPixels();
    // An assertion, because the pixel read below relies on the new size.
    ASSERT_EQ(glm::ivec2(frame.width, frame.height), glm::ivec2(360, 300));
    glm::vec3 body = fixture.camera->WorldToScreenPoint({0, 0.6f, 0});
    EXPECT_TRUE(Reddish(frame.Pixel(int(body.x), int(body.y))));
}

// In a process of its own: the video system, once started, stays up.
TEST(Render, WithoutADisplayTheDeviceSaysWhatToDo) {
    // In this style the test program is started afresh for the child, so a video system started by
    // earlier tests is not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is changed in the child alone. Success needs both the exit code 3 and a
    // message that names the offscreen driver.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            try {
                // Expected to throw: the x11 driver is forced while no display is named. Coming
                // back normally leads to exit code 0 and fails the test.
                GraphicsDevice::Create({.visible = false});
            } catch (const DeviceError& error) {
                // The expected text is matched against what the child writes to stderr, so the
                // message must be printed there.
                std::fprintf(stderr, "%s\n", error.what());
                // Leaves at once, without destructors or exit handlers that could change the exit
                // code.
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "SDL_VIDEODRIVER=offscreen");
}

}  // namespace
