#include "platform/LocalAdView.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/base/Clock.h"
#include "engine/locale/Localization.h"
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

// The game's palette (the shared interface looks carry the same colours).
constexpr Color DuskShade{0x2B / 255.0f, 0x1A / 255.0f, 0x12 / 255.0f};
constexpr Color CliffRim{0xB4 / 255.0f, 0x53 / 255.0f, 0x2A / 255.0f};
constexpr Color Sandstone{0xFF / 255.0f, 0xF1 / 255.0f, 0xD6 / 255.0f};
constexpr Color SunGold{0xF4 / 255.0f, 0xB0 / 255.0f, 0x40 / 255.0f};
constexpr Color CanyonInk{0x3B / 255.0f, 0x23 / 255.0f, 0x18 / 255.0f};
constexpr Color Cream{0xFF / 255.0f, 0xF7 / 255.0f, 0xE8 / 255.0f};
constexpr float BackdropAlpha = 0.92f;  // a video covers the game almost wholly

ui::Image& Fill(ui::RectTransform& rect, Color color, float cornerRadius, bool takesTaps = true) {
    auto& image = rect.Owner().AddComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = takesTaps;
    return image;
}

// The player's texts of the video card, in table "Main".
constexpr std::string_view CaptionKey = "LOCAL_VIDEO_CAPTION";
constexpr std::string_view CountdownKey = "LOCAL_VIDEO_COUNTDOWN";  // "{0}": the seconds left

/// The text of `key` in table "Main" in the player's language; `fallback` where there is no
/// catalogue or no such entry.
std::string Translated(std::string_view key, std::string_view fallback) {
    if (!engine::resources::Available()) return std::string(fallback);
    engine::Localization& strings = engine::resources::Current().Strings();
    return strings.HasEntry("Main", key) ? strings.Get("Main", key) : std::string(fallback);
}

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
    return Build(
        scene, "LocalAdView", "Video", 56,
        Translated(CaptionKey, "A stand-in for a rewarded video.\nWatch to the end for the reward."));
}

LocalAdView& LocalAdView::CreateDebugger(engine::Scene& scene, std::string report) {
    return Build(scene, "LocalAdDebugger", std::move(report), 24,
                 "The ad service's test screen.\nClose it to go back to the game.");
}

LocalAdView& LocalAdView::Build(engine::Scene& scene, std::string_view name, std::string screenText,
                                float screenTextSize, std::string caption) {
    auto& root = scene.CreateObject(std::string(name));
    root.AddComponent<ui::Canvas>().sortOrder = SortOrder;

    // A backdrop over the whole screen takes every tap that misses the close button.
    auto& backdrop = ui::CreateElement(root, "Backdrop");
    backdrop.Stretch();
    Fill(backdrop, {DuskShade.r, DuskShade.g, DuskShade.b, BackdropAlpha}, 0);

    // A rounded sandstone panel on a cliff-coloured rim, as every popup has.
    auto& panel = ui::CreateElement(backdrop.Owner(), "Panel");
    panel.Place({0.5f, 0.5f}, {460, 580});
    Fill(panel, CliffRim, 36);
    auto& face = ui::CreateElement(panel.Owner(), "Face");
    face.Stretch({8, 12}, {8, 4});  // the rim shows thicker below, as on every panel
    Fill(face, Sandstone, 30, false);

    auto& screen = ui::CreateElement(panel.Owner(), "Screen");
    screen.Place({0.5f, 0.5f}, {380, 240}, {0, 20});
    Fill(screen, DuskShade, 20, false);
    auto& countdown = ui::CreateElement(screen.Owner(), "Countdown");
    countdown.Stretch();
    auto& countdownText = Label(countdown, std::move(screenText), screenTextSize, Cream);

    auto& captionRect = ui::CreateElement(panel.Owner(), "Caption");
    captionRect.Place({0.5f, 0.5f}, {400, 120}, {0, -195});  // four lines, clear of the screen
    auto& captionText = Label(captionRect, std::move(caption), 24, CanyonInk);
    captionText.bestFit = true;  // a longer language shrinks rather than spill out of the panel
    captionText.minFontSize = 18;

    auto& close = ui::CreateElement(panel.Owner(), "Close");
    close.Place({1, 1}, {CloseButtonSize, CloseButtonSize}, {-20, -20});
    Fill(close, CliffRim, CloseButtonSize / 2);
    auto& top = ui::CreateElement(close.Owner(), "Top");
    top.Stretch({0, 8}, {0, 0});
    auto& topImage = Fill(top, SunGold, CloseButtonSize / 2, false);
    auto& closeButton = close.Owner().AddComponent<ui::Button>();
    closeButton.targetGraphic = topImage;
    auto& cross = ui::CreateElement(top.Owner(), "Label");
    cross.Stretch();
    Label(cross, "\u00d7", 52, CanyonInk);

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
        Lifetime().Add(close->OnClick().Subscribe([this] {
            if (_playing)
                End(false, true);
            else
                Owner().Destroy();  // a card that plays nothing (the test screen) just closes
        }));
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
    if (!_playing) return;
    auto* text = _countdownText.Get();
    if (!text) return;
    const std::string pattern = Translated(CountdownKey, "Video \u2014 {0}");
    try {
        text->text = fmt::format(fmt::runtime(pattern), SecondsLeft());
    } catch (const fmt::format_error&) {
        text->text = fmt::format("Video \u2014 {}", SecondsLeft());  // a table entry that does not format
    }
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
