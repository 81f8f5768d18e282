#pragma once

// A configured sound and the source it plays on.

#include "engine/audio/SoundRecipe.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class AudioSource;
class AudioSystem;
}  // namespace engine

namespace core {

/// The source a sound plays on, as the designer sets it up: its own clip and how it sounds. The
/// sound service makes one live source from it per sound id; one that plays on awake starts as
/// soon as it is made (the music, which then plays for the whole process).
struct AudioSourceSettings {
    engine::SoundRecipe clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    std::string output = "SFX";  // the mixer group
};
BOOST_DESCRIBE_STRUCT(AudioSourceSettings, (), (clip, volume, pitch, loop, playOnAwake, output))

/// One configured sound: how it plays, stops and pauses on its live source, and how soon it may
/// play again.
class IAudioData {
public:
    virtual ~IAudioData() = default;
    virtual void Play(engine::AudioSource& instance) = 0;
    virtual void Stop(engine::AudioSource& instance) = 0;
    /// The set-up of the source this sound plays on.
    virtual const AudioSourceSettings& GetAudioSource() const = 0;
    virtual void Pause(engine::AudioSource& instance) = 0;
    /// The least time between two plays of this sound.
    virtual std::int64_t GetThrottleMilliseconds() const = 0;
    /// Makes the clips this sound plays besides its source's own; called once at start-up, with the
    /// sound's id, when there is a sound system.
    virtual void Prepare(engine::AudioSystem& system, std::string_view id);
};

}  // namespace core
