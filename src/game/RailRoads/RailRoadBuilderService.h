#pragma once

// The track the player extends, piece by piece.

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "game/RailRoads/RailPieceView.h"
#include "game/RailRoads/RailRoadBuildButtonsView.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

class IMapGenerationService;
class IPauseService;
class IProgressionEvents;
class IStatsAggregatorsService;
class RailRoadEntryPoint;
class StatAggregator;

class IRailRoadBuilderService {
public:
    virtual ~IRailRoadBuilderService() = default;
    /// Lays one piece the chosen way at the open end; true when the new open end stands on or
    /// beyond the finish line. It neither counts the piece nor touches the prompt.
    virtual bool BuildRailPiece(RailDirectionOptions direction) = 0;
    /// The pieces the player may still lay in this run.
    virtual int GetRemainingRailPiecesCount() = 0;
};

/// Lets the player extend the track. Whenever the run's allowance ("RailPieceCount") exceeds the
/// pieces built, it pauses the game and offers the free directions at the open end; each build
/// prompts again until the allowance is used. Laying the piece that reaches the finish line ends
/// the building and announces `FinalPieceBuilt`.
class RailRoadBuilderService final : public IRailRoadBuilderService,
                                     public engine::IInitializable,
                                     public engine::IDisposable {
public:
    RailRoadBuilderService(RailRoadEntryPoint& entryPoint, IMapGenerationService& map,
                           IStatsAggregatorsService& stats, IPauseService& pause, IProgressionEvents& events);

    void Initialize() override;
    void Dispose() override;

    bool BuildRailPiece(RailDirectionOptions direction) override;
    int GetRemainingRailPiecesCount() override;

    /// The buttons' callback: builds, then prompts again or closes the prompt.
    void TryBuildRailPiece(RailDirectionOptions direction);
    int BuiltPieceCount() const { return _pieceCount; }

    /// The free directions at the end of `last`: straight, left, right, in that order.
    std::vector<RailDirectionOptions> GetAvailableDirections(const IRailPieceView& last);
    /// The 13 cells within two tiles of `last`, by x offset first, then z offset.
    std::vector<BuildPositionState> GetPositionStates(const IRailPieceView& last);

private:
    void OnPieceCountChanged();
    void ShowBuildButtonsAndPause();
    void HideBuildButtonsAndContinue();
    void OnFinishPieceBuilt();
    double Allowance() const;

    RailRoadEntryPoint& _entryPoint;
    IMapGenerationService& _map;
    IStatsAggregatorsService& _stats;
    IPauseService& _pause;
    IProgressionEvents& _events;
    StatAggregator* _pieceCountStat = nullptr;
    int _pieceCount = 0;
    bool _prompting = false;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(RailRoadBuilderService,
                         (IRailRoadBuilderService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
