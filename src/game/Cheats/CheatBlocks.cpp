/*
 * Fills the debug console with option blocks that act on the wallet, clock, log, upgrades, popups,
 * ads and save. Each block builds its list in Initialize and hands it to AddOptions; a press later
 * runs a lambda that reads the block's fields as they are at that moment. Coroutines started by a
 * press are tied to Disposables, so disposing the block ends them. The save blocks check the new
 * text before they touch the current save, and they restart the game only after the new one has
 * been accepted.
 */
#include "game/Cheats/CheatBlocks.h"

#include "core/AdsMediation/IAdsMediationService.h"
#include "core/DiExtensions/AppStateHandler.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Popups/IPopupService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/Cheats/ClearLocalData.h"
#include "platform/Clipboard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace game {

// --- CheatOptionBlock ---

CheatOptionBlock::CheatOptionBlock(ICheatConsole* console) : _console(console) {}

CheatOptionBlock::~CheatOptionBlock() = default;

// The options go into the block's own container first, so without a console they are kept there
// and only the error line tells of it. The console gets the shared container, which Dispose later
// uses to name what to remove.
void CheatOptionBlock::AddOptions(std::vector<CheatOption> options) {
    for (auto& option : options) _options->Add(std::move(option));
    if (!_console) {
        engine::log::Error("The debug options cannot be added: there is no debug console");
        return;
    }
    _console->AddContainer(_options);
}

// Ends the running work before the options leave the console. Subclasses that override this must
// call it, as DebugOptions does, or their options stay listed.
void CheatOptionBlock::Dispose() {
    Disposables.End();
    if (_console) _console->RemoveContainer(*_options);
}

void CheatOptionBlock::QuitGame(engine::World& world) { world.RequestQuit(); }

// --- AddCurrencyOption ---

AddCurrencyOption::AddCurrencyOption(ICheatConsole* console, core::IPlayerWalletService& wallet)
    : CheatOptionBlock(console), _wallet(wallet) {}

// The sign picks the operation, so the wallet is handed an amount that is not negative: 100 adds
// 100, -30 subtracts 30, and 0 subtracts 0.
void AddCurrencyOption::Change(std::string_view currency, double amount) {
    if (amount > 0)
        _wallet.AddCurrency(currency, amount);
    else
        _wallet.SubtractCurrency(currency, -amount);
}

void AddCurrencyOption::Initialize() {
    const std::string category(Category::PlayerWallet);
    const std::string gems(core::CurrencyName(core::CurrencyType::Gems));
    const std::string coins(core::CurrencyName(core::CurrencyType::Coins));
    std::vector<CheatOption> options;
    options.push_back(CheatOption::Number("Gems", category, _gems));
    // The currency name is captured by value because the local string is gone by the time of a
    // press; the amount is read through `this`, so an edited number counts.
    options.push_back(CheatOption::Action("Add Gems", category, [this, gems] { Change(gems, _gems); }));
    options.push_back(CheatOption::Number("Coins", category, _coins));
    options.push_back(CheatOption::Action("Add Coins", category, [this, coins] { Change(coins, _coins); }));
    options.push_back(CheatOption::Action("Infinite Wallet", category, [this, gems, coins] {
        _wallet.AddCurrency(coins, InfiniteAmount);
        _wallet.AddCurrency(gems, InfiniteAmount);
    }));
    options.push_back(CheatOption::Action("Zero Wallet", category, [this, gems, coins] {
        _wallet.ResetCurrency(coins);
        _wallet.ResetCurrency(gems);
    }));
    options.push_back(CheatOption::Number("Currency", category, _currency));
    options.push_back(CheatOption::Action("Add Currency", category,
                                          [this] { Change(core::CurrencyName(_currencyType), _currency); }));
    options.push_back(CheatOption::Choice("Currency Type", category, _currencyType));
    AddOptions(std::move(options));
}

// --- DebugOptions ---

DebugOptions::DebugOptions(ICheatConsole* console, engine::World& world, engine::Input& input,
                           SaveGameService& saveService, ClearLocalData& clearLocalData)
    : CheatOptionBlock(console),
      _world(world),
      _input(input),
      _saveService(saveService),
      _clearLocalData(clearLocalData) {}

void DebugOptions::Initialize() {
    const std::string category(Category::Debug);
    std::vector<CheatOption> options;
    options.push_back(
        CheatOption::Action("TimeScale_Slowmo", category, [this] { ToggleTimeScale(SlowTimeScale); }));
    options.push_back(
        CheatOption::Action("TimeScale_X4", category, [this] { ToggleTimeScale(FasterTimeScale); }));
    options.push_back(CheatOption::Action(
        "ResetGame", category, [this] { ResetGame().Start(Disposables, "DebugOptions.ResetGame"); }));
    options.push_back(CheatOption::Action("ToggleLogs", category, [this] { ToggleLogs(); }));
    AddOptions(std::move(options));
}

// When both keys are pressed in one tick the game ends at 0.25 whatever its speed was: T leaves 4
// or 1, and Y then finds a scale other than its own.
void DebugOptions::Tick() {
    if (_input.KeyPressed("T")) ToggleTimeScale(FasterTimeScale);
    if (_input.KeyPressed("Y")) ToggleTimeScale(SlowTimeScale);
}

void DebugOptions::Dispose() {
    // The log is the process's: a block that quieted it gives it back as it goes.
    if (_logsOff) ToggleLogs();
    CheatOptionBlock::Dispose();
}

void DebugOptions::ToggleTimeScale(double scale) {
    auto& clock = _world.Clock();
    // Exact comparison works because 4, 1 and 0.25 have exact binary forms. At speed 4, asking for
    // 4 gives 1; at 0.25, asking for 4 goes straight to 4.
    clock.SetTimeScale(clock.TimeScale() == scale ? NormalTimeScale : scale);
}

engine::Task<> DebugOptions::ResetGame() {
    // Quitting goes to the background, which asks for a write: the save stops writing first.
    _saveService.StopWriting();
    // The deletion is awaited, so the quit is not requested until it has finished. Writing stays
    // stopped from here on, as the game is about to end.
    co_await _clearLocalData.DeleteAll();
    QuitGame(_world);
}

void DebugOptions::ToggleLogs() {
    _logsOff = !_logsOff;
    // Errors are written whatever the level: only the rest goes quiet.
    engine::log::SetMinimumLevel(_logsOff ? engine::log::Level::Error : engine::log::Level::Info);
}

// --- AddUpgradesOption ---

AddUpgradesOption::AddUpgradesOption(ICheatConsole* console, core::IUpgradesService& upgrades,
                                     core::IPlayerWalletService& wallet)
    : CheatOptionBlock(console), _upgrades(upgrades), _wallet(wallet) {}

void AddUpgradesOption::Initialize() {
    std::vector<CheatOption> options;
    options.push_back(
        CheatOption::Action("Max Temporary", std::string(Category::Upgrades), [this] { MaxTemporary(); }));
    AddOptions(std::move(options));
}

// Each upgrade gets at most MaxLevel attempts, which ends the loop even if the service keeps
// refusing. A refused attempt takes its price back out of the wallet, and the next pass tries
// again.
void AddUpgradesOption::MaxTemporary() {
    for (core::Upgrade* upgrade : _upgrades.GetUpgradesByGroup(core::CampaignModeGroup)) {
        const std::string key = upgrade->Key();
        for (int level = 0; level < upgrade->MaxLevel(); ++level) {
            // A locked upgrade never breaks out here, whatever level it reports, because it still
            // has to be unlocked by the call below.
            if (!upgrade->IsLocked() && upgrade->IsAtMaxTemporaryLevel()) break;
            // The price is read before the purchase and kept, since a purchase can change what the
            // next level costs; the refund must match what was added.
            const core::UpgradeCost cost = upgrade->GetNextTemporaryUpgradeCost();
            _wallet.AddCurrency(cost.Type, cost.Amount);
            if (!_upgrades.IncreaseOrUnlockTemporaryUpgrade(key))
                _wallet.SubtractCurrency(cost.Type, cost.Amount);
        }
    }
}

// --- restart ---

void RestartGame(core::IAppStateHandler& appStateHandler) {
    appStateHandler.OnAppRestart();
    core::GameSceneHelper::ReloadGame(std::string(core::SceneNames::Entry));
}

// --- SaveOption ---

SaveOption::SaveOption(ICheatConsole* console, SaveGameService& saveService,
                       core::IAppStateHandler& appStateHandler, platform::IClipboard& clipboard,
                       ClearLocalData& clearLocalData, engine::Time& time)
    : CheatOptionBlock(console),
      _saveService(saveService),
      _appStateHandler(appStateHandler),
      _clipboard(clipboard),
      _clearLocalData(clearLocalData),
      _time(time) {}

void SaveOption::Initialize() {
    const std::string category(Category::Save);
    std::vector<CheatOption> options;
    options.push_back(CheatOption::Action("CopyToClipboard", category, [this] { CopyToClipboard(); }));
    options.push_back(CheatOption::Action("LoadFromClipboard", category, [this] {
        LoadFromClipboard().Start(Disposables, "SaveOption.Load");
    }));
    AddOptions(std::move(options));
}

void SaveOption::CopyToClipboard() { _clipboard.SetText(core::SerializeSave(_saveService.Save())); }

// The order protects the current save. The text is copied out of the clipboard first, so a later
// change to the clipboard during the waits has no effect, and it is checked before anything is
// stopped or deleted.
engine::Task<> SaveOption::LoadFromClipboard() {
    const std::string text = _clipboard.GetText();
    if (auto why = _saveService.WhyUnreadable(text)) {
        engine::log::Error("LoadFromClipboard: the clipboard does not hold a save, nothing was changed: {}",
                           *why);
        co_return;
    }
    // A write during or after the deletion would put the old save back on the device, so writing
    // stops before the deletion starts.
    _saveService.StopWriting();
    co_await _clearLocalData.DeleteAll();
    // Unscaled, so that a paused game (time scale 0) still gets its new save.
    co_await _time.UnscaledDelay(SettleSeconds);
    if (!_saveService.ForceUpdateFromCloud(text)) {
        // The device is cleared but the new save is not on it: the game goes on with the save it
        // has, and that save must reach the disk again, or the next start would be a new game.
        _saveService.ResumeWriting();
        co_return;
    }
    RestartGame(_appStateHandler);
}

// --- AdsDebugOption ---

AdsDebugOption::AdsDebugOption(ICheatConsole* console, core::IAdsMediationService& ads)
    : CheatOptionBlock(console), _ads(ads) {}

void AdsDebugOption::Initialize() {
    std::vector<CheatOption> options;
    options.push_back(CheatOption::Action("ShowMediationDebugger", std::string(Category::Ads),
                                          [this] { _ads.ShowMediationDebugger(); }));
    AddOptions(std::move(options));
}

// --- PopupOptions ---

PopupOptions::PopupOptions(ICheatConsole* console, core::IPopupService& popups)
    : CheatOptionBlock(console), _popups(popups) {}

void PopupOptions::Initialize() {
    const std::string category(Category::Debug);
    std::vector<CheatOption> options;
    options.push_back(CheatOption::Choice("Popup name", category, _popupName));
    options.push_back(CheatOption::Action("Show Popup", category, [this] { ShowPopup(); }));
    AddOptions(std::move(options));
}

// A popup that throws because it was shown without parameters ends as an error line, and the
// exception does not travel on into the console's code.
void PopupOptions::ShowPopup() {
    try {
        _popups.Show(_popupName);
    } catch (const std::exception& error) {
        engine::log::Error("The popup {} could not be shown without parameters: {}",
                           core::ToString(_popupName), error.what());
    }
}

// --- ChangeSaveFileOption ---

ChangeSaveFileOption::ChangeSaveFileOption(ICheatConsole* console, SaveGameService& saveService,
                                           core::IAppStateHandler& appStateHandler, engine::Assets& assets)
    : CheatOptionBlock(console),
      _saveService(saveService),
      _appStateHandler(appStateHandler),
      _assets(assets) {}

// On failure `error` is filled and nothing is returned; on success `error` is left untouched. An
// empty file is a success with an empty text: streaming nothing sets the fail bit on `text`, not
// on `file`, and only `file` is tested.
std::optional<std::string> ChangeSaveFileOption::Read(std::string_view name, std::string& error) const {
    // Only a plain file name: a listed name never reaches outside the folder.
    if (!ClearLocalData::IsPlainName(name)) {
        error = fmt::format("\"{}\" is not a file name in {}", name, SaveFilesPath);
        return std::nullopt;
    }
    const auto path = _assets.Find(fmt::format("{}/{}", SaveFilesPath, name));
    if (!path) {
        error = fmt::format("{}/{} does not exist", SaveFilesPath, name);
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are on every platform, so Windows line ends survive and
    // Initialize has to strip the '\r' itself.
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    if (file.is_open()) text << file.rdbuf();
    if (!file.is_open() || file.bad()) {
        error = fmt::format("{} could not be read", path->string());
        return std::nullopt;
    }
    return text.str();
}

// A list that cannot be read leaves no file names, yet the options are still added; a press on
// Replace Save File then only logs an error.
void ChangeSaveFileOption::Initialize() {
    std::string error;
    if (auto list = Read(FileList, error)) {
        engine::log::Info("ChangeSaveFileOption Content: {}", *list);
        _saveFiles.clear();
        std::string_view rest = *list;
        // Whatever follows the last newline is an entry too, even when empty: "a\r\nb" gives "a"
        // and "b", while "a\n" gives "a" and "". Positions in the list therefore match line
        // numbers, counted from 0. The views point into `list`, which outlives the loop, and the
        // stored strings are copies.
        while (true) {
            const auto end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            if (line.ends_with('\r')) line.remove_suffix(1);
            _saveFiles.emplace_back(line);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    } else {
        engine::log::Error("Failed to load file: {}", error);
        _saveFiles.clear();
    }

    const std::string category(Category::Save);
    std::vector<CheatOption> options;
    CheatOption select = CheatOption::Choice("Select Save File", category, _saveFile);
    // Replaces the setter that Choice made, so that a pick also moves the file index. The index
    // starts at 0, so Replace Save File works before any pick.
    select.setChoice = [this](int index) {
        _saveFile = static_cast<SaveFiles>(index);
        // The one save file there is a name for is the first listed.
        if (_saveFile == SaveFiles::TutorialStart) _selectedFileIndex = 0;
    };
    options.push_back(std::move(select));
    options.push_back(CheatOption::Action("Replace Save File", category, [this] { ReplaceSaveFile(); }));
    AddOptions(std::move(options));
}

namespace {

// A save file from the build is usually older than the live save, which cloud saving may already
// have uploaded; the next start would then take the cloud copy back. The replacement is the
// newest change there is, so its change counter goes past the live one.
std::string AsNewestChange(const std::string& text, std::uint64_t liveLastCommandId) {
    // With exceptions turned off, a text that does not parse gives a discarded value, which is not
    // an object, and the text is returned unchanged.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return text;
    const auto found = json.find("LastCommandID");
    // A counter that is missing, negative, fractional or not a number counts as 0.
    const std::uint64_t own =
        found != json.end() && found->is_number_unsigned() ? found->get<std::uint64_t>() : 0;
    // The larger counter wins and is raised by one: 12 in the file against 40 live gives 41, and
    // 50 against 40 gives 51.
    json["LastCommandID"] = std::max(own, liveLastCommandId) + 1;
    return json.dump();
}

}  // namespace

// Each check returns before the save is replaced. The index is tested for being negative before
// the cast, which would turn -1 into a huge unsigned number.
void ChangeSaveFileOption::ReplaceSaveFile() {
    if (_saveFiles.empty() || _selectedFileIndex < 0 ||
        static_cast<std::size_t>(_selectedFileIndex) >= _saveFiles.size()) {
        engine::log::Error("No valid save file selected.");
        return;
    }
    std::string error;
    const auto text = Read(_saveFiles[static_cast<std::size_t>(_selectedFileIndex)], error);
    if (!text) {
        engine::log::Error("Failed to load save file: {}", error);
        return;
    }
    if (auto why = _saveService.WhyUnreadable(*text)) {
        engine::log::Error("Failed to replace save file: it is not a save, nothing was changed: {}", *why);
        return;
    }
    // The live counter is read at this point, right before the replacement. Unlike the clipboard
    // load, this path does not clear the device first.
    if (!_saveService.ForceUpdateFromCloud(AsNewestChange(*text, _saveService.Save().LastCommandID))) {
        engine::log::Error("Failed to replace save file: it could not be written");
        return;
    }
    RestartGame(_appStateHandler);
    engine::log::Info("Save file replaced successfully!");
}

}  // namespace game
