#pragma once

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine::assets {

/// A component class that scene and template files can name. Made with its default constructor;
/// its fields are then set from data by member name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void (*read)(const DataNode& fields, Component& component, ReadContext& context);
};

void RegisterComponentType(ComponentType type);
const ComponentType* FindComponentType(std::string_view name);
const ComponentType* FindComponentType(std::type_index type);
/// Every registered name, sorted, for messages and tools.
std::vector<std::string> ComponentTypeNames();

template <typename T>
bool RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered as components");
    static_assert(std::is_default_constructible_v<T>,
                  "a component made from data needs a default constructor");
    RegisterComponentType(ComponentType{
        std::string(name), typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        [](const DataNode& fields, Component& component, ReadContext& context) {
            ReadFields(fields, static_cast<T&>(component), context);
        }});
    return true;
}

/// Sets the fields named in the map `fields` on a component of a registered class.
void SetFields(Component& component, const DataNode& fields, ReadContext& context);

}  // namespace engine::assets

/// Lets scene and template files add this component by its short class name. Put it in the
/// component's source file, at namespace scope: `RAILHEAD_COMPONENT(game::WinPopup);`. The layer
/// libraries are linked whole, so the registration is never dropped.
#define RAILHEAD_COMPONENT(Type)                                                                 \
    [[maybe_unused]] static const bool RAILHEAD_ASSETS_CONCAT(railheadComponent_, __COUNTER__) = \
        ::engine::assets::RegisterComponent<Type>(::engine::assets::ShortName(#Type))
