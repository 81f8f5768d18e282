#pragma once

// The menu's instant-cash offer.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace core {
class IPlayerWalletService;
}

namespace game {

class IVisualEffectsEvents;
class RewardedAdButtonView;
class UnlockConfigWrapper;

/// The menu's instant cash: a panel slides in offering 100 coins for a video, drains its slider
/// while it stays, slides out and comes back after a pause; a watched video pays and sends it away
/// for a longer one. It runs only if its unlock holds when the menu is made, and all its waits are
/// on game time. The coins it pays fly to their counter, as a run's payout does.
class InstantCashAdView final : public engine::Component, public engine::Injectable<InstantCashAdView> {
public:
    static constexpr const char* Placement = "ad_instant_cash_android";
    static constexpr const char* UnlockName = "InstantCashAdUnlockConfig";
    static constexpr double RewardCoins = 100.0;
    static constexpr double SliderTickSeconds = 0.1;

    void Construct(core::IPlayerWalletService& wallet, IVisualEffectsEvents& effects,
                   engine::Named<UnlockConfigWrapper, "InstantCashAdUnlockConfig"> unlock);

    /// Whether the panel is offering now (slid in, its button live).
    bool IsOffered() const { return _offered; }

protected:
    void Start() override;
    void OnDestroy() override { Clear(); }

private:
    void StartTimerIfPossible();
    void ShowAd();
    void HideAd(double seconds);
    void OnInstantCash();
    void Clear();
    void Slide(glm::vec2 to);

    int _appearEverySeconds = 5;
    int _stayForSeconds = 10;
    int _hideWhenWatchingAdForSeconds = 10;
    engine::Handle<engine::ui::Slider> _slider;
    engine::Handle<engine::GameObject> _container;
    engine::Handle<RewardedAdButtonView> _adButton;
    engine::Handle<engine::ui::Text> _amountText;
    // The panel's two places: on screen while offered, off screen the rest of the time.
    glm::vec2 _shownPosition{0.0f};
    glm::vec2 _hiddenPosition{0.0f};
    float _slideSeconds = 0.35f;

    core::IPlayerWalletService* _wallet = nullptr;
    IVisualEffectsEvents* _effects = nullptr;
    UnlockConfigWrapper* _unlock = nullptr;
    std::vector<engine::Disposable> _subscriptions;
    engine::Tween _slide;
    bool _offered = false;

    BOOST_DESCRIBE_CLASS(InstantCashAdView, (), (), (),
                         (_appearEverySeconds, _stayForSeconds, _hideWhenWatchingAdForSeconds, _slider,
                          _container, _adButton, _amountText, _shownPosition, _hiddenPosition, _slideSeconds))
};

}  // namespace game
