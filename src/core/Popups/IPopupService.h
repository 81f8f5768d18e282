#pragma once

#include "core/Popups/PopupName.h"

namespace core {

/// The stack of open popups, as the progression model uses it.
class IPopupService {
public:
    virtual ~IPopupService() = default;
    /// Creates the registered popup of that name and puts it on top, all before returning.
    virtual void Show(PopupName name) = 0;
    /// Hides the first open popup of that name.
    virtual void Hide(PopupName name) = 0;
    virtual bool IsShowing(PopupName name) const = 0;
};

}  // namespace core
