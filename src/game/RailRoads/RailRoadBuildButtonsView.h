#pragma once

// The build arrows at the track's open end.

#include "engine/assets/Assets.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/RailRoads/RailPieceView.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class IProgressionEvents;

/// A cell around the open end of the track as the build prompt shows it.
struct BuildPositionState {
    glm::vec3 Position{0.0f};
    int State = 0;  // 1 when the tile is blocked, 0 when free
    bool IsFree() const { return State == 0; }
};

/// The build prompt at the open end of the track: a button per free direction, and a marker on
/// each cell around it saying whether its tile is free. The markers are made once and reused. A
/// direction's object is its button: a `Button` on it or below it, or, when it has none, one made
/// over its tile.
class RailRoadBuildButtonsView final : public engine::Component,
                                       public engine::Injectable<RailRoadBuildButtonsView> {
public:
    static constexpr int MarkersMadeAhead = 10;
    static constexpr float MarkerHeight = 0.1f;
    static constexpr float TapAreaUnits = 100.0f;  // canvas units across one tile

    void Construct(IProgressionEvents& events);

    /// Once, at the builder's start: where a chosen direction goes. The prompt hides for good when
    /// the run is won or lost.
    void Initialize(std::function<void(RailDirectionOptions)> onBuild);
    void Show(const std::vector<RailDirectionOptions>& directions,
              const std::vector<BuildPositionState>& cells, const glm::vec3& position,
              const glm::quat& rotation);
    void Hide();

    /// What a press of a direction's button does.
    void Press(RailDirectionOptions direction);
    bool IsShown() const;
    bool IsOffered(RailDirectionOptions direction) const;
    std::vector<engine::GameObject*> FreeMarkers() const { return Live(_freeTileIndicators); }
    std::vector<engine::GameObject*> OccupiedMarkers() const { return Live(_occupiedTileIndicators); }

private:
    using Markers = std::vector<engine::Handle<engine::GameObject>>;
    /// The markers' pools are the view's own, below it, rather than the application's pool
    /// service, whose copies outlive the scene: the markers go with the run that showed them.
    struct Pool {
        engine::TemplateRef* source = nullptr;
        Markers idle;
    };

    engine::GameObject* ButtonFor(RailDirectionOptions direction) const;
    /// A button for an arrow that has none: the tile under it takes taps.
    static engine::ui::Button& AddTapArea(engine::GameObject& arrow);
    engine::GameObject* TakeMarker(Pool& pool);
    void ReturnMarkers(Markers& markers, Pool& pool);
    void Fill(Pool& pool, int count);
    static std::vector<engine::GameObject*> Live(const Markers& markers);

    engine::GameObject* Container = nullptr;
    engine::GameObject* BuildStraightButton = nullptr;
    engine::GameObject* BuildLeftButton = nullptr;
    engine::GameObject* BuildRightButton = nullptr;
    engine::GameObject* BuildCamera = nullptr;
    engine::TemplateRef FreeTileIndicatorTemplate;
    engine::TemplateRef OccupiedTileIndicatorTemplate;

    IProgressionEvents* _events = nullptr;
    std::function<void(RailDirectionOptions)> _onBuild;
    std::vector<RailDirectionOptions> _offered;
    Markers _freeTileIndicators;
    Markers _occupiedTileIndicators;
    Pool _freePool;
    Pool _occupiedPool;
    engine::GameObject* _poolRoot = nullptr;
    bool _subscribed = false;

    BOOST_DESCRIBE_CLASS(RailRoadBuildButtonsView, (), (), (),
                         (Container, BuildStraightButton, BuildLeftButton, BuildRightButton, BuildCamera,
                          FreeTileIndicatorTemplate, OccupiedTileIndicatorTemplate))
};

}  // namespace game
