/*
 * Runs the life of a pooled effect: the pool activates a copy, its feedback plays, and the
 * completed signal sends it back to the pool, which deactivates it. Text copies are started by an
 * explicit Play call once their text is known, while plain feedback copies start as soon as they
 * are activated.
 */
#include "game/VisualEffects/WorldFeedbackVfx.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/VisualEffects/WorldVfxPool.h"

RAILHEAD_COMPONENT(game::WorldTextPoolableFeedbackVfx);
RAILHEAD_COMPONENT(game::WorldFeedbackPoolableVfx);

namespace game {

namespace {

const glm::vec2 LabelSize{200.0f, 60.0f};

}  // namespace

void PooledWorldVfx::JoinPool(WorldVfxPool& pool) { _pool = &pool; }

void PooledWorldVfx::Awake() {
    if (_feedbackPlayer)
        _feedbackPlayer->OnCompleted().Subscribe(Lifetime(), [this](auto) { ReturnToPool(); });
}

// A copy that never joined a pool simply stays where it is when its feedback completes.
void PooledWorldVfx::ReturnToPool() {
    if (_pool) _pool->Return(*this);
}

void PooledWorldVfx::Activate() {
    _isInPool = false;
    Owner().SetActive(true);
}

// Also run on a newly made copy, so it starts hidden. The flag set here is what lets the pool
// ignore a second return.
void PooledWorldVfx::Deactivate() {
    if (_feedbackPlayer) _feedbackPlayer->Stop();
    Owner().SetActive(false);
    _isInPool = true;
}

void WorldTextPoolableFeedbackVfx::Awake() {
    PooledWorldVfx::Awake();
    // A label given by the template keeps its own font size, colour and outline, as the settings
    // below are skipped.
    if (_text) return;
    // A small world-space canvas carrying the label, two units wide.
    engine::GameObject& label = Owner().AddChild("Label");
    label.AddComponent<engine::ui::Canvas>().mode = engine::ui::CanvasMode::WorldSpace;
    if (auto* rect = engine::ui::RectTransform::Of(label)) rect->sizeDelta = LabelSize;
    // 2 / 200 gives a scale of 0.01, so the 200 by 60 canvas measures 2 by 0.6 world units.
    label.Transform().SetLocalScale(glm::vec3(LabelWorldSize / LabelSize.x));
    auto& element = engine::ui::CreateElement(label, "Text");
    element.Stretch();
    _text = &element.Owner().AddComponent<engine::ui::Text>();
    _text->fontSize = _fontSize;
    _text->alignment = engine::ui::Alignment::Center;
    _text->wrap = false;
    _text->color = _color;
    // A dark rim keeps a bright number readable over the sunlit meadow and the sand alike.
    _text->outlineColor = engine::Color{0.23f, 0.14f, 0.09f, 1.0f};
    _text->outlineWidth = LabelOutline;
}

void WorldTextPoolableFeedbackVfx::Play(std::string_view text) {
    if (_text) _text->text = std::string(text);
    if (_feedbackPlayer) _feedbackPlayer->Play();
}

// The colour is set first, so the label already has it when the feedback starts.
void WorldTextPoolableFeedbackVfx::Play(std::string_view text, const engine::Color& color) {
    if (_text) _text->color = color;
    Play(text);
}

const std::string& WorldTextPoolableFeedbackVfx::Text() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return _text ? _text->text : none;
}

void WorldFeedbackPoolableVfx::Activate() {
    PooledWorldVfx::Activate();
    if (_feedbackPlayer) _feedbackPlayer->Play();
}

}  // namespace game
