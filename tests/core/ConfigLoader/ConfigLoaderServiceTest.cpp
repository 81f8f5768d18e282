#include "core/ConfigLoader/ConfigLoaderService.h"

#include <gtest/gtest.h>

namespace {

struct TestConfig final : core::IConfig {
    int value = 0;
    std::shared_ptr<core::IConfig> Load() override { return std::make_shared<TestConfig>(*this); }
};
struct OtherConfig final : core::IConfig {
    std::shared_ptr<core::IConfig> Load() override { return nullptr; }
};

TEST(ConfigLoaderService, LoadsTheFirstRegistrationOnceAndCachesIt) {
    core::ConfigLoaderService registry;
    int loads = 0;
    auto make = [&](int value) {
        return [&loads, value] {
            ++loads;
            auto config = std::make_shared<TestConfig>();
            config->value = value;
            return std::static_pointer_cast<core::IConfig>(config);
        };
    };
    registry.RegisterConfig<TestConfig>(make(1), "");
    registry.RegisterConfig<TestConfig>(make(2), "");
    registry.RegisterConfig<TestConfig>(make(3), "hard");
    EXPECT_EQ(registry.GetConfig<TestConfig>("")->value, 1);
    EXPECT_EQ(registry.GetConfig<TestConfig>("")->value, 1);
    EXPECT_EQ(registry.GetConfig<TestConfig>("hard")->value, 3);
    EXPECT_EQ(loads, 2);
}

TEST(ConfigLoaderService, ReportsWhatWasNeverRegisteredAndKeepsANone) {
    core::ConfigLoaderService registry;
    EXPECT_THROW(registry.GetConfig<TestConfig>("x"), std::invalid_argument);
    int loads = 0;
    registry.RegisterConfig<OtherConfig>(
        [&] {
            ++loads;
            return std::static_pointer_cast<core::IConfig>(std::make_shared<OtherConfig>());
        },
        "");
    EXPECT_EQ(registry.GetConfig<OtherConfig>(""), nullptr);
    EXPECT_EQ(registry.GetConfig<OtherConfig>(""), nullptr);
    EXPECT_EQ(loads, 1);
    core::ConfigReference<TestConfig> reference(registry);
    EXPECT_EQ(reference.Id(), "");
    EXPECT_EQ(reference.Value()->value, 0);
}

}  // namespace
