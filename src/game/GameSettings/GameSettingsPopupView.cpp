/*
 * Connects the controls of the settings screen to the saved settings, the audio mixer and the
 * device. For the volumes, a control's change event reaches the presenter, which saves the number
 * and then has the view redraw both controls and set the mixer. The other components are small and
 * independent: each looks up its control when it wakes, starts or is enabled, and does nothing if
 * the control or its service is absent.
 */
#include "game/GameSettings/GameSettingsPopupView.h"

#include "core/Formatting/NumberFormat.h"
#include "core/Haptics/HapticsService.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/PlayerWallet/CurrencyType.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/audio/Audio.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/GameSettings/IGameSettingsRepository.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"
#include "platform/SystemLinks.h"

#include <cmath>

RAILHEAD_COMPONENT(game::GameSettingsPopupView);
RAILHEAD_COMPONENT(game::OpenGameSettingsButton);
RAILHEAD_COMPONENT(game::NotificationsButtonView);
RAILHEAD_COMPONENT(game::SettingsVersionView);
RAILHEAD_COMPONENT(game::HapticsToggleView);
RAILHEAD_COMPONENT(game::SocialLinkButton);

namespace game {

void GameSettingsPopupView::ShowMusicVolume(int volume) {
    ShowVolume(MusicToggle.Get(), MusicSlider.Get(), MusicVolumeParameter, volume);
}

void GameSettingsPopupView::ShowSfxVolume(int volume) {
    ShowVolume(SfxToggle.Get(), SfxSlider.Get(), SfxVolumeParameter, volume);
}

// Keeps the slider, the toggle and the mixer in step from one number; a control or mixer that is
// absent is skipped. A volume of 35 puts the slider at 35 and the toggle on, while 0 turns the
// toggle off. The silent setters matter: if the toggle raised its event when a slider move
// switched it on, the presenter would take that as a press and save 100 over the 35.
void GameSettingsPopupView::ShowVolume(engine::ui::Toggle* toggle, engine::ui::Slider* slider,
                                       std::string_view parameter, int volume) {
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(volume));
    if (toggle) toggle->SetIsOnWithoutNotify(volume != 0);
    if (auto* mixer = GameMixer(World())) mixer->SetFloat(parameter, DBVolume(volume));
}

GameSettingsPopupPresenter::GameSettingsPopupPresenter(IGameSettingsRepository& settings,
                                                       core::IPopupService& popups)
    : _gameSettingsRepository(settings), _popupService(popups) {}

// Shows the saved volumes first, then listens. The subscriptions belong to the view's lifetime,
// which is why Dispose has nothing to release.
void GameSettingsPopupPresenter::Init() {
    auto* view = View();
    if (!view) return;
    view->ShowMusicVolume(_gameSettingsRepository.GetMusicVolume());
    view->ShowSfxVolume(_gameSettingsRepository.GetSfxVolume());
    auto& lifetime = view->Lifetime();
    if (auto* toggle = view->MusicToggle.Get())
        lifetime.Add(toggle->OnValueChanged().Subscribe([this](bool on) { SetMusic(on ? 100 : 0); }));
    if (auto* toggle = view->SfxToggle.Get())
        lifetime.Add(toggle->OnValueChanged().Subscribe([this](bool on) { SetSfx(on ? 100 : 0); }));
    // The cast drops the fraction, so a slider at 42.9 saves 42, and the redraw then moves the
    // slider to 42.
    if (auto* slider = view->MusicSlider.Get())
        lifetime.Add(
            slider->OnValueChanged().Subscribe([this](float value) { SetMusic(static_cast<int>(value)); }));
    if (auto* slider = view->SfxSlider.Get())
        lifetime.Add(
            slider->OnValueChanged().Subscribe([this](float value) { SetSfx(static_cast<int>(value)); }));
    auto close = [this] { _popupService.Hide(core::PopupName::GameSettings); };
    if (auto* button = view->CloseButton.Get()) lifetime.Add(button->OnClick().Subscribe(close));
    if (auto* button = view->BackgroundButton.Get()) lifetime.Add(button->OnClick().Subscribe(close));
}

void GameSettingsPopupPresenter::SetMusic(int volume) {
    _gameSettingsRepository.SetMusicVolume(volume);
    if (auto* view = View()) view->ShowMusicVolume(volume);
}

void GameSettingsPopupPresenter::SetSfx(int volume) {
    _gameSettingsRepository.SetSfxVolume(volume);
    if (auto* view = View()) view->ShowSfxVolume(volume);
}

void OpenGameSettingsButton::Awake() {
    if (auto* button = _button.Get(); button && _popupService)
        Lifetime().Add(
            button->OnClick().Subscribe([this] { _popupService->Show(core::PopupName::GameSettings); }));
}

void NotificationsButtonView::Start() {
    if (auto* button = _notificationsButton.Get(); button && _links)
        Lifetime().Add(button->OnClick().Subscribe([this] { _links->OpenNotificationSettings(); }));
}

// The saved choice is put on the toggle silently and before subscribing, so that drawing it does
// not count as a change and save it again.
void HapticsToggleView::Awake() {
    auto* toggle = _toggle.Get();
    if (!toggle || !_haptics) return;
    toggle->SetIsOnWithoutNotify(_haptics->GetHaptics());
    Lifetime().Add(toggle->OnValueChanged().Subscribe([this](bool on) { _haptics->SetHaptics(on); }));
}

// The text is built at each enabling, so reopening the screen picks up the current language. The
// English pattern stands in when the table has no entry.
void SettingsVersionView::OnEnable() {
    if (auto* text = versionText.Get(); text && _settings)
        text->text = core::Format(core::QuenbryLocalization::GetOr("SETTINGS_VERSION", "Version {0}"),
                                  _settings->Version());
}

void SocialLinkButton::Construct(core::IPlayerWalletService& wallet, IGameSettingsRepository& settings,
                                 platform::ISystemLinks& links, engine::Settings& buildSettings,
                                 IVisualEffectsEvents* effects) {
    _wallet = &wallet;
    _settings = &settings;
    _links = &links;
    _buildSettings = &buildSettings;
    _effects = effects;
}

// The badge advertises the unpaid reward, so it shows only while this button's id is not marked as
// clicked. Without settings no handler is attached, which lets Join use them unchecked.
void SocialLinkButton::Awake() {
    if (!_settings) return;
    if (auto* badge = _gemsRoot.Get()) badge->SetActive(!_settings->GetButtonClicked(_buttonId));
    if (auto* button = _joinButton.Get()) Lifetime().Add(button->OnClick().Subscribe([this] { Join(); }));
}

// Pays before marking: the clicked flag must still be unset when it is tested, or the reward would
// never be given. The first press adds 10 gems, later ones add none. The flag is kept by id, so
// two buttons with the same _buttonId share one reward.
void SocialLinkButton::Join() {
    if (!_settings->GetButtonClicked(_buttonId)) {
        _wallet->AddCurrency(core::CurrencyName(core::CurrencyType::Gems), RewardGems);
        if (_effects) _effects->OnPlayCurrencyFXEvent().Publish({core::CurrencyType::Gems});
    }
    _settings->SetButtonClicked(_buttonId);
    _links->OpenUrl(_link.empty() && _buildSettings ? _buildSettings->Get(SocialLinkSetting) : _link);
    if (auto* badge = _gemsRoot.Get()) badge->SetActive(false);
}

}  // namespace game
