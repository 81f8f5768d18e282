#pragma once

// The cloud-save popups: the conflict choice and the new version.

#include "core/Popups/Popup.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace core {
class IPopupService;
}
namespace engine {
class Settings;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace platform {
class ISystemLinks;
}

namespace game {

class IAuthenticationEvents;
class IAuthenticationService;

/// Lets the player choose between the cloud copy and the save on this device, each shown with the
/// time it was made. One answer only: both buttons go dead before it is passed on. Taking the cloud
/// copy restarts the game, which removes the popup; keeping the local save closes it.
class CloudSaveConflictPopupView final : public core::Popup,
                                         public engine::Injectable<CloudSaveConflictPopupView> {
public:
    void Construct(core::IPopupService& popups) { _popups = &popups; }

    core::PopupName GetPopupName() const override { return core::PopupName::CloudSaveConflict; }
    /// Binds the buttons; the parameters (dates and the answer) come first when given.
    void Show() override;
    void Show(const std::shared_ptr<core::PopupParameters>& parameters) override;

private:
    void Answer(bool useCloudSave);

    engine::Handle<engine::ui::Button> _cloudButton;
    engine::Handle<engine::ui::Button> _localButton;
    engine::Handle<engine::ui::Text> _cloudDateText;
    engine::Handle<engine::ui::Text> _localDateText;

    core::IPopupService* _popups = nullptr;
    std::function<void(bool)> _resolve;

    BOOST_DESCRIBE_CLASS(CloudSaveConflictPopupView, (core::Popup), (), (),
                         (_cloudButton, _localButton, _cloudDateText, _localDateText))
};

/// Tells the player that a newer version of the game wrote the cloud copy, and offers the store
/// page. It stays: cloud saving waits for the update.
class NewVersionAvailablePopupView final : public core::Popup,
                                           public engine::Injectable<NewVersionAvailablePopupView> {
public:
    static constexpr std::string_view DescriptionKey = "CLOUD_SAVE_VERSION_DESC";
    /// The setting that holds the game's store page.
    static constexpr std::string_view StoreAddressSetting = "links.store";

    void Construct(platform::ISystemLinks& links, engine::Settings& settings);

    core::PopupName GetPopupName() const override { return core::PopupName::NewVersionAvailable; }
    void Show() override;
    void Show(const std::shared_ptr<core::PopupParameters>& parameters) override;

private:
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::Button> _button;

    platform::ISystemLinks* _links = nullptr;
    const engine::Settings* _settings = nullptr;

    BOOST_DESCRIBE_CLASS(NewVersionAvailablePopupView, (core::Popup), (), (), (_text, _button))
};

/// Says whether cloud saving is on: it is while a platform account is linked.
class CloudSaveStatusView final : public engine::Component, public engine::Injectable<CloudSaveStatusView> {
public:
    static constexpr std::string_view EnabledKey = "CLOUD_SAVE_ENABLED";
    static constexpr std::string_view DisabledKey = "CLOUD_SAVE_DISABLED";

    void Construct(IAuthenticationService& authentication, IAuthenticationEvents& events);
    void Draw();

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::Text> _statusText;

    IAuthenticationService* _authentication = nullptr;
    IAuthenticationEvents* _events = nullptr;

    BOOST_DESCRIBE_CLASS(CloudSaveStatusView, (), (), (), (_statusText))
};

}  // namespace game
