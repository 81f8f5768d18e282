#pragma once

// The interface's currency effects: icons that burst and fly to their counter.

#include "engine/assets/Assets.h"
#include "engine/base/Color.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
}  // namespace ui
}  // namespace engine

namespace game {

class CurrencyViewConfig;
class IVisualEffectsEvents;
class PendingCurrencyGains;

/// A one-shot burst of icons (the gems burst). The designer's particle settings decide its look
/// and count; `OverrideParticlesAmount` gives it two waves of half the amount, or one small one.
class FXCurrencyFeedback final : public engine::Component {
public:
    void Play();
    void OverrideParticlesAmount(double amount);
    engine::ui::UIParticleSystem* Particles() const;

private:
    engine::Handle<engine::ui::UIParticleSystem> _particles;  // none: the one on this object
    double _maxParticlesAmount = 50;

    BOOST_DESCRIBE_CLASS(FXCurrencyFeedback, (), (), (), (_particles, _maxParticlesAmount))
};

/// One emitter of fly-to-counter icons: it bursts where it rests (or where it is sent), and its
/// particles are pulled onto its attractor, which is moved onto the counter for the flight.
/// `Reset` puts both back where the designer left them, with the designer's icon count.
class FXPoolableParticleFeedback final : public engine::Component {
public:
    /// Window points, as the interface speaks.
    void SetStart(glm::vec2 window);
    void SetEnd(glm::vec2 window);
    void SetParticleSprite(const std::string& icon);
    void OverrideParticlesAmount(double amount);
    void Play();
    /// Seconds until its last icon has landed.
    float GetDuration() const;
    void Reset();
    engine::ui::UIParticleSystem* Particles() const { return _particles.Get(); }
    engine::ui::RectTransform* Attractor() const { return _attractor.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::UIParticleSystem> _particles;
    engine::Handle<engine::ui::RectTransform> _attractor;
    double _maxParticlesAmount = 50;
    glm::vec2 _originalStart{0.0f};
    glm::vec2 _originalEnd{0.0f};
    std::optional<std::string> _originalTexture;
    std::optional<int> _originalCount;

    BOOST_DESCRIBE_CLASS(FXPoolableParticleFeedback, (), (), (),
                         (_particles, _attractor, _maxParticlesAmount))
};

/// The emitters the designers made, lent out one per effect: as many effects play at once as
/// there are emitters, and a request that finds none idle is dropped.
class FXPoolableFeedback final : public engine::Component {
public:
    /// Plays one fly-to effect of `icon`; an `amount` of 0 keeps the designer's count. Without a
    /// start the icons leave from the emitter's resting place; without an end they fly to its
    /// attractor's. False when no emitter was idle.
    bool Play(const std::string& icon, double amount, const engine::GameObject* start,
              const engine::GameObject* end);
    /// Puts an emitter back where it rests, at the end of the idle queue.
    void Requeue(FXPoolableParticleFeedback& emitter);
    std::size_t IdleCount() const { return _queue.size(); }

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<FXPoolableParticleFeedback>> _particles;
    std::deque<engine::Handle<FXPoolableParticleFeedback>> _queue;

    BOOST_DESCRIBE_CLASS(FXPoolableFeedback, (), (), (), (_particles))
};

/// Plays what the interface's effect hub asks for in its scene: a gems request bursts gems (and,
/// where the scene names the gems counter among `_endPoints`, they fly there); a resource request
/// sends that resource's icon to its counter. Requests for other currencies show nothing. A gain
/// made where no counter was shown (a run's payout, paid as the game scene closes) is played when
/// the scene starts.
class PlayCurrencyFXView final : public engine::Component, public engine::Injectable<PlayCurrencyFXView> {
public:
    static constexpr double GemsBurstSeconds = 3.0;

    void Construct(IVisualEffectsEvents& events, CurrencyViewConfig& views, PendingCurrencyGains* pending);
    void PlayGems();

protected:
    void Start() override;

private:
    void PlayResource(const std::string& resource, double amount);

    IVisualEffectsEvents* _visualEffectsEvents = nullptr;
    CurrencyViewConfig* _currencyViewConfig = nullptr;
    PendingCurrencyGains* _pending = nullptr;
    engine::TemplateRef _gemsFeedback;
    engine::Handle<FXPoolableFeedback> _poolableFeedback;
    std::map<std::string, engine::Handle<engine::GameObject>> _endPoints;
    float _pendingDelay = 0.4f;  // seconds after the start, so the screen is seen first

    BOOST_DESCRIBE_CLASS(PlayCurrencyFXView, (), (), (),
                         (_gemsFeedback, _poolableFeedback, _endPoints, _pendingDelay))
};

/// Switches a button between its enabled and disabled look: image and label colour.
class ButtonStateVisualizer final : public engine::Component {
public:
    void SetActive(bool isActive);

private:
    engine::Handle<engine::ui::Image> _buttonImage;
    std::string _buttonEnabledSprite;
    std::string _buttonDisabledSprite;
    engine::Handle<engine::ui::Text> _buttonText;
    engine::Color _buttonEnabledTextColor{1, 1, 1, 1};
    engine::Color _buttonDisabledTextColor{0.6f, 0.6f, 0.6f, 1};

    BOOST_DESCRIBE_CLASS(ButtonStateVisualizer, (), (), (),
                         (_buttonImage, _buttonEnabledSprite, _buttonDisabledSprite, _buttonText,
                          _buttonEnabledTextColor, _buttonDisabledTextColor))
};

}  // namespace game
