#pragma once

// The menu's Home tab: the stage and the Play button.

#include "core/Popups/Popup.h"
#include "engine/di/Injection.h"

#include <boost/describe/class.hpp>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace core {
class IPlayerWalletService;
class IPopupService;
}  // namespace core

namespace game {

class ILoadingScreenEvents;
class IProgressionRepository;

/// The Home tab: the stage the player plays next, and Play.
class MainMenuPopupView final : public core::Popup, public engine::Injectable<MainMenuPopupView> {
public:
    static constexpr float PlayLoadSeconds = 0.25f;

    void Construct(ILoadingScreenEvents& loading, core::IPopupService& popups,
                   IProgressionRepository& progression, core::IPlayerWalletService& wallet);
    core::PopupName GetPopupName() const override { return core::PopupName::MainMenu; }
    using Popup::Show;
    void Show() override;

private:
    /// Stones are the run's own currency: each run starts from none.
    void Play();

    ILoadingScreenEvents* _loading = nullptr;
    core::IPopupService* _popups = nullptr;
    IProgressionRepository* _progression = nullptr;
    core::IPlayerWalletService* _wallet = nullptr;
    engine::Handle<engine::ui::Button> _playButton;
    engine::Handle<engine::ui::Text> _levelText;

    BOOST_DESCRIBE_CLASS(MainMenuPopupView, (core::Popup), (), (), (_playButton, _levelText))
};

}  // namespace game
