/*
 * Drives one worker's figure: it walks over the navigation mesh, shows mining progress and pays
 * what it carries into the wallet. Attack, capacity and speed are read from the stats on demand.
 * The view is held through a handle and looked up again in each method, so a worker whose figure
 * has gone does nothing or reports a neutral result. The caller sets the order of the steps, such
 * as GoTo, HasReachedDestination, StartMine and StopMining.
 */
#include "game/Workers/Worker.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"
#include "game/Stats/StatAggregator.h"
#include "game/Workers/WorkerView.h"

#include <cmath>

namespace game {

namespace {

constexpr double StopMiningSeconds = 0.5;
// Compared with a squared speed, so the limit is about 0.32 units a second.
constexpr float StoppedSpeedSquared = 0.1f;
constexpr float NearEngineRadius = 3.0f;
constexpr float FarFromEngineRadius = 10.0f;

// A stat that was not supplied counts as 0.
double ValueOf(const StatAggregator* stat) { return stat ? stat->CachedValue() : 0.0; }

}  // namespace

Worker::Worker(WorkerView& view, Stats stats, core::IPlayerWalletService& wallet, engine::NavMesh* navMesh,
               engine::Time& time)
    : _view(&view), _stats(stats), _wallet(wallet), _navMesh(navMesh), _time(time) {
    if (auto* agent = view.Agent()) {
        agent->updateRotation = true;  // the agent turns the figure along its path
        agent->speed = static_cast<float>(Speed());
    }
}

std::optional<glm::vec3> Worker::TryClampToNavMesh(const engine::NavMesh* navMesh, const glm::vec3& desired,
                                                   float searchRadius, engine::AreaMask areaMask) {
    if (!navMesh) return std::nullopt;
    auto hit = navMesh->SamplePosition(desired, searchRadius, areaMask);
    if (!hit) return std::nullopt;
    return hit->position;
}

// Tries a tight search first so that the point stays close to the engine, then a wider one. With
// the nearest walkable ground 7 units away, the radius of 3 finds nothing and the radius of 10
// finds it. The result is empty if both fail.
std::optional<glm::vec3> Worker::WalkablePointNear(const engine::NavMesh* navMesh,
                                                   const glm::vec3& enginePosition) {
    // An area mask has one bit per area, so the area's index is turned into its bit.
    const engine::AreaMask walkable = engine::AreaMask{1} << engine::NavMesh::AreaFromName("Walkable");
    if (auto near = TryClampToNavMesh(navMesh, enginePosition, NearEngineRadius, walkable)) return near;
    return TryClampToNavMesh(navMesh, enginePosition, FarFromEngineRadius, walkable);
}

double Worker::Attack() const { return ValueOf(_stats.attack); }
double Worker::CarryCapacity() const { return ValueOf(_stats.capacity); }
double Worker::Speed() const { return ValueOf(_stats.speed); }

glm::vec3 Worker::Position() const {
    auto* view = _view.Get();
    return view ? view->Transform().Position() : glm::vec3(0.0f);
}

// Returns the point on the mesh that the worker really heads for, which can differ from the
// target. On failure it returns nothing and leaves the agent's course and animation as they were.
std::optional<glm::vec3> Worker::GoTo(const glm::vec3& target, float searchRadius) {
    auto* view = _view.Get();
    auto point = TryClampToNavMesh(_navMesh, target, searchRadius);
    if (!point || !view || !view->Agent()) {
        engine::log::Error("Failed to clamp to navmesh");
        return std::nullopt;
    }
    auto* agent = view->Agent();
    agent->SetStopped(false);
    // Read again for each trip, so a changed speed stat takes effect from the next GoTo.
    agent->speed = static_cast<float>(Speed());
    agent->SetDestination(*point);
    if (view->CurrentAnimation() != "Walk") view->Play("Walk");
    return point;
}

void Worker::Stop() {
    auto* view = _view.Get();
    if (!view) return;
    if (auto* agent = view->Agent()) agent->SetStopped(true);
    view->Restart("Idle");
}

void Worker::StartMine() {
    auto* view = _view.Get();
    if (!view) return;
    view->Play("Mine");
    view->SetMineProgressValue(0.0, false);
    view->ShowProgress(true);
}

void Worker::LookAt(const glm::vec3& position) {
    auto* view = _view.Get();
    if (!view) return;
    glm::vec3 flat = position;
    // Taking the figure's own height keeps it upright when the target is higher or lower.
    flat.y = view->Transform().Position().y;
    // A target straight above, below or at the figure leaves no direction to face, so the turn is
    // skipped.
    if (glm::length(flat - view->Transform().Position()) > 0.0f) view->Transform().LookAt(flat);
}

void Worker::UpdateMiningProgress(double fraction) {
    if (auto* view = _view.Get()) view->SetMineProgressValue(fraction, true);
}

void Worker::StopMining() {
    auto* view = _view.Get();
    if (!view) return;
    view->Play("Idle");
    // The bar lingers a moment. The figure owns the wait, so the end of a run does not cut it short.
    auto hideBar = [](engine::Handle<WorkerView> target, engine::Time& time) -> engine::Task<> {
        co_await time.Delay(StopMiningSeconds);
        // The figure may have been destroyed during the wait, so the handle is checked again. The
        // lambda takes its values as parameters because a coroutine's captures would die with the
        // lambda object when StopMining returns.
        if (auto* shown = target.Get()) {
            shown->SetMineProgressValue(0.0, false);
            shown->ShowProgress(false);
        }
    };
    hideBar(_view, _time).Start(*view);
}

void Worker::DepositCarry() {
    _wallet.AddCurrency(RunCurrency, CurrentCarry);
    // Emptied after paying, so a repeated call adds 0 instead of the same load again.
    CurrentCarry = 0.0;
}

bool Worker::IsOnNavMesh() const {
    auto* view = _view.Get();
    return view && view->Agent() && view->Agent()->IsOnNavMesh();
}

bool Worker::Warp(const glm::vec3& point) {
    auto* view = _view.Get();
    return view && view->Agent() && view->Agent()->Warp(point);
}

// Arrival needs a finished path search, a remaining distance within the stopping distance, and
// either no path left or a nearly still agent. In range with a path, a speed of 0.3 gives 0.09 and
// counts as arrived, while 0.4 gives 0.16 and does not yet. A missing figure or agent never counts
// as arrived.
bool Worker::HasReachedDestination() const {
    auto* view = _view.Get();
    auto* agent = view ? view->Agent() : nullptr;
    if (!agent || agent->PathPending()) return false;
    if (agent->RemainingDistance() > agent->stoppingDistance) return false;
    const glm::vec3 velocity = agent->Velocity();
    return !agent->HasPath() || glm::dot(velocity, velocity) < StoppedSpeedSquared;
}

}  // namespace game
