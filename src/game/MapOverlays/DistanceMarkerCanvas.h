#pragma once

// The run's distance marker at the screen's edge.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class IProgressionEvents;
class IRailVehicleSpawnerService;
class IRailVehicleSpeedService;

/// A label of the run's distance on the screen's edge: " 500 mi -".
class DistanceMarkerView final : public engine::Component {
public:
    /// Rows from distance 0, shown as a hundred miles each.
    void SetDistance(double distance);
    const std::string& Label() const;
    void SetLabel(engine::ui::Text* label) { _label = label; }

private:
    engine::ui::Text* _label = nullptr;

    BOOST_DESCRIBE_CLASS(DistanceMarkerView, (), (), (), (_label))
};

/// Marks the run's distance every five rows at the height where the camera sees each row, up to
/// the finish line, with one more marker that follows the train once it has left the start area.
class DistanceMarkerCanvas final : public engine::Component, public engine::Injectable<DistanceMarkerCanvas> {
public:
    static constexpr int MarkerEveryRows = 5;

    struct Marker {
        int Distance = 0;  // the global row it marks
        engine::Handle<DistanceMarkerView> View;
    };

    void Construct(IProgressionEvents& events, IRailVehicleSpawnerService& spawner,
                   IRailVehicleSpeedService& speed);
    const std::vector<Marker>& Markers() const { return _markers; }
    DistanceMarkerView* TrainMarker() const { return _view; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// Puts `marker` at the window height of the world row `z`, keeping its own x.
    // The camera may be missing (the scene still opening); the markers then stay where they are.
    void Place(DistanceMarkerView& marker, const engine::Camera* camera, float z) const;
    void PlaceTrainMarker(const engine::Camera* camera);

    engine::ui::RectTransform* _markersArea = nullptr;
    DistanceMarkerView* _view = nullptr;

    IProgressionEvents* _events = nullptr;
    IRailVehicleSpawnerService* _spawner = nullptr;
    IRailVehicleSpeedService* _speed = nullptr;
    std::vector<Marker> _markers;

    BOOST_DESCRIBE_CLASS(DistanceMarkerCanvas, (), (), (), (_markersArea, _view))
};

}  // namespace game
