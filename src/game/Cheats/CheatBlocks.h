#pragma once

// The debug menu's blocks of options.

#include "core/PlayerWallet/CurrencyType.h"
#include "core/Popups/PopupName.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/tasks/Task.h"
#include "game/Cheats/CheatConsole.h"
#include "game/SaveGame/SaveGameInstaller.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Assets;
class Input;
class Time;
class World;
}  // namespace engine
namespace core {
class IAdsMediationService;
class IAppStateHandler;
class IPlayerWalletService;
class IPopupService;
class IUpgradesService;
}  // namespace core
namespace platform {
class IClipboard;
}

namespace game {

class ClearLocalData;

/// The console's categories.
namespace Category {
inline constexpr std::string_view PlayerWallet = "1. Player Wallet";
inline constexpr std::string_view Debug = "2. Debug";
inline constexpr std::string_view Upgrades = "3. Upgrades";
inline constexpr std::string_view Save = "4. Save";
inline constexpr std::string_view Ads = "5. Ads";
}  // namespace Category

/// A group of debug options that a block puts into the console when its container initialises it
/// and takes out again when the container disposes it. What the options start belongs to
/// `Disposables` and ends with the block.
class CheatOptionBlock : public engine::IInitializable, public engine::IDisposable {
public:
    explicit CheatOptionBlock(ICheatConsole* console);
    ~CheatOptionBlock() override;

    void Dispose() override;

protected:
    /// Adds the options to this block's container and the container to the console.
    void AddOptions(std::vector<CheatOption> options);
    /// Ends the game as closing its window does.
    static void QuitGame(engine::World& world);

    engine::Lifetime Disposables;

private:
    ICheatConsole* _console;
    std::shared_ptr<CheatOptionContainer> _options = std::make_shared<CheatOptionContainer>();

    BOOST_DESCRIBE_CLASS(CheatOptionBlock, (engine::IInitializable, engine::IDisposable), (), (), ())
};

/// A block that lives for the whole process, made the first time it is asked for. Its `Cleanup`
/// takes its options out of the console and leaves it empty, ready to be filled again.
template <typename T>
class GameOption {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
    virtual ~GameOption() = default;
    virtual void Initialize() = 0;

    void Cleanup(int) {
        if (_console) _console->RemoveContainer(*_options);
        _options = std::make_shared<CheatOptionContainer>();
        Disposables = std::make_unique<engine::Lifetime>();  // the old one ends what it held
    }

protected:
    void SetConsole(ICheatConsole* console) { _console = console; }
    void AddOptions(std::vector<CheatOption> options) {
        for (auto& option : options) _options->Add(std::move(option));
        if (_console) _console->AddContainer(_options);
    }

    std::unique_ptr<engine::Lifetime> Disposables = std::make_unique<engine::Lifetime>();

private:
    ICheatConsole* _console = nullptr;
    std::shared_ptr<CheatOptionContainer> _options = std::make_shared<CheatOptionContainer>();
};

/// Balances: add or take amounts of gems, coins or any currency, fill or empty the wallet.
class AddCurrencyOption final : public CheatOptionBlock {
public:
    /// Half the largest number, so one press never overflows a balance on its own.
    static constexpr double InfiniteAmount = 8.988465674311579e307;

    AddCurrencyOption(ICheatConsole* console, core::IPlayerWalletService& wallet);
    void Initialize() override;

private:
    void Change(std::string_view currency, double amount);

    core::IPlayerWalletService& _wallet;
    double _gems = 100;
    double _coins = 100;
    double _currency = 10;
    core::CurrencyType _currencyType = core::CurrencyType::Coins;

    BOOST_DESCRIBE_CLASS(AddCurrencyOption, (CheatOptionBlock), (), (), ())
};

/// Game speed (also on the keys T and Y), the full reset, and the log's output.
class DebugOptions final : public CheatOptionBlock, public engine::ITickable {
public:
    static constexpr double FasterTimeScale = 4;
    static constexpr double NormalTimeScale = 1;
    static constexpr double SlowTimeScale = 0.25;

    DebugOptions(ICheatConsole* console, engine::World& world, engine::Input& input,
                 SaveGameService& saveService, ClearLocalData& clearLocalData);
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    /// `scale`, or normal speed when the game already runs at it.
    void ToggleTimeScale(double scale);
    engine::Task<> ResetGame();
    void ToggleLogs();

private:
    engine::World& _world;
    engine::Input& _input;
    SaveGameService& _saveService;
    ClearLocalData& _clearLocalData;
    bool _logsOff = false;

    BOOST_DESCRIBE_CLASS(DebugOptions, (CheatOptionBlock, engine::ITickable), (), (), ())
};

/// Every campaign upgrade to its highest temporary level.
class AddUpgradesOption final : public CheatOptionBlock {
public:
    AddUpgradesOption(ICheatConsole* console, core::IUpgradesService& upgrades,
                      core::IPlayerWalletService& wallet);
    void Initialize() override;
    /// Every temporary level of the run's upgrades. A shortcut, not a purchase: each level's price
    /// is handed over before it is bought, so the balances end where they were and never below 0.
    void MaxTemporary();

private:
    core::IUpgradesService& _upgrades;
    core::IPlayerWalletService& _wallet;

    BOOST_DESCRIBE_CLASS(AddUpgradesOption, (CheatOptionBlock), (), (), ())
};

/// The game's restart: every restart listener, then the first scene alone.
void RestartGame(core::IAppStateHandler& appStateHandler);

/// The save as text: copied to the clipboard, or taken from it in place of the current one.
class SaveOption final : public CheatOptionBlock {
public:
    static constexpr double SettleSeconds = 0.1;  // between the reset and the new save

    SaveOption(ICheatConsole* console, SaveGameService& saveService, core::IAppStateHandler& appStateHandler,
               platform::IClipboard& clipboard, ClearLocalData& clearLocalData, engine::Time& time);
    void Initialize() override;

    void CopyToClipboard();
    /// Refuses, with an error line and before anything is deleted, a text that is not a save. When
    /// the new save cannot be written, the game keeps its current one and writes it again.
    engine::Task<> LoadFromClipboard();

private:
    SaveGameService& _saveService;
    core::IAppStateHandler& _appStateHandler;
    platform::IClipboard& _clipboard;
    ClearLocalData& _clearLocalData;
    engine::Time& _time;

    BOOST_DESCRIBE_CLASS(SaveOption, (CheatOptionBlock), (), (), ())
};

/// The ad service's own debugging screen.
class AdsDebugOption final : public CheatOptionBlock {
public:
    AdsDebugOption(ICheatConsole* console, core::IAdsMediationService& ads);
    void Initialize() override;

private:
    core::IAdsMediationService& _ads;

    BOOST_DESCRIBE_CLASS(AdsDebugOption, (CheatOptionBlock), (), (), ())
};

/// Any popup on demand, shown without parameters.
class PopupOptions final : public CheatOptionBlock {
public:
    PopupOptions(ICheatConsole* console, core::IPopupService& popups);
    void Initialize() override;
    void ShowPopup();

private:
    core::IPopupService& _popups;
    core::PopupName _popupName = core::PopupName::DiscordPrompt;

    BOOST_DESCRIBE_CLASS(PopupOptions, (CheatOptionBlock), (), (), ())
};

/// The save files that come with the build: their names are listed one a line in "list.txt".
enum class SaveFiles { TutorialStart = 0 };
BOOST_DESCRIBE_ENUM(SaveFiles, TutorialStart)

/// Replaces the save with one of the save files in the game's data, "SaveFiles/<name>".
class ChangeSaveFileOption final : public CheatOptionBlock {
public:
    static constexpr std::string_view SaveFilesPath = "SaveFiles";
    static constexpr std::string_view FileList = "list.txt";

    ChangeSaveFileOption(ICheatConsole* console, SaveGameService& saveService,
                         core::IAppStateHandler& appStateHandler, engine::Assets& assets);
    void Initialize() override;

    const std::vector<std::string>& Files() const { return _saveFiles; }
    /// Refuses a name that is not a plain file name, and a text that is not a save.
    void ReplaceSaveFile();

private:
    /// The text of a file under "SaveFiles", or why not.
    std::optional<std::string> Read(std::string_view name, std::string& error) const;

    SaveGameService& _saveService;
    core::IAppStateHandler& _appStateHandler;
    engine::Assets& _assets;
    std::vector<std::string> _saveFiles;
    SaveFiles _saveFile = SaveFiles::TutorialStart;
    int _selectedFileIndex = 0;

    BOOST_DESCRIBE_CLASS(ChangeSaveFileOption, (CheatOptionBlock), (), (), ())
};

}  // namespace game
