/*
 * Makes the run's workers and, until the run has stopped, starts a routine for each. Initialize
 * builds the shared context first, then asks for the current count of workers; later rises of the
 * stat ask for more through the same path. A request goes through SpawnWorkers, which delays each
 * creation, to CreateWorker, which makes the figure, its worker and its state machine. Two
 * lifetimes split the work: creations belong to one, routines and subscriptions to the other,
 * which StopAll ends alone.
 */
#include "game/Workers/WorkerService.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"
#include "game/Stats/IStatsAggregatorsService.h"
#include "game/Workers/ResourceView.h"
#include "game/Workers/WorkerEntryPoint.h"
#include "game/Workers/WorkerView.h"

#include <fmt/format.h>

namespace game {

WorkerService::WorkerService(core::IPlayerWalletService& wallet, IRailVehicleSpawnerService& spawner,
                             WorkerEntryPoint& entryPoint, IStatsAggregatorsService& stats,
                             IProgressionEvents& events, engine::Time& time, engine::World& world)
    : _wallet(wallet),
      _spawner(spawner),
      _entryPoint(entryPoint),
      _stats(stats),
      _events(events),
      _time(time),
      _world(world) {}

WorkerService::~WorkerService() { Dispose(); }

void WorkerService::Initialize() {
    auto* physics = engine::PhysicsWorld::Find(_world);
    // The layer is named only if no layer bears the name yet; the mask is then looked up by name,
    // so it follows whichever index holds it.
    if (physics && physics->LayerFromName(ResourceLayer::Name) < 0)
        physics->NameLayer(ResourceLayer::Index, ResourceLayer::Name);
    _context = std::make_unique<WorkerContext>(
        WorkerContext{_time, _spawner, physics, engine::NavMesh::Find(_world),
                      physics ? physics->Mask({ResourceLayer::Name}) : engine::MaskOf(ResourceLayer::Index)});

    _countStat = _stats.GetStat(StatAggregatorId::MiningWorkerCount);
    const int count = _countStat ? static_cast<int>(_countStat->CachedValue()) : 0;
    _workersSpawned = count;
    SpawnWorkers(count);
    // Bound to the stop signal, so a rise in the stat after the run has ended adds nobody.
    if (_countStat) _countStat->OnChange().Subscribe(_stopSignal, [this](auto) { OnCountChanged(); });

    auto stop = [this](auto) { StopAll(); };
    _events.Died().Subscribe(_stopSignal, stop);
    _events.Won().Subscribe(_stopSignal, stop);
    _events.FinalPieceBuilt().Subscribe(_stopSignal, stop);
}

void WorkerService::Dispose() {
    _stopSignal.End();
    _lifetime.End();
}

void WorkerService::OnCountChanged() {
    const int wanted = static_cast<int>(_countStat->CachedValue());
    // Workers are never taken away: after a fall, only a rise above the new count adds more.
    if (_workersSpawned < wanted) SpawnWorkers(wanted - _workersSpawned);
    // The count follows the stat down too: 3, then 2, then 4 asks for 3, 0 and 2 new workers.
    _workersSpawned = wanted;
}

void WorkerService::SpawnWorkers(int count) {
    for (int i = 0; i < count; ++i) {
        // Delays count from this call: three workers come after 0.1, 0.2 and 0.3 seconds, so even
        // the first one waits.
        const double delay = static_cast<double>(i + 1) * SpawnIntervalSeconds;
        // Owned by the service, not the stop signal: a worker on its way out is still made.
        auto spawn = [](WorkerService& self, engine::Time& time, double seconds) -> engine::Task<> {
            co_await time.Delay(seconds);
            self.CreateWorker();
        };
        // The lambda captures nothing and takes what it needs as parameters, which the coroutine
        // keeps; a capture would be gone with the lambda after this pass of the loop.
        spawn(*this, _time, delay).Start(_lifetime, "WorkerService");
    }
}

void WorkerService::CreateWorker() {
    engine::GameObject* engineObject = _spawner.GetTrainTransform();
    const glm::vec3 enginePosition = engineObject ? engineObject->Transform().Position() : glm::vec3(0.0f);
    auto* navMesh = _context->navMesh;
    const std::optional<glm::vec3> ground = Worker::WalkablePointNear(navMesh, enginePosition);
    if (!ground)
        engine::log::Error("No NavMesh near {}.",
                           engineObject ? engineObject->Name() : std::string("the engine"));
    const glm::vec3 point = ground.value_or(enginePosition);  // no ground: the worker starts at the engine

    engine::GameObject& object = _entryPoint.WorkerTemplate.Instantiate(_entryPoint.Owner());
    object.SetName(fmt::format("Worker {}", _workers.size()));
    object.Transform().SetPosition(point);
    object.Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* view = object.GetComponent<WorkerView>();
    if (!view) {
        engine::log::Error("The worker template {} has no worker view", _entryPoint.WorkerTemplate.Name());
        object.Destroy();
        return;
    }
    if (auto* agent = view->Agent()) agent->Warp(point);

    Worker::Stats stats{_stats.GetStat(StatAggregatorId::MiningWorkerAttack),
                        _stats.GetStat(StatAggregatorId::MiningWorkerCapacity),
                        _stats.GetStat(StatAggregatorId::MiningWorkerSpeed)};
    Running running;
    running.worker = std::make_unique<Worker>(*view, stats, _wallet, navMesh, _time);
    running.stateMachine = std::make_unique<WorkerStateMachine>(*running.worker, *_context);
    // A worker whose delay runs out after the stop still gets its figure, but no routine, so it
    // stays where it was put.
    if (!_stopped) running.stateMachine->Execute().Start(_stopSignal, object.Name());
    // Moving the pair leaves both objects at their addresses, which the started routine and the
    // state machine's references rely on.
    _workers.push_back(std::move(running));
}

void WorkerService::StopAll() {
    // Three different events lead here, and only the first to fire has any effect.
    if (_stopped) return;
    _stopped = true;
    for (auto& running : _workers) running.worker->Stop();
    _stopSignal.End();
}

std::vector<Worker*> WorkerService::Workers() const {
    std::vector<Worker*> workers;
    for (const auto& running : _workers) workers.push_back(running.worker.get());
    return workers;
}

}  // namespace game
