#pragma once

// The run's workers: how many there are and when they leave the train.

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "game/Workers/Worker.h"
#include "game/Workers/WorkerStateMachine.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <vector>

namespace core {
class IPlayerWalletService;
}
namespace engine {
class Time;
class World;
}  // namespace engine

namespace game {

class IProgressionEvents;
class IRailVehicleSpawnerService;
class IStatsAggregatorsService;
class StatAggregator;
class WorkerEntryPoint;

/// Keeps as many workers as the stat "MiningWorkerCount" asks for (never fewer than it has made),
/// each leaving the train 100 ms after the one before, and stops them all where they stand when the
/// run ends.
class WorkerService final : public engine::IInitializable, public engine::IDisposable {
public:
    static constexpr double SpawnIntervalSeconds = 0.1;

    WorkerService(core::IPlayerWalletService& wallet, IRailVehicleSpawnerService& spawner,
                  WorkerEntryPoint& entryPoint, IStatsAggregatorsService& stats, IProgressionEvents& events,
                  engine::Time& time, engine::World& world);
    ~WorkerService() override;

    void Initialize() override;
    void Dispose() override;

    /// The workers made so far, in order.
    std::vector<Worker*> Workers() const;
    int WorkersSpawned() const { return _workersSpawned; }
    bool Stopped() const { return _stopped; }

private:
    struct Running {
        std::unique_ptr<Worker> worker;
        std::unique_ptr<WorkerStateMachine> stateMachine;
    };

    void OnCountChanged();
    void SpawnWorkers(int count);
    void CreateWorker();
    void StopAll();

    core::IPlayerWalletService& _wallet;
    IRailVehicleSpawnerService& _spawner;
    WorkerEntryPoint& _entryPoint;
    IStatsAggregatorsService& _stats;
    IProgressionEvents& _events;
    engine::Time& _time;
    engine::World& _world;
    StatAggregator* _countStat = nullptr;
    std::unique_ptr<WorkerContext> _context;

    std::vector<Running> _workers;
    int _workersSpawned = 0;
    bool _stopped = false;
    // Ended before the workers go. The stop signal ends every worker routine and the service's
    // subscriptions; the lifetime owns the creation delays, which the stop does not cut short.
    engine::Lifetime _lifetime;
    engine::Lifetime _stopSignal;

    BOOST_DESCRIBE_CLASS(WorkerService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
