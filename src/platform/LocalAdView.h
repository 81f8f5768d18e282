#pragma once

// The card that stands in for a rewarded video.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace platform {

/// The full-screen card that stands in for a rewarded video. It counts down on unscaled time, so
/// it runs while the game is paused, and then closes itself; the close button ends it at once.
/// Either way its object goes and `onEnd` runs once, with true only when the count reached zero.
/// A card whose object is destroyed by anything else ends as closed.
class LocalAdView final : public engine::Component {
public:
    using EndHandler = std::function<void(bool watched)>;
    static constexpr int SortOrder = 1000;           // above every popup and toast
    static constexpr float CloseButtonSize = 88.0f;  // canvas units; at least 44 px on any window

    /// Builds a card, not yet playing, as a new root of `scene`: the game's warm colours, a rounded
    /// panel that says plainly it stands in for a video, and the close button.
    static LocalAdView& Create(engine::Scene& scene);
    /// The same card, showing `report` in place of a video and playing nothing: the service's test
    /// screen. Its close button only closes it.
    static LocalAdView& CreateDebugger(engine::Scene& scene, std::string report);

    void Play(double seconds, EndHandler onEnd);
    /// Whole seconds left, as the card shows them.
    int SecondsLeft() const;
    engine::ui::Button* CloseButton() const { return _closeButton.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static LocalAdView& Build(engine::Scene& scene, std::string_view name, std::string screenText,
                              float screenTextSize, std::string caption);
    void Refresh();
    void End(bool watched, bool destroy);

    engine::Handle<engine::ui::Button> _closeButton;
    engine::Handle<engine::ui::Text> _countdownText;

    double _left = 0.0;
    bool _playing = false;
    EndHandler _onEnd;

    BOOST_DESCRIBE_CLASS(LocalAdView, (), (), (), (_closeButton, _countdownText))
};

}  // namespace platform
