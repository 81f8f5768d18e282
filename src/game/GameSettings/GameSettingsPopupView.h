#pragma once

// The settings screen: volumes, haptics, links and the version, with its presenter.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupPresenter.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Settings;
namespace ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace core {
class IHapticsService;
class IPlayerWalletService;
class IPopupService;
}  // namespace core

namespace platform {
class ISystemLinks;
}

namespace game {

class IVisualEffectsEvents;

class IGameSettingsRepository;

/// The settings screen: music and effects volumes, each a toggle (on is 100, off is 0) and a
/// slider, heard at once in the mix; and the buttons placed in its layout.
class GameSettingsPopupView final : public core::Popup {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::GameSettings; }

    /// Puts a volume on its controls without raising their change events, and onto the mix.
    void ShowMusicVolume(int volume);
    void ShowSfxVolume(int volume);

    engine::Handle<engine::ui::Toggle> MusicToggle;
    engine::Handle<engine::ui::Toggle> SfxToggle;
    engine::Handle<engine::ui::Slider> MusicSlider;
    engine::Handle<engine::ui::Slider> SfxSlider;
    engine::Handle<engine::ui::Button> CloseButton;
    engine::Handle<engine::ui::Button> BackgroundButton;

private:
    void ShowVolume(engine::ui::Toggle* toggle, engine::ui::Slider* slider, std::string_view parameter,
                    int volume);

    BOOST_DESCRIBE_CLASS(GameSettingsPopupView, (core::Popup),
                         (MusicToggle, SfxToggle, MusicSlider, SfxSlider, CloseButton, BackgroundButton), (),
                         ())
};

class GameSettingsPopupPresenter final : public core::PopupPresenter<GameSettingsPopupView> {
public:
    GameSettingsPopupPresenter(IGameSettingsRepository& settings, core::IPopupService& popups);
    void Init() override;
    void Dispose() override {}

private:
    void SetMusic(int volume);
    void SetSfx(int volume);

    IGameSettingsRepository& _gameSettingsRepository;
    core::IPopupService& _popupService;
};

/// Opens the settings.
class OpenGameSettingsButton final : public engine::Component,
                                     public engine::Injectable<OpenGameSettingsButton> {
public:
    void Construct(core::IPopupService& popups) { _popupService = &popups; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Button> _button;
    core::IPopupService* _popupService = nullptr;

    BOOST_DESCRIBE_CLASS(OpenGameSettingsButton, (), (), (), (_button))
};

/// Opens this game's page of the device's notification settings.
class NotificationsButtonView final : public engine::Component,
                                      public engine::Injectable<NotificationsButtonView> {
public:
    void Construct(platform::ISystemLinks& links) { _links = &links; }

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::Button> _notificationsButton;
    platform::ISystemLinks* _links = nullptr;

    BOOST_DESCRIBE_CLASS(NotificationsButtonView, (), (), (), (_notificationsButton))
};

/// The vibration switch: on while the player wants haptics, saved at each change.
class HapticsToggleView final : public engine::Component, public engine::Injectable<HapticsToggleView> {
public:
    void Construct(core::IHapticsService& haptics) { _haptics = &haptics; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Toggle> _toggle;
    core::IHapticsService* _haptics = nullptr;

    BOOST_DESCRIBE_CLASS(HapticsToggleView, (), (), (), (_toggle))
};

/// "Version 1.0.0", from the build's settings.
class SettingsVersionView final : public engine::Component, public engine::Injectable<SettingsVersionView> {
public:
    void Construct(engine::Settings& settings) { _settings = &settings; }

    engine::Handle<engine::ui::Text> versionText;

protected:
    void OnEnable() override;

private:
    const engine::Settings* _settings = nullptr;

    BOOST_DESCRIBE_CLASS(SettingsVersionView, (), (versionText), (), ())
};

/// A link to one of the game's social pages. The first press of each button pays gems, once for
/// the life of the save; every press opens the page.
class SocialLinkButton final : public engine::Component, public engine::Injectable<SocialLinkButton> {
public:
    static constexpr double RewardGems = 10;
    static constexpr std::string_view SocialLinkSetting = "links.social";

    /// The effects show the gems arriving, where the scene plays them.
    void Construct(core::IPlayerWalletService& wallet, IGameSettingsRepository& settings,
                   platform::ISystemLinks& links, engine::Settings& buildSettings,
                   IVisualEffectsEvents* effects);

protected:
    void Awake() override;

private:
    void Join();

    core::IPlayerWalletService* _wallet = nullptr;
    IGameSettingsRepository* _settings = nullptr;
    platform::ISystemLinks* _links = nullptr;
    IVisualEffectsEvents* _effects = nullptr;
    const engine::Settings* _buildSettings = nullptr;
    /// The address opened; left empty, it is the build's "links.social", written once for every
    /// button that leads there.
    std::string _link;
    std::string _buttonId;
    engine::Handle<engine::GameObject> _gemsRoot;
    engine::Handle<engine::ui::Button> _joinButton;

    BOOST_DESCRIBE_CLASS(SocialLinkButton, (), (), (), (_link, _buttonId, _gemsRoot, _joinButton))
};

}  // namespace game
