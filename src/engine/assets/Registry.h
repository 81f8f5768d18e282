#pragma once

// The table of component classes that scene files may name, with their described fields.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine::assets {

/// What a described member of a component refers to, for tools that follow references by name
/// (the driver's `WinPopup._doubleRewardAdButton`).
struct FieldReference {
    bool found = false;        // the class has a member of that name
    bool isReference = false;  // and it refers to a scene object
    GameObject* object = nullptr;
};

namespace detail {
inline GameObject* ObjectOf(GameObject* object) { return object; }
inline GameObject* ObjectOf(engine::Transform* transform) {
    return transform ? &transform->Object() : nullptr;
}
inline GameObject* ObjectOf(Component* component) { return component ? &component->Owner() : nullptr; }
}  // namespace detail

/// The scene object that member `field` of `value` refers to: a handle's live target, or a
/// pointer's, each standing for its game object.
template <typename T>
FieldReference FindReference(const T& value, std::string_view field) {
    FieldReference result;
    ForEachMember<T>([&](auto member) {
        if (result.found || field != member.name) return;
        result.found = true;
        const auto& held = value.*member.pointer;
        using Member = std::remove_cvref_t<decltype(held)>;
        if constexpr (detail::IsHandle<Member>::value) {
            result.isReference = true;
            result.object = detail::ObjectOf(held.Get());
        } else if constexpr (std::is_pointer_v<Member>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<Member>>;
            if constexpr (std::is_same_v<Target, GameObject> || std::is_same_v<Target, engine::Transform> ||
                          std::is_base_of_v<Component, Target>) {
                result.isReference = true;
                result.object = detail::ObjectOf(const_cast<Target*>(held));
            }
        }
    });
    return result;
}

/// A component class that scene and template files can name. Made with its default constructor;
/// its fields are then set from data by member name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void (*read)(const DataNode& fields, Component& component, ReadContext& context);
    FieldReference (*reference)(const Component& component, std::string_view field) = nullptr;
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
        },
        [](const Component& component, std::string_view field) {
            return FindReference(static_cast<const T&>(component), field);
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
