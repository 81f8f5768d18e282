#pragma once

// A worker's routines: find a stone, walk to it, mine it and carry the load back.

#include "engine/physics/PhysicsTypes.h"
#include "engine/tasks/Task.h"
#include "game/Workers/Worker.h"

#include <array>
#include <functional>

namespace engine {
class Collider;
class GameObject;
class NavMesh;
class PhysicsWorld;
class Time;
}  // namespace engine

namespace game {

class IRailVehicleSpawnerService;

/// What the worker routines share: time, the train, and the world's queries.
struct WorkerContext {
    engine::Time& time;
    IRailVehicleSpawnerService& spawner;
    engine::PhysicsWorld* physics = nullptr;
    engine::NavMesh* navMesh = nullptr;
    engine::LayerMask resourceMask = 0;
};

/// Runs one worker through its cycle: search, walk to the resource, mine, walk back, pay. The
/// routine is owned by the service's stop signal and ends at its next wait once that fires.
class WorkerStateMachine {
public:
    WorkerStateMachine(Worker& worker, WorkerContext& context) : _worker(worker), _context(context) {}
    engine::Task<> Execute();

private:
    Worker& _worker;
    WorkerContext& _context;
};

/// Looks around the engine for the nearest resource that fewer than two workers share, once a
/// second until one turns up, and assigns the worker to it.
class FindStoneState {
public:
    static constexpr float SearchRadius = 15.0f;
    static constexpr double RetrySeconds = 1.0;

    FindStoneState(Worker& worker, WorkerContext& context) : _worker(worker), _context(context) {}
    engine::Task<> Execute();

private:
    Worker& _worker;
    WorkerContext& _context;
    std::array<engine::Collider*, 50> _hits{};  // further hits are ignored
};

/// Walks the worker to a target that may move, until it stands within the arrival radius of the
/// navigation-mesh point nearest the target. When the target goes (its chunk was removed) or
/// cannot be reached, `onGiveUp` runs instead of the arrival.
class GoToTargetState {
public:
    using TargetGetter = std::function<engine::GameObject*()>;

    GoToTargetState(TargetGetter target, Worker& worker, WorkerContext& context, float arrivalRadius,
                    State next, std::function<void()> onArrival, std::function<void()> onGiveUp,
                    double giveUpSeconds)
        : _target(std::move(target)),
          _worker(worker),
          _context(context),
          _arrivalRadius(arrivalRadius),
          _next(next),
          _onArrival(std::move(onArrival)),
          _onGiveUp(std::move(onGiveUp)),
          _giveUpSeconds(giveUpSeconds) {}
    engine::Task<> Execute();

private:
    TargetGetter _target;
    Worker& _worker;
    WorkerContext& _context;
    float _arrivalRadius;
    State _next;
    std::function<void()> _onArrival;
    std::function<void()> _onGiveUp;
    double _giveUpSeconds;  // 0: never give up
};

/// Mines the assigned resource second by second until the load reaches the capacity, then sends
/// the worker back to the train.
class MineState {
public:
    static constexpr double MineTickSeconds = 1.0;

    MineState(Worker& worker, WorkerContext& context) : _worker(worker), _context(context) {}
    engine::Task<> Execute();

private:
    Worker& _worker;
    WorkerContext& _context;
};

/// Puts a worker whose ground has gone back on the mesh near the engine; true when it stands on it.
bool ReturnToMesh(Worker& worker, WorkerContext& context);

}  // namespace game
