/*
 * Swaps a rewarded-video button for a cooldown button according to a usage limit, and sends the
 * shop's free-gems claim when a video is watched. Init binds the placement, the limit and the
 * reward; Redraw then asks the limit service which of the two buttons is active. A watched video
 * runs the reward, counts the use and redraws, which may begin the cooldown. During a cooldown the
 * timers in _timers lead back to Redraw, as does a regained focus. The free-gems component
 * supplies the ids and a callback that publishes the claim; it pays nothing itself.
 */
#include "game/Shop/FreeGemsButtons.h"

#include "core/ExtensionMethods/Countdown.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/ToastNotification/IToastService.h"
#include "core/UsageLimit/IUsageLimitService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Ads/RewardedAdButtonView.h"
#include "game/Shop/ShopEvents.h"

#include <stdexcept>

RAILHEAD_COMPONENT(game::TimedRewardedAdButtonView);
RAILHEAD_COMPONENT(game::FreeGemsByRewardedAdButtonView);

namespace game {

void TimedRewardedAdButtonView::Construct(core::IUsageLimitService& usageLimits,
                                          core::IToastService& toasts) {
    _usageLimitService = &usageLimits;
    _toastService = &toasts;
}

void TimedRewardedAdButtonView::Awake() {
    // The id stays empty until Init has run, so a focus gained before that redraws nothing.
    Lifetime().Add(World().OnAppEvents({.focus = [this](bool hasFocus) {
        if (hasFocus && !_usageLimitId.empty()) Redraw();
    }}));
}

void TimedRewardedAdButtonView::Init(const std::string& placementId, const std::string& usageLimitId,
                                     std::function<void()> applyRewards) {
    _usageLimitId = usageLimitId;
    if (auto* adButton = _rewardedAdButtonView.Get())
        adButton->Init(placementId, [this, applyRewards = std::move(applyRewards)] {
            if (applyRewards) applyRewards();
            OnAdWatched();
        });
    // Init may run again for another limit: the earlier click subscription goes first, so one tap
    // shows one toast.
    _cooldownClick.Dispose();
    if (auto* cooldown = _adOnCooldownButton.Get())
        _cooldownClick = cooldown->OnClick().Subscribe([this] { ShowCooldownToast(); });
    Redraw();
}

void TimedRewardedAdButtonView::Redraw() {
    // Every redraw starts with no timers and adds the two below only during a cooldown, so
    // repeated calls do not pile them up.
    _timers.clear();
    if (!_usageLimitService) return;
    const bool onCooldown = _usageLimitService->IsOnCooldown(_usageLimitId);
    if (auto* adButton = _rewardedAdButtonView.Get()) adButton->Owner().SetActive(!onCooldown);
    if (auto* cooldown = _adOnCooldownButton.Get()) cooldown->Owner().SetActive(onCooldown);
    if (!onCooldown) return;
    if (auto* text = _adOnCooldownText.Get()) text->text = CountdownText();

    auto* time = World().System<engine::Time>();
    if (!time) return;
    const double timeLeft = _usageLimitService->GetTimeLeft(_usageLimitId);
    _timers.push_back(time->Timer(timeLeft).Subscribe([this](engine::Unit) { Redraw(); }));
    // The period runs on the wall clock, which may move on faster than the game's time (a device
    // asleep, a clock set forward): each tick also asks whether it has already ended.
    _timers.push_back(time->Timer(0.0, 1.0).Subscribe([this](std::int64_t) {
        if (!_usageLimitService->IsOnCooldown(_usageLimitId)) return Redraw();
        if (auto* text = _adOnCooldownText.Get()) text->text = CountdownText();
    }));
}

void TimedRewardedAdButtonView::OnAdWatched() {
    // The use is counted before the redraw, because Redraw asks the limit whether this very use
    // has begun a cooldown.
    _usageLimitService->IncreaseCountFor(_usageLimitId);
    Redraw();
}

std::string TimedRewardedAdButtonView::CountdownText() const {
    return core::ToCountdownString(_usageLimitService->GetTimeLeft(_usageLimitId));
}

void TimedRewardedAdButtonView::ShowCooldownToast() {
    const std::string pattern =
        core::QuenbryLocalization::Get(NextInKey, core::QuenbryLocalization::DefaultTable);
    std::string message;
    // The pattern is localized text, so its placeholders may not fit the single argument. Then the
    // error is logged and the toast shows the bare countdown.
    try {
        message = core::Format(pattern, CountdownText());
    } catch (const std::invalid_argument& error) {
        engine::log::Error("The text of {} does not format: {}", NextInKey, error.what());
        message = CountdownText();
    }
    _toastService->ShowToast(message, ToastSeconds);
}

void FreeGemsByRewardedAdButtonView::Start() {
    if (!_timedRewardedAdButtonView)
        _timedRewardedAdButtonView = Owner().GetComponent<TimedRewardedAdButtonView>();
    auto* timed = _timedRewardedAdButtonView.Get();
    if (!timed || !_shopEvents) return;
    // The callback captures the events pointer and not this component, so publishing a claim reads
    // none of its fields.
    timed->Init(Placement, UsageLimitId,
                [events = _shopEvents] { events->OnAdRewardClaimed().Publish(GameAdType::ShopFreeGems); });
}

}  // namespace game
