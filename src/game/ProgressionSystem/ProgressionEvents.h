#pragma once

// The run's end events: died, won and the final piece built.

#include "game/ProgressionSystem/IProgressionEvents.h"

#include <boost/describe/class.hpp>

namespace game {

class ProgressionEvents final : public IProgressionEvents {
public:
    engine::Subject<>& Died() override { return _died; }
    engine::Subject<>& Won() override { return _won; }
    engine::Subject<>& FinalPieceBuilt() override { return _finalPieceBuilt; }

private:
    engine::Subject<> _died;
    engine::Subject<> _won;
    engine::Subject<> _finalPieceBuilt;

    BOOST_DESCRIBE_CLASS(ProgressionEvents, (IProgressionEvents), (), (), ())
};

}  // namespace game
