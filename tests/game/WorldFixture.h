/*
 * Builds a playable world for a test and lets the test step it frame by frame. `Start()`
 * instantiates the template, binds the services to it and to the fakes, injects the objects and
 * then initializes the container. Anything read during binding, such as `fakeMap`, `chunkLibrary`
 * and `maxDistance`, must be set before that call, while stats may change at any time. Afterwards
 * tests move time with `Run()` or `world.Frame()`, cause events through the fakes' subjects and
 * read results from the fakes and the accessors at the end of the fixture.
 */
#pragma once

// A run's world without the rest of the game: the shipped world template in a scene, the world's
// services in a container, and fakes for the stats, the run events, the wallet and the perks.

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameplayPerks/IPerkEvents.h"
#include "game/MapGeneration/ChunkLibraryConfig.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/MapGeneration/MapGenerationEntryPoint.h"
#include "game/MapGeneration/MapGenerationService.h"
#include "game/Pause/PauseInstaller.h"
#include "game/Pause/PauseService.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/RailRoads/RailRoadBuilderService.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadInstaller.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/CampaignRailVehicleConfig.h"
#include "game/RailVehicles/CampaignRailVehicleSpawnerService.h"
#include "game/RailVehicles/CampaignRailVehicleSpeedService.h"
#include "game/RailVehicles/RailVehicleViewConfig.h"
#include "game/RailVehicles/TrainView.h"
#include "game/Stats/IStatsAggregatorsService.h"
#include "game/VisualEffects/VfxEvents.h"
#include "game/Workers/WorkerEntryPoint.h"
#include "game/Workers/WorkerService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace worldtest {

// A stat whose value the test dictates. `Set` stores the number before calling `Recompute()`,
// because `Compute()` does nothing but hand the stored number back.
class FakeStat final : public game::StatAggregator {
public:
    std::string_view SourceId() const override { return "FakeStat"; }
    StatAggregator& Initialize() override { return *this; }
    void Set(double value) {
        _value = value;
        Recompute();
    }

protected:
    double Compute() const override { return _value; }

private:
    double _value = 0.0;
};

class FakeStats final : public game::IStatsAggregatorsService {
public:
    // Never returns null: an unknown id gets a new stat at 0. A service may therefore ask for a
    // stat before or after the test sets it, and both reach the same object.
    game::StatAggregator* GetStat(std::string_view statId) override { return &(*this)[statId]; }
    FakeStat& operator[](std::string_view statId) { return _stats[std::string(statId)]; }

private:
    // A map keeps its entries in place as others are added, so pointers handed to services and
    // references held by tests stay valid.
    std::map<std::string, FakeStat> _stats;
};

// Serves both progression interfaces from one object and listens to its own three events, so a
// test can publish an event or count how often the game did.
class FakeProgression final : public game::IProgressionEvents, public game::IProgressionService {
public:
    FakeProgression() {
        _died.Subscribe(_counting, [this](auto) { ++died; });
        _won.Subscribe(_counting, [this](auto) { ++won; });
        _finalPiece.Subscribe(_counting, [this](auto) { ++finalPieces; });
    }
    engine::Subject<>& Died() override { return _died; }
    engine::Subject<>& Won() override { return _won; }
    engine::Subject<>& FinalPieceBuilt() override { return _finalPiece; }
    int GetCurrentLevel() const override { return level; }
    // Progress is not stored: the setters drop what they are given, and the level changes only
    // through the `level` field.
    void SetLevelCompleted() override {}
    int GetMaxDistanceReached() const override { return 0; }
    void SetMaxDistanceReached(int) override {}

    int level = 0;
    int died = 0, won = 0, finalPieces = 0;

private:
    engine::Subject<> _died, _won, _finalPiece;
    // Declared after the subjects, so it is destroyed before them and the subscriptions end while
    // the subjects still exist.
    engine::Lifetime _counting;
};

class FakeWallet final : public core::IPlayerWalletService {
public:
    void AddCurrency(std::string_view type, double amount) override {
        balances[std::string(type)] += amount;
        // Counts calls whatever the amount, so paying 0 counts too. Subtracting and resetting
        // leave this number alone.
        ++payments;
    }
    void SubtractCurrency(std::string_view type, double amount) override {
        // There is no check against the balance, which may go below zero.
        balances[std::string(type)] -= amount;
    }
    double GetCurrencyAmount(std::string_view type) const override {
        // Searches instead of using `[]`, which would add an entry and is not allowed in a const
        // method. A currency never touched reads as 0.
        auto found = balances.find(std::string(type));
        return found == balances.end() ? 0.0 : found->second;
    }
    bool HasEnoughCurrency(std::string_view type, double amount) const override {
        return GetCurrencyAmount(type) >= amount;
    }
    // Every price must be covered on its own, and an empty price list can always be paid.
    bool HasEnoughCurrency(const std::map<std::string, double>& prices) const override {
        for (const auto& [type, amount] : prices)
            if (!HasEnoughCurrency(type, amount)) return false;
        return true;
    }
    void ResetCurrency(std::string_view type) override { balances[std::string(type)] = 0.0; }
    std::map<std::string, double> balances;
    int payments = 0;
};

class FakePerkEvents final : public game::IPerkEvents {
public:
    engine::Subject<>& OnPerkSelectionFinished() override { return _finished; }
    engine::Subject<game::ExperienceEventData>& OnExperienceChanged() override { return _changed; }
    engine::Subject<int>& OnPerkSelectionAdded() override { return _added; }

private:
    engine::Subject<> _finished;
    engine::Subject<game::ExperienceEventData> _changed;
    engine::Subject<int> _added;
};

/// A map of named blocked tiles and a finish row, for the track's tests.
class FakeMap final : public game::IMapGenerationService {
public:
    bool IsObstacleAtPosition(const glm::vec3& position) override {
        // Counts every question, including those about free tiles.
        ++queries;
        // Positions are rounded to the nearest tile, so (1.6, 0, 2.4) asks about tile (2, 2).
        // Halves round away from zero: 0.5 becomes 1 and -0.5 becomes -1.
        return blocked.contains(
            {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z))});
    }
    // Does nothing, so a tile is blocked only if a test puts it into `blocked`.
    void OccupyTileAtPosition(const glm::vec3&) override {}
    int GetZCoordinate(const glm::vec3& position) const override {
        return static_cast<int>(std::lround(position.z));
    }
    // The finish row itself counts as reached. The default of 1000 keeps the finish far away
    // unless a test moves it.
    bool WasBuildOnFinishLine(const glm::vec3& position) override { return position.z >= finishRow; }

    std::set<std::pair<int, int>> blocked;  // (x, z)
    float finishRow = 1000.0f;
    int queries = 0;
};

// The macro has to come from the build. Asset names such as "world/World" are looked up below this
// folder.
inline std::string FixturePath() { return std::string(RAILHEAD_TEST_DATA) + "/game/fixtures"; }

/// The world of one run. `Start()` builds it as the game scene does: the world template, then the
/// services, the map and the stats' first values first.
struct WorldFixture : testing::Test {
    WorldFixture() { engine::log::ResetForTests(); }
    ~WorldFixture() override {
        // The container goes first, while the scene and the fakes its services use are still
        // there. The scene is unloaded next, and one last frame runs before the members are
        // destroyed.
        container.Dispose();
        // Stays null when a test never called `Start()`.
        if (scene) world.UnloadScene(*scene);
        world.Frame(1.0 / 60);
    }

    // Declared first because the members below are built on it. Members are destroyed in reverse
    // order, so it also outlives them, just as the fakes outlive the container.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 7};
    engine::PhysicsWorld physics{world};
    engine::NavMesh navMesh{world};
    engine::Time time{world};
    engine::Tweens tweens{world};
    engine::Assets assets{{FixturePath()}};

    FakeStats stats;
    FakeProgression progression;
    FakeWallet wallet;
    FakePerkEvents perks;
    game::VfxEvents vfx;
    engine::Container container;
    engine::Scene* scene = nullptr;
    std::string chunkLibrary = "TestChunkLibrary";
    FakeMap* fakeMap = nullptr;  // set before `Start()` to lay track over it instead of the real map

    /// Stage values of the tests: the finish `maxDistance` rows past distance 0.
    int maxDistance = 40;
    // Replaces the asset's stages with a single one, so the tests do not depend on the asset's own
    // stage values.
    void SetUpStages(game::CampaignRailVehicleConfig& config) {
        config.SetStages({1.0}, {0.0}, {maxDistance}, {150.0});
    }

    void Start() {
        scene = &world.CreateScene("Game");
        engine::GameObject* root = nullptr;
        {
            // Keeps the new objects from waking until the end of this block. Without it they would
            // wake before `Bind` and the injection below had given them their services.
            auto hold = world.HoldWake();
            root = &assets.Instantiate("world/World", *scene);
            Bind(*root);
            // The root already exists by now, so it is injected by hand below. This covers what is
            // instantiated from templates later, such as workers.
            scene->SetTemplateInjector(
                [this](engine::GameObject& object) { container.InjectGameObject(object); });
            container.InjectGameObject(*root);
        }
        // Comes after the block, so the template's objects are awake before the services start
        // working with them.
        container.Initialize();
    }

    void Bind(engine::GameObject& root) {
        // Answers the container's requests for named assets by type. Only the two rail vehicle
        // configs are known, and any other type throws, so a new dependency shows up as an error
        // naming the asset.
        container.SetResourceLoader(
            [this](std::string_view name, const std::type_info& type) -> std::shared_ptr<void> {
                if (type == typeid(game::RailVehicleViewConfig))
                    return assets.Load<game::RailVehicleViewConfig>(name);
                if (type == typeid(game::CampaignRailVehicleConfig)) {
                    auto config = assets.Load<game::CampaignRailVehicleConfig>(name);
                    // The stages are set before the config is handed over, so no service sees the
                    // asset's own.
                    SetUpStages(*config);
                    return config;
                }
                throw std::runtime_error("no test asset " + std::string(name));
            });
        container.Bind<engine::World>().Self().FromInstance(world);
        container.Bind<engine::Time>().Self().FromInstance(time);
        container.Bind<engine::Tweens>().Self().FromInstance(tweens);
        container.Bind<FakeStats>().Under<game::IStatsAggregatorsService>().FromInstance(stats);
        container.Bind<FakeProgression>()
            .Under<game::IProgressionEvents>()
            .Under<game::IProgressionService>()
            .FromInstance(progression);
        container.Bind<FakeWallet>().Under<core::IPlayerWalletService>().FromInstance(wallet);
        container.Bind<FakePerkEvents>().Under<game::IPerkEvents>().FromInstance(perks);
        container.Bind<game::VfxEvents>().InterfacesAndSelf().FromInstance(vfx);

        // The three entry points are dereferenced without a check, so the template has to contain
        // them.
        container.Bind<game::MapGenerationEntryPoint>().Self().FromInstance(
            *root.GetComponentInChildren<game::MapGenerationEntryPoint>(true));
        container.Bind<game::RailRoadEntryPoint>().Self().FromInstance(
            *root.GetComponentInChildren<game::RailRoadEntryPoint>(true));
        container.Bind<game::WorkerEntryPoint>().Self().FromInstance(
            *root.GetComponentInChildren<game::WorkerEntryPoint>(true));
        container.Bind<game::ChunkLibraryConfig>().Self().FromInstance(
            assets.Load<game::ChunkLibraryConfig>(chunkLibrary));
        // Only one of the two maps is bound. With the fake, `Map()` has no generation service to
        // resolve.
        if (fakeMap)
            container.Bind<FakeMap>().Under<game::IMapGenerationService>().FromInstance(*fakeMap);
        else
            container.Bind<game::MapGenerationService>().InterfacesAndSelf().AsSingle();
        container.Bind<game::WorkerService>().InterfacesAndSelf().AsSingle();
        container.Install<game::RailRoadInstaller>();
        container.Install<game::PauseInstaller>();
        // Puts the generated map ahead of services with the default order, so that they find it
        // ready when they are initialized.
        if (!fakeMap) container.SetExecutionOrder<game::MapGenerationService>(-1);
    }

    void Run(double seconds, double frame = 1.0 / 60) {
        // The small slack absorbs rounding in the sum. `Run(0.1)` is meant to take six frames of
        // 1/60, and without the slack a sum just short of 0.1 would add a seventh. Times between
        // frames round up: 0.12 seconds take eight frames.
        for (double passed = 0; passed < seconds - 1e-9; passed += frame) world.Frame(frame);
    }

    // This and the accessors below resolve through the container on each call, so they work only
    // after `Start()`.
    game::MapGenerationService& Map() { return container.Resolve<game::MapGenerationService>(); }
    game::RailRoadBuilderService& Builder() { return container.Resolve<game::RailRoadBuilderService>(); }
    game::PauseService& Pause() { return container.Resolve<game::PauseService>(); }
    game::WorkerService& Workers() { return container.Resolve<game::WorkerService>(); }
    game::IRailRoadView& Track() { return *container.Resolve<game::RailRoadEntryPoint>().RailRoadView; }
    game::RailRoadBuildButtonsView& Prompt() {
        return *container.Resolve<game::RailRoadEntryPoint>().RailRoadBuildButtonsView;
    }
    game::TrainView& Train() {
        // Casting to a reference throws `std::bad_cast` if the train is some other kind of view,
        // so the test stops there.
        return dynamic_cast<game::TrainView&>(
            *container.Resolve<game::CampaignRailVehicleSpawnerService>().Train());
    }
    // Returns a copy, which does not follow the engine as it moves on.
    glm::vec3 EnginePosition() {
        return container.Resolve<game::CampaignRailVehicleSpawnerService>()
            .GetTrainTransform()
            ->Transform()
            .Position();
    }
};

}  // namespace worldtest
