#pragma once

// The announcement of a newly unlocked feature over the home screen.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupParameters.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "game/Tutorial/TutorialPages.h"
#include "game/Tutorial/TutorialTypes.h"

#include <boost/describe/class.hpp>

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
namespace core {
class IAudioService;
class IPopupEvents;
class IPopupService;
}  // namespace core

namespace game {

class ITutorialService;

/// Announces a newly unlocked feature over the home screen. Nothing decides yet when a feature is
/// due, so the tutorial service never asks for one by itself; `Show` opens it directly.
class FeatureUnlockTutorialService final : public IFeatureUnlockTutorialService {
public:
    FeatureUnlockTutorialService(ITutorialRepository& tutorialRepository, core::IPopupService& popupService,
                                 core::IPopupEvents& popupEvents);

    bool IsAllComplete() const override;
    std::optional<TutorialType> NeedToShowFeatureUnlock() const override { return std::nullopt; }
    /// At once when the home popup is showing, else the next time it is shown.
    void Show(TutorialType type) override;

private:
    void ShowUnlockPopup(TutorialType type);

    ITutorialRepository& _tutorialRepository;
    core::IPopupService& _popupService;
    core::IPopupEvents& _popupEvents;
    engine::Lifetime _pending;

    BOOST_DESCRIBE_CLASS(FeatureUnlockTutorialService, (IFeatureUnlockTutorialService), (), (), ())
};

struct UnlockFeaturePopupParameters final : core::PopupParameters {
    explicit UnlockFeaturePopupParameters(game::TutorialType type) : TutorialType(type) {}
    game::TutorialType TutorialType;
};

/// The unlock popup's one page: the animation plays, then next sends the feature's icon to the
/// menu element it stands for (1.3 s in all) and the page completes.
class DialogTutorialUnlockStep final : public TutorialPage {
public:
    static constexpr std::string_view UnlockAnimation = "UnlockAnimation";
    static constexpr float FlySeconds = 0.5f;
    static constexpr float PopSeconds = 0.2f;
    static constexpr float SettleSeconds = 0.2f;
    static constexpr float PauseSeconds = 0.4f;
    static constexpr float PopScale = 1.2f;

    void SetTutorialUIObjectId(std::string id) { _tutorialObjectDestinationId = std::move(id); }
    /// Seconds since next was pressed, while the icon flies; negative otherwise.
    float FlightTime() const { return _flight; }

protected:
    void WaitToShow() override { OnTutorialShown(); }
    void WaitToComplete() override;
    void Update() override;

private:
    void ShowNext();
    void StartFlight();
    void AdvanceFlight(float seconds);

    engine::Handle<engine::ui::Button> _next;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::ui::RectTransform> _flyingIcon;
    engine::Handle<engine::ui::Image> _flyingIconImage;
    std::string _tutorialObjectDestinationId;
    engine::Handle<engine::GameObject> _dropInEffect;

    float _animationLeft = -1.0f;
    float _flight = -1.0f;
    bool _landed = false;
    glm::vec2 _fromPosition{0.0f};
    glm::vec2 _fromSize{0.0f};
    glm::vec2 _toPosition{0.0f};
    glm::vec2 _toSize{0.0f};
    engine::Handle<engine::ui::Image> _destinationImage;

    BOOST_DESCRIBE_CLASS(DialogTutorialUnlockStep, (TutorialPage), (), (),
                         (_next, _animator, _flyingIcon, _flyingIconImage, _tutorialObjectDestinationId,
                          _dropInEffect))
};

/// Opening it counts the tutorial as complete, so closing the game mid-animation never brings it back.
class UnlockFeaturePopupView final : public core::Popup, public engine::Injectable<UnlockFeaturePopupView> {
public:
    void Construct(ITutorialEvents& tutorialEvents, ITutorialService& tutorialService,
                   core::IPopupService& popupService, core::IAudioService& audioService);

    core::PopupName GetPopupName() const override { return core::PopupName::UnlockFeature; }
    using Popup::Show;
    void Show(const std::shared_ptr<core::PopupParameters>& parameters) override;

private:
    engine::Handle<DialogTutorialUnlockStep> _tutorialPage;
    ITutorialEvents* _tutorialEvents = nullptr;
    ITutorialService* _tutorialService = nullptr;
    core::IPopupService* _popupService = nullptr;
    core::IAudioService* _audioService = nullptr;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(UnlockFeaturePopupView, (core::Popup), (), (), (_tutorialPage))
};

}  // namespace game
