/*
 * Checks falling bodies, layer filtering, triggers, scene queries and contact callbacks by
 * stepping a small world frame by frame. A fixture holds the world, one scene and the physics
 * bound to that world; its helpers build boxes without a body and balls with one, and Run advances
 * time in 60 Hz frames. Contacts are observed through a component that turns callbacks into
 * strings, so a test can compare the whole history, order and repeats included. Tests set objects
 * up first, run frames, then look at positions and logs.
 */
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

/// Writes down every contact call its object hears.
class ContactLog final : public Component, public CollisionHandler {
public:
    std::vector<std::string> lines;
    // Runs after the line is written, for solid and trigger enters alike but not for exits. Left
    // empty, the component just records.
    std::function<void(ContactLog&, Collider& other)> onEnter;

    void OnCollisionEnter(const Collision& collision) override { Note("enter", collision.other); }
    void OnCollisionExit(const Collision& collision) override {
        lines.push_back("exit " + Name(collision.other));
    }
    void OnTriggerEnter(Collider& other) override { Note("trigger enter", other); }
    void OnTriggerExit(Collider& other) override { lines.push_back("trigger exit " + Name(other)); }

private:
    static std::string Name(Collider& collider) { return collider.Owner().Name(); }
    void Note(const std::string& what, Collider& other) {
        lines.push_back(what + " " + Name(other));
        // Comes last because the hook may destroy the owner of this very component; no member is
        // touched after it returns.
        if (onEnter) onEnter(*this, other);
    }
};

struct PhysicsFixture : testing::Test {
    // The error count sits behind free functions and so outlasts a fixture; the checks for exactly
    // zero errors rest on this reset.
    PhysicsFixture() { log::ResetForTests(); }

    // Declared ahead of scene and physics, which are both made from it, so it is built before them
    // and destroyed after them.
    World world{std::make_shared<SimulatedWallClock>(0), 1};
    Scene& scene = world.CreateScene("Test");
    PhysicsWorld physics{world};

    // Adds no Rigidbody, so gravity does not move a box and it can serve as ground or as a zone.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        GameObject& object = scene.CreateObject(name);
        object.Transform().SetPosition(position);
        object.SetLayer(layer);
        // Full edge lengths, not halves: {10, 1, 10} at the origin has its top face at y = 0.5.
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
    GameObject& Ball(const std::string& name, glm::vec3 position, bool kinematic = false) {
        GameObject& object = scene.CreateObject(name);
        object.Transform().SetPosition(position);
        // With this radius, a ball resting on a top face at 0.5 has its centre at y = 1.0, the
        // height the landing checks expect.
        object.AddComponent<SphereCollider>().radius = 0.5f;
        object.AddComponent<Rigidbody>().isKinematic = kinematic;
        return object;
    }
    void Run(double seconds) {
        // The product is truncated to whole frames: 0.5 s gives 30, and anything under 1/60 s
        // gives none.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) world.Frame(1.0 / 60);
    }
};

TEST_F(PhysicsFixture, BodyFallsOnGameTimeAndComesToRestOnABox) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& ball = Ball("Ball", {0, 5, 0});
    auto& log = ball.AddComponent<ContactLog>();

    // At scale 0 the frames still run but game time stands still, so the body must not have moved
    // at all.
    world.Clock().SetTimeScale(0.0);
    Run(0.5);
    EXPECT_FLOAT_EQ(ball.Transform().Position().y, 5.0f);

    world.Clock().SetTimeScale(1.0);
    Run(0.5);
    EXPECT_LT(ball.Transform().Position().y, 4.0f);  // about 1.2 units in half a second
    EXPECT_TRUE(log.lines.empty());

    // The 4 units down to contact take about 0.9 s, which leaves over two seconds to settle.
    Run(3.0);
    EXPECT_NEAR(ball.Transform().Position().y, 1.0f, 0.05f);  // resting on the top face at 0.5
    EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->Velocity()), 0.1f);
    // Comparing the whole list also rules out a bounce that exits and enters again, or an enter
    // repeated while resting.
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Ground"});
    EXPECT_EQ(log::ErrorCount(), 0u);
}

TEST_F(PhysicsFixture, LayersThatDoNotMeetPassThroughEachOther) {
    physics.NameLayer(3, "Ghost");
    const int ghost = physics.LayerFromName("Ghost");
    physics.SetLayersCollide(0, ghost, false);
    // Set as (0, ghost) and asked as (ghost, 0): the rule holds in both directions. The ghost
    // layer still meets itself, as that pair was not changed.
    EXPECT_FALSE(physics.LayersCollide(ghost, 0));
    EXPECT_TRUE(physics.LayersCollide(ghost, ghost));
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& solid = Ball("Solid", {-2, 3, 0});
    GameObject& phantom = Ball("Phantom", {2, 3, 0});
    // The layer changes after collider and body exist, so the filter has to follow the object's
    // current layer.
    phantom.SetLayer(ghost);
    auto& log = phantom.AddComponent<ContactLog>();
    Run(2.0);
    EXPECT_NEAR(solid.Transform().Position().y, 1.0f, 0.05f);
    // Two seconds of free fall cover about 19.6 units, which takes it from 3 to roughly -16.6.
    EXPECT_LT(phantom.Transform().Position().y, -5.0f);
    EXPECT_TRUE(log.lines.empty());

    // Moving a dynamic body by hand puts it there.
    phantom.Transform().SetPosition({2, 3, 0});
    phantom.SetLayer(0);
    // It was falling at nearly 20 units per second; one more frame at that speed would drop it
    // 0.33, well outside the tolerance of 0.05.
    phantom.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    world.Frame(1.0 / 60);
    EXPECT_NEAR(phantom.Transform().Position().y, 3.0f, 0.05f);
}

TEST_F(PhysicsFixture, TriggerReportsEnterAndExitOnceToBothSides) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& mover = Ball("Mover", {-5, 0, 0}, true);
    auto& moverLog = mover.AddComponent<ContactLog>();

    // Zone and ball overlap while x lies within 1.5 of the centre (half size 1 plus radius 0.5),
    // about 30 frames in a row, yet each side may hear of it once.
    for (float x = -5.0f; x <= 5.0f; x += 0.1f) {
        mover.Transform().SetPosition({x, 0, 0});
        world.Frame(1.0 / 60);
    }
    Run(0.1);
    EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"trigger enter Mover", "trigger exit Mover"}));
    EXPECT_EQ(moverLog.lines, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));

    // Back inside, then the zone is switched off: that ends the contact too.
    mover.Transform().SetPosition({0, 0, 0});
    Run(0.1);
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    Run(0.1);
    // The log keeps growing, so the first pair is from the sweep and the second from the
    // switched-off collider.
    EXPECT_EQ(moverLog.lines, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone",
                                                        "trigger enter Zone", "trigger exit Zone"}));
}

TEST_F(PhysicsFixture, RaysAndOverlapsSeeOnlyTheLayersAsked) {
    physics.NameLayer(8, "Resource");
    physics.NameLayer(9, "Ground");
    const LayerMask resource = physics.Mask({"Resource"});
    const LayerMask ground = physics.Mask({"Ground"});
    // Along x, Sensor spans -2.5 to -1.5, Stone -0.5 to 0.5 and Rock 2.5 to 3.5, so a ray from -5
    // meets them in that order.
    Box("Stone", {0, 0, 0}, {1, 1, 1}, 8);
    Box("Rock", {3, 0, 0}, {1, 1, 1}, 9);
    GameObject& sensor = Box("Sensor", {-2, 0, 0}, {1, 1, 1}, 8);
    sensor.GetComponent<BoxCollider>()->isTrigger = true;

    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<std::string> rayHits;
        std::size_t overlaps;
    };
    for (const auto& [mask, triggers, rayHits, overlaps] :
         {Case{AllLayers, QueryTriggers::Collide, {"Sensor", "Stone", "Rock"}, 3},
          Case{AllLayers, QueryTriggers::Ignore, {"Stone", "Rock"}, 2},
          Case{resource, QueryTriggers::Ignore, {"Stone"}, 1},
          Case{ground, QueryTriggers::Collide, {"Rock"}, 1},
          Case{resource | ground, QueryTriggers::Collide, {"Sensor", "Stone", "Rock"}, 3},
          Case{0, {}, {}, 0}}) {
        SCOPED_TRACE(testing::Message() << "mask " << mask);
        std::vector<std::string> names;
        for (auto& hit : physics.RaycastAll({-5, 0, 0}, {1, 0, 0}, 100.0f, mask, triggers))
            names.push_back(hit.collider->Owner().Name());
        // Order counts here: the hits have to come back nearest first.
        EXPECT_EQ(names, rayHits);

        auto first = physics.Raycast({-5, 0, 0}, {1, 0, 0}, 100.0f, mask, triggers);
        ASSERT_EQ(first.has_value(), !rayHits.empty());
        if (first) {
            EXPECT_EQ(first->collider->Owner().Name(), rayHits.front());
            // The ray starts at x = -5 with a unit direction, so distance is the hit's x plus 5;
            // for Stone, -0.5 + 5 = 4.5.
            EXPECT_NEAR(first->distance, first->point.x + 5.0f, 1e-4f);
            EXPECT_FLOAT_EQ(first->normal.x, -1.0f);
        }

        std::array<Collider*, 8> buffer{};
        // The sphere reaches from x = -2.5 to 3.5 and so touches all three boxes; mask and trigger
        // setting alone decide the count.
        EXPECT_EQ(physics.OverlapSphere({0.5f, 0, 0}, 3.0f, buffer, mask, triggers), overlaps);
    }

    // Short rays stop short; a full buffer keeps what fits.
    EXPECT_FALSE(physics.Raycast({-5, 0, 0}, {1, 0, 0}, 2.0f));
    // With one slot for several overlapping boxes, the result is the number written, not the
    // number found.
    std::array<Collider*, 1> one{};
    EXPECT_EQ(physics.OverlapSphere({0.5f, 0, 0}, 3.0f, one), 1u);
    EXPECT_NE(one[0], nullptr);
    std::array<Collider*, 4> boxHits{};
    EXPECT_EQ(physics.OverlapBox({3, 0, 0}, {0.6f, 0.6f, 0.6f}, glm::quat(1, 0, 0, 0), boxHits), 1u);
    EXPECT_EQ(boxHits[0]->Owner().Name(), "Rock");
}

TEST_F(PhysicsFixture, HandlerMayDestroyWhatItHitsAndItselfDuringTheCall) {
    GameObject& ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    Handle<GameObject> groundHandle(ground);
    std::vector<Handle<GameObject>> balls;
    for (int i = 0; i < 3; ++i) {
        GameObject& ball =
            Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 2.0f - 2.0f, 2.0f, 0.0f});
        auto& log = ball.AddComponent<ContactLog>();
        // The hook is stored in the component whose owner it destroys, so the object has to
        // outlast the call that is still running.
        log.onEnter = [](ContactLog& self, Collider& other) {
            other.Owner().Destroy();
            self.Owner().Destroy();
        };
        balls.emplace_back(ball);
    }
    // Stops in the frame the ground goes, before the remaining balls can fall far; a ball needs
    // about 0.45 s to land.
    for (int frame = 0; frame < 120 && groundHandle.Alive(); ++frame) world.Frame(1.0 / 60);
    // All three land in the same step; the first handler takes the ground away, so the others hear nothing.
    EXPECT_FALSE(groundHandle.Alive());
    int gone = 0;
    for (auto& ball : balls) gone += ball.Alive() ? 0 : 1;
    EXPECT_EQ(gone, 1);
    Run(1.0);
    for (auto& ball : balls) {
        // A handle to a destroyed object tests false, which skips the one ball that removed
        // itself.
        if (!ball) continue;
        EXPECT_LT(ball->Transform().Position().y, 0.0f);  // nothing left to stand on
    }
    EXPECT_EQ(log::ErrorCount(), 0u);
}

TEST_F(PhysicsFixture, KinematicBodyHandedToPhysicsTakesItsImpulses) {
    GameObject& part = scene.CreateObject("Wagon");
    part.Transform().SetPosition({0, 10, 0});
    auto& body = part.AddComponent<Rigidbody>();
    body.isKinematic = true;
    // The collider sits on a child while the body is on the parent; the child's shape has to
    // attach to that body.
    part.AddChild("Hull").AddComponent<BoxCollider>().size = {1, 1, 2};
    Run(0.5);
    EXPECT_FLOAT_EQ(part.Transform().Position().y, 10.0f);  // kinematic: gravity does not reach it
    body.AddForce({0, 100, 0}, ForceMode::Impulse);         // ignored while kinematic
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));

    body.isKinematic = false;
    body.mass = 2.0f;
    body.AddForce({0, 10, 0}, ForceMode::Impulse);
    body.AddTorque({0, 1, 0}, ForceMode::Impulse);
    // Impulse over mass, 10 / 2 = 5, and readable at once without running a frame.
    EXPECT_NEAR(body.Velocity().y, 5.0f, 1e-4f);
    EXPECT_GT(body.AngularVelocity().y, 0.0f);
    ASSERT_EQ(part.FindChild("Hull")->GetComponent<BoxCollider>()->AttachedRigidbody(), &body);

    Run(0.2);
    // Rise in 0.2 s is 5 * 0.2 less about 0.2 for gravity, so y is near 10.8.
    EXPECT_GT(part.Transform().Position().y, 10.5f);  // flew up before gravity turned it
    EXPECT_NE(part.Transform().Rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
