#include "platform/LocalAdView.h"

#include "engine/assets/Registry.h"
#include "engine/base/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

RAILHEAD_COMPONENT(platform::LocalAdView);

namespace platform {

namespace {

using engine::Color;
namespace ui = engine::ui;

constexpr Color Backdrop{0.17f, 0.11f, 0.07f, 0.92f};  // dark roast, the world barely showing
constexpr Color Panel{0.97f, 0.91f, 0.81f};            // cream
constexpr Color Ink{0.35f, 0.22f, 0.13f};              // brown lettering
constexpr Color Accent{0.88f, 0.48f, 0.25f};           // the game's orange
constexpr Color Light{1.0f, 0.98f, 0.94f};

ui::Text& Label(ui::RectTransform& rect, std::string text, float size, Color color) {
    auto& label = rect.Owner().AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = ui::Alignment::Center;
    return label;
}

}  // namespace

LocalAdView& LocalAdView::Create(engine::Scene& scene) {
    auto& root = scene.CreateObject("LocalAdView");
    root.AddComponent<ui::Canvas>().sortOrder = SortOrder;

    // A backdrop over the whole screen takes every tap that misses the close button.
    auto& backdrop = ui::CreateElement(root, "Backdrop");
    backdrop.Stretch();
    backdrop.Owner().AddComponent<ui::Image>().color = Backdrop;

    auto& panel = ui::CreateElement(backdrop.Owner(), "Panel");
    panel.Place({0.5f, 0.5f}, {440, 560});
    auto& panelImage = panel.Owner().AddComponent<ui::Image>();
    panelImage.color = Panel;
    panelImage.cornerRadius = 32;

    auto& screen = ui::CreateElement(panel.Owner(), "Screen");
    screen.Place({0.5f, 0.5f}, {380, 240}, {0, 40});
    auto& screenImage = screen.Owner().AddComponent<ui::Image>();
    screenImage.color = Ink;
    screenImage.cornerRadius = 20;
    auto& countdown = ui::CreateElement(screen.Owner(), "Countdown");
    countdown.Stretch();
    auto& countdownText = Label(countdown, "Video", 56, Light);

    auto& caption = ui::CreateElement(panel.Owner(), "Caption");
    caption.Place({0.5f, 0.5f}, {380, 80}, {0, -140});
    Label(caption, "A stand-in for a rewarded video.\nWatch to the end for the reward.", 22, Ink);

    auto& close = ui::CreateElement(panel.Owner(), "Close");
    close.Place({1, 1}, {CloseButtonSize, CloseButtonSize}, {-16, -16});
    auto& closeImage = close.Owner().AddComponent<ui::Image>();
    closeImage.color = Accent;
    closeImage.cornerRadius = CloseButtonSize / 2;
    auto& closeButton = close.Owner().AddComponent<ui::Button>();
    auto& cross = ui::CreateElement(close.Owner(), "Label");
    cross.Stretch();
    Label(cross, "\u00d7", 48, Light);

    auto& view = root.AddComponent<LocalAdView>();
    view._closeButton = closeButton;
    view._countdownText = countdownText;
    return view;
}

void LocalAdView::Play(double seconds, EndHandler onEnd) {
    _left = seconds;
    _playing = true;
    _onEnd = std::move(onEnd);
    Refresh();
}

int LocalAdView::SecondsLeft() const { return static_cast<int>(std::ceil(std::max(_left, 0.0))); }

void LocalAdView::Start() {
    if (auto* close = _closeButton.Get()) {
        Lifetime().Add(close->OnClick().Subscribe([this] { End(false, true); }));
    }
    Refresh();
}

void LocalAdView::Update() {
    if (!_playing) return;
    _left -= World().Clock().UnscaledDeltaTime();
    if (_left <= 0.0) {
        End(true, true);
        return;
    }
    Refresh();
}

void LocalAdView::OnDestroy() { End(false, false); }

void LocalAdView::Refresh() {
    if (auto* text = _countdownText.Get()) text->text = fmt::format("Video \u2014 {}", SecondsLeft());
}

void LocalAdView::End(bool watched, bool destroy) {
    if (!_playing) return;
    _playing = false;
    auto onEnd = std::move(_onEnd);
    _onEnd = nullptr;
    if (destroy) Owner().Destroy();
    if (onEnd) onEnd(watched);
}

}  // namespace platform
