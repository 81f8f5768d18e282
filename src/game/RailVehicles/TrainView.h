#pragma once

// The train on screen: its parts, its ride along the track and its crash.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Time;
}  // namespace engine

namespace game {

class IPerkEvents;
class IProgressionEvents;
class IRailRoadView;
class IVfxEvents;
class StatAggregator;

/// One engine or wagon of a train.
class IRailVehiclePartView : public engine::Component {
public:
    /// Lets go of the track: physics takes the part, pushed by `force` and turned by `torque`.
    virtual void PlayRagdoll(float force, float torque) = 0;
    /// Starts the part's swaying at `offset` of its cycle (0 to 1), so parts sway out of step.
    virtual void Animate(float offset) = 0;

    BOOST_DESCRIBE_CLASS(IRailVehiclePartView, (), (), (), ())
};

/// A part on the rails sways gently up and down; crashed, its body is handed to physics.
class TrainPartView final : public IRailVehiclePartView {
public:
    void PlayRagdoll(float force, float torque) override;
    void Animate(float offset) override;
    bool Crashed() const { return _crashed; }

protected:
    /// The body and collider serve only the crash; until then the track carries the part.
    void Awake() override;
    void Update() override;

private:
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Collider* _collider = nullptr;
    /// What sways: the part's model below its root.
    engine::GameObject* _model = nullptr;
    float _swayHeight = 0.03f;  // world units
    float _swaySeconds = 0.8f;  // one cycle, in game time
    float _swayOffset = 0.0f;
    bool _swaying = false;
    bool _crashed = false;

    BOOST_DESCRIBE_CLASS(TrainPartView, (IRailVehiclePartView), (), (),
                         (_rigidbody, _collider, _model, _swayHeight, _swaySeconds))
};

/// A train: its parts, engine first, driven along the track.
class IRailVehicleView : public engine::Component {
public:
    virtual const std::vector<engine::Handle<IRailVehiclePartView>>& VehicleParts() const = 0;
    virtual int GetCurrentRailIndex() const = 0;
    virtual void Initialize(IRailRoadView& track, StatAggregator* speed, IProgressionEvents& events) = 0;

    void AddPart(IRailVehiclePartView& part) { MutableParts().emplace_back(&part); }
    IRailVehiclePartView* GetEngine() const;
    /// The part nearest to `position`; the first of equals, none without parts.
    IRailVehiclePartView* GetClosestPart(const glm::vec3& position) const;

protected:
    virtual std::vector<engine::Handle<IRailVehiclePartView>>& MutableParts() = 0;

    BOOST_DESCRIBE_CLASS(IRailVehicleView, (), (), (), ())
};

/// Drives itself along the track at the live speed "RailVehicleSpeed", in pieces per second of game
/// time, each part one piece behind the one before. Running past the open end loses the run: it
/// announces `Died`, and the parts fall apart one after another.
class TrainView final : public IRailVehicleView, public engine::Injectable<TrainView> {
public:
    static constexpr int StartPiecesBehindOpenEnd = 5;
    static constexpr float ExperienceTextHeight = 2.0f;

    void Construct(IPerkEvents* perkEvents, IVfxEvents* vfxEvents);

    const std::vector<engine::Handle<IRailVehiclePartView>>& VehicleParts() const override { return _parts; }
    int GetCurrentRailIndex() const override { return _currentRailIndex; }
    void Initialize(IRailRoadView& track, StatAggregator* speed, IProgressionEvents& events) override;

    float CurrentRailProgress() const { return _currentRailProgress; }
    bool IsMoving() const { return _moving; }
    bool IsFinishing() const { return _finish; }

protected:
    std::vector<engine::Handle<IRailVehiclePartView>>& MutableParts() override { return _parts; }
    void Update() override;
    void OnDestroy() override;

private:
    /// One step of the movement, once a frame.
    void Move(float gameSeconds);
    void PlaceParts();
    void StartCrash();

    int _currentRailIndex = 0;
    float _currentRailProgress = 0.0f;
    bool _finish = false;
    float _finishSpeed = 10.0f;
    float _ragDollForce = 10.0f;
    float _ragDollTorque = 10.0f;

    std::vector<engine::Handle<IRailVehiclePartView>> _parts;
    engine::Handle<IRailRoadView> _track;
    StatAggregator* _speed = nullptr;
    IProgressionEvents* _events = nullptr;
    IPerkEvents* _perkEvents = nullptr;
    IVfxEvents* _vfxEvents = nullptr;
    bool _moving = false;
    std::unique_ptr<engine::Lifetime> _crash;  // the crash sequence under way, if any

    BOOST_DESCRIBE_CLASS(TrainView, (IRailVehicleView), (), (), (_finishSpeed, _ragDollForce, _ragDollTorque))
};

}  // namespace game
