#pragma once

// Popup registries: which view and presenter a popup name stands for, and where its template is.

#include "core/Popups/PopupName.h"
#include "core/Popups/PopupPresenter.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {
class Container;
}

namespace core {

/// One entry of a popup registry: the view class, whose short name is also the name of its
/// template, and how to make its presenter (none for a view-only popup).
struct PopupDefinition {
    std::string View;
    std::type_index ViewType;
    std::function<std::shared_ptr<IPopupPresenter>(engine::Container&)> CreatePresenter;
};

/// Where the popup service finds what a name stands for.
class IPopupLoader {
public:
    virtual ~IPopupLoader() = default;
    /// The definition from this registry or, when it lacks the name, from its enclosing ones.
    /// Logs an error and gives null when no registry of the chain knows it.
    virtual const PopupDefinition* GetPopupDefinition(PopupName name) const = 0;
    /// The name of the template to build, when it exists. A missing one is reported once and
    /// remembered.
    virtual std::optional<std::string> GetPrefabByName(std::string_view name) = 0;
};

/// The popup registry of one context. A concrete registry fills its table in its constructor
/// with `Register`, and names the registry of the nearest enclosing context as its parent, so a
/// scene's table needs only the popups that scene adds.
class PopupLoader : public IPopupLoader {
public:
    explicit PopupLoader(PopupLoader* parent = nullptr) : _parent(parent) {}
    ~PopupLoader() override = default;
    PopupLoader(const PopupLoader&) = delete;
    PopupLoader& operator=(const PopupLoader&) = delete;

    const std::map<PopupName, PopupDefinition>& PopupResources() const { return _resources; }
    const PopupDefinition* GetPopupDefinition(PopupName name) const override;
    std::optional<std::string> GetPrefabByName(std::string_view name) override;
    PopupLoader* Parent() const { return _parent; }

    /// Adds or replaces an entry; also used by the registrations a feature brings (`IPopupRegistrations`).
    template <std::derived_from<Popup> View>
    void Register(PopupName name) {
        _resources.insert_or_assign(name, PopupDefinition{ShortName<View>(), typeid(View), nullptr});
    }
    template <std::derived_from<IPopupPresenter> Presenter, std::derived_from<Popup> View>
    void Register(PopupName name) {
        _resources.insert_or_assign(
            name, PopupDefinition{ShortName<View>(), typeid(View), &PopupLoader::MakePresenter<Presenter>});
    }

private:
    template <typename T>
    static std::string ShortName() {
        return ClassName(typeid(T));
    }
    static std::string ClassName(const std::type_info& type);
    template <typename Presenter>
    static std::shared_ptr<IPopupPresenter> MakePresenter(engine::Container& container);

    PopupLoader* _parent;
    std::map<PopupName, PopupDefinition> _resources;
    std::map<std::string, std::optional<std::string>, std::less<>> _prefabCache;
};

/// The popups a feature brings into a context's registry when its installer is added.
class IPopupRegistrations {
public:
    virtual ~IPopupRegistrations() = default;
    virtual void RegisterPopups(PopupLoader& loader) const = 0;
};

/// The text after the last "." or "::" of a class name: "game::WinPopup" gives "WinPopup".
std::string GetClassName(std::string_view type);
/// The short class name of the popup's own type.
std::string GetClassName(const Popup& popup);

}  // namespace core

#include "engine/di/Container.h"

template <typename Presenter>
std::shared_ptr<core::IPopupPresenter> core::PopupLoader::MakePresenter(engine::Container& container) {
    return std::shared_ptr<IPopupPresenter>(container.Instantiate<Presenter>());
}
