#pragma once

// The button that pays a reward for a watched video.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Ads/RewardedAdBehaviourHelper.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class Button;
}
namespace core {
class IToastService;
}

namespace game {

/// A button that pays a reward for watching a rewarded video of its placement. Its owner calls
/// `Init` when it shows the button; a click then shows the video, or pays at once when the player
/// has no-ads, or says that no video is available. The reward runs when the video of this
/// placement pays, and never after the button has gone, even when it goes while the video plays.
class RewardedAdButtonView final : public engine::Component, public engine::Injectable<RewardedAdButtonView> {
public:
    static constexpr std::string_view NotAvailableTable = "Main";
    static constexpr float NotAvailableToastSeconds = 1.0f;

    void Construct(core::IToastService& toastService, IAdsRepository& adsRepository,
                   core::IAdsMediationService& adsMediationService, core::IAdsEvents& adsEvents);

    /// Binds the button to `placementId` and `applyRewards`, replacing what an earlier call bound.
    void Init(std::string placementId, std::function<void()> applyRewards);
    void SetInteractable(bool interactable);
    /// The click.
    void ShowAdOrToast();
    void ShowAdNotAvailableToast();

    const RewardedAdBehaviourHelper* Helper() const { return _helper.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::Button> _adButton;  // the button on this object when the layout sets none

    core::IToastService* _toastService = nullptr;
    IAdsRepository* _adsRepository = nullptr;
    core::IAdsMediationService* _adsMediationService = nullptr;
    core::IAdsEvents* _adsEvents = nullptr;
    std::unique_ptr<RewardedAdBehaviourHelper> _helper;
    engine::Disposable _rewardSubscription;
    engine::Disposable _clickSubscription;

    BOOST_DESCRIBE_CLASS(RewardedAdButtonView, (), (), (), (_adButton))
};

}  // namespace game
