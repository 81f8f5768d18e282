#pragma once

// Readable type names for error messages and logs.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

/// The readable name of a type, as a person would write it: "game::PauseService", not its
/// mangled form. Used in the container's errors and in logs.
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
