#pragma once

// The device's vibration, and a game controller's rumble that stands in for it.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <memory>
#include <vector>

namespace platform {

/// The device's ready-made vibrations.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};
BOOST_DESCRIBE_ENUM(HapticPreset, Selection, Success, Warning, Failure, LightImpact, MediumImpact,
                    HeavyImpact, RigidImpact, SoftImpact)

/// A designed vibration: constant parts, each starting `at` seconds after the clip starts.
struct HapticClip {
    struct Part {
        float at = 0;         // seconds from the start
        float duration = 0;   // seconds
        float amplitude = 0;  // 0 to 1
        float frequency = 0;  // 0 (the heavy motor) to 1 (the light one)
    };
    std::vector<Part> parts;
};
BOOST_DESCRIBE_STRUCT(HapticClip::Part, (), (at, duration, amplitude, frequency))
BOOST_DESCRIBE_STRUCT(HapticClip, (), (parts))

/// What can vibrate. A new vibration replaces the one under way.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    /// A constant vibration; amplitude and frequency from 0 to 1.
    virtual void PlayConstant(float amplitude, float frequency, float durationSeconds) = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    /// Plays the clip's parts at their times; main thread, driven by `Update`.
    virtual void PlayClip(const HapticClip& clip) = 0;
    /// Starts the parts of clips that are due; called once a frame.
    virtual void Update() {}
};

/// The rumble of the first game controller that has one, found anew when controllers come and go;
/// without one, vibrations do nothing. Frequency picks the motor: low frequencies drive the heavy
/// one, high frequencies the light one.
class GameControllerRumble final : public IHapticsDevice {
public:
    GameControllerRumble();
    ~GameControllerRumble() override;
    GameControllerRumble(const GameControllerRumble&) = delete;
    GameControllerRumble& operator=(const GameControllerRumble&) = delete;

    void PlayConstant(float amplitude, float frequency, float durationSeconds) override;
    void PlayPreset(HapticPreset preset) override;
    void PlayClip(const HapticClip& clip) override;
    void Update() override;

    /// Whether a controller that can rumble is connected.
    bool HasDevice();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;

    BOOST_DESCRIBE_CLASS(GameControllerRumble, (IHapticsDevice), (), (), ())
};

/// The constant parts a preset is made of, so that every device plays the same pattern.
HapticClip PresetClip(HapticPreset preset);

}  // namespace platform
