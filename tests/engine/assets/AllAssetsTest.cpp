#include "engine/assets/Assets.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// Every scene, template, configuration, sheet and string table the game ships must load. A fault
// fails here with its file, line and field.
TEST(AllAssets, EveryShippedAssetLoads) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Assets assets;
    try {
        std::size_t checked = assets.CheckAll(world);
        RecordProperty("files", static_cast<int>(checked));
    } catch (const engine::assets::AssetError& error) {
        FAIL() << error.what();
    }
}

}  // namespace
