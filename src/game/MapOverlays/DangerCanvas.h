#pragma once

// The red overlay that warns of the track running out.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace game {

class IProgressionEvents;
class IRailVehicleSpawnerService;
class RailRoadEntryPoint;

/// A red overlay that pulses harder and faster as the track ahead of the train runs short, and
/// goes for good when the run ends.
class DangerCanvas final : public engine::Component, public engine::Injectable<DangerCanvas> {
public:
    /// The pulse for a number of pieces left, chosen by its place in the list.
    struct DangerLevel {
        int RangeInPieces = 0;   // what the level is meant for; the place in the list decides
        float DangerValue = 0;   // the overlay's opacity at the top of a pulse
        float YoyoDuration = 1;  // seconds of half a pulse
    };

    void Construct(IProgressionEvents& events, IRailVehicleSpawnerService& spawner,
                   RailRoadEntryPoint& railRoad);

    /// The level shown, -1 before the first frame.
    int ShownLevel() const { return _dagerIndex; }
    bool Pulsing() const { return _dangerTween.IsActive(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { StopDanger(); }

private:
    void StartDanger(const DangerLevel& level);
    void StopDanger();

    engine::ui::CanvasGroup* _dangerImage = nullptr;
    engine::GameObject* _dangerFillImage = nullptr;
    std::vector<DangerLevel> _dangerLevelsByDistance{
        {0, 0.35f, 0.25f}, {1, 0.25f, 0.5f}, {2, 0.15f, 1.0f}, {3, 0.1f, 2.0f}};

    IProgressionEvents* _events = nullptr;
    IRailVehicleSpawnerService* _spawner = nullptr;
    RailRoadEntryPoint* _railRoad = nullptr;
    int _dagerIndex = -1;
    engine::Tween _dangerTween;

    BOOST_DESCRIBE_CLASS(DangerCanvas, (), (), (), (_dangerImage, _dangerFillImage, _dangerLevelsByDistance))
};
BOOST_DESCRIBE_STRUCT(DangerCanvas::DangerLevel, (), (RangeInPieces, DangerValue, YoyoDuration))

}  // namespace game
