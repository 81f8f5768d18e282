#pragma once

// One worker of a run: its state, its load and its stats.

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Object.h"

#include <boost/describe/enum.hpp>
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace core {
class IPlayerWalletService;
}
namespace engine {
class GameObject;
class Time;
}  // namespace engine

namespace game {

class ResourceView;
class StatAggregator;
class WorkerView;

/// What a worker is doing. The next state is set as soon as a walk begins: walking to a resource
/// the worker is already `MineResource`, walking back already `Free`.
enum class State { Free = 0, GoToResource = 1, MineResource = 2, GoToTrain = 3 };
BOOST_DESCRIBE_ENUM(State, Free, GoToResource, MineResource, GoToTrain)

struct WorkerTaskState {
    engine::Handle<ResourceView> CurrentResource;
};

/// One worker: its live stats, its load and its task, and the figure that shows it.
class Worker {
public:
    static constexpr const char* RunCurrency = "Stones";

    struct Stats {
        StatAggregator* attack = nullptr;    // stones mined per second
        StatAggregator* capacity = nullptr;  // stones carried
        StatAggregator* speed = nullptr;     // units walked per second
    };

    Worker(WorkerView& view, Stats stats, core::IPlayerWalletService& wallet, engine::NavMesh* navMesh,
           engine::Time& time);

    /// The point of the navigation mesh nearest `desired` within `searchRadius`, on the areas of
    /// `areaMask`; none when there is no mesh that near.
    static std::optional<glm::vec3> TryClampToNavMesh(const engine::NavMesh* navMesh,
                                                      const glm::vec3& desired, float searchRadius,
                                                      engine::AreaMask areaMask = engine::AllAreas);
    /// Where a worker stands by the engine: the walkable ground within 3 units of it, else within 10.
    static std::optional<glm::vec3> WalkablePointNear(const engine::NavMesh* navMesh,
                                                      const glm::vec3& enginePosition);

    /// Walks to the point of the navigation mesh nearest `target` within `searchRadius`; that point,
    /// or none (with an error line) when the mesh lies farther away.
    std::optional<glm::vec3> GoTo(const glm::vec3& target, float searchRadius);
    void Stop();
    void StartMine();
    /// Turns the figure toward `position` about the vertical axis.
    void LookAt(const glm::vec3& position);
    void UpdateMiningProgress(double fraction);
    /// Hides the bar a moment later.
    void StopMining();
    /// Pays the load into the wallet as the run's stones and empties it.
    void DepositCarry();

    /// Whether the worker stands on the navigation mesh; false once its ground has gone.
    bool IsOnNavMesh() const;
    /// Puts the worker back on the mesh at `point`.
    bool Warp(const glm::vec3& point);
    bool HasReachedDestination() const;

    double Attack() const;
    double CarryCapacity() const;
    double Speed() const;

    glm::vec3 Position() const;
    WorkerView* View() const { return _view.Get(); }
    bool Exists() const { return _view.Alive(); }

    double CurrentCarry = 0.0;
    game::State CurrentState = game::State::Free;
    WorkerTaskState TaskState;
    /// Resources this worker found it could not reach; it looks for others.
    std::vector<engine::Handle<ResourceView>> Unreachable;

private:
    engine::Handle<WorkerView> _view;
    Stats _stats;
    core::IPlayerWalletService& _wallet;
    engine::NavMesh* _navMesh;
    engine::Time& _time;
};

}  // namespace game
