#pragma once

// The kinds of configured vibration and how each plays.

#include "platform/Haptics.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace core {

/// What a configured vibration needs to play: the device, and a way to go on later (in real
/// time, on the main thread) for vibrations that change as they run.
class IHapticsPlayer {
public:
    virtual ~IHapticsPlayer() = default;
    virtual platform::IHapticsDevice& Device() = 0;
    virtual void After(std::int64_t milliseconds, std::function<void()> step) = 0;
};

/// One configured vibration.
class IHapticData {
public:
    virtual ~IHapticData() = default;
    /// The least time between two plays of this id.
    virtual std::int64_t GetThrottleMilliseconds() const = 0;
    /// The larger plays first.
    virtual int GetPriority() const = 0;
    virtual void Play(IHapticsPlayer& player) const = 0;
};

/// What every kind shares: its throttle and priority, set by the designer.
class HapticData : public IHapticData {
public:
    std::int64_t GetThrottleMilliseconds() const override { return _throttleMilliseconds; }
    int GetPriority() const override { return _priority; }

protected:
    std::int64_t _throttleMilliseconds = 0;
    int _priority = 0;

    BOOST_DESCRIBE_CLASS(HapticData, (), (), (_throttleMilliseconds, _priority), ())
};

class ConstantHapticData final : public HapticData {
public:
    void Play(IHapticsPlayer& player) const override {
        player.Device().PlayConstant(_amplitude, _frequency, _duration);
    }

private:
    float _duration = 0;  // seconds
    float _amplitude = 0;
    float _frequency = 0;

    BOOST_DESCRIBE_CLASS(ConstantHapticData, (HapticData), (), (), (_duration, _amplitude, _frequency))
};

/// A short tap: the constant pattern for 0.1 s.
class EmphasisHapticData final : public HapticData {
public:
    static constexpr float Duration = 0.1f;
    void Play(IHapticsPlayer& player) const override {
        player.Device().PlayConstant(_amplitude, _frequency, Duration);
    }

private:
    float _amplitude = 0;
    float _frequency = 0;

    BOOST_DESCRIBE_CLASS(EmphasisHapticData, (HapticData), (), (), (_amplitude, _frequency))
};

/// An amplitude that follows a curve over seconds, straight between its keys.
struct HapticCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;

    /// The curve's value at `time`; the first and last keys hold before and after. Throws for a
    /// curve without keys.
    float Evaluate(float time) const;
    /// The time of the last key. Throws for a curve without keys.
    float Duration() const;
};
BOOST_DESCRIBE_STRUCT(HapticCurve::Key, (), (time, value))
BOOST_DESCRIBE_STRUCT(HapticCurve, (), (keys))

/// Samples the curve `_sampleCount` times over its length: each sample starts a constant pattern
/// that lasts to the curve's end, so a later sample replaces the one before it.
class CurveHapticData final : public HapticData {
public:
    void Play(IHapticsPlayer& player) const override;

private:
    HapticCurve _amplitudeCurve;
    float _frequency = 0;
    int _sampleCount = 10;

    BOOST_DESCRIBE_CLASS(CurveHapticData, (HapticData), (), (), (_amplitudeCurve, _frequency, _sampleCount))
};

class FileHapticData final : public HapticData {
public:
    void Play(IHapticsPlayer& player) const override { player.Device().PlayClip(_hapticClip); }

private:
    platform::HapticClip _hapticClip;

    BOOST_DESCRIBE_CLASS(FileHapticData, (HapticData), (), (), (_hapticClip))
};

class PresetHapticData final : public HapticData {
public:
    void Play(IHapticsPlayer& player) const override { player.Device().PlayPreset(_presetType); }

private:
    platform::HapticPreset _presetType = platform::HapticPreset::Selection;

    BOOST_DESCRIBE_CLASS(PresetHapticData, (HapticData), (), (), (_presetType))
};

}  // namespace core
