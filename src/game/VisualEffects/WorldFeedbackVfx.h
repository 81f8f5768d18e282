#pragma once

// World effects that come from a pool: feedback and floating texts.

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace engine {
class FeedbackPlayer;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class WorldVfxPool;

/// A world effect that lives in a pool: taken out to play, back in when its feedback completes.
class PooledWorldVfx : public engine::Component {
public:
    /// Called by its pool when the copy is made.
    void JoinPool(WorldVfxPool& pool);
    bool IsInPool() const { return _isInPool; }
    /// Shows the effect; the pool calls it when it hands the copy out.
    virtual void Activate();
    /// Stops and hides the effect; the pool calls it when the copy comes back.
    virtual void Deactivate();

protected:
    void Awake() override;
    engine::FeedbackPlayer* _feedbackPlayer = nullptr;

private:
    void ReturnToPool();

    WorldVfxPool* _pool = nullptr;
    bool _isInPool = true;

    BOOST_DESCRIBE_CLASS(PooledWorldVfx, (), (), (_feedbackPlayer), ())
};

/// A short floating text in the world, such as "+12" over the engine. Its label is made when it
/// wakes, unless the template gives one.
class WorldTextPoolableFeedbackVfx final : public PooledWorldVfx {
public:
    static constexpr float LabelWorldSize = 2.0f;  // the label's width in world units
    static constexpr float LabelOutline = 4.0f;    // canvas units of dark rim round the letters

    void Play(std::string_view text);
    void Play(std::string_view text, const engine::Color& color);
    const std::string& Text() const;

protected:
    void Awake() override;

private:
    engine::ui::Text* _text = nullptr;
    float _fontSize = 48.0f;
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(WorldTextPoolableFeedbackVfx, (PooledWorldVfx), (), (), (_text, _fontSize, _color))
};

/// The pooled form of a designer's feedback sequence; it plays when taken from its pool.
class WorldFeedbackPoolableVfx final : public PooledWorldVfx {
public:
    void Activate() override;

    BOOST_DESCRIBE_CLASS(WorldFeedbackPoolableVfx, (PooledWorldVfx), (), (), ())
};

}  // namespace game
