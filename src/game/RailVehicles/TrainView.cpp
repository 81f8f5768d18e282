/*
 * Drives a train along the track piece by piece and breaks it up when the rail under it runs out.
 * Initialize must come first: it hands over the track, the speed and the run's events, places the
 * parts and starts their swaying. From then on Update advances a rail index and a fraction of a
 * piece, and PlaceParts derives the whole train from these two numbers. When no rail lies at the
 * index, the train announces the loss and StartCrash releases the parts to physics one by one.
 */
#include "game/RailVehicles/TrainView.h"

#include "core/ExtensionMethods/Notation.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"
#include "game/GameplayPerks/IPerkEvents.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/Stats/StatAggregator.h"
#include "game/VisualEffects/VfxEvents.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>

RAILHEAD_COMPONENT(game::TrainPartView);
RAILHEAD_COMPONENT(game::TrainView);

namespace game {

// Parts

void TrainPartView::Awake() {
    // A part that crashed before it awoke keeps its physics on; switching it off here would freeze
    // the wreck.
    if (_rigidbody && !_crashed) _rigidbody->SetEnabled(false);
    if (_collider && !_crashed) _collider->SetEnabled(false);
}

void TrainPartView::Animate(float offset) {
    _swayOffset = offset;
    _swaying = !_crashed;
}

void TrainPartView::Update() {
    if (!_swaying || !_model || _swaySeconds <= 0.0f) return;
    // The offset counts in whole cycles: at time 0 an offset of 0.25 puts the sine at 1, so the
    // model stands a full _swayHeight up.
    const double cycle = World().Clock().Time() / _swaySeconds + _swayOffset;
    const float lift = _swayHeight * static_cast<float>(std::sin(cycle * 2.0 * glm::pi<double>()));
    glm::vec3 local = _model->Transform().LocalPosition();
    local.y = lift;
    _model->Transform().SetLocalPosition(local);
}

void TrainPartView::PlayRagdoll(float force, float torque) {
    _swaying = false;
    // Keeps a later Animate from starting the sway again while physics moves the body.
    _crashed = true;
    if (_collider) _collider->SetEnabled(true);
    if (!_rigidbody) return;
    _rigidbody->isKinematic = false;
    _rigidbody->SetEnabled(true);
    auto& random = World().Random();
    auto unit = [&random] { return static_cast<float>(random.Range(0.0, 1.0)); };
    const glm::vec3 push{unit(), unit(), unit()};
    const glm::vec3 turn{unit(), unit(), unit()};
    _rigidbody->AddForce(push * force, engine::ForceMode::Impulse);
    _rigidbody->AddTorque(turn * torque, engine::ForceMode::Impulse);
}

// Any train

IRailVehiclePartView* IRailVehicleView::GetEngine() const {
    // The first slot counts as the engine even when its handle is empty; no later part steps in.
    const auto& parts = VehicleParts();
    return parts.empty() ? nullptr : parts.front().Get();
}

IRailVehiclePartView* IRailVehicleView::GetClosestPart(const glm::vec3& position) const {
    IRailVehiclePartView* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& handle : VehicleParts()) {
        auto* part = handle.Get();
        if (!part) continue;
        const float distance = glm::distance(part->Transform().Position(), position);
        if (distance < best) {
            best = distance;
            closest = part;
        }
    }
    return closest;
}

// The campaign's train

void TrainView::Construct(IPerkEvents* perkEvents, IVfxEvents* vfxEvents) {
    _perkEvents = perkEvents;
    _vfxEvents = vfxEvents;
}

void TrainView::Initialize(IRailRoadView& track, StatAggregator* speed, IProgressionEvents& events) {
    _track = &track;
    _speed = speed;
    _events = &events;
    _currentRailIndex = track.GetLastPieceIndex() - StartPiecesBehindOpenEnd;
    _currentRailProgress = 0.0f;

    events.Won().Subscribe(Lifetime(), [this](auto) { _moving = false; });
    events.FinalPieceBuilt().Subscribe(Lifetime(), [this](auto) { _finish = true; });
    events.Died().Subscribe(Lifetime(), [this](auto) { _moving = false; });

    // Move returns at once while this is false, so it must be set before the first step.
    _moving = true;
    Move(0.0f);  // the first step runs at once, so the parts stand on the track from the start

    if (_perkEvents && _vfxEvents) {
        _perkEvents->OnExperienceChanged().Subscribe(Lifetime(), [this](const ExperienceEventData& data) {
            auto* engine = GetEngine();
            if (!engine) return;
            ShowVfxEvent request;
            request.Position = engine->Transform().Position() + glm::vec3(0.0f, ExperienceTextHeight, 0.0f);
            request.Text =
                "+" + core::DoubleExtensionMethods::ToNotationFloor(data.ExperienceGained, "0.##", 2);
            _vfxEvents->OnShowWorldExpVfx().Publish(request);
        });
    }

    // Spreads the parts evenly over one cycle: four parts start at 0, 0.25, 0.5 and 0.75. Swaying
    // starts here, so parts must be added before Initialize. Without parts the loop does not run
    // and nothing is divided by the zero count.
    const auto count = static_cast<float>(_parts.size());
    for (std::size_t i = 0; i < _parts.size(); ++i)
        if (auto* part = _parts[i].Get()) part->Animate(static_cast<float>(i) / count);
}

void TrainView::Update() {
    if (_moving) Move(static_cast<float>(World().Clock().DeltaTime()));
}

void TrainView::Move(float gameSeconds) {
    if (!_moving) return;
    IRailRoadView* track = _track.Get();
    // Checked before advancing, so a train that steps beyond the last rail is caught at the start
    // of its next step.
    if (!track || !track->HasRailAt(_currentRailIndex)) {
        _moving = false;
        if (_events) _events->Died().Publish();
        StartCrash();
        return;
    }
    // Once the final piece is built, the fixed finish speed replaces the stat; without a stat the
    // train stands still until then.
    const float speed = _finish ? _finishSpeed : static_cast<float>(_speed ? _speed->CachedValue() : 0.0);
    _currentRailProgress += gameSeconds * speed;
    // One long frame may cross several pieces: progress 0.8 plus 2.5 makes 3.3, which becomes
    // three more on the index and progress 0.3.
    while (_currentRailProgress >= 1.0f) {
        _currentRailProgress -= 1.0f;
        ++_currentRailIndex;
    }
    PlaceParts();
}

void TrainView::PlaceParts() {
    IRailRoadView* track = _track.Get();
    if (!track) return;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        auto* part = _parts[i].Get();
        if (!part) continue;
        int index = _currentRailIndex;
        // Part i rides i pieces behind the engine. With the engine at index 7 and progress 0.3,
        // part 2 starts at -1.7 and walks back to index 5, progress 0.3. At index 0 the walk stops
        // and the progress stays negative.
        float progress = _currentRailProgress - static_cast<float>(i);
        while (progress < 0.0f && index > 0) {
            progress += 1.0f;
            --index;
        }
        const auto point = track->GetPositionAndRotationAt(index, progress);
        part->Transform().SetPosition(point.position);
        if (glm::length(point.direction) > 0.0f) part->Transform().LookAt(point.position + point.direction);
    }
}

void TrainView::StartCrash() {
    _crash = std::make_unique<engine::Lifetime>();  // ends an earlier sequence
    auto* time = World().System<engine::Time>();
    if (!time) return;
    auto sequence = [](TrainView& self, engine::Time& time) -> engine::Task<> {
        for (std::size_t i = 0; i < self._parts.size(); ++i) {
            if (auto* part = self._parts[i].Get()) part->PlayRagdoll(self._ragDollForce, self._ragDollTorque);
            // Parts go at 0, 1, 102 and 303 ms of unscaled time.
            co_await time.UnscaledDelay(static_cast<double>(i * 100 + 1) / 1000.0);
        }
    };
    sequence(*this, *time).Start(*_crash, Owner().Name());
}

// The crash sequence refers to this view across its waits, so it must end before the view is gone.
void TrainView::OnDestroy() { _crash.reset(); }

}  // namespace game
