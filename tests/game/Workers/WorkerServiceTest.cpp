/*
 * Runs mining workers in the test chunks and follows them from creation through search, walk,
 * mining and payment. A test sets the worker count stat, lets frames pass, then reads the workers'
 * state, the crystal's `Usage` and the fake wallet. `SetUp` only fills in the stats and leaves
 * `Start()` to the test, because some tests must first change a stat or the chunk library. Other
 * tests disturb a running world by removing the crystal, rebuilding the mesh or ending the run.
 */
#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/Workers/ResourceView.h"
#include "game/Workers/WorkerView.h"
#include "game/WorldFixture.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

using game::State;
using worldtest::WorldFixture;

struct WorkerFixture : WorldFixture {
    // Looking the stat up creates it at 0, so no worker is due until a test raises it. The
    // reference stays valid as other stats are added.
    worldtest::FakeStat& count = stats[game::StatAggregatorId::MiningWorkerCount];

    void SetUp() override {
        stats[game::StatAggregatorId::RailVehicleSpeed].Set(0.0);  // the engine waits at row 3.5
        stats[game::StatAggregatorId::MiningWorkerSpeed].Set(3.0);
        stats[game::StatAggregatorId::MiningWorkerAttack].Set(3.0);
        stats[game::StatAggregatorId::MiningWorkerCapacity].Set(10.0);
    }
    game::ResourceView& Crystal() {
        auto crystals = scene->FindAll<game::ResourceView>();
        EXPECT_EQ(crystals.size(), 1u);
        return *crystals.front();
    }
    game::Worker& First() { return *Workers().Workers().at(0); }
    // Reading through `[]` adds a zero balance when nothing has been paid yet, so this is 0 before
    // the first payment.
    double Stones() { return wallet.balances["Stones"]; }
};

TEST_F(WorkerFixture, TheCountFollowsTheStatOneWorkerEveryTenthOfASecondAndNeverShrinks) {
    Start();
    struct Step {
        double value;
        double after;
        std::size_t workers;
    };
    // The times add up, each step going on from the last. What counts is the rise of the stat, not
    // its level: going from 2.9 to 5 brings the total to five, falling to 3 removes nobody, and
    // rising from 3 to 4 adds one to the five, giving six.
    for (auto [value, after, workers] : {Step{2.9, 0.05, 0},
                                         {2.9, 0.1, 1},
                                         {2.9, 0.1, 2},
                                         {5, 0.15, 3},
                                         {5, 0.2, 5},
                                         {3, 0.5, 5},
                                         {4, 0.5, 6}}) {
        SCOPED_TRACE(value * 100 + after);
        count.Set(value);
        Run(after);
        EXPECT_EQ(Workers().Workers().size(), workers);
    }
}

TEST_F(WorkerFixture, AWorkerWalksRoundTheWallMinesItsLoadAndPaysItAtTheTrain) {
    Start();
    count.Set(1);
    std::vector<double> loads;
    bool crossedTheWall = false;
    std::set<std::string> poses;  // what the shipped figure's animator showed
    // The time limit turns a worker that never pays into failed checks instead of an endless loop.
    while (Stones() < 10.0 && world.Clock().Time() < 30.0) {
        world.Frame(1.0 / 60);
        // The first worker appears a little after the count is set, and `First()` needs one to
        // exist.
        if (Workers().Workers().empty()) continue;
        if (auto* animator = First().View()->Owner().GetComponentInChildren<engine::Animator>())
            for (const char* pose : {"Idle", "Walk", "Mine"})
                if (animator->GetCurrentStateInfo().IsName(pose)) poses.insert(pose);
        const double carry = First().CurrentCarry;
        // Notes a load only when it changes and is not empty. With attack 3 and capacity 10 the
        // swings give 3, 6 and 9, and the last adds just the 1 that still fits.
        if (carry > 0 && (loads.empty() || loads.back() != carry)) loads.push_back(carry);
        const glm::vec3 at = First().Position();
        // The flag latches: one frame spent inside the wall's box is enough to fail the test,
        // wherever the worker ends up.
        crossedTheWall = crossedTheWall || (at.x > 1.6f && at.x < 2.4f && at.z > 1.6f && at.z < 6.4f);
    }
    EXPECT_EQ(loads, (std::vector<double>{3, 6, 9, 10}));
    EXPECT_DOUBLE_EQ(Stones(), 10.0);
    EXPECT_EQ(wallet.payments, 1);
    EXPECT_FALSE(crossedTheWall);
    EXPECT_EQ(poses, (std::set<std::string>{"Idle", "Walk", "Mine"})) << "it steps, and swings its pick";
    EXPECT_DOUBLE_EQ(First().CurrentCarry, 0.0);
    // The loop stops on the frame the payment arrives, so the worker still stands where it paid.
    auto* paidAt =
        container.Resolve<game::CampaignRailVehicleSpawnerService>().GetClosestTrainPiece(First().Position());
    EXPECT_LT(glm::distance(First().Position(), paidAt->Transform().Position()), 1.0f);
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

TEST_F(WorkerFixture, AResourceTakesTwoWorkersAtMost) {
    Start();
    // Pretends that two workers already hold the crystal, so the only real one must stay free
    // without a resource.
    Crystal().Usage = 2;
    count.Set(1);
    Run(2.5);
    EXPECT_EQ(First().CurrentState, State::Free);
    EXPECT_FALSE(First().TaskState.CurrentResource);

    Crystal().Usage = 1;
    Run(1.1);  // the next search, a second later
    EXPECT_EQ(First().TaskState.CurrentResource.Get(), &Crystal());
    // Taking the crystal raises its usage from 1 back to the limit of 2.
    EXPECT_EQ(Crystal().Usage, 2);
}

TEST_F(WorkerFixture, NoRoomForMoreLoadSendsTheWorkerStraightBackToPayNothing) {
    stats[game::StatAggregatorId::MiningWorkerCapacity].Set(0.0);
    Start();
    count.Set(1);
    Run(8.0);
    // The wallet counts calls, not amounts, so a payment of 0 still shows that the worker made the
    // trip.
    EXPECT_GE(wallet.payments, 1);
    EXPECT_DOUBLE_EQ(Stones(), 0.0);
}

TEST_F(WorkerFixture, TheRunsEndStopsEveryWorkerWhereItStands) {
    Start();
    count.Set(2);
    // The size is tested first, so `First()` is not reached while there are no workers.
    while ((Workers().Workers().size() < 2 || First().CurrentCarry == 0.0) && world.Clock().Time() < 20.0)
        world.Frame(1.0 / 60);
    // The wait can also end on its time limit, in which case the checks below would mean nothing.
    ASSERT_GT(First().CurrentCarry, 0.0);
    const int usage = Crystal().Usage;
    const double carry = First().CurrentCarry;

    progression.FinalPieceBuilt().Publish();
    // No frame runs between the event and these checks, so the idle pose has to be set by the
    // event itself.
    for (auto* worker : Workers().Workers()) {
        auto* animator = worker->View()->Owner().GetComponentInChildren<engine::Animator>();
        ASSERT_TRUE(animator);
        EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle") && !animator->IsInTransition())
            << "idle there and then, with no blend";
    }
    std::vector<glm::vec3> stood;
    for (auto* worker : Workers().Workers()) stood.push_back(worker->Position());
    Run(3.0);
    for (std::size_t i = 0; i < stood.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::distance(Workers().Workers()[i]->Position(), stood[i]), 0.2f);
        EXPECT_NE(Workers().Workers()[i]->View()->CurrentAnimation(), "Walk");
    }
    EXPECT_DOUBLE_EQ(First().CurrentCarry, carry);  // kept, unpaid
    // A stopped worker does not give up its place at the crystal.
    EXPECT_EQ(Crystal().Usage, usage);
    EXPECT_EQ(wallet.payments, 0);

    count.Set(4);  // a stopped service makes no more workers
    Run(1.0);
    EXPECT_EQ(Workers().Workers().size(), 2u);
}

TEST_F(WorkerFixture, AWorkerWhoseResourceGoesLooksForAnother) {
    Start();
    count.Set(1);
    Run(0.5);
    ASSERT_EQ(First().CurrentState, State::MineResource);  // walking to it
    ASSERT_TRUE(First().TaskState.CurrentResource);
    // Removes the resource while the worker is still on its way, so the task's reference must read
    // as empty afterwards.
    Crystal().Owner().Destroy();
    Run(0.1);
    EXPECT_EQ(First().CurrentState, State::Free);
    EXPECT_FALSE(First().TaskState.CurrentResource);
    Run(3.0);
    EXPECT_EQ(First().CurrentState, State::Free);  // nothing else within reach: it waits and looks again
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

TEST_F(WorkerFixture, AWorkerLeavesAResourceWalledInByRocksAlone) {
    // Nowhere beside the crystal to stand: the worker does not take it, and logs nothing.
    chunkLibrary = "TestWalledLibrary";
    // The library name is read while `Start()` binds the services, so it has to be set before this
    // call.
    Start();
    count.Set(1);
    Run(5.0);
    EXPECT_EQ(First().CurrentState, State::Free);
    EXPECT_FALSE(First().TaskState.CurrentResource);
    EXPECT_EQ(scene->FindAll<game::ResourceView>().front()->Usage, 0);
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

TEST_F(WorkerFixture, AWorkerWhoseGroundWentReturnsToTheMeshNearTheTrain) {
    Start();
    count.Set(1);
    Run(0.5);
    // The ground under the worker goes: the mesh now covers only the rows from 10 on.
    std::vector<engine::NavMeshBuildSource> rest{
        engine::NavMeshBuildSource::Box({0, -0.1f, 20}, {11, 0.2f, 20})};
    // The box is given by centre and size: 20 long around z = 20 covers rows 10 to 30, with its
    // top at height 0. The engine waits at row 3.5, so the worker near it loses its ground.
    ASSERT_TRUE(navMesh.Build(rest));
    ASSERT_FALSE(First().IsOnNavMesh());
    // Moves the train onto the new mesh, so that there is ground near it for the worker to return
    // to.
    container.Resolve<game::CampaignRailVehicleSpawnerService>().GetTrainTransform()->Transform().SetPosition(
        {0, 0, 12});
    Run(0.5);
    EXPECT_TRUE(First().IsOnNavMesh());
    EXPECT_LT(glm::distance(First().Position(), glm::vec3(0, 0, 12)), 3.5f);
}

TEST_F(WorkerFixture, WithNoGroundNearTheEngineAWorkerStartsAtTheEngineAndSaysWhy) {
    Start();
    // The only mesh left lies far ahead of the engine, out of reach of both searches.
    std::vector<engine::NavMeshBuildSource> far{
        engine::NavMeshBuildSource::Box({0, -0.1f, 30}, {11, 0.2f, 10})};
    // A length of 10 around z = 30 covers rows 25 to 35, while the engine stays at row 3.5.
    ASSERT_TRUE(navMesh.Build(far));
    // Collects error lines for as long as it lives. The destructor puts the former listener back
    // even when an `ASSERT` leaves the test early, which matters because the listener points into
    // this object.
    struct ErrorLines {
        std::vector<std::string> lines;
        engine::log::Listener previous =
            engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
                // The line is copied, since the view need not outlive the call.
                if (level == engine::log::Level::Error) lines.emplace_back(line);
            });
        ~ErrorLines() { engine::log::SetListener(previous); }
    } logged;
    auto& errors = logged.lines;
    count.Set(1);
    Run(0.2);
    ASSERT_EQ(Workers().Workers().size(), 1u);
    EXPECT_LT(glm::distance(First().Position(), EnginePosition()), 0.01f);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("No NavMesh near "), std::string::npos) << errors.front();
    // A walk towards ground out of reach says so and leaves the worker where it stands.
    EXPECT_FALSE(First().GoTo(EnginePosition(), 1.0f));
    EXPECT_NE(errors.back().find("Failed to clamp to navmesh"), std::string::npos) << errors.back();
}

}  // namespace
