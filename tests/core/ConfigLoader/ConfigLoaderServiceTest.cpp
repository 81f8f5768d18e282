/*
 * Checks how configurations are registered under a type and an id, loaded on first request,
 * cached, and handed out through references. The first test counts factory runs, the second covers
 * failures and a null result, and the third runs the same path from YAML files and dependency
 * containers. Registration has to come before the first request, and the containers before their
 * Initialize call.
 */
#include "core/ConfigLoader/ConfigLoaderService.h"
#include "engine/assets/Assets.h"
#include "engine/host/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

struct TestConfig final : core::IConfig {
    int value = 0;
    // Returns a copy of itself, so the value a factory sets survives loading.
    std::shared_ptr<core::IConfig> Load() override { return std::make_shared<TestConfig>(*this); }
};
// Describes the field by name, which lets the YAML key "value" reach it.
BOOST_DESCRIBE_STRUCT(TestConfig, (), (value))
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
    // Four factories' worth of requests cost two runs: one for "" (value 1, then cached) and one
    // for "hard". The factory with value 2 never runs because "" was already taken.
    EXPECT_EQ(loads, 2);
}

TEST(ConfigLoaderService, ReportsWhatWasNeverRegisteredAndKeepsANone) {
    core::ConfigLoaderService registry;
    try {
        registry.GetConfig<TestConfig>("x");
        ADD_FAILURE() << "an unregistered configuration was found";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Config not registered of type: (anonymous namespace)::TestConfig");
    }
    int loads = 0;
    registry.RegisterConfig<OtherConfig>(
        [&] {
            ++loads;
            return std::static_pointer_cast<core::IConfig>(std::make_shared<OtherConfig>());
        },
        "");
    // The factory returns an object but its Load gives null, and that null is the result. One load
    // for two requests shows that null is cached too.
    EXPECT_EQ(registry.GetConfig<OtherConfig>(""), nullptr);
    EXPECT_EQ(registry.GetConfig<OtherConfig>(""), nullptr);
    EXPECT_EQ(loads, 1);
    core::ConfigReference<TestConfig> reference(registry);
    EXPECT_EQ(reference.Id(), "");
    // TestConfig has no registration here, yet the reference yields a default object where
    // GetConfig threw above.
    EXPECT_EQ(reference.Value()->value, 0);

    registry.RegisterConfig<OtherConfig>(
        [] { return std::static_pointer_cast<core::IConfig>(std::make_shared<TestConfig>()); }, "cast");
    // The factory's object loads as a TestConfig, which is no OtherConfig.
    EXPECT_THROW(registry.GetConfig<OtherConfig>("cast"), std::bad_cast);
}

TEST(ConfigAssetHelper, AnEmptyIdLoadsTheAssetNamedAfterTheClass) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "config");
    std::ofstream(folder.Path() / "config" / "TestConfig.yaml") << "value: 7\n";
    std::ofstream(folder.Path() / "config" / "Hard.yaml") << "value: 9\n";
    auto assets = engine::Assets::FromFolders({folder.Path()});
    engine::resources::Use(assets.get());
    EXPECT_EQ(core::ConfigAssetHelper::Load<TestConfig>("")->value, 7);
    EXPECT_EQ(core::ConfigAssetHelper::Load<TestConfig>("Hard")->value, 9);

    engine::Container container;
    container.Bind<core::ConfigLoaderService>().InterfacesAndSelf().AsSingle();
    core::ConfigAssetHelper::InstallResourceConfig<TestConfig>(container, "Hard");
    container.Initialize();
    auto& reference = container.Resolve<core::ConfigReference<TestConfig>>();
    EXPECT_EQ(reference.Id(), "Hard");
    EXPECT_EQ(reference.Value()->value, 9);

    engine::Container plain(&container);
    core::ConfigAssetHelper::InstallConfig<TestConfig>(plain);
    plain.Initialize();
    auto& made = plain.Resolve<core::ConfigReference<TestConfig>>();
    // The child container's own reference wins over the parent's "Hard" one.
    EXPECT_EQ(made.Id(), "");
    EXPECT_EQ(made.Value()->value, 0) << "a T made with its parameterless constructor";
    plain.Dispose();
    container.Dispose();
    // Clears the global pointer before the local assets are destroyed.
    engine::resources::Use(nullptr);
}

}  // namespace
