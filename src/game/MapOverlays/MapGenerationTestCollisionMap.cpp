/*
 * Samples the map's obstacle query at the component's position and colours an outline by the
 * answer. Each frame starts its own delayed sample, so many are waiting at once.
 */
#include "game/MapOverlays/MapGenerationTestCollisionMap.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"
#include "game/MapGeneration/MapGenerationService.h"

RAILHEAD_COMPONENT(game::MapGenerationTestCollisionMap);

namespace game {

void MapGenerationTestCollisionMap::Update() {
    auto* time = World().System<engine::Time>();
    if (!_map || !time) return;
    // Captures nothing on purpose: the lambda is gone when Update returns, while the coroutine
    // keeps its own parameters across the wait.
    auto sample = [](MapGenerationTestCollisionMap& self, engine::Time& clock) -> engine::Task<> {
        co_await clock.Delay(SampleDelaySeconds);
        // This query can itself add and remove chunks.
        self._isObstacle = self._map->IsObstacleAtPosition(self.Transform().Position());
    };
    sample(*this, *time).Start(*this);
}

void MapGenerationTestCollisionMap::DrawOutlines(engine::OutlineCanvas& canvas) const {
    const engine::Color color = _isObstacle ? engine::Color(1, 0, 1, 1) : engine::Color(0, 0, 0, 1);
    canvas.WireCube(Transform().Position() + glm::vec3(0.0f, 0.3f, 0.0f), 0.3f, color);
}

}  // namespace game
