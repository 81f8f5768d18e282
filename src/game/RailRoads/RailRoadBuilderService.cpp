/*
 * Runs the loop in which the player lays track. When the piece stat exceeds the pieces already
 * counted, the game pauses and the prompt offers the free directions at the last piece. The choice
 * comes back through TryBuildRailPiece, which builds and then prompts again, resumes the game or
 * announces the final piece. The stat is a running total compared with _pieceCount, not a stock
 * that building reduces. Initialize connects both the buttons and the stat; Dispose ends the stat
 * subscription.
 */
#include "game/RailRoads/RailRoadBuilderService.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/Pause/PauseService.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/Stats/IStatsAggregatorsService.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

namespace {

constexpr int CellReach = 2;  // cells within two tiles of the open end are shown

/// The heading of `piece` about the vertical axis alone.
glm::quat Yaw(const IRailPieceView& piece) {
    const glm::vec3 forward = piece.Transform().Forward();
    // Passing x before z measures the angle from +z: a forward of (1, 0, 0) gives 90 degrees, and
    // (-1, 0, 0) gives -90, which becomes 270.
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    if (degrees < 0.0f) degrees += 360.0f;
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

RailRoadBuilderService::RailRoadBuilderService(RailRoadEntryPoint& entryPoint, IMapGenerationService& map,
                                               IStatsAggregatorsService& stats, IPauseService& pause,
                                               IProgressionEvents& events)
    : _entryPoint(entryPoint), _map(map), _stats(stats), _pause(pause), _events(events) {}

void RailRoadBuilderService::Initialize() {
    if (auto* buttons = _entryPoint.RailRoadBuildButtonsView) {
        buttons->Initialize([this](RailDirectionOptions direction) { TryBuildRailPiece(direction); });
        buttons->Hide();
    }
    _pieceCountStat = _stats.GetStat(StatAggregatorId::RailPieceCount);
    if (_pieceCountStat)
        _pieceCountStat->OnChange().Subscribe(_subscriptions, [this](auto) { OnPieceCountChanged(); });
}

void RailRoadBuilderService::Dispose() { _subscriptions.End(); }

double RailRoadBuilderService::Allowance() const {
    // Without the stat the allowance is 0, so no pieces remain.
    return _pieceCountStat ? _pieceCountStat->CachedValue() : 0.0;
}

int RailRoadBuilderService::GetRemainingRailPiecesCount() {
    // A total of 5 with 3 used leaves 2. A total that falls below the used count gives 0 instead
    // of a negative number, and the cast drops fractions.
    return static_cast<int>(std::max(0.0, Allowance() - _pieceCount));
}

void RailRoadBuilderService::OnPieceCountChanged() {
    // The stat also reports changes that leave nothing to spare, and those open no prompt.
    if (Allowance() <= _pieceCount) return;
    ShowBuildButtonsAndPause();
}

void RailRoadBuilderService::ShowBuildButtonsAndPause() {
    IRailPieceView* last = _entryPoint.RailRoadView ? _entryPoint.RailRoadView->GetLastPiece() : nullptr;
    if (!last) return;
    auto directions = GetAvailableDirections(*last);
    auto cells = GetPositionStates(*last);
    // This test comes before the pause, because a pause without a button to press would leave the
    // player stuck.
    if (directions.empty()) {
        // Nowhere to build: the prompt is dropped, and one still up from the last build closes.
        if (_prompting) HideBuildButtonsAndContinue();
        return;
    }
    _prompting = true;
    _pause.PauseGame(true);
    if (auto* buttons = _entryPoint.RailRoadBuildButtonsView)
        buttons->Show(directions, cells, last->Transform().Position(), Yaw(*last));
}

void RailRoadBuilderService::HideBuildButtonsAndContinue() {
    _prompting = false;
    if (auto* buttons = _entryPoint.RailRoadBuildButtonsView) buttons->Hide();
    _pause.PauseGame(false);
}

void RailRoadBuilderService::TryBuildRailPiece(RailDirectionOptions direction) {
    // True means the new open end lies on the finish line. That ends the building whatever
    // allowance is left, and the piece is not added to the count.
    if (BuildRailPiece(direction)) {
        OnFinishPieceBuilt();
        return;
    }
    ++_pieceCount;
    // With an allowance of 3, the build that brings the count to 2 prompts again, and the one that
    // brings it to 3 resumes the game.
    if (Allowance() > _pieceCount)
        ShowBuildButtonsAndPause();
    else
        HideBuildButtonsAndContinue();
}

void RailRoadBuilderService::OnFinishPieceBuilt() {
    // The prompt closes and the pause is lifted before the event goes out, so its listeners do not
    // start from a paused game.
    HideBuildButtonsAndContinue();
    _events.FinalPieceBuilt().Publish();
}

std::vector<RailDirectionOptions> RailRoadBuilderService::GetAvailableDirections(const IRailPieceView& last) {
    const glm::vec3 position = last.Transform().Position();
    const glm::vec3 forward = last.Transform().Forward();
    const glm::vec3 right = last.Transform().Right();
    std::vector<RailDirectionOptions> free;
    // The three neighbours follow the piece's own axes, one tile away. The tile behind is not
    // tested, as the track came from there.
    if (!_map.IsObstacleAtPosition(position + forward)) free.push_back(RailDirectionOptions::Straight);
    if (!_map.IsObstacleAtPosition(position - right)) free.push_back(RailDirectionOptions::Left);
    if (!_map.IsObstacleAtPosition(position + right)) free.push_back(RailDirectionOptions::Right);
    return free;
}

std::vector<BuildPositionState> RailRoadBuilderService::GetPositionStates(const IRailPieceView& last) {
    const glm::vec3 position = last.Transform().Position();
    std::vector<BuildPositionState> cells;
    for (int i = -CellReach; i <= CellReach; ++i) {
        for (int j = -CellReach; j <= CellReach; ++j) {
            // Keeps a round patch: offset (1, 1) gives 2 and stays, (2, 1) gives 5 and is skipped,
            // so 13 of the 25 cells remain. The offsets follow the world axes, not the piece's
            // heading.
            if (i * i + j * j > CellReach * CellReach) continue;
            BuildPositionState cell;
            cell.Position = position + glm::vec3(static_cast<float>(i), 0.0f, static_cast<float>(j));
            cell.State = _map.IsObstacleAtPosition(cell.Position) ? 1 : 0;
            cells.push_back(cell);
        }
    }
    return cells;
}

bool RailRoadBuilderService::BuildRailPiece(RailDirectionOptions direction) {
    IRailRoadView* track = _entryPoint.RailRoadView;
    IRailPieceView* last = track ? track->GetLastPiece() : nullptr;
    if (!last) return false;

    // The track ends in a straight piece that serves as its open end. A build swaps that piece for
    // the chosen shape and adds a new straight one on the next tile. What is needed from the old
    // piece is read here, before the swap.
    const glm::vec3 position = last->Transform().Position();
    const glm::quat rotation = last->Transform().Rotation();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 newPosition = position + last->Transform().Forward();
    glm::quat newRotation = rotation;
    const engine::TemplateRef* turnTemplate = &_entryPoint.StraightPieceTemplate;
    if (direction == RailDirectionOptions::Left) {
        newPosition = position - last->Transform().Right();
        // Multiplying from the left turns the piece about the world's vertical axis, on top of the
        // heading it already has.
        newRotation = glm::angleAxis(glm::radians(-90.0f), up) * rotation;
        turnTemplate = &_entryPoint.LeftPieceTemplate;
    } else if (direction == RailDirectionOptions::Right) {
        newPosition = position + last->Transform().Right();
        newRotation = glm::angleAxis(glm::radians(90.0f), up) * rotation;
        turnTemplate = &_entryPoint.RightPieceTemplate;
    }

    engine::GameObject& openEnd = _entryPoint.StraightPieceTemplate.Instantiate(track->Owner());
    openEnd.Transform().SetPosition(newPosition);
    openEnd.Transform().SetRotation(newRotation);

    engine::GameObject& turn = turnTemplate->Instantiate(track->Owner());
    auto* turnPiece = turn.GetComponent<IRailPieceView>();
    auto* openPiece = openEnd.GetComponent<IRailPieceView>();
    // Both copies are checked before the track is touched, so a faulty template leaves the
    // existing pieces in place and no stray objects behind.
    if (!turnPiece || !openPiece) {
        engine::log::Error("A rail piece template has no rail piece on its root");
        turn.Destroy();
        openEnd.Destroy();
        return false;
    }
    track->ReplaceLastPiece(*turnPiece);
    track->AddPiece(*openPiece);
    // The finish is tested at the new open end, one tile beyond the piece just shaped.
    return _map.WasBuildOnFinishLine(newPosition);
}

}  // namespace game
