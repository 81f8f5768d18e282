/*
 * Gives menu tests a small working game: a world, one scene, and the wallet, upgrades and settings
 * services over a single fake save. The constructor fills the configuration, binds the services
 * and initializes the upgrades. Tests then build views with Make, which injects them from the same
 * container, and move time with Frames. Members are declared in dependency order, and that order
 * matters both when the stand is built and when it is torn down.
 */
#pragma once

#include "core/PlayerWallet/PlayerWalletEvents.h"
#include "core/PlayerWallet/PlayerWalletService.h"
#include "core/ToastNotification/IToastService.h"
#include "core/Upgrades/UpgradesEvents.h"
#include "core/Upgrades/UpgradesService.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "game/FakeCommandApplier.h"
#include "game/GameSettings/GameSettingsRepository.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"
#include "game/Upgrades/UpgradesRepository.h"
#include "game/Upgrades/UpgradesViewConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace menutest {

/// An upgrade whose level i costs 10·i coins on the temporary track and 100·i on the permanent
/// one, with an effect of `effectStep`·i.
inline std::shared_ptr<core::Upgrade> MakeUpgrade(std::string key, int maxLevel, double effectStep = 1.0) {
    std::vector<core::UpgradeCost> temporary, permanent;
    std::vector<double> effect;
    // The bound is inclusive, so each list has maxLevel + 1 entries and level 0 is free. For
    // maxLevel 3 the temporary costs are 0, 10, 20, 30 and the permanent ones 0, 100, 200, 300.
    for (int level = 0; level <= maxLevel; ++level) {
        temporary.push_back({"Coins", 10.0 * level});
        permanent.push_back({"Coins", 100.0 * level});
        effect.push_back(effectStep * level);
    }
    return std::make_shared<core::Upgrade>(std::move(key), "CampaignMode", temporary, permanent, effect);
}

struct Configured final : core::IUpgradesConfigurations {
    std::vector<std::shared_ptr<core::Upgrade>> upgrades;
    const std::vector<std::shared_ptr<core::Upgrade>>& GetUpgrades() const override { return upgrades; }
};

// Keeps the messages in order and ignores the other two arguments.
struct Toasts final : core::IToastService {
    std::vector<std::string> shown;
    void ShowToast(std::string_view message, float, glm::vec3) override { shown.emplace_back(message); }
};

/// The services the menu's views use, real where they are the game's own (wallet, upgrades,
/// settings over a save without a file), in a world with sound that no device plays, and the
/// game's own templates.
struct MenuStand {
    explicit MenuStand(std::vector<std::shared_ptr<core::Upgrade>> upgrades = {}) {
        // Filled first, because the view data below and Initialize at the end both depend on it.
        configured.upgrades = std::move(upgrades);
        for (const auto& upgrade : configured.upgrades)
            views.UpgradesViewData.push_back({.Key = upgrade->Key(), .Title = upgrade->Key()});
        // Points the process-wide resources at this stand's assets. The destructor clears it, so
        // two stands should not be alive together.
        engine::resources::Use(assets.get());
        world.SetActiveScene(scene);
        container.Bind<engine::World>().FromInstance(world);
        container.Bind<core::PlayerWalletService>().Interfaces().FromInstance(wallet);
        container.Bind<core::PlayerWalletEvents>().Interfaces().FromInstance(walletEvents);
        container.Bind<core::UpgradesService>().Interfaces().FromInstance(upgradesService);
        container.Bind<core::UpgradesEvents>().Interfaces().FromInstance(upgradeEvents);
        container.Bind<game::UpgradesViewConfig>().Self().FromInstance(views);
        container.Bind<game::GameSettingsRepository>().Interfaces().FromInstance(settings);
        container.Bind<Toasts>().Under<core::IToastService>().FromInstance(toasts);
        // The service was constructed while configured was still empty, so it can be initialized
        // only now that the upgrades are in.
        upgradesService.Initialize();
    }
    ~MenuStand() {
        // Runs before any member is destroyed, so the bound services declared in this struct still
        // exist while the container is disposed.
        container.Dispose();
        engine::resources::Use(nullptr);
    }

    /// Builds a template as a new root, injected from the stand's services.
    engine::GameObject& Make(std::string_view name) {
        return assets->Instantiate(name, scene,
                                   [this](engine::GameObject& made) { container.InjectGameObject(made); });
    }
    // Counts frames, not seconds: Frames(105, 0.01) advances the world by 1.05 s.
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) world.Frame(seconds, false);
    }
    double Coins() const { return wallet.GetCurrencyAmount("Coins"); }

    // First, because time, tweens, audio and scene are all built from it; it is also destroyed
    // after them.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Tweens tweens{world};
    engine::AudioSystem audio{world, engine::AudioSystem::Output::Silent};
    engine::Scene& scene = world.CreateScene("Menu");
    std::unique_ptr<engine::Assets> assets =
        engine::Assets::FromFolders({RAILHEAD_TEST_DATA "/game/MainMenu/fixtures", RAILHEAD_SOURCE_ASSETS});

    // One save serves the wallet, upgrades and settings repositories, so what one view stores can
    // be read by another built later on the same stand.
    gametest::FakeCommandApplier save;
    game::PlayerWalletRepository walletRepository{save};
    core::PlayerWalletEvents walletEvents;
    core::PlayerWalletService wallet{walletRepository, walletEvents};
    Configured configured;
    game::UpgradesRepository upgradesRepository{save};
    core::UpgradesEvents upgradeEvents;
    core::UpgradesService upgradesService{configured, upgradesRepository, upgradeEvents, wallet};
    game::UpgradesViewConfig views;
    game::GameSettingsRepository settings{save};
    Toasts toasts;
    // Last of the members here, so it is destroyed ahead of everything it refers to.
    engine::Container container;
};

}  // namespace menutest
