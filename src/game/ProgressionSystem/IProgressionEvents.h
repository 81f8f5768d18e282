#pragma once

// The events on which a run ends.

#include "engine/rx/Subject.h"

namespace game {

/// The signals on which a run ends; no payload, no replay. `Died`: the train ran out of track, or the
/// player quit from the pause popup. `Won`: the train reached the finish row (published only by the
/// game mode). `FinalPieceBuilt`: the finish piece was laid, and `Won` will follow.
class IProgressionEvents {
public:
    virtual ~IProgressionEvents() = default;
    virtual engine::Subject<>& Died() = 0;
    virtual engine::Subject<>& Won() = 0;
    virtual engine::Subject<>& FinalPieceBuilt() = 0;
};

}  // namespace game
