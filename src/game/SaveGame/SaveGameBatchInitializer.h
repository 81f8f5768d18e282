#pragma once

// The moments when pending save commands are written.

#include "core/DiExtensions/AppStateHandler.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// The save's regular write points besides the force commands: the start of every scene change
/// behind the loading screen, and the application going to the background (which is also how a
/// quit begins, so quitting needs no write of its own). A request costs nothing when nothing
/// changed.
class SaveGameBatchInitializer final : public core::IPausable,
                                       public engine::IInitializable,
                                       public engine::IDisposable {
public:
    SaveGameBatchInitializer(ICommandApplier& save, core::IAppStateHandler& appStateHandler)
        : _save(save), _appStateHandler(appStateHandler) {}

    void Initialize() override {
        core::GameSceneHelper::OnSceneChangedAsyncStart().Subscribe(
            _subscriptions, [this](auto&) { OnSceneChangeStarted(); });
        _appStateHandler.RegisterPausable(*this);
    }
    void Dispose() override {
        _subscriptions.End();
        _appStateHandler.UnregisterPausable(*this);
    }

    /// The application goes to the background (true) or comes back.
    void OnAppPause(bool pause) override {
        if (pause) _save.SaveBatch();
    }
    /// A scene change behind the loading screen starts.
    void OnSceneChangeStarted() { _save.SaveBatch(); }

private:
    ICommandApplier& _save;
    core::IAppStateHandler& _appStateHandler;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(SaveGameBatchInitializer, (engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
