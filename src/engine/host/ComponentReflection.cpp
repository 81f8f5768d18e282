/*
 * Answers questions about component classes from the asset registry, so only registered classes
 * are known. An unregistered component yields an empty name, and a failed field lookup yields a
 * null object with a reason.
 */
#include "engine/host/ComponentReflection.h"

#include "engine/assets/Registry.h"

#include <fmt/format.h>

#include <typeindex>

namespace engine {

std::string RegistryReflection::ClassName(const Component& component) const {
    const auto* type = assets::FindComponentType(std::type_index(typeid(component)));
    return type ? type->name : std::string();
}

bool RegistryReflection::KnowsClass(std::string_view name) const {
    return assets::FindComponentType(name) != nullptr;
}

IComponentReflection::Reference RegistryReflection::Field(const Component& component,
                                                          std::string_view field) const {
    const auto* type = assets::FindComponentType(std::type_index(typeid(component)));
    if (!type || !type->reference) return {nullptr, "its class is not registered for scene data"};
    const auto found = type->reference(component, field);
    // The checks run from general to specific, so a missing field, a field of another kind and an
    // empty reference each get their own message.
    if (!found.found) return {nullptr, fmt::format("{} has no field {}", type->name, field)};
    if (!found.isReference) return {nullptr, "the field does not refer to a scene object"};
    if (!found.object) return {nullptr, "refers to nothing"};
    return {found.object, {}};
}

}  // namespace engine
