#pragma once

// The base of what a popup is shown with.

namespace core {

/// What a popup is shown with. Each feature derives its own and the popup (or its presenter)
/// reads it back with `dynamic_cast`.
class PopupParameters {
public:
    virtual ~PopupParameters() = default;
};

}  // namespace core
