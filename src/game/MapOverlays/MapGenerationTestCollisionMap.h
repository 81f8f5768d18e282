#pragma once

// A view of the map's occupied tiles, for scenes built to test the map.

#include "engine/di/Injection.h"
#include "engine/render/AuthoringOutlines.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace game {

class MapGenerationService;

/// For scenes built to test the map: samples the obstacle query where it stands, a second of game
/// time after each frame, and shows the answer in its outline (magenta: blocked).
class MapGenerationTestCollisionMap final : public engine::Component,
                                            public engine::Injectable<MapGenerationTestCollisionMap>,
                                            public engine::IAuthoringOutline {
public:
    static constexpr double SampleDelaySeconds = 1.0;

    void Construct(MapGenerationService& map) { _map = &map; }
    bool IsObstacle() const { return _isObstacle; }
    void DrawOutlines(engine::OutlineCanvas& canvas) const override;

protected:
    void Update() override;

private:
    MapGenerationService* _map = nullptr;
    bool _isObstacle = false;

    BOOST_DESCRIBE_CLASS(MapGenerationTestCollisionMap, (), (), (), ())
};

}  // namespace game
