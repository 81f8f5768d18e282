/*
 * Forwards engine application events to separate listener lists, one per kind. Construct fills
 * three of them from the container and Awake subscribes to the engine; restart has no engine event
 * here and runs when OnAppRestart is called.
 */
#include "core/DiExtensions/AppStateHandler.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"

namespace core {

RAILHEAD_COMPONENT(core::AppStateHandler);

void AppStateHandler::Construct(std::vector<IPausable*> pausables, std::vector<IFocusable*> focusables,
                                std::vector<IQuitable*> quitables) {
    for (auto* listener : pausables) RegisterPausable(*listener);
    for (auto* listener : focusables) RegisterFocusable(*listener);
    for (auto* listener : quitables) RegisterQuitable(*listener);
}

void AppStateHandler::Awake() {
    Lifetime().Add(World().OnAppEvents({
        .focus = [this](bool focus) { OnFocus(focus); },
        .pause = [this](bool pause) { OnPause(pause); },
        .quit = [this] { OnQuit(); },
    }));
}

void AppStateHandler::OnPause(bool pause) {
    // Notify walks a snapshot but looks each id up again, so a listener removed by an earlier one
    // is skipped and one added meanwhile waits for the next notification.
    _pausables.Notify([pause](IPausable& listener) { listener.OnAppPause(pause); });
}

void AppStateHandler::OnFocus(bool focus) {
    _focusables.Notify([focus](IFocusable& listener) { listener.OnAppFocus(focus); });
}

void AppStateHandler::OnQuit() {
    _quitables.Notify([](IQuitable& listener) { listener.OnAppQuit(); });
}

void AppStateHandler::OnAppRestart() {
    _restartables.Notify([](IRestartable& listener) { listener.OnAppRestart(); });
}

}  // namespace core
