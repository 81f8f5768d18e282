#pragma once

#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// The save's regular write points besides the force commands: the start of every scene change
/// behind the loading screen, and the application going to the background (which is also how a
/// quit begins, so quitting needs no write of its own). A request costs nothing when nothing
/// changed.
class SaveGameBatchInitializer final {
public:
    explicit SaveGameBatchInitializer(ICommandApplier& save) : _save(save) {}

    /// A scene change behind the loading screen starts.
    void OnSceneChangeStarted() { _save.SaveBatch(); }
    /// The application goes to the background (`paused` true) or comes back.
    void OnAppPause(bool paused) {
        if (paused) _save.SaveBatch();
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(SaveGameBatchInitializer, (), (), (), ())
};

}  // namespace game
