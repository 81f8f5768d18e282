/*
 * Finds popup definitions through a chain of registries and checks that the template named after a
 * view exists. The search starts at the registry asked and moves to its parents, so a scene's
 * entry hides a parent's entry of the same name. Template answers are cached separately in each
 * registry.
 */
#include "core/Popups/PopupLoader.h"

#include "core/Development/CrashlyticsHelper.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/di/TypeName.h"

namespace core {

const PopupDefinition* PopupLoader::GetPopupDefinition(PopupName name) const {
    const PopupLoader* last = this;
    for (const PopupLoader* at = this; at; at = at->_parent) {
        last = at;
        if (auto found = at->_resources.find(name); found != at->_resources.end()) return &found->second;
    }
    // Here `last` is the outermost registry, so the log names the end of the chain.
    engine::log::Error("Popup with name {} not found in {}", ToString(name), engine::TypeName(typeid(*last)));
    return nullptr;
}

std::optional<std::string> PopupLoader::GetPrefabByName(std::string_view name) {
    if (auto cached = _prefabCache.find(name); cached != _prefabCache.end()) return cached->second;
    std::optional<std::string> found;
    if (engine::resources::Available() && engine::resources::Current().HasTemplate(name))
        found = std::string(name);
    else {
        CrashlyticsHelper::Log(fmt::format("PopupLoader: Can't find prefab at path {}", name));
        engine::log::Error("Cant find prefab at path {}", name);
    }
    // A miss is stored as an empty optional, so a template that becomes available later stays
    // unseen by this loader.
    _prefabCache.emplace(std::string(name), found);
    return found;
}

std::string PopupLoader::ClassName(const std::type_info& type) {
    return GetClassName(engine::TypeName(type));
}

std::string GetClassName(std::string_view type) {
    const auto colon = type.rfind("::");
    const auto dot = type.rfind('.');
    std::size_t start = 0;
    if (colon != std::string_view::npos) start = colon + 2;
    // The later separator wins: "a.b::C" gives 5 for the colons and 2 for the dot, leaving "C".
    if (dot != std::string_view::npos && dot + 1 > start) start = dot + 1;
    return std::string(type.substr(start));
}

std::string GetClassName(const Popup& popup) { return GetClassName(engine::TypeName(typeid(popup))); }

}  // namespace core
