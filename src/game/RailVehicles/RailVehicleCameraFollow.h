#pragma once

// The camera that follows the train and keeps the track's end in view.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

class IProgressionEvents;
class IRailVehicleSpawnerService;

class RailRoadEntryPoint;

/// Follows the engine from behind, and moves ahead when the track runs further than the view reaches
/// (or back, or aside, when it has turned back past the engine or run off towards an edge), so the
/// open end of the track, where the player builds, stays on screen. Whatever the framing, the open
/// end and the three tiles a build prompt offers around it always stay inside the window less the
/// bands the run's interface covers, so every build arrow can be seen and tapped. On a window
/// narrower than the framing was made for (a tall phone), it widens its camera's view so that the
/// strip shows as wide as it does there. A crash stops it for good.
class RailVehicleCameraFollow final : public engine::Component,
                                      public engine::Injectable<RailVehicleCameraFollow> {
public:
    /// How far the camera moves off the strip's centre line to follow the engine or the open end:
    /// enough that a build button on the strip's outer column is still on screen.
    static constexpr float MaxSideOffset = 2.5f;

    void Construct(IRailVehicleSpawnerService& spawner, IProgressionEvents& events,
                   RailRoadEntryPoint* rails);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Where the camera must stand, moved as little as possible from `position`, so that the open
    /// end and its build tiles lie inside the clear part of the window.
    glm::vec3 KeepTheBuildTilesClear(glm::vec3 position) const;

private:
    void FitTheWidth();

    float _zOffset = 5.0f;
    /// How far ahead of the followed point the open end of the track may be and still be in view.
    float _trackEndInView = 8.0f;
    /// The same behind the followed point, for a track that has turned back towards the camera.
    float _trackEndBehindInView = 2.0f;
    /// And to either side, for a track that has run off towards the strip's edge.
    float _trackEndAsideInView = 2.5f;
    /// Width over height of the narrowest window that shows the strip whole at the camera's own field
    /// of view.
    float _narrowestAspect = 540.0f / 960.0f;
    /// Shares of the window's height along the top and the bottom, and of its width along each side,
    /// that the run's interface may cover (at the reference portrait size, where the interface takes
    /// the largest share): no build tile is framed there.
    float _clearTop = 0.0f;
    float _clearBottom = 0.0f;
    float _clearSide = 0.0f;
    float _baseFieldOfView = 0.0f;  // the camera's own, as the scene sets it
    IRailVehicleSpawnerService* _spawner = nullptr;
    RailRoadEntryPoint* _rails = nullptr;
    IProgressionEvents* _events = nullptr;
    bool _following = false;

    BOOST_DESCRIBE_CLASS(RailVehicleCameraFollow, (), (), (),
                         (_zOffset, _trackEndInView, _trackEndBehindInView, _trackEndAsideInView,
                          _narrowestAspect, _clearTop, _clearBottom, _clearSide))
};

}  // namespace game
