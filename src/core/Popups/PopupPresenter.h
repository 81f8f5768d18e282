#pragma once

// The base of the logic behind a popup view.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupParameters.h"

#include <concepts>
#include <memory>
#include <typeinfo>

namespace core {

/// The logic behind a popup view, made by the popup service when the popup is shown (in the
/// innermost context, so it receives that scene's services) and disposed when the popup hides or
/// goes with its scene.
class IPopupPresenter {
public:
    virtual ~IPopupPresenter() = default;
    /// Stores the view and the parameters, then calls `Init`.
    virtual void Initialize(Popup* popup, std::shared_ptr<PopupParameters> parameters) = 0;
    virtual void Init() = 0;
    virtual void Dispose() = 0;
};

/// A presenter of the view type T. `View()` is null only when the popup was shown without one.
template <std::derived_from<Popup> T>
class PopupPresenter : public IPopupPresenter {
public:
    /// Fails with `std::bad_cast` when the popup is a view of another type.
    void Initialize(Popup* popup, std::shared_ptr<PopupParameters> parameters) final {
        T* typed = dynamic_cast<T*>(popup);
        if (popup && !typed) throw std::bad_cast();
        Initialize(typed, std::move(parameters));
    }
    virtual void Initialize(T* popup, std::shared_ptr<PopupParameters> parameters) {
        _view = popup;
        _parameters = std::move(parameters);
        Init();
    }

    T* View() const { return _view.Get(); }
    const std::shared_ptr<PopupParameters>& Parameters() const { return _parameters; }

private:
    engine::Handle<T> _view;
    std::shared_ptr<PopupParameters> _parameters;
};

}  // namespace core
