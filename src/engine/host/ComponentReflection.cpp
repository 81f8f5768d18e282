#include "engine/host/ComponentReflection.h"

#include "engine/scene/Component.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string TypeNameReflection::ClassName(const Component& component) const {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

IComponentReflection::Reference TypeNameReflection::Field(const Component& component,
                                                          std::string_view field) const {
    return {nullptr, fmt::format("the members of {} are not described, so {} cannot be read",
                                 ClassName(component), field)};
}

}  // namespace engine
