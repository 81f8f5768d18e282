#pragma once

// The bases of the game's save commands.

#include "core/SaveGame/Command.h"
#include "game/SaveGame/Save.h"

namespace game {

/// The bases of every feature's save command: a batch command waits for the next write request, a
/// force command asks for a write at once.
class BatchCommand : public core::BatchCommand<Save> {};
class ForceCommand : public core::ForceCommand<Save> {};

using ICommandApplier = core::ICommandApplier<Save>;

}  // namespace game
