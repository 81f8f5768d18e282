/*
 * Exercises the pool service over templates loaded from a fixture folder: creating pools, handing
 * objects out, taking them back, and what happens when a pool, a template's component or an
 * object's scene is missing. The fixture initialises the service before each test and disposes of
 * it while the world still exists. Identity matters throughout: tests compare pointers to tell a
 * reused object from a new one. Timed returns depend on frames the test runs by hand, 0.1 s each
 * unless stated.
 */
#include "core/LogCapture.h"
#include "core/Pooling/GeneralPoolObject.h"
#include "core/Pooling/PoolService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pool_test {

/// A kind that gives itself back after a while, as the effect kinds do.
class TimedPoolObject final : public core::PoolObject {
public:
    void Play(double seconds) { ReturnAfter(seconds); }
    BOOST_DESCRIBE_CLASS(TimedPoolObject, (core::PoolObject), (), (), ())
};

}  // namespace pool_test

// Registers the kind with the engine's component registry, so that it can be named in template
// data. The tests expect it on the object made from "Flash".
RAILHEAD_COMPONENT(pool_test::TimedPoolObject);

namespace {

using core::GeneralPoolObject;
using core::PoolObject;
using pool_test::TimedPoolObject;

struct PoolFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    std::unique_ptr<engine::Assets> assets =
        engine::Assets::FromFolders({std::string(RAILHEAD_TEST_DATA) + "/core/Pooling/fixtures"});
    core::PoolService pools{world};
    // These refer to `assets`, so they have to be declared after it.
    engine::TemplateRef spark{*assets, "Spark"}, smoke{*assets, "Smoke"}, flash{*assets, "Flash"};

    PoolFixture() { pools.Initialize(); }
    // Runs before the members are destroyed, so the pools are given up while the world and the
    // templates are still there.
    ~PoolFixture() override { pools.Dispose(); }

    std::vector<PoolObject*> Take(const engine::TemplateRef& prefab, int count) {
        std::vector<PoolObject*> taken;
        for (int i = 0; i < count; ++i) taken.push_back(pools.GetObjectFromPool(prefab));
        return taken;
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
};

TEST_F(PoolFixture, APoolGrowsByOneWhenDryAndHandsOutTheOldestReturnedFirst) {
    pools.CreatePool(spark, 10);
    EXPECT_EQ(pools.RestingCount(spark), 10u);
    for (auto* resting : pools.PoolParent()->Children()) EXPECT_FALSE(resting->ActiveSelf());

    // Ten are resting, so the eleventh request finds the pool dry and makes one more.
    auto taken = Take(spark, 11);
    EXPECT_EQ(std::set<PoolObject*>(taken.begin(), taken.end()).size(), 11u) << "the eleventh is new";
    for (auto* object : taken) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->Owner().ActiveSelf());
        EXPECT_FALSE(object->IsInPool);
        EXPECT_EQ(object->PoolService, &pools);
    }
    // After these three calls the queue holds object 7, then object 2. Had the repeated return
    // been accepted, object 7 would be queued twice and could be handed to two users at once.
    pools.ReturnObjectToPool(*taken[7]);
    pools.ReturnObjectToPool(*taken[7]);  // a second return is ignored
    pools.ReturnObjectToPool(*taken[2]);
    EXPECT_EQ(pools.RestingCount(spark), 2u);
    EXPECT_EQ(pools.GetObjectFromPool(spark), taken[7]);
    EXPECT_EQ(pools.GetObjectFromPool(spark), taken[2]);

    // Objects 7 and 2 were taken out again above, so all eleven are out here and each return
    // counts.
    for (auto* object : taken) object->ReturnToPool();
    EXPECT_EQ(pools.RestingCount(spark), 11u) << "a pool never shrinks";
    EXPECT_EQ(pools.PoolParent()->ChildCount(), 11u);
}

TEST_F(PoolFixture, AnEmptyPoolMakesItsFirstObjectOnRequest) {
    pools.CreatePool(spark, 0);
    EXPECT_EQ(pools.PoolParent()->ChildCount(), 0u);
    PoolObject* first = pools.GetObjectFromPool(spark);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Owner().ActiveInHierarchy());
    EXPECT_EQ(first->OriginalPrefabID, spark.Id());
    EXPECT_EQ(first->Transform().LocalPosition(), glm::vec3(0, 1, 0)) << "the template's placement stays";
}

TEST_F(PoolFixture, ASecondPoolForATemplateIsIgnoredAndATakenNameMovesWithAReport) {
    core::testing::LogCapture log;
    pools.CreatePool(spark, 10, {}, "sparks");
    // The whole call is dropped, name included, which is why "other" leads nowhere below.
    pools.CreatePool(spark, 20, {}, "other");
    EXPECT_EQ(pools.RestingCount(spark), 10u);
    EXPECT_EQ(log.Errors(), 0) << "a template's second pool is silently dropped";
    EXPECT_EQ(pools.GetObjectFromPool("other"), nullptr);
    EXPECT_EQ(log.Errors("[Pooling] No pool exists with name: other"), 1);

    // A pool can be reached by name or by template. Only the name moves to the smoke pool, and the
    // spark pool keeps its objects and its template entry.
    pools.CreatePool(smoke, 1, {}, "sparks");
    EXPECT_EQ(log.Errors("[Pooling] Pool with name sparks already exists. Overwriting it."), 1);
    EXPECT_EQ(pools.GetObjectFromPool("sparks")->OriginalPrefabID, smoke.Id());
    EXPECT_EQ(pools.GetObjectFromPool(spark)->OriginalPrefabID, spark.Id()) << "still reached by template";
}

TEST_F(PoolFixture, MissingPoolsAndTemplatesWithoutAPooledObjectAreReported) {
    core::testing::LogCapture log;
    EXPECT_EQ(pools.GetObjectFromPool(spark), nullptr);
    EXPECT_EQ(log.Errors("[Pooling] No pool exists for prefab: Spark"), 1);

    auto& stray = world.CreateScene("Loose").CreateObject("Stray").AddComponent<GeneralPoolObject>();
    // The flag has to be false, or the return would be ignored as a repeated one before any pool
    // was looked up. The id matches no pool of this test.
    stray.IsInPool = false;
    stray.OriginalPrefabID = -5;
    pools.ReturnObjectToPool(stray);
    EXPECT_EQ(log.Errors("[Pooling] No pool exists for prefab: Stray"), 1);
    EXPECT_TRUE(stray.Owner().ActiveSelf()) << "left as it is";

    engine::TemplateRef rock{*assets, "Rock"};
    pools.CreatePool(rock, 2);
    EXPECT_EQ(pools.GetObjectFromPool(rock), nullptr);
    EXPECT_GE(log.Errors("has no pooled object component"), 1);
}

TEST_F(PoolFixture, AskingForAnotherKindGivesNullAndTheObjectStaysOut) {
    pools.CreatePool(spark, 1);
    // The object leaves the pool before its kind is checked, so the caller gets null and the count
    // still drops to zero.
    EXPECT_EQ(pools.GetObjectFromPool<TimedPoolObject>(spark), nullptr);
    EXPECT_EQ(pools.RestingCount(spark), 0u);
    // The pool is dry by now, so this succeeds by making a new object.
    EXPECT_NE(pools.GetObjectFromPool<GeneralPoolObject>(spark), nullptr);
}

TEST_F(PoolFixture, ObjectsThatWentWithTheirSceneAreNeverHandedOut) {
    engine::Scene& level = world.CreateScene("Level");
    engine::GameObject& effects = level.CreateObject("Effects");
    pools.CreatePool(spark, 3, &effects);
    auto taken = Take(spark, 2);
    EXPECT_EQ(&taken[0]->Owner().Scene(), &level);
    // All three objects rest under `effects` now, so unloading the level destroys everything this
    // pool holds.
    for (auto* object : taken) object->ReturnToPool();

    bool unloaded = false;
    world.UnloadScene(level, [&] { unloaded = true; });
    // The unload finishes during later frames and reports through the callback, so the flag is
    // checked before going on.
    Frames(2);
    ASSERT_TRUE(unloaded);

    PoolObject* fresh = pools.GetObjectFromPool(spark);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Alive());
    EXPECT_EQ(fresh->Owner().Parent(), pools.PoolParent()) << "its own parent has gone";
    fresh->ReturnToPool();
    // Getting `fresh` back shows that no dead object is left in the queue ahead of it.
    EXPECT_EQ(pools.GetObjectFromPool(spark), fresh);
}

TEST_F(PoolFixture, AReturnedObjectGoesBackUnderItsPoolWhereItStands) {
    pools.CreatePool(spark, 1);
    PoolObject* object = pools.GetObjectFromPool(spark);
    engine::GameObject& holder = world.CreateScene("Level").CreateObject("Holder");
    holder.Transform().SetLocalPosition({5, 0, 0});
    object->Owner().SetParent(&holder);
    object->Transform().SetLocalPosition({1, 2, 3});
    object->ReturnToPool();
    EXPECT_EQ(object->Owner().Parent(), pools.PoolParent());
    // The holder stands at x = 5 and the object at (1, 2, 3) within it, which is (6, 2, 3) in the
    // world. Changing the parent keeps that world position.
    EXPECT_EQ(object->Transform().Position(), glm::vec3(6, 2, 3));
}

TEST_F(PoolFixture, ATimedReturnCountsGameTimeAndReturnsWhateverIsOutThen) {
    pools.CreatePool(flash, 1);
    auto* object = pools.GetObjectFromPool<TimedPoolObject>(flash);
    ASSERT_NE(object, nullptr);
    object->Play(0.5);
    world.Clock().SetTimeScale(0);
    // Twenty frames are 2 s of unscaled time, four times the wait, yet none of it counts at time
    // scale 0.
    Frames(20);
    EXPECT_FALSE(object->IsInPool) << "game time stands still";
    world.Clock().SetTimeScale(1);
    Frames(5);
    EXPECT_TRUE(object->IsInPool);

    // Returned early and handed out again: the old wait still returns it.
    object = pools.GetObjectFromPool<TimedPoolObject>(flash);
    object->Play(0.5);
    Frames(2);
    object->ReturnToPool();
    EXPECT_EQ(pools.GetObjectFromPool<TimedPoolObject>(flash), object);
    // Two frames before the early return and four after it make 0.6 s since `Play`, past its 0.5
    // s. The wait belongs to the object and not to one loan, so it cuts the second loan short.
    Frames(4);
    EXPECT_TRUE(object->IsInPool);
    EXPECT_EQ(pools.RestingCount(flash), 1u);

    object = pools.GetObjectFromPool<TimedPoolObject>(flash);
    object->Play(0.3);
    object->Owner().Destroy();  // the wait ends with the object
    // Runs past the 0.3 s wait. The pool's only object was out when it was destroyed, so nothing
    // is left to rest.
    Frames(5);
    EXPECT_EQ(pools.RestingCount(flash), 0u);
}

}  // namespace
