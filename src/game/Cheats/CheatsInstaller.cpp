/*
 * Wires the debug menu into a dependency container and supplies its on-screen messages. The
 * installer binds the console, the full reset and the option blocks, giving each block an
 * execution order. Separately, MenuCheatsService builds a CheatsHelper when it is initialised, and
 * that helper finds or creates the text overlay. Messages then go either to a toast or to the
 * overlay, which gathers them in a string and copies it to its text element in LateUpdate.
 */
#include "game/Cheats/CheatsInstaller.h"

#include "core/AdsMediation/IAdsMediationService.h"
#include "core/DiExtensions/AppStateHandler.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Popups/IPopupService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/ToastNotification/IToastService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Input.h"
#include "engine/di/Container.h"
#include "engine/host/Preferences.h"
#include "engine/host/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Cheats/CheatBlocks.h"
#include "game/Cheats/ClearLocalData.h"
#include "game/Cheats/DebugConsoleView.h"
#include "platform/Backend/IBackendAuth.h"
#include "platform/Backend/IBackendDatabase.h"
#include "platform/Clipboard.h"

RAILHEAD_COMPONENT(game::CheatsInstaller);
RAILHEAD_COMPONENT(game::DebugTextOverlay);

namespace game {

void CheatsInstaller::Install(engine::Container& container) {
    // The console belongs to the view in the scene and is bound as that existing instance. With no
    // view in the handle, neither CheatConsole nor ICheatConsole is bound here.
    if (auto* console = _console.Get())
        container.Bind<CheatConsole>().Under<ICheatConsole>().FromInstance(console->Console());
    container.Bind<DeviceLocalData>().Under<ClearLocalData>().AsSingle();
    container.Bind<ChangeSaveFileOption>().InterfacesAndSelf().AsSingle();
    // Far below the 100 to 700 of the other blocks, so this one stays at the end of the sequence
    // whatever is put between them.
    container.SetExecutionOrder<ChangeSaveFileOption>(-9999999);
    container.Bind<AddCurrencyOption>().InterfacesAndSelf().AsSingle();
    container.SetExecutionOrder<AddCurrencyOption>(100);
    container.Bind<DebugOptions>().InterfacesAndSelf().AsSingle();
    container.SetExecutionOrder<DebugOptions>(200);
    container.Bind<AddUpgradesOption>().InterfacesAndSelf().AsSingle();
    container.SetExecutionOrder<AddUpgradesOption>(300);
    container.Bind<SaveOption>().InterfacesAndSelf().AsSingle();
    container.SetExecutionOrder<SaveOption>(400);
    container.Bind<AdsDebugOption>().InterfacesAndSelf().AsSingle();
    container.SetExecutionOrder<AdsDebugOption>(500);
    container.Bind<PopupOptions>().InterfacesAndSelf().AsSingle();
    container.SetExecutionOrder<PopupOptions>(700);
}

// --- DebugTextOverlay ---

void DebugTextOverlay::Awake() {
    namespace ui = engine::ui;
    Owner().AddComponent<ui::Canvas>().sortOrder = SortOrder;
    auto& rect = ui::CreateElement(Owner(), "Text");
    // Anchors and pivot all sit at the top left corner, so the position below is an inset of 10 to
    // the right and 10 down.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.sizeDelta = {1000, 40};
    rect.anchoredPosition = {10, -10};
    auto& text = rect.Owner().AddComponent<ui::Text>();
    text.fontSize = FontSize;
    text.color = {1, 0, 0, 1};
    text.wrap = false;
    _text = text;
}

// The line break goes before the message: "a" then "b" gives "\na\nb". Nothing here trims the
// text, so it grows with every call.
void DebugTextOverlay::AddOverlayMessage(const std::string& message) { _message += "\n" + message; }

void DebugTextOverlay::LateUpdate() {
    if (auto* text = _text.Get()) text->text = _message;
}

// --- CheatsHelper ---

CheatsHelper::CheatsHelper(engine::World& world, core::IAppStateHandler& appStateHandler,
                           core::IToastService& toasts)
    : _toasts(toasts), _appStateHandler(appStateHandler) {
    // An overlay that already exists is reused, so making a second helper does not stack another
    // text over the first.
    const auto existing = world.FindAll<DebugTextOverlay>(true);
    if (!existing.empty()) {
        _overlay = *existing.front();
        return;
    }
    // Created in the persistent scene rather than the current one, since later helpers look for it
    // again.
    auto& object = world.PersistentScene().CreateObject("DebugTextOverlay");
    _overlay = object.AddComponent<DebugTextOverlay>();
}

void CheatsHelper::ShowMessage(const std::string& message, float duration) {
    // The suffix is part of every toast: "No wallet" is shown as "No wallet - Cheat not applied".
    _toasts.ShowToast(message + " - Cheat not applied", duration);
}

void CheatsHelper::AddGizmosMessage(const std::string& message) {
    // The helper does not own the overlay; once the handle is empty, messages are dropped
    // silently.
    if (auto* overlay = _overlay.Get()) overlay->AddOverlayMessage(message);
}

void CheatsHelper::ReloadGame() { RestartGame(_appStateHandler); }

// --- MenuCheatsService ---

MenuCheatsService::MenuCheatsService(engine::World& world, core::IAppStateHandler& appStateHandler,
                                     core::IToastService& toasts)
    : _world(world), _appStateHandler(appStateHandler), _toasts(toasts) {}

void MenuCheatsService::Initialize() {
    // Helper() returns null until this has run. Running it again replaces the helper, so pointers
    // taken earlier would dangle.
    _helper = std::make_unique<CheatsHelper>(_world, _appStateHandler, _toasts);
}

}  // namespace game
