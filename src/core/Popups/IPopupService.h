#pragma once

// Showing and hiding popups, as features do it.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupName.h"
#include "core/Popups/PopupParameters.h"
#include "core/Popups/PopupPresenter.h"
#include "engine/scene/Object.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
}

namespace core {

/// A popup just shown, with its presenter (null for a view-only popup). Both are empty when the
/// popup could not be shown.
struct ShownPopup {
    engine::Handle<Popup> popup;
    std::shared_ptr<IPopupPresenter> presenter;
};

/// The stack of open popups, oldest first. Every modal screen of the game goes through it.
class IPopupService {
public:
    virtual ~IPopupService() = default;

    virtual bool IsShowing(PopupName name) const = 0;
    /// The open popups themselves, oldest first. An entry whose popup went with its scene stays
    /// until the next `HideAll` or restart, and reads as gone.
    virtual const std::vector<engine::Handle<Popup>>& GetActivePopups() const = 0;
    /// Shows a new instance of the popup (also when one is open) on top of the others. Errors are
    /// logged and nothing is shown when the name is registered nowhere or its template is missing.
    virtual ShownPopup Show(PopupName name, std::shared_ptr<PopupParameters> parameters = nullptr) = 0;
    /// Hides every open popup and empties the stack, without a return-to-top event.
    virtual void HideAll() = 0;
    /// Hides the oldest open popup of that name.
    virtual void Hide(PopupName name) = 0;
    /// Forgets every popup without hiding any.
    virtual void ClearActivePopups() = 0;
    /// Where new popups are made. A root that has gone is not used.
    virtual void SetTransform(engine::GameObject& root) = 0;
    /// Whether the top popup has the same name as `popup`.
    virtual bool IsOnTop(const Popup& popup) const = 0;

    /// The first open popup whose class is exactly T.
    template <typename T>
    T* GetActivePopup() const {
        for (const auto& entry : GetActivePopups())
            if (auto* popup = entry.Get(); popup && typeid(*popup) == typeid(T))
                return static_cast<T*>(popup);
        return nullptr;
    }
    /// Shows the popup and gives its presenter as T (null for none; `std::bad_cast` for another type).
    template <typename T>
    std::shared_ptr<T> ShowWithPresenter(PopupName name,
                                         std::shared_ptr<PopupParameters> parameters = nullptr) {
        auto shown = Show(name, std::move(parameters));
        if (!shown.presenter) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(shown.presenter);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    /// Shows the popup and gives its view as T (empty when not shown; `std::bad_cast` for another type).
    template <typename T>
    engine::Handle<T> ShowWithPopup(PopupName name, std::shared_ptr<PopupParameters> parameters = nullptr) {
        auto shown = Show(name, std::move(parameters));
        if (!shown.popup) return {};
        auto* typed = dynamic_cast<T*>(shown.popup.Get());
        if (!typed) throw std::bad_cast();
        return engine::Handle<T>(typed);
    }
};

}  // namespace core
