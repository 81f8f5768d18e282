/*
 * Builds small navigation meshes from boxes, triangles or colliders and checks the paths, agents
 * and warnings that come from them. The fixture owns a world and its NavMesh; a test builds the
 * mesh, places agents on it and steps the world at 60 frames per second, often building again
 * while an agent is under way. Results are read from the agent's position and path status and from
 * the log, whose counters start fresh in each test.
 */
#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

struct NavMeshFixture : testing::Test {
    // Clears the log state so that the tests can expect an error count of exactly 0 at their end.
    NavMeshFixture() { log::ResetForTests(); }

    World world{std::make_shared<SimulatedWallClock>(0), 1};
    Scene& scene = world.CreateScene("Test");
    // Declared after world, which it is constructed with and must not outlive.
    NavMesh navMesh{world};

    NavMeshAgent& Agent(glm::vec3 position) {
        GameObject& object = scene.CreateObject("Walker");
        // Placed before the component is added, so the agent already stands at its position when
        // it joins the mesh.
        object.Transform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }
    // Leaves out y, as the height of an agent on the mesh need not match that of the goal exactly.
    static float Across(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    /// Runs until the agent is within `near` of `goal` (across the ground), at most `seconds`; calls
    /// `each` every frame.
    template <typename Each>
    bool WalkTo(NavMeshAgent& agent, glm::vec3 goal, double seconds, float near, Each&& each) {
        // Counts whole frames: 12 seconds are at most 720. The callback runs before the distance
        // check, so it also sees the frame of arrival.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            world.Frame(1.0 / 60);
            each(frame);
            if (Across(agent.Transform().Position(), goal) < near) return true;
        }
        return false;
    }
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) world.Frame(1.0 / 60);
    }
    static std::vector<NavMeshBuildSource> Ground(float width, float zFrom, float zTo) {
        // The box is 0.2 high and centred at -0.1, which puts its top at y = 0. Ground(3, 0, 20)
        // is centred at z = 10 and is 3 wide and 20 long.
        return {NavMeshBuildSource::Box({0, -0.1f, (zFrom + zTo) / 2}, {width, 0.2f, zTo - zFrom})};
    }
    /// Four walls round a square of `inner` units at `center`.
    static void AddRing(std::vector<NavMeshBuildSource>& sources, glm::vec3 center, float inner) {
        // Walls are 0.4 thick, so moving their centres out by another 0.2 puts the inner faces at
        // inner / 2. For inner = 2 the centres lie at 1.2 and the faces at 1.0 and 1.4.
        const float offset = inner / 2 + 0.2f;
        // The extra 0.8 is two wall thicknesses, so the walls overlap at the corners and leave no
        // gap: for inner = 2 each is 2.8 long and reaches the outer face at 1.4.
        const glm::vec3 along(inner + 0.8f, 1.0f, 0.4f), across(0.4f, 1.0f, inner + 0.8f);
        for (float side : {-1.0f, 1.0f}) {
            // Raised by half its height so that it stands on the ground at center.
            sources.push_back(NavMeshBuildSource::Box(center + glm::vec3(0, 0.5f, side * offset), along,
                                                      NavMesh::NotWalkable));
            sources.push_back(NavMeshBuildSource::Box(center + glm::vec3(side * offset, 0.5f, 0), across,
                                                      NavMesh::NotWalkable));
        }
    }
};

TEST_F(NavMeshFixture, AgentWalksRoundAWallThatTheSurfaceFindsAmongColliders) {
    GameObject& map = scene.CreateObject("Map");
    auto& surface = map.AddComponent<NavMeshSurface>();
    GameObject& ground = map.AddChild("Ground");
    ground.Transform().SetPosition({0, -0.1f, 0});
    ground.AddComponent<BoxCollider>().size = {12, 0.2f, 12};
    GameObject& wall = map.AddChild("Wall");
    wall.Transform().SetPosition({0, 0.5f, 0});
    // Reaches from x = -4 to 4 on ground that goes from -6 to 6, leaving a passage 2 wide at each
    // end.
    wall.AddComponent<BoxCollider>().size = {8, 1, 0.5f};
    auto& modifier = wall.AddComponent<NavMeshModifier>();
    modifier.overrideArea = true;
    modifier.area = NavMesh::AreaFromName("Not Walkable");
    ASSERT_TRUE(surface.BuildNavMesh());

    // Sampling: nothing inside the wall, the ground beside it a little further out.
    EXPECT_FALSE(navMesh.SamplePosition({0, 0, 0}, 0.3f));
    auto beside = navMesh.SamplePosition({0, 0, 0}, 1.0f, MaskOf(NavMesh::AreaFromName("Walkable")));
    ASSERT_TRUE(beside);
    // Either side of the wall is equally near, hence the absolute value.
    EXPECT_NEAR(std::abs(beside->position.z), 0.5f, 0.15f);
    EXPECT_EQ(beside->area, NavMesh::Walkable);

    auto planned = navMesh.CalculatePath({0, 0, -3}, {0, 0, 3});
    EXPECT_EQ(planned.status, NavMeshPathStatus::Complete);
    // Start, two turns round one end of the wall, and goal; a straight line through it would have
    // only 2.
    EXPECT_GE(planned.corners.size(), 4u);

    NavMeshAgent& agent = Agent({0, 0, -3});
    const glm::vec3 goal(0, 0, 3);
    ASSERT_TRUE(agent.SetDestination(goal));
    float closestToWallMiddle = 100.0f;
    const bool arrived = WalkTo(agent, goal, 12.0, 0.1f, [&](int) {
        const glm::vec3 at = agent.Transform().Position();
        // Looks only at frames where the agent is level with the wall and keeps the smallest
        // distance from its middle. The wall ends at 4, so anything less would mean walking
        // through it.
        if (std::abs(at.z) < 0.5f) closestToWallMiddle = std::min(closestToWallMiddle, std::abs(at.x));
    });
    EXPECT_TRUE(arrived);
    EXPECT_GT(closestToWallMiddle, 4.0f);  // went round the end, never through
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
    EXPECT_EQ(log::ErrorCount(), 0u);
}

TEST_F(NavMeshFixture, AgentKeepsWalkingWhileTheStripIsRebuiltUnderIt) {
    ASSERT_TRUE(navMesh.Build(Ground(3, 0, 20)));
    NavMeshAgent& agent = Agent({0, 0, 1});
    agent.speed = 3.0f;
    const glm::vec3 goal(0, 0, 36);
    // Built longer before the destination is set, since the goal at z = 36 lies beyond the first
    // 20 units.
    ASSERT_TRUE(navMesh.Build(Ground(3, 0, 40)));
    ASSERT_TRUE(agent.SetDestination(goal));

    // Every half second the strip grows ahead and loses rows behind, the way the map does.
    float lastZ = agent.Transform().Position().z;
    int rebuilds = 0;
    bool steady = true;
    const bool arrived = WalkTo(agent, goal, 20.0, 0.1f, [&](int frame) {
        const float z = agent.Transform().Position().z;
        // Allows a hundredth of a unit backwards per frame; a larger step back means the rebuild
        // displaced the agent.
        steady = steady && agent.IsOnNavMesh() && z >= lastZ - 0.01f;
        lastZ = z;
        // True for frames 29, 59, 89 and so on, once in 30 frames.
        if (frame % 30 == 29) {
            // Keeps about 4 units of ground behind the agent and never starts before 0. At z =
            // 10.6 this gives 6.6, which is floored to 6.
            const float behind = std::max(0.0f, z - 4.0f);
            // The far end moves on by one unit per rebuild: 40, 41, 42. An ASSERT in a lambda
            // leaves only the lambda, so the walk itself goes on.
            ASSERT_TRUE(navMesh.Build(Ground(3, std::floor(behind), 40 + static_cast<float>(rebuilds))));
            ++rebuilds;
        }
    });
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(steady) << "the agent left the mesh or was set back";
    // 35 units at speed 3 take nearly 12 seconds, or about 23 rebuilds; 15 leaves room but still
    // proves that many happened on the way.
    EXPECT_GE(rebuilds, 15);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_EQ(log::ErrorCount(), 0u);
}

TEST_F(NavMeshFixture, TrianglesAreGroundOnlyWhereTheyFaceUp) {
    const std::vector<glm::vec3> quad{{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    // The winding decides the facing: for corners 0, 2, 1 the cross product of the edges (6, 0, 6)
    // and (6, 0, 0) is (0, 36, 0), which points up. The order 0, 1, 2 further down points the
    // other way.
    ASSERT_TRUE(navMesh.Build({{NavMeshBuildSource::Triangles(quad, {0, 2, 1, 0, 3, 2})}}));
    auto hit = navMesh.SamplePosition({1, 0.5f, 1}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 1.0f, 0.01f);
    EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);

    EXPECT_FALSE(navMesh.Build({{NavMeshBuildSource::Triangles(quad, {0, 1, 2, 0, 2, 3})}}));  // facing down
    // A build that yields no ground also drops the mesh that was there before, so sampling fails
    // too.
    EXPECT_FALSE(navMesh.HasMesh());
    EXPECT_FALSE(navMesh.SamplePosition({1, 0, 1}, 1.0f));
}

TEST_F(NavMeshFixture, StoppedAgentHoldsAndStoppingDistanceEndsTheWalkShort) {
    ASSERT_TRUE(navMesh.Build(Ground(4, 0, 30)));
    NavMeshAgent& agent = Agent({0, 0, 1});
    agent.stoppingDistance = 2.0f;
    const glm::vec3 goal(0, 0, 20);
    ASSERT_TRUE(agent.SetDestination(goal));
    Run(1.0);
    agent.SetStopped(true);
    Run(1.0);  // brakes, then holds
    // Taken only after a second of braking, because a stopped agent does not halt on the spot.
    const float held = agent.Transform().Position().z;
    Run(1.0);
    EXPECT_NEAR(agent.Transform().Position().z, held, 1e-3f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);

    agent.SetStopped(false);
    Run(10.0);
    EXPECT_FALSE(agent.PathPending());
    // The goal is at z = 20, so the agent has to come to rest between 18 and 19.
    EXPECT_LE(agent.RemainingDistance(), 2.0f);
    EXPECT_GT(agent.RemainingDistance(), 1.0f);  // stopped short of the goal, not on it
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
}

TEST_F(NavMeshFixture, UnreachableGoalsAreReported) {
    const glm::vec3 goal(3, 0, 3);
    auto open = Ground(12, -6, 6);
    // A copy, so the same ground can be built with and without the ring.
    auto walled = open;
    AddRing(walled, goal, 2.0f);

    // A goal behind walls: the path is partial and the agent stops at the nearest reachable point.
    ASSERT_TRUE(navMesh.Build(walled));
    EXPECT_EQ(navMesh.CalculatePath({-3, 0, -3}, goal).status, NavMeshPathStatus::Partial);
    NavMeshAgent& agent = Agent({-3, 0, -3});
    ASSERT_TRUE(agent.SetDestination(goal));
    Run(6.0);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    // The ring's walls are centred 1.2 from the goal, so a greater distance means the agent stayed
    // outside.
    EXPECT_GT(Across(agent.Transform().Position(), goal), 1.2f);
    // Measured to the end of the partial path and not to the goal, so it is almost 0 although the
    // goal is still more than 1.2 away.
    EXPECT_LT(agent.RemainingDistance(), 0.2f);  // at the end of what can be walked

    // An open goal, walled in while the agent walks: reported once the mesh is rebuilt.
    agent.Warp({-3, 0, -3});
    ASSERT_TRUE(navMesh.Build(open));
    ASSERT_TRUE(agent.SetDestination(goal));
    // Long enough to get a path and start walking, too short to cover the 8.5 units to the goal.
    Run(0.5);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    ASSERT_TRUE(navMesh.Build(walled));
    // The agent is given no new destination; within these 12 frames it has to notice the rebuilt
    // mesh and plan again by itself.
    Run(0.2);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);

    // The ground under the goal taken away altogether: the destination is lost.
    ASSERT_TRUE(navMesh.Build(Ground(12, -6, 0)));
    Run(0.2);
    // Partial means the goal still has ground that cannot be reached; Invalid means there is no
    // ground near it at all.
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Invalid);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));  // nothing there to walk to
    EXPECT_EQ(log::ErrorCount(), 0u);
}

TEST_F(NavMeshFixture, AnAgentThatRebuildsLeaveOffTheMeshIsWarnedOfOnceEachTimeItIsLeft) {
    ASSERT_TRUE(navMesh.Build(Ground(3, 0, 20)));
    NavMeshAgent& agent = Agent({0, 0, 2});
    ASSERT_TRUE(agent.IsOnNavMesh());
    int warnings = 0;
    // The listener refers to the local counter, so it is taken off before the test ends.
    log::SetListener([&](log::Level level, std::string_view line) {
        if (level == log::Level::Warning && line.find("after the rebuild") != std::string_view::npos)
            ++warnings;
    });
    // The new ground starts at z = 50 while the agent stands at 2, so all four builds leave it
    // stranded, yet only the first may warn.
    for (int rebuild = 0; rebuild < 4; ++rebuild) ASSERT_TRUE(navMesh.Build(Ground(3, 50, 70)));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(warnings, 1) << "the same stranding was told at every rebuild";
    // Being back on the mesh ends that stranding, so the next rebuild away from z = 60 must warn
    // anew.
    EXPECT_TRUE(agent.Warp({0, 0, 60}));
    ASSERT_TRUE(navMesh.Build(Ground(3, 100, 120)));
    log::SetListener(nullptr);
    EXPECT_EQ(warnings, 2) << "stranded again after it was back on the mesh";
}

}  // namespace

// An object is enabled before its maker puts it in place: an agent that joins off the mesh and is
// warped onto it in the same frame is no fault, while one that stays off it is warned of once.
TEST_F(NavMeshFixture, AnAgentThatJoinsOffTheMeshIsWarnedOfOnlyIfItStaysOff) {
    // The ground begins at z = 0, so both agents below, made at z = -30, join off the mesh.
    ASSERT_TRUE(navMesh.Build(Ground(3, 0, 20)));
    std::vector<std::string> warnings;
    log::SetListener([&](log::Level level, std::string_view line) {
        if (level == log::Level::Warning) warnings.emplace_back(line);
    });
    NavMeshAgent& placed = Agent({0, 0, -30});
    // Warped before any frame has run; Warp works for an agent that is not on the mesh yet.
    EXPECT_TRUE(placed.Warp({0, 0, 5}));
    // Renamed only after the agent has joined. The warning must carry this name, so it has to be
    // written later, during the frames, and not at the moment of joining.
    Agent({0, 0, -30}).Owner().SetName("Stray");
    Run(0.5);
    log::SetListener(nullptr);
    EXPECT_TRUE(placed.IsOnNavMesh());
    // 30 frames have passed, so one entry shows both that the placed agent was spared and that the
    // stray one was not reported every frame.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Stray"), std::string::npos) << warnings[0];
}
