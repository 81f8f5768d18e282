#pragma once

#include "engine/rx/Subject.h"

namespace game {

/// The signals on which a run ends. `Died`: the train ran out of track, or the player quit.
/// `Won`: the train reached the finish row. `FinalPieceBuilt`: the finish piece was laid.
class IProgressionEvents {
public:
    virtual ~IProgressionEvents() = default;
    virtual engine::Subject<>& Died() = 0;
    virtual engine::Subject<>& Won() = 0;
    virtual engine::Subject<>& FinalPieceBuilt() = 0;
};

}  // namespace game
