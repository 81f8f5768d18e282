/*
 * Builds the run's train once in Initialize, then answers position queries through a handle to it,
 * so each query copes with having no train. It also looks after the track around the train:
 * GetLowestZAhead reads the pieces still in use, while PutAwayTrackBelow deactivates those behind.
 * Both split the track at the same index, the engine's index less the wagons and one spare piece,
 * and must keep doing so.
 */
#include "game/RailVehicles/CampaignRailVehicleSpawnerService.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/RailVehicleViewConfig.h"
#include "game/RailVehicles/TrainView.h"
#include "game/Stats/IStatsAggregatorsService.h"

#include <algorithm>

namespace game {

CampaignRailVehicleSpawnerService::CampaignRailVehicleSpawnerService(IRailVehicleViewConfig& config,
                                                                     RailRoadEntryPoint& railRoad,
                                                                     IStatsAggregatorsService& stats,
                                                                     IProgressionEvents& events)
    : _config(config), _railRoad(railRoad), _stats(stats), _events(events) {}

void CampaignRailVehicleSpawnerService::Initialize() {
    engine::Scene& scene = _railRoad.Scene();
    engine::GameObject& trainObject = _config.RailVehicleTemplate().Instantiate(scene);
    auto* train = trainObject.GetComponent<IRailVehicleView>();
    if (!train) {
        engine::log::Error("The train template {} has no train view", _config.RailVehicleTemplate().Name());
        return;
    }
    _train = train;
    // A part without a view is logged and left out of the train, and building goes on with the
    // next one.
    auto addPart = [&](const engine::TemplateRef& part) {
        engine::GameObject& object = part.Instantiate(trainObject);
        if (auto* view = object.GetComponent<IRailVehiclePartView>())
            train->AddPart(*view);
        else
            engine::log::Error("The train part template {} has no part view", part.Name());
    };
    // The engine is added before the wagons, so the parts are handed over in riding order.
    addPart(_config.EngineRailVehicleTemplate());
    for (int i = 0; i < WagonCount; ++i) addPart(_config.PartRailVehicleTemplate());

    if (!_railRoad.RailRoadView) {
        engine::log::Error("The rail road entry point has no track");
        return;
    }
    // Comes last, when the parts have been added and the track is known to exist.
    train->Initialize(*_railRoad.RailRoadView, _stats.GetStat(StatAggregatorId::RailVehicleSpeed), _events);
}

// Without an engine this gives the origin, which callers can't tell from a real position;
// GetTrainTransform returns null in that case.
glm::vec3 CampaignRailVehicleSpawnerService::GetTrainPosition() const {
    engine::GameObject* engine = GetTrainTransform();
    return engine ? engine->Transform().Position() : glm::vec3(0.0f);
}

int CampaignRailVehicleSpawnerService::GetCurrentRailIndex() const {
    auto* train = _train.Get();
    return train ? train->GetCurrentRailIndex() : 0;
}

engine::GameObject* CampaignRailVehicleSpawnerService::GetTrainTransform() const {
    auto* train = _train.Get();
    auto* engine = train ? train->GetEngine() : nullptr;
    return engine ? &engine->Owner() : nullptr;
}

engine::GameObject* CampaignRailVehicleSpawnerService::GetClosestTrainPiece(const glm::vec3& position) const {
    auto* train = _train.Get();
    auto* part = train ? train->GetClosestPart(position) : nullptr;
    return part ? &part->Owner() : nullptr;
}

// Takes the minimum over the engine, the parts and the track pieces from just behind the wagons to
// the open end. Without a train it is 0, the z of the fallback position.
float CampaignRailVehicleSpawnerService::GetLowestZAhead() const {
    auto* train = _train.Get();
    if (!train) return GetTrainPosition().z;
    float lowest = GetTrainPosition().z;
    for (const auto& handle : train->VehicleParts())
        if (auto* part = handle.Get()) lowest = std::min(lowest, part->Transform().Position().z);
    if (auto* track = _railRoad.RailRoadView) {
        // The wagons trail the engine by a piece or so each.
        const std::size_t first =
            static_cast<std::size_t>(std::max(0, train->GetCurrentRailIndex() - WagonCount - 1));
        // With the engine on piece 10 and three wagons, the walk starts at piece 6; near the start
        // of the track it is held at 0.
        for (std::size_t index = first; index < track->PieceCount(); ++index)
            if (auto* piece = track->Piece(index)) lowest = std::min(lowest, piece->Transform().Position().z);
    }
    return lowest;
}

void CampaignRailVehicleSpawnerService::PutAwayTrackBelow(float z) {
    auto* train = _train.Get();
    auto* track = _railRoad.RailRoadView;
    if (!train || !track) return;
    // Behind the rearmost wagon's piece the train never reads the track again. A piece that turns
    // back up beside the way ahead stays, however old: its ground is still there.
    const std::size_t behind =
        std::min(track->PieceCount(),
                 static_cast<std::size_t>(std::max(0, train->GetCurrentRailIndex() - WagonCount - 1)));
    bool prefix = true;
    // With the engine on piece 10 this looks at pieces up to 5, just short of where
    // GetLowestZAhead starts. Starting from _putAway saves walking the finished pieces on every
    // call.
    for (std::size_t index = _putAway; index < behind; ++index) {
        auto* piece = track->Piece(index);
        // A piece at z 4 goes once the limit reaches 5: the added 1 covers the tile's extent.
        // Pieces are deactivated rather than removed, so the indexes don't shift.
        if (piece && piece->Owner().ActiveSelf() && piece->Transform().Position().z + 1.0f <= z)
            piece->Owner().SetActive(false);
        // The mark moves only over an unbroken run of put-away pieces, a missing piece counting as
        // one. If 0, 1 and 3 are away but 2 is still active, it stops at 2 and later calls check 2
        // again.
        prefix = prefix && (!piece || !piece->Owner().ActiveSelf());
        if (prefix) _putAway = index + 1;
    }
}

}  // namespace game
