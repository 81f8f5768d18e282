/*
 * Carries currency effects from the effect hub's events to particles. `PlayCurrencyFXView`
 * subscribes when it starts; for gems it instantiates a burst of its own, and for a resource it
 * asks the pool. The pool takes an idle emitter off its queue, aims and plays it, and a timer
 * brings it back, reset, once its duration is over. `ButtonStateVisualizer` stands apart from this
 * path and only swaps a button's look.
 */
#include "game/VisualEffects/CurrencyFX.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"
#include "game/VisualEffects/PendingCurrencyGains.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::FXCurrencyFeedback);
RAILHEAD_COMPONENT(game::FXPoolableParticleFeedback);
RAILHEAD_COMPONENT(game::FXPoolableFeedback);
RAILHEAD_COMPONENT(game::PlayCurrencyFXView);
RAILHEAD_COMPONENT(game::ButtonStateVisualizer);

namespace game {
namespace {

// The icon count for an amount: at most the emitter's maximum, both as single-precision floats,
// cut to a whole number.
int IconCount(double amount, double most) {
    // With a maximum of 50, an amount of 7.9 gives 7 icons, 120 gives 50 and 0.5 gives none.
    // Taking the minimum before the cast to int keeps a huge amount from overflowing it.
    return static_cast<int>(std::min(static_cast<float>(amount), static_cast<float>(most)));
}

glm::vec2 WindowPointOf(const engine::GameObject& object) {
    // An object without a rect transform counts as being at window point (0, 0).
    if (const auto* rect = engine::ui::RectTransform::Of(object)) return rect->PivotWindowPoint();
    return {0.0f, 0.0f};
}

}  // namespace

engine::ui::UIParticleSystem* FXCurrencyFeedback::Particles() const {
    if (auto* particles = _particles.Get()) return particles;
    return Owner().GetComponent<engine::ui::UIParticleSystem>();
}

void FXCurrencyFeedback::Play() {
    if (auto* particles = Particles()) particles->Play();
}

void FXCurrencyFeedback::OverrideParticlesAmount(double amount) {
    auto* particles = Particles();
    if (!particles) return;
    const float most = std::min(static_cast<float>(amount), static_cast<float>(_maxParticlesAmount));
    const int whole = static_cast<int>(most);
    // The halving is a whole-number division: an amount of 7 gives two waves of 3, and 120 under a
    // maximum of 50 gives two waves of 25. An amount of 2 gives a single wave of 2.
    particles->SetFirstBurstCount(most <= 2.0f ? whole : whole / 2);
    particles->bursts.front().cycles = most <= 2.0f ? 1 : 2;
}

// Records the resting places and icon count that `Reset` returns to, so it must run before a
// request moves anything. With no burst configured the count stays unset, and `Reset` then leaves
// the count alone.
void FXPoolableParticleFeedback::Awake() {
    if (auto* particles = _particles.Get()) {
        if (auto* rect = engine::ui::RectTransform::Of(particles->Owner()))
            _originalStart = rect->anchoredPosition;
        if (!particles->bursts.empty()) _originalCount = particles->bursts.front().count;
    }
    if (auto* attractor = _attractor.Get()) _originalEnd = attractor->anchoredPosition;
}

void FXPoolableParticleFeedback::OnDestroy() {
    // The sprite is put back here and not in `Reset`, as the pool sets an icon on every lending
    // anyway.
    if (auto* particles = _particles.Get(); particles && _originalTexture)
        particles->sprite = *_originalTexture;
}

void FXPoolableParticleFeedback::SetStart(glm::vec2 window) {
    if (auto* particles = _particles.Get())
        if (auto* rect = engine::ui::RectTransform::Of(particles->Owner())) rect->MoveToWindowPoint(window);
}

void FXPoolableParticleFeedback::SetEnd(glm::vec2 window) {
    if (auto* attractor = _attractor.Get()) attractor->MoveToWindowPoint(window);
}

void FXPoolableParticleFeedback::SetParticleSprite(const std::string& icon) {
    auto* particles = _particles.Get();
    if (!particles) return;
    // Stored on the first call only; a later one would record an earlier request's icon as the
    // original.
    if (!_originalTexture) _originalTexture = particles->sprite;
    particles->sprite = icon;
}

void FXPoolableParticleFeedback::OverrideParticlesAmount(double amount) {
    if (auto* particles = _particles.Get())
        particles->SetFirstBurstCount(IconCount(amount, _maxParticlesAmount));
}

void FXPoolableParticleFeedback::Play() {
    if (auto* particles = _particles.Get()) particles->Play();
}

float FXPoolableParticleFeedback::GetDuration() const {
    auto* particles = _particles.Get();
    // Without particles the duration is 0, so the pool's timer for this emitter has no flight to
    // wait for.
    return particles ? particles->Duration() : 0.0f;
}

void FXPoolableParticleFeedback::Reset() {
    if (auto* particles = _particles.Get()) {
        if (auto* rect = engine::ui::RectTransform::Of(particles->Owner()))
            rect->anchoredPosition = _originalStart;
        // The next request without an amount shows the designer's count, not the last one's.
        if (_originalCount) particles->SetFirstBurstCount(*_originalCount);
    }
    if (auto* attractor = _attractor.Get()) attractor->anchoredPosition = _originalEnd;
}

void FXPoolableFeedback::Awake() {
    // Every configured emitter starts out idle, in the designer's order.
    for (const auto& emitter : _particles) _queue.push_back(emitter);
}

bool FXPoolableFeedback::Play(const std::string& icon, double amount, const engine::GameObject* start,
                              const engine::GameObject* end) {
    // An emitter that went with its object is skipped, never lent.
    while (!_queue.empty() && !_queue.front().Get()) _queue.pop_front();
    if (_queue.empty()) return false;
    FXPoolableParticleFeedback& emitter = *_queue.front().Get();
    // Taken off the queue before it plays, so that a request made during the flight cannot be
    // given the same emitter.
    _queue.pop_front();
    if (start) emitter.SetStart(WindowPointOf(*start));
    if (end) emitter.SetEnd(WindowPointOf(*end));
    // Positions, icon and count are all set before `Play`, so the burst starts with this request's
    // values and not those of an earlier one.
    emitter.SetParticleSprite(icon);
    if (amount != 0) emitter.OverrideParticlesAmount(amount);
    emitter.Play();
    auto* time = World().System<engine::Time>();
    // Without a clock nothing would bring the emitter back later, so it is returned at once.
    if (!time) {
        Requeue(emitter);
        return true;
    }
    // The emitter may be destroyed while the timer runs; the handle then yields null and nothing
    // is queued.
    engine::Handle<FXPoolableParticleFeedback> lent = &emitter;
    time->Timer(emitter.GetDuration()).First().Subscribe(Lifetime(), [this, lent] {
        if (auto* back = lent.Get()) Requeue(*back);
    });
    return true;
}

// Resets first, so that an emitter in the idle queue is already at rest. Duplicates are not
// checked for: call this once per lending, or one emitter could be lent to two effects at the same
// time.
void FXPoolableFeedback::Requeue(FXPoolableParticleFeedback& emitter) {
    emitter.Reset();
    _queue.emplace_back(&emitter);
}

// `pending` may be null, in which case no held gains are played at the start; the other two are
// required.
void PlayCurrencyFXView::Construct(IVisualEffectsEvents& events, CurrencyViewConfig& views,
                                   PendingCurrencyGains* pending) {
    _visualEffectsEvents = &events;
    _currencyViewConfig = &views;
    _pending = pending;
}

void PlayCurrencyFXView::Start() {
    // `Construct` has to run before this. Without the hub nothing is subscribed, and the held
    // gains are not taken either.
    if (!_visualEffectsEvents) return;
    _visualEffectsEvents->OnPlayCurrencyFXEvent()
        .Where([](const PlayCurrencyFXEvent& request) {
            return request.CurrencyType == core::CurrencyType::Gems;
        })
        .Subscribe(Lifetime(), [this] { PlayGems(); });
    _visualEffectsEvents->OnPlayResourceFXEvent().Subscribe(
        Lifetime(),
        [this](const PlayResourceFXEvent& request) { PlayResource(request.ResourceType, request.Amount); });

    if (!_pending) return;
    auto held = _pending->Take();
    auto* time = World().System<engine::Time>();
    if (held.empty() || !time) return;
    // `held` is captured by value because the local is gone by the time the timer fires. Each gain
    // asks for its own emitter, all at the same moment, so gains beyond the idle emitters are not
    // shown.
    time->Timer(_pendingDelay).First().Subscribe(Lifetime(), [this, held] {
        for (const auto& [currency, amount] : held) PlayResource(currency, amount);
    });
}

void PlayCurrencyFXView::PlayGems() {
    if (!_gemsFeedback) return;
    engine::GameObject& burst = _gemsFeedback.Instantiate(Owner());
    if (auto* feedback = burst.GetComponent<FXCurrencyFeedback>()) {
        // The attractor is set before the burst plays. With no "Gems" end point the particles keep
        // the attractor set in the template.
        if (auto found = _endPoints.find("Gems"); found != _endPoints.end())
            if (auto* particles = feedback->Particles()) particles->attractor = found->second;
        feedback->Play();
    }
    // Each request makes its own burst, destroyed after 3 seconds; the handle covers one that has
    // already gone by then.
    engine::Handle<engine::GameObject> made = &burst;
    if (auto* time = World().System<engine::Time>())
        time->Timer(GemsBurstSeconds).First().Subscribe(Lifetime(), [made] {
            if (auto* gone = made.Get()) gone->Destroy();
        });
}

void PlayCurrencyFXView::PlayResource(const std::string& resource, double amount) {
    const CurrencyViewData* view =
        _currencyViewConfig ? _currencyViewConfig->GetCurrencyViewData(resource) : nullptr;
    // A resource without view data has no icon to send, so its request is dropped.
    if (!view || !_poolableFeedback.Get()) return;
    const engine::GameObject* end = nullptr;
    if (auto found = _endPoints.find(resource); found != _endPoints.end()) end = found->second.Get();
    // A null start lets the icons leave from the emitter's resting place, and a resource without
    // an end point still plays, towards the attractor's resting place. The result is ignored, so
    // finding no idle emitter passes silently.
    _poolableFeedback.Get()->Play(view->Icon, amount, nullptr, end);
}

// Image and label are tested separately, so a button that has only one of them still switches that
// one.
void ButtonStateVisualizer::SetActive(bool isActive) {
    if (auto* image = _buttonImage.Get())
        image->sprite = isActive ? _buttonEnabledSprite : _buttonDisabledSprite;
    if (auto* text = _buttonText.Get())
        text->color = isActive ? _buttonEnabledTextColor : _buttonDisabledTextColor;
}

}  // namespace game
