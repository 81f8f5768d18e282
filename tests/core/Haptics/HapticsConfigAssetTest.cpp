/*
 * Loads the haptics configuration by its real name and checks that the three ids below have an
 * entry with a throttle above zero, so a dropped entry fails here.
 */
#include "core/Haptics/HapticsService.h"

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

namespace {

TEST(HapticsConfigAsset, TheShippedConfigurationHoldsWhatTheGameRequests) {
    engine::Assets assets;
    const auto config = assets.Load<core::HapticsConfig>(core::HapticsInstaller::ConfigName);
    for (auto id : {core::HapticIds::ButtonPress, core::HapticIds::ToggleOn, core::HapticIds::ToggleOff}) {
        SCOPED_TRACE(id);
        const auto* haptic = config->GetHaptic(id);
        ASSERT_NE(haptic, nullptr);
        EXPECT_GT(haptic->GetThrottleMilliseconds(), 0);
    }
}

}  // namespace
