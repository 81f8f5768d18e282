#pragma once

// A popup service that shows nothing, for tests that only watch calls.

#include "core/Popups/IPopupService.h"

#include <vector>

namespace testing_fakes {

/// A popup service that shows nothing: a test overrides `Shown` and `Hidden` to see the calls.
struct PopupServiceStub : core::IPopupService {
    virtual void Shown(core::PopupName) {}
    virtual void Hidden(core::PopupName) {}

    bool IsShowing(core::PopupName) const override { return false; }
    const std::vector<engine::Handle<core::Popup>>& GetActivePopups() const override { return _none; }
    core::ShownPopup Show(core::PopupName name, std::shared_ptr<core::PopupParameters> = nullptr) override {
        Shown(name);
        return {};
    }
    void HideAll() override {}
    void Hide(core::PopupName name) override { Hidden(name); }
    void ClearActivePopups() override {}
    void SetTransform(engine::GameObject&) override {}
    bool IsOnTop(const core::Popup&) const override { return false; }

private:
    std::vector<engine::Handle<core::Popup>> _none;
};

}  // namespace testing_fakes
