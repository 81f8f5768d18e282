/*
 * Checks that setting the no-ads flag through the repository gets it written to the save file, and
 * that a second service over the same folder reads it back.
 */
#include "../SaveGame/SaveTestSupport.h"

#include "game/SaveGame/AdsRepository.h"

#include <gtest/gtest.h>

namespace {

using namespace savetest;

TEST(AdsRepository, TheNoAdsFlagReachesTheFileAtOnceAndSurvivesARestart) {
    TempFolder folder;
    {
        Service service(Environment(folder));
        service.Initialize();
        game::AdsRepository ads(service);
        EXPECT_FALSE(ads.GetNoAdsActive());
        ads.SetNoAdsActive(true);
        EXPECT_TRUE(ads.GetNoAdsActive());
        // Nothing else asks for a write: the command itself does.
        EXPECT_TRUE(Eventually([&] { return ReadBack(folder) && ReadBack(folder)->AdsSave.NoAdsActive; }));
        // Disposed before the next service opens the folder, so the two never work on the file
        // together.
        service.Dispose();
    }
    Service again(Environment(folder));
    again.Initialize();
    EXPECT_TRUE(game::AdsRepository(again).GetNoAdsActive());
    again.Dispose();
}

}  // namespace
