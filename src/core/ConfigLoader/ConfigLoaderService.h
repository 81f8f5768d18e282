#pragma once

// The registry of configuration assets, read by type and prepared on first use.

#include "engine/assets/Assets.h"
#include "engine/di/Container.h"

#include <boost/core/demangle.hpp>
#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {

/// A configuration that makes itself ready for use when first asked for.
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual std::shared_ptr<IConfig> Load() = 0;
};

using ConfigLoader = std::function<std::shared_ptr<IConfig>()>;

/// Configurations by type and identifier, loaded at the first request and kept.
class IConfigLoaderService {
public:
    virtual ~IConfigLoaderService() = default;

    /// Appends a way to load the configuration `id` of type T; the first registration of an id wins.
    template <typename T>
    void RegisterConfig(ConfigLoader loader, std::string id) {
        Register(typeid(T), std::move(loader), std::move(id));
    }
    /// The configuration `id` of type T: cached, or loaded now. Throws `std::invalid_argument`
    /// "Config not registered of type: ..." when nothing registered it, and `std::bad_cast` when the
    /// loaded configuration is of another type. A configuration that loads as none stays none.
    template <typename T>
    std::shared_ptr<T> GetConfig(const std::string& id) {
        auto config = Get(typeid(T), id);
        if (!config) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(config);
        if (!typed) throw std::bad_cast();
        return typed;
    }

protected:
    virtual void Register(const std::type_info& type, ConfigLoader loader, std::string id) = 0;
    virtual std::shared_ptr<IConfig> Get(const std::type_info& type, const std::string& id) = 0;
};

class ConfigLoaderService final : public IConfigLoaderService {
protected:
    void Register(const std::type_info& type, ConfigLoader loader, std::string id) override;
    std::shared_ptr<IConfig> Get(const std::type_info& type, const std::string& id) override;

private:
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, std::shared_ptr<IConfig>>>>
        _configCache;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, ConfigLoader>>> _loadableConfigs;

    BOOST_DESCRIBE_CLASS(ConfigLoaderService, (IConfigLoaderService), (), (), ())
};

/// A configuration of type T known by its identifier: registers itself when made, and reads the
/// registry at every `Value()`.
template <typename T>
class ConfigReference {
public:
    ConfigReference(IConfigLoaderService& registry, ConfigLoader loader = nullptr, std::string id = {})
        : _registry(registry), _id(std::move(id)) {
        if (!loader) loader = [] { return std::static_pointer_cast<IConfig>(std::make_shared<T>()); };
        _registry.RegisterConfig<T>(std::move(loader), _id);
    }

    std::shared_ptr<T> Value() const { return _registry.GetConfig<T>(_id); }
    const std::string& Id() const { return _id; }

private:
    IConfigLoaderService& _registry;
    std::string _id;
};

/// Binding helpers for configuration references.
namespace ConfigAssetHelper {

/// The asset of type T named `id`, or named after T's short class name when `id` is empty.
template <typename T>
std::shared_ptr<T> Load(const std::string& id) {
    if (!id.empty()) return engine::resources::Load<T>(id);
    std::string name = boost::core::demangle(typeid(T).name());
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return engine::resources::Load<T>(name);
}

/// Binds a reference to a plain T with the empty id under its own type (a reference has no
/// interfaces to be bound under).
template <typename T>
auto InstallConfig(engine::Container& container) {
    return container.Bind<ConfigReference<T>>().Self().AsSingle();
}

/// A loader of the asset `id`, as `Load` reads it.
template <typename T>
ConfigLoader ResourceLoader(const std::string& id) {
    return [id] { return std::static_pointer_cast<IConfig>(Load<T>(id)); };
}

}  // namespace ConfigAssetHelper

/// A configuration reference to the asset `id`, as `ConfigAssetHelper::InstallResourceConfig` binds
/// it. A class of its own because the container fills the fewest parameters a constructor takes:
/// it would never hand the loader and the id to the defaulted ones of `ConfigReference`.
template <typename T>
class ResourceConfigReference final : public ConfigReference<T> {
public:
    ResourceConfigReference(IConfigLoaderService& registry, std::string id)
        : ConfigReference<T>(registry, ConfigAssetHelper::ResourceLoader<T>(id), id) {}
};

namespace ConfigAssetHelper {

/// Binds the reference to the asset `id` under `ConfigReference<T>`.
template <typename T>
auto InstallResourceConfig(engine::Container& container, const std::string& id) {
    return container.Bind<ResourceConfigReference<T>>()
        .template Under<ConfigReference<T>>()
        .AsSingle()
        .WithArguments(id);
}

}  // namespace ConfigAssetHelper

}  // namespace core
