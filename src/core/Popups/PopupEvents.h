#pragma once

// What the popup service announces as popups open and close.

#include "core/Popups/Popup.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Object.h"

#include <memory>

namespace core {

/// A popup as the popup events carry it: it may be gone by the time a subscriber looks.
using PopupRef = engine::Handle<Popup>;

/// What the popup stack announces: a popup shown, a popup back on top after another one went,
/// a popup hidden. After a restart these are new streams: take them again rather than keeping one.
class IPopupEvents {
public:
    virtual ~IPopupEvents() = default;
    virtual engine::Observable<PopupRef> OnPopupShowEvent() const = 0;
    virtual engine::Observable<PopupRef> OnPopupReturnTopEvent() const = 0;
    virtual engine::Observable<PopupRef> OnPopupHideEvent() const = 0;
};

class PopupEvents final : public IPopupEvents {
public:
    PopupEvents() { Renew(); }

    engine::Observable<PopupRef> OnPopupShowEvent() const override { return _show->AsObservable(); }
    engine::Observable<PopupRef> OnPopupReturnTopEvent() const override { return _returnTop->AsObservable(); }
    engine::Observable<PopupRef> OnPopupHideEvent() const override { return _hide->AsObservable(); }

    void PublishShow(const PopupRef& popup) { _show->Publish(popup); }
    void PublishReturnTop(const PopupRef& popup) { _returnTop->Publish(popup); }
    void PublishHide(const PopupRef& popup) { _hide->Publish(popup); }

    /// Ends every subscription taken so far and starts new streams.
    void Renew() {
        _show = std::make_unique<engine::Subject<PopupRef>>();
        _returnTop = std::make_unique<engine::Subject<PopupRef>>();
        _hide = std::make_unique<engine::Subject<PopupRef>>();
    }

private:
    std::unique_ptr<engine::Subject<PopupRef>> _show, _returnTop, _hide;

    BOOST_DESCRIBE_CLASS(PopupEvents, (IPopupEvents), (), (), ())
};

}  // namespace core
