#pragma once

// The base of every popup view.

#include "core/Popups/PopupName.h"
#include "core/Popups/PopupParameters.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace engine::ui {
class RectTransform;
}

namespace core {

/// The base of every popup view: a scene component made from the template named after its class,
/// shown by the popup service and destroyed when hidden. Popups are never reused.
///
/// Showing activates the popup and eases it in: the object's `CanvasGroup` (if any) fades up and
/// `_panel` (if set) grows into place, on unscaled time so a popup over a paused game animates.
class Popup : public engine::Component {
public:
    static constexpr double EaseInSeconds = 0.22;

    /// Fires once, when the popup is hidden.
    engine::Observable<engine::Unit> OnHide() const { return _onHide.AsObservable(); }
    /// Set by `Hide`; code that waits for a popup to go away reads it.
    bool IsDestroyed() const { return _isDestroyed; }

    /// The name this view is shown by. Every view overrides it; the base throws.
    virtual PopupName GetPopupName() const;
    virtual void Show();
    /// Shows with input; the base ignores it. Views that take parameters override this.
    virtual void Show(const std::shared_ptr<PopupParameters>& parameters);
    /// Marks the popup destroyed, fires `OnHide` and destroys its object.
    virtual void Hide();

protected:
    engine::Handle<engine::ui::RectTransform> _panel;

private:
    void EaseIn();

    engine::Subject<> _onHide;
    bool _isDestroyed = false;

    BOOST_DESCRIBE_CLASS(Popup, (), (), (_panel), ())
};

}  // namespace core
