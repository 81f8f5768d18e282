#pragma once

// The shop's free-gems buttons.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace core {
class IToastService;
class IUsageLimitService;
}  // namespace core

namespace game {

class IShopEvents;
class RewardedAdButtonView;

/// A rewarded-video button with a usage limit: while the period's videos are spent it gives way
/// to a cooldown button that counts down to the next one, and whose tap says how long is left.
/// The count and the period are the usage limit's, on the wall clock, so they hold through
/// restarts; the button looks again every second, when the period is due and when the game
/// regains the focus.
class TimedRewardedAdButtonView final : public engine::Component,
                                        public engine::Injectable<TimedRewardedAdButtonView> {
public:
    static constexpr const char* NextInKey = "ADS_NEXT_IN";
    static constexpr float ToastSeconds = 2.0f;

    void Construct(core::IUsageLimitService& usageLimits, core::IToastService& toasts);
    /// Binds the video to `placementId`: a watched one runs `applyRewards`, then counts one use.
    void Init(const std::string& placementId, const std::string& usageLimitId,
              std::function<void()> applyRewards);

protected:
    void Awake() override;
    void OnDestroy() override { _timers.clear(); }

private:
    void Redraw();
    void OnAdWatched();
    void ShowCooldownToast();
    std::string CountdownText() const;

    engine::Handle<RewardedAdButtonView> _rewardedAdButtonView;
    engine::Handle<engine::ui::Button> _adOnCooldownButton;
    engine::Handle<engine::ui::Text> _adOnCooldownText;
    core::IUsageLimitService* _usageLimitService = nullptr;
    core::IToastService* _toastService = nullptr;
    std::string _usageLimitId;
    std::vector<engine::Disposable> _timers;
    engine::Disposable _cooldownClick;

    BOOST_DESCRIBE_CLASS(TimedRewardedAdButtonView, (), (), (),
                         (_rewardedAdButtonView, _adOnCooldownButton, _adOnCooldownText))
};

/// The shop's free gems: a watched video claims them on the shop's hub, a few times per period.
class FreeGemsByRewardedAdButtonView final : public engine::Component,
                                             public engine::Injectable<FreeGemsByRewardedAdButtonView> {
public:
    static constexpr const char* Placement = "ad_shop_free_gems_android";
    static constexpr const char* UsageLimitId = "ShopFreeGems";

    void Construct(IShopEvents& shopEvents) { _shopEvents = &shopEvents; }

protected:
    void Start() override;

private:
    engine::Handle<TimedRewardedAdButtonView> _timedRewardedAdButtonView;  // none: the one on this object
    IShopEvents* _shopEvents = nullptr;

    BOOST_DESCRIBE_CLASS(FreeGemsByRewardedAdButtonView, (), (), (), (_timedRewardedAdButtonView))
};

}  // namespace game
