#pragma once

#include "core/Popups/IPopupService.h"

#include <memory>
#include <vector>

namespace popup_test {

/// A popup service that shows nothing: tests of a feature override what they watch.
struct PopupServiceStub : core::IPopupService {
    virtual void OnShow(core::PopupName) {}

    core::ShownPopup Show(core::PopupName name, std::shared_ptr<core::PopupParameters>) override {
        OnShow(name);
        return {};
    }
    void Hide(core::PopupName) override {}
    bool IsShowing(core::PopupName) const override { return false; }
    const std::vector<engine::Handle<core::Popup>>& GetActivePopups() const override { return _active; }
    void HideAll() override {}
    void ClearActivePopups() override {}
    void SetTransform(engine::GameObject&) override {}
    bool IsOnTop(const core::Popup&) const override { return false; }

private:
    std::vector<engine::Handle<core::Popup>> _active;
};

}  // namespace popup_test
