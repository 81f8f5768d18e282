#include "../SaveGame/SaveTestSupport.h"

#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "game/Ads/IAdsRepository.h"
#include "game/SaveGame/SaveGameInstaller.h"

#include <gtest/gtest.h>

namespace {

using namespace savetest;

TEST(AdsRepository, TheNoAdsFlagReachesTheFileAtOnceAndSurvivesARestart) {
    TempFolder folder;
    auto entry = [&](auto&& body) {
        engine::World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
        engine::Container container;
        container.Bind<engine::World>().FromInstance(world);
        container.Bind<core::SaveGameEnvironment>().FromInstance(
            std::make_shared<core::SaveGameEnvironment>(Environment(folder)));
        container.Install<game::SaveGameInstaller>();
        container.Initialize();
        body(container.Resolve<game::IAdsRepository>());
        container.Dispose();
    };
    entry([&](game::IAdsRepository& ads) {
        EXPECT_FALSE(ads.GetNoAdsActive());
        ads.SetNoAdsActive(true);
        EXPECT_TRUE(ads.GetNoAdsActive());
        // No other write point comes: the command itself asks for the write.
        EXPECT_TRUE(Eventually([&] { return ReadBack(folder) && ReadBack(folder)->AdsSave.NoAdsActive; }));
    });
    entry([&](game::IAdsRepository& ads) { EXPECT_TRUE(ads.GetNoAdsActive()); });
}

}  // namespace
