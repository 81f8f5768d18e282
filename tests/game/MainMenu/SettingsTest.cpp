/*
 * Covers the sound, vibration and link settings from the saved numbers up to the popup and the
 * audio mix. SettingsStand adds links, haptics and build settings to MenuStand and opens the popup
 * as a view with its presenter. Tests move the controls and then read the repository, the mixer
 * parameters or the rendered samples. One test leaves the popup out and checks that the saved
 * volumes reach the mix when the audio controller starts.
 */
#include "../../platform/RecordingSystemLinks.h"
#include "core/Haptics/HapticsService.h"
#include "core/Popups/PopupServiceStub.h"
#include "engine/host/Settings.h"
#include "engine/host/TempFolder.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/GameSettings/GameSettingsPopupView.h"
#include "game/MainMenu/MenuStand.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// The expected figures are 20 · ln(volume / 100): for 50 that is 20 · −0.6931 = −13.8629. A
// base-ten logarithm would give about −6.02. Zero has no logarithm and shares the value of volume
// 1, which makes −92.1034 the floor.
TEST(Volume, DecibelsFollowTheNaturalLogarithm) {
    struct Case {
        int volume;
        float decibels;
    };
    for (auto [volume, decibels] : {Case{100, 0.0f},
                                    {75, -5.7536f},
                                    {50, -13.8629f},
                                    {25, -27.7259f},
                                    {10, -46.0517f},
                                    {1, -92.1034f},
                                    {0, -92.1034f}}) {
        SCOPED_TRACE(volume);
        EXPECT_NEAR(game::DBVolume(volume), decibels, 1e-3);
    }
}

TEST(GameSettingsRepository, EachVolumeKeepsTheOtherAndButtonsAreRemembered) {
    gametest::FakeCommandApplier save;
    game::GameSettingsRepository settings(save);
    // A save that holds no choice yet reads as full volume.
    EXPECT_EQ(settings.GetMusicVolume(), 100);
    settings.SetSfxVolume(40);
    settings.SetMusicVolume(7);
    EXPECT_EQ(save.save.GameSettingsSave.MusicVolume, 7);
    EXPECT_EQ(save.save.GameSettingsSave.SfxVolume, 40);
    EXPECT_FALSE(settings.GetButtonClicked("discord"));
    settings.SetButtonClicked("discord");
    EXPECT_TRUE(settings.GetButtonClicked("discord"));
    EXPECT_FALSE(settings.GetButtonClicked("other"));
    // One apply for each of the three setters; the reads add none.
    EXPECT_EQ(save.applied, 3);
}

// Holds the choice in a plain flag that a test can set before the popup opens or read afterwards.
struct Haptics final : core::IHapticsService {
    bool on = true;
    void TryPlay(std::string_view) override {}
    bool GetHaptics() const override { return on; }
    void SetHaptics(bool value) override { on = value; }
};

using Links = platform::testing::RecordingSystemLinks;

/// The settings popup as the popup service makes it: the view from its template, then the
/// presenter's set-up.
struct SettingsStand : menutest::MenuStand {
    explicit SettingsStand(const std::filesystem::path& buildSettings = RAILHEAD_SOURCE_ASSETS
                           "/settings.yaml") {
        container.Bind<Links>().Under<platform::ISystemLinks>().FromInstance(links);
        container.Bind<Haptics>().Under<core::IHapticsService>().FromInstance(haptics);
        // The settings are read from the file here, in the constructor, so a test with its own
        // file must have written it already.
        container.Bind<engine::Settings>().Self().FromInstance(
            std::make_shared<engine::Settings>(engine::Settings::Load(buildSettings)));
    }
    // May be called again on the same stand: each call makes another view and replaces the
    // presenter, while the save and the wallet carry on. Whatever the view needs injected must be
    // bound before the call.
    game::GameSettingsPopupView& Open() {
        auto& view = *Make("GameSettingsPopupView").GetComponent<game::GameSettingsPopupView>();
        presenter = std::make_unique<game::GameSettingsPopupPresenter>(settings, popups);
        presenter->Initialize(&view, nullptr);
        return view;
    }
    // The parameter must exist in the mixer, since the result is used unchecked. This reads the
    // stand's own silent system.
    float Mixer(std::string_view parameter) { return *audio.Mixer().GetFloat(parameter); }

    struct Popups final : testing_fakes::PopupServiceStub {
        std::vector<core::PopupName> hidden;
        void Hidden(core::PopupName name) override { hidden.push_back(name); }
    } popups;
    Links links;
    Haptics haptics;
    std::unique_ptr<game::GameSettingsPopupPresenter> presenter;
};

TEST(GameSettingsPopup, ANewSaveShowsFullVolumesOnTheControlsAndTheMix) {
    SettingsStand stand;
    auto& view = stand.Open();
    EXPECT_TRUE(view.MusicToggle->IsOn());
    EXPECT_EQ(view.SfxSlider->Value(), 100);
    // Full volume is 0 dB, which leaves the signal unchanged.
    EXPECT_EQ(stand.Mixer("musicVol"), 0.0f);
    EXPECT_EQ(stand.Mixer("sfxVol"), 0.0f);
}

TEST(GameSettingsPopup, TheSwitchSavesAllOrNothingAndTheSliderTheValue) {
    SettingsStand stand;
    auto& view = stand.Open();
    view.MusicSlider->SetValue(40);
    // Switching off stores 0 and pulls the slider down with it, so the 40 is gone by the time the
    // switch goes on again.
    view.MusicToggle->SetIsOn(false);
    EXPECT_EQ(stand.settings.GetMusicVolume(), 0);
    EXPECT_EQ(view.MusicSlider->Value(), 0);
    EXPECT_NEAR(stand.Mixer("musicVol"), -92.103f, 1e-3);
    view.MusicToggle->SetIsOn(true);
    EXPECT_EQ(stand.settings.GetMusicVolume(), 100);  // not the slider's earlier 40
    EXPECT_EQ(stand.Mixer("musicVol"), 0.0f);

    // At 1 the switch stays on although the mix is already at the floor; only 0 turns it off.
    view.SfxSlider->SetValue(1);
    EXPECT_TRUE(view.SfxToggle->IsOn());
    EXPECT_NEAR(stand.Mixer("sfxVol"), -92.103f, 1e-3);
    view.SfxSlider->SetValue(0);
    EXPECT_FALSE(view.SfxToggle->IsOn());
    EXPECT_EQ(stand.settings.GetSfxVolume(), 0);
    // The changes to the effects volume left the music volume as the switch had set it.
    EXPECT_EQ(stand.settings.GetMusicVolume(), 100);

    view.CloseButton->Click();
    EXPECT_EQ(stand.popups.hidden, std::vector{core::PopupName::GameSettings});
}

TEST(GameSettingsPopup, TheVibrationSwitchFollowsThePlayersChoice) {
    SettingsStand stand;
    // Set before opening, so the switch has to take its first state from the service and not from
    // its template.
    stand.haptics.on = false;
    auto& view = stand.Open();
    auto& vibration = *view.Owner().FindByPath("Panel/Vibration/Switch")->GetComponent<engine::ui::Toggle>();
    // The Off picture is checked after a frame, here and again after the switch is turned.
    stand.Frames(1);
    EXPECT_FALSE(vibration.IsOn());
    EXPECT_TRUE(view.Owner().FindByPath("Panel/Vibration/Switch/Off")->ActiveSelf());
    vibration.SetIsOn(true);
    EXPECT_TRUE(stand.haptics.on);
    stand.Frames(1);
    EXPECT_FALSE(view.Owner().FindByPath("Panel/Vibration/Switch/Off")->ActiveSelf());
}

TEST(GameSettingsPopup, TheEffectsSliderIsHeardInTheMix) {
    SettingsStand stand;
    engine::World& world = stand.world;
    // A second sound system over a loopback device takes the place of the silent one.
    world.Withdraw(stand.audio);
    engine::AudioSystem heard(world, engine::AudioSystem::Output::Loopback);
    if (!heard.Audible()) GTEST_SKIP() << "no loopback device";
    engine::SoundRecipe beep;
    beep.duration = 0.5;
    beep.layers.push_back({.wave = "sine", .frequency = 440, .attack = 0.01, .decay = 1.0, .sustain = 1.0});
    auto& source = stand.scene.CreateObject("Source").AddComponent<engine::AudioSource>();
    source.clip = heard.ClipFromRecipe("beep", beep);
    // The clip lasts half a second and is measured three times, so it loops to keep sounding.
    source.loop = true;
    source.Play();
    // Root mean square of one block. The first Render is thrown away so that the glide between
    // levels is not measured.
    auto rms = [&] {
        stand.Frames(1);
        heard.Render(4410);  // the device glides to a new level over a few milliseconds
        double sum = 0;
        const auto samples = heard.Render(4410);
        for (float sample : samples) sum += double(sample) * sample;
        return std::sqrt(sum / samples.size());
    };
    auto& view = stand.Open();
    const double full = rms();
    // Guards the ratios below: with near silence as the reference they would say nothing.
    ASSERT_GT(full, 0.05);
    view.SfxSlider->SetValue(50);  // −13.86 dB: a fifth of the amplitude
    // 10 to the power −13.8629 / 20 is about 0.203. Dividing by the full level cancels the
    // loudness of the beep itself.
    EXPECT_NEAR(rms() / full, std::pow(10.0, -13.8629 / 20), 0.01);
    view.SfxToggle->SetIsOn(false);
    // The floor of −92.1 dB is about 0.000025 of the amplitude, well under the 0.001 allowed.
    EXPECT_LT(rms(), full * 0.001);
}

TEST(AudioController, PutsTheSavedVolumesOnTheMixAtTheStart) {
    menutest::MenuStand stand;
    // Both volumes are saved before the controller exists, so it can only have got them from the
    // save.
    stand.settings.SetMusicVolume(50);
    stand.settings.SetSfxVolume(0);
    auto& object = stand.scene.CreateObject("Audio");
    stand.container.InjectGameObject(object.AddComponent<game::AudioController>().Owner());
    stand.Frames(1);
    EXPECT_NEAR(*stand.audio.Mixer().GetFloat("musicVol"), -13.8629f, 1e-3);
    EXPECT_NEAR(*stand.audio.Mixer().GetFloat("sfxVol"), -92.1034f, 1e-3);
}

TEST(SocialLinkButton, PaysTenGemsOncePerButtonAndAlwaysOpensTheLinkOfTheBuild) {
    // The address is the build's setting, so a build that moves it moves every button.
    const TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the stand loads it.
    std::ofstream(folder / "settings.yaml")
        << "version: 1.0.0\nlinks: {social: https://social.example.com/crew}\n";
    SettingsStand stand(folder / "settings.yaml");
    game::VisualEffectsEvents effects;
    // Bound before Open, because the views are injected as they are made.
    stand.container.Bind<game::VisualEffectsEvents>().Interfaces().FromInstance(effects);
    int gemBursts = 0;
    engine::Lifetime listening;
    effects.OnPlayCurrencyFXEvent().Subscribe(listening, [&](const game::PlayCurrencyFXEvent& request) {
        // Counts bursts of gems only, so an effect for another currency would not pass for the
        // payment.
        if (request.CurrencyType == core::CurrencyType::Gems) ++gemBursts;
    });
    auto& view = stand.Open();
    auto& join = *view.Owner().FindByPath("Panel/SocialButton")->GetComponent<engine::ui::Button>();
    auto* badge = view.Owner().FindByPath("Panel/SocialButton/Reward");
    EXPECT_TRUE(badge->ActiveSelf());
    join.Click();
    join.Click();
    // Two presses pay 10 and not 20, yet both open the link.
    EXPECT_EQ(stand.wallet.GetCurrencyAmount("Gems"), 10);
    EXPECT_EQ(gemBursts, 1);  // the gems fly in with the payment only
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(stand.links.opened.size(), 2u);
    EXPECT_EQ(stand.links.opened[0], "https://social.example.com/crew");

    // Opened again, as after a restart: the save remembers the press.
    auto& again = stand.Open();
    EXPECT_FALSE(again.Owner().FindByPath("Panel/SocialButton/Reward")->ActiveSelf());
    again.Owner().FindByPath("Panel/SocialButton")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(stand.wallet.GetCurrencyAmount("Gems"), 10);
}

TEST(GameSettingsPopup, ShowsTheVersionAndOpensTheNotificationSettings) {
    SettingsStand stand;
    auto& view = stand.Open();
    stand.Frames(1);
    // This stand loads the settings.yaml of the source assets, so the expected text must change
    // along with the version there.
    EXPECT_EQ(view.Owner().FindByPath("Panel/Version")->GetComponent<engine::ui::Text>()->text,
              "Version 1.0.0");
    view.Owner().FindByPath("Panel/NotificationsButton")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(stand.links.notificationSettings, 1);
}

}  // namespace
