/*
 * Builds the two nested dependency containers of a campaign run from their installers and checks
 * that they bind, start, run and shut down together. The outer container holds the wallet,
 * upgrades, usage limits and saved progress; the inner one has it as parent and adds the run's own
 * services and the perks. One stand object plays the remaining interfaces for both. The test then
 * steps frames by hand until stones and passive experience earn a perk choice, and disposes the
 * inner container before the outer one whose wallet it uses.
 */
#include "core/PlayerWallet/PlayerWalletInstaller.h"
#include "core/UsageLimit/UsageLimitInstaller.h"
#include "core/UsageLimit/UsageLimitService.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/FakeCommandApplier.h"
#include "game/GameplayPerks/CampaignPerkExperienceService.h"
#include "game/GameplayPerks/PerkService.h"
#include "game/GameplayPerks/PerksInstaller.h"
#include "game/GameplayPerks/PerksViewConfig.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"
#include "game/ProgressionSystem/CampaignGameModeService.h"
#include "game/ProgressionSystem/CampaignProgressionRepository.h"
#include "game/ProgressionSystem/ProgressionEvents.h"
#include "game/StatsAggregators/CampaignStatAggregatorService.h"
#include "game/Upgrades/UpgradesConfig.h"
#include "game/Upgrades/UpgradesInstaller.h"
#include "game/Upgrades/UpgradesRepository.h"
#include "game/Upgrades/UpgradesViewConfig.h"
#include "game/UsageLimit/UsageLimitRepository.h"

#include "core/Popups/PopupServiceStub.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// What the entry and game contexts get from other features, reduced to what the progression uses.
struct Stand final : testing_fakes::PopupServiceStub,
                     core::IAnalyticsEventsSender,
                     core::ITimerService,
                     IPauseService,
                     IMapGenerationService,
                     IRailVehicleSpawnerService,
                     IRailVehicleSpeedService,
                     IBaseMiningStatConfig {
    // Popups in the order they were opened. An empty list also keeps the run loop of the test
    // going.
    std::vector<core::PopupName> shown;
    void Shown(core::PopupName name) override { shown.push_back(name); }
    void Hidden(core::PopupName) override {}
    bool IsShowing(core::PopupName) const override { return false; }
    void RecordEvent(std::string_view) override {}
    void RecordEvent(std::string_view, const core::AnalyticsParameters&) override {}
    bool IsActive(std::string_view) const override { return false; }
    core::ITimerObservable* TryLoadFromPersistence(std::string_view) override { return nullptr; }
    // The result is a reference, so there is no null to answer with as the neighbouring methods
    // do. Throwing makes the test fail at once if a service begins to create timers here.
    core::ITimerSetup& CreateTimer(std::string_view) override { throw std::logic_error("not in this test"); }
    core::ITimerObservable* GetTimer(std::string_view) override { return nullptr; }
    std::int64_t GetRemainingTimeInSeconds(std::string_view) const override { return 0; }
    void CancelTimer(std::string_view, bool) override {}
    std::optional<core::TimerPersistence> GetTimerPersistence(std::string_view) const override { return {}; }
    void PauseGame(bool paused) override { this->paused = paused; }
    bool IsGamePaused() const override { return paused; }
    void AnimateToPause(std::function<void()>) override {}
    void AnimateOutPause(std::function<void()>) override {}
    bool IsObstacleAtPosition(const glm::vec3&) override { return false; }
    void OccupyTileAtPosition(const glm::vec3&) override {}
    int GetZCoordinate(const glm::vec3&) const override { return 0; }
    bool WasBuildOnFinishLine(const glm::vec3&) override { return false; }
    glm::vec3 GetTrainPosition() const override { return {}; }
    int GetCurrentRailIndex() const override { return 0; }
    engine::GameObject* GetTrainTransform() const override { return nullptr; }
    engine::GameObject* GetClosestTrainPiece(const glm::vec3&) const override { return nullptr; }
    // This value and the miner count below come back in the stat checks of the test, so a change
    // here needs the same change there.
    double GetBaseSpeed() const override { return 0.8; }
    double GetBaseAccel() const override { return 0.3; }
    int GetMaxDistance() const override { return 60; }
    double GetMaxCoins() const override { return 60; }
    std::int64_t GetSpeedProgression() const override { return 0; }
    engine::Observable<std::int64_t> GetSpeedProgressionUpdate() override { return progression; }
    int MinerCount() const override { return 2; }
    double MineSpeed() const override { return 1; }
    double MinerCapacity() const override { return 3; }
    double MinerMoveSpeed() const override { return 1.5; }
    bool paused = false;
    // Handed out as the observable of the speed progression. Nothing publishes on it, in line with
    // the constant 0 of GetSpeedProgression.
    engine::Subject<std::int64_t> progression;
};

// Loads the asset only when the requested type is exactly T and answers null otherwise, which lets
// the resource loader try one candidate type after another.
template <typename T>
std::shared_ptr<void> LoadAs(engine::Assets& assets, std::string_view name, const std::type_info& type) {
    return type == typeid(T) ? assets.Load<T>(name) : nullptr;
}

TEST(ProgressionInstallers, TheEntryAndGameContextsBindAndStartTheProgression) {
    // The world, clock, assets, save and stand are declared before the containers, so they are
    // destroyed after them. The containers get several of these objects by instance, and the
    // checks on the stand work because the services call this very object.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Assets assets;
    gametest::FakeCommandApplier save;
    Stand stand;

    engine::Container entry;
    // The braces call LoadAs for all six types before the loop starts, but the requested type can
    // match just one of them, so at most one asset is loaded. An installer that asks for a further
    // config type ends in the exception below until that type joins the list.
    entry.SetResourceLoader([&](std::string_view name, const std::type_info& type) -> std::shared_ptr<void> {
        for (auto loaded :
             {LoadAs<UpgradesConfig>(assets, name, type), LoadAs<UpgradesViewConfig>(assets, name, type),
              LoadAs<core::LimitsConfig>(assets, name, type), LoadAs<CampaignPerkConfig>(assets, name, type),
              LoadAs<CampaignPerkExperienceConfig>(assets, name, type),
              LoadAs<PerksViewConfig>(assets, name, type)})
            if (loaded) return loaded;
        throw std::runtime_error("no asset " + std::string(name));
    });
    // Bound under its interface as well as its own type, because the repositories ask for an
    // ICommandApplier.
    entry.Bind<gametest::FakeCommandApplier>().Self().Under<ICommandApplier>().FromInstance(save);
    entry.Bind<engine::World>().Self().FromInstance(world);
    entry.Bind<engine::Time>().Self().FromInstance(time);
    // Only the interfaces that the outer context provides are bound here. The same stand is bound
    // again in the game container for the interfaces that belong to a run.
    entry.Bind<Stand>()
        .Under<core::IPopupService>()
        .Under<core::IAnalyticsEventsSender>()
        .Under<core::ITimerService>()
        .FromInstance(stand);
    entry.Bind<PlayerWalletRepository>().Interfaces().AsSingle();
    entry.Bind<UpgradesRepository>().Interfaces().AsSingle();
    entry.Bind<UsageLimitRepository>().Interfaces().AsSingle();
    entry.Bind<CampaignProgressionRepository>().InterfacesAndSelf().AsSingle();
    entry.Install<UpgradesInstaller>();
    entry.Install<core::PlayerWalletInstaller>();
    entry.Install<core::UsageLimitInstaller>();
    entry.Initialize();
    // Nothing is compared here: the step passes when the service resolves and accepts the name
    // without throwing.
    entry.Resolve<core::IUsageLimitService>().Register("ShopFreeGems");
    // The count comes from the upgrade data, so adding or removing a campaign upgrade there
    // changes it.
    EXPECT_EQ(entry.Resolve<core::IUpgradesService>().GetUpgradesByGroup("CampaignMode").size(), 8u);

    // With the outer container as parent, the run's services can take the wallet and the
    // repositories bound there. The parent is already initialised at this point.
    engine::Container game(&entry);
    game.Bind<Stand>()
        .Under<IPauseService>()
        .Under<IMapGenerationService>()
        .Under<IRailVehicleSpawnerService>()
        .Under<IRailVehicleSpeedService>()
        .Under<IBaseMiningStatConfig>()
        .FromInstance(stand);
    game.Bind<CampaignProgressionService>().InterfacesAndSelf().AsSingle();
    game.Bind<ProgressionEvents>().InterfacesAndSelf().AsSingle();
    game.Bind<CampaignGameModeService>().InterfacesAndSelf().AsSingle();
    game.Bind<CampaignStatAggregatorService>().InterfacesAndSelf().AsSingle();
    game.Install<PerksInstaller>();
    // The progression gets -1 and the stat aggregators 1, on either side of 0. Both orders are set
    // before Initialize, which starts the services.
    game.SetExecutionOrder<CampaignProgressionService>(-1);
    game.SetExecutionOrder<CampaignStatAggregatorService>(1);
    game.Initialize();

    auto& stats = game.Resolve<IStatsAggregatorsService>();
    // The stand's two miners and its base speed of 0.8 arrive unchanged, as this test buys no
    // upgrade that could raise them.
    EXPECT_DOUBLE_EQ(stats.GetStat(StatAggregatorId::MiningWorkerCount)->CachedValue(), 2);
    EXPECT_DOUBLE_EQ(stats.GetStat(StatAggregatorId::RailVehicleSpeed)->CachedValue(), 0.8);
    EXPECT_DOUBLE_EQ(stats.GetStat(StatAggregatorId::PassivePerkExp)->CachedValue(), 1.5);

    // A few seconds of a run with stones coming in: the first perk level pauses for a choice.
    auto& wallet = entry.Resolve<core::IPlayerWalletService>();
    // At most 240 frames of 1/60 s, four seconds, with a stone every half second: frames 0, 30, 60
    // and so on, eight at most. The loop stops at the first popup; if none comes, it still ends
    // and the check on the shown popups fails.
    for (int frame = 0; frame < 240 && stand.shown.empty(); ++frame) {
        if (frame % 30 == 0) wallet.AddCurrency("Stones", 1);
        world.Frame(1.0 / 60);
        // Advancing the world does not tick the container, so both are stepped in each frame.
        game.Tick();
    }
    EXPECT_EQ(stand.shown, std::vector{core::PopupName::PerkSelection});
    EXPECT_TRUE(stand.paused);
    // At least one, since a single gain of experience may pass more than one threshold.
    EXPECT_GE(game.Resolve<IPerkService>().GetPendingPerkAmount(), 1);

    // The inner container goes first because emptying the stones needs the wallet, which lives in
    // the outer one. The wallet reference is read before that outer container is disposed.
    game.Dispose();  // the end of the run empties its stones
    EXPECT_EQ(wallet.GetCurrencyAmount("Stones"), 0);
    entry.Dispose();
}

}  // namespace
