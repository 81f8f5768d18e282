#pragma once

// What the driver needs to know about component classes to resolve a target by name.

#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

/// What the driver must know about component classes to reach a target such as
/// `PerkCardView[1]._selectButton`: the class name that scene data uses, and the scene object a
/// member refers to.
class IComponentReflection {
public:
    /// The scene object a member refers to, or why there is none.
    struct Reference {
        GameObject* object = nullptr;
        std::string error;
    };

    virtual ~IComponentReflection() = default;

    /// The name scene data knows the component's class by; empty for a class it does not know.
    virtual std::string ClassName(const Component& component) const = 0;
    /// False when no class has that name, so a misspelt target is told apart from one with no
    /// live instance.
    virtual bool KnowsClass(std::string_view name) const = 0;
    /// The object that member `field` of `component` refers to (a handle to an object or to a
    /// component, which stands for its object).
    virtual Reference Field(const Component& component, std::string_view field) const = 0;
};

/// Knows what scene data knows: the classes registered with the asset layer and their described
/// members.
class RegistryReflection final : public IComponentReflection {
public:
    std::string ClassName(const Component& component) const override;
    bool KnowsClass(std::string_view name) const override;
    Reference Field(const Component& component, std::string_view field) const override;
};

}  // namespace engine
