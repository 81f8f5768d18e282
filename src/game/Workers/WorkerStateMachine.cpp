/*
 * Drives a worker through search, walk, mining and return as nested coroutines. The outer loop
 * reads CurrentState, awaits the matching routine to its end and then reads the state that routine
 * left behind. The resource handle in TaskState and the resource's Usage count travel together:
 * the search sets both, and giving up or finishing the mining clears them through Release.
 * Routines wait on the shared clock between steps, and a figure or resource can vanish during a
 * wait, so they check again afterwards.
 */
#include "game/Workers/WorkerStateMachine.h"

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Time.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"
#include "game/Workers/ResourceView.h"
#include "game/Workers/WorkerView.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

constexpr float ResourceArrivalRadius = 0.2f;
constexpr float TrainArrivalRadius = 0.5f;
// Shared by the search's ground check and the walk, so a resource picked by the search has mesh
// within the distance GoTo looks.
constexpr float TargetSearchRadius = 1.0f;
constexpr float TargetMovedDistance = 0.1f;
/// A worker that has not reached its resource in this long gives it up and looks for another.
constexpr double ResourceGiveUpSeconds = 20.0;

// Distance on the ground plane, height ignored: from (0, 0, 0) to (3, 5, 4) it is 5.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 d(a.x - b.x, a.z - b.z);
    return glm::length(d);
}

/// Frees the worker's claim on its resource, if the resource is still there.
void Release(Worker& worker) {
    // Undoes the single claim made by the search; the handle is cleared afterwards, so a second
    // call changes nothing.
    if (auto* resource = worker.TaskState.CurrentResource.Get())
        resource->Usage = std::max(0, resource->Usage - 1);
    worker.TaskState.CurrentResource.Reset();
}

bool IsUnreachable(const Worker& worker, const ResourceView* resource) {
    return std::any_of(worker.Unreachable.begin(), worker.Unreachable.end(),
                       [resource](const auto& handle) { return handle.Get() == resource; });
}

/// Whether the mesh comes near enough to the resource for a worker to stand beside it: a stone
/// walled in by rocks on every side has nowhere to be mined from.
bool HasGroundBeside(const WorkerContext& context, const ResourceView& resource) {
    return context.navMesh &&
           context.navMesh->SamplePosition(resource.Transform().Position(), TargetSearchRadius);
}

}  // namespace

// True also when no move was needed, so a caller that must know about a real warp tests
// IsOnNavMesh first.
bool ReturnToMesh(Worker& worker, WorkerContext& context) {
    if (worker.IsOnNavMesh()) return true;
    engine::GameObject* engine = context.spawner.GetTrainTransform();
    if (!engine || !context.navMesh) return false;
    auto point = Worker::WalkablePointNear(context.navMesh, engine->Transform().Position());
    return point && worker.Warp(*point);
}

engine::Task<> WorkerStateMachine::Execute() {
    while (_worker.Exists()) {
        switch (_worker.CurrentState) {
            case State::Free:
                // The temporary state object lives until the whole co_await expression is done, so
                // its members last through the routine's waits.
                co_await FindStoneState(_worker, _context).Execute();
                break;
            case State::GoToResource: {
                auto resource = [this]() -> engine::GameObject* {
                    auto* target = _worker.TaskState.CurrentResource.Get();
                    return target ? &target->Owner() : nullptr;
                };
                // Order matters: the resource is noted as unreachable before Release clears the
                // handle, and Free replaces the MineResource already set when the walk began.
                auto giveUp = [this] {
                    // Gone with its chunk, or out of reach: let it go and look again.
                    if (auto* target = _worker.TaskState.CurrentResource.Get())
                        _worker.Unreachable.emplace_back(target);
                    Release(_worker);
                    _worker.CurrentState = State::Free;
                };
                co_await GoToTargetState(resource, _worker, _context, ResourceArrivalRadius,
                                         State::MineResource, nullptr, giveUp, ResourceGiveUpSeconds)
                    .Execute();
                break;
            }
            case State::MineResource:
                co_await MineState(_worker, _context).Execute();
                break;
            case State::GoToTrain: {
                auto train = [this]() { return _context.spawner.GetClosestTrainPiece(_worker.Position()); };
                co_await GoToTargetState(
                    train, _worker, _context, TrainArrivalRadius, State::Free,
                    [this] { _worker.DepositCarry(); }, nullptr, 0.0)
                    .Execute();
                break;
            }
        }
    }
}

engine::Task<> FindStoneState::Execute() {
    while (_worker.Exists()) {
        ReturnToMesh(_worker, _context);
        engine::GameObject* engine = _context.spawner.GetTrainTransform();
        if (engine && _context.physics) {
            const glm::vec3 center = engine->Transform().Position();
            const std::size_t count =
                _context.physics->OverlapSphere(center, SearchRadius, _hits, _context.resourceMask);
            ResourceView* best = nullptr;
            float bestDistance = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < count; ++i) {
                auto* resource = _hits[i]->Owner().GetComponentInParent<ResourceView>();
                if (!resource || resource->Usage >= ResourceView::MaxWorkers ||
                    IsUnreachable(_worker, resource))
                    continue;
                const float distance = Horizontal(center, resource->Transform().Position());
                // The mesh is queried only for a candidate nearer than the best so far; if the
                // nearest has no ground beside it, a farther one can still win.
                if (distance < bestDistance && HasGroundBeside(_context, *resource)) {
                    bestDistance = distance;
                    best = resource;
                }
            }
            if (best) {
                _worker.TaskState.CurrentResource = best;
                _worker.CurrentState = State::GoToResource;
                // Claimed before the first wait after the Usage check, so that another worker's
                // search sees the place as taken.
                best->Usage += 1;
                co_return;
            }
        }
        co_await _context.time.Delay(RetrySeconds);
    }
}

engine::Task<> GoToTargetState::Execute() {
    _worker.CurrentState = _next;
    engine::GameObject* target = _target();
    if (!target) {
        if (_onGiveUp) _onGiveUp();
        co_await _context.time.NextFixedStep();
        co_return;
    }
    ReturnToMesh(_worker, _context);
    std::optional<glm::vec3> destination = _worker.GoTo(target->Transform().Position(), TargetSearchRadius);
    engine::Handle<engine::GameObject> remembered = target;
    glm::vec3 rememberedPosition = target->Transform().Position();
    const double startedAt = _context.time.Clock().Time();
    co_await _context.time.NextFixedStep();

    while (_worker.Exists()) {
        // Its ground went with a removed chunk: back on the mesh by the train, then on its way again.
        const bool warped = !_worker.IsOnNavMesh() && ReturnToMesh(_worker, _context);
        // A step that warped the worker skips the arrival test, as the walk must first be set
        // again from the new place.
        if (!warped && destination && Horizontal(*destination, _worker.Position()) <= _arrivalRadius) break;
        target = _target();
        if (!target && _onGiveUp) {
            _worker.Stop();
            _onGiveUp();
            co_return;
        }
        if (target) {
            const glm::vec3 position = target->Transform().Position();
            // Compared with the spot last walked to, not the last step, so slow drift adds up: at
            // 0.04 a step the third step, at 0.12, sets a new path.
            const bool moved =
                target != remembered.Get() || Horizontal(position, rememberedPosition) > TargetMovedDistance;
            if (moved || warped) {
                destination = _worker.GoTo(position, TargetSearchRadius);
                remembered = target;
                rememberedPosition = position;
            }
        }
        if (_onGiveUp && _giveUpSeconds > 0.0) {
            auto* agent = _worker.View() ? _worker.View()->Agent() : nullptr;
            // A path still being computed says nothing yet; only a finished result short of
            // Complete counts as cut off.
            const bool cutOff = agent && !agent->PathPending() && destination &&
                                agent->PathStatus() != engine::NavMeshPathStatus::Complete;
            if (cutOff || _context.time.Clock().Time() - startedAt > _giveUpSeconds) {
                _worker.Stop();
                _onGiveUp();
                co_return;
            }
        }
        co_await _context.time.NextFixedStep();
    }
    _worker.Stop();
    co_await _context.time.NextFixedStep();
    if (_onArrival) _onArrival();
}

engine::Task<> MineState::Execute() {
    ResourceView* resource = _worker.TaskState.CurrentResource.Get();
    // Watched through a handle because the raw pointer may dangle after a wait.
    engine::Handle<ResourceView> mined = resource;
    _worker.StartMine();
    if (resource) _worker.LookAt(resource->Transform().Position());
    while (_worker.CurrentCarry < _worker.CarryCapacity() && mined.Alive()) {
        co_await _context.time.Delay(MineTickSeconds);
        if (!mined.Alive()) break;  // gone with its chunk: carry what was mined so far
        const double capacity = _worker.CarryCapacity();
        // The last tick is cut to the room left: attack 3 and capacity 10 give loads of 3, 6, 9
        // and 10.
        _worker.CurrentCarry += std::min(_worker.Attack(), capacity - _worker.CurrentCarry);
        // Capacity is read after the wait and may have dropped to 0, where a full bar stands in
        // for the division.
        _worker.UpdateMiningProgress(capacity > 0.0 ? _worker.CurrentCarry / capacity : 1.0);
    }
    _worker.StopMining();
    const bool lost = !mined.Alive();
    Release(_worker);
    // A resource lost before anything was mined sends the worker searching again; with even a
    // partial load it goes to the train.
    _worker.CurrentState = lost && _worker.CurrentCarry <= 0.0 ? State::Free : State::GoToTrain;
}

}  // namespace game
