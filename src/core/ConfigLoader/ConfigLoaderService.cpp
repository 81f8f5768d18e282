/*
 * Keeps loaders and loaded configurations in two maps by type, each holding a list searched by id.
 */
#include "core/ConfigLoader/ConfigLoaderService.h"

#include <fmt/format.h>

namespace core {

void ConfigLoaderService::Register(const std::type_info& type, ConfigLoader loader, std::string id) {
    _loadableConfigs[std::type_index(type)].emplace_back(std::move(id), std::move(loader));
}

std::shared_ptr<IConfig> ConfigLoaderService::Get(const std::type_info& type, const std::string& id) {
    // A loader may itself ask for other types; growth of an unordered_map leaves references to its
    // elements valid, so `cached` survives that.
    auto& cached = _configCache[std::type_index(type)];
    for (auto& [cachedId, config] : cached)
        if (cachedId == id) return config;
    auto registrations = _loadableConfigs.find(std::type_index(type));
    if (registrations != _loadableConfigs.end())
        for (auto& [registeredId, loader] : registrations->second)
            if (registeredId == id) {
                auto made = loader();
                auto config = made ? made->Load() : nullptr;
                // A null result is stored too, so its loader is not run again, whereas a loader
                // that throws stores nothing and is retried at the next request.
                cached.emplace_back(id, config);
                return config;
            }
    throw std::invalid_argument(
        fmt::format("Config not registered of type: {}", boost::core::demangle(type.name())));
}

}  // namespace core
