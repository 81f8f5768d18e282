/*
 * Loads each named configuration in list order and binds it under the type the loader returns, so
 * an empty list binds nothing.
 */
#include "core/DiExtensions/ConfigAssetsInstaller.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"

namespace core {

RAILHEAD_COMPONENT(core::ConfigAssetsInstaller);

void ConfigAssetsInstaller::Install(engine::Container& container) {
    for (const auto& name : _configs) {
        auto config = engine::assets::LoadRegisteredConfig(engine::resources::Current(), name);
        container.BindInstance(*config.type, std::move(config.value));
    }
}

}  // namespace core
