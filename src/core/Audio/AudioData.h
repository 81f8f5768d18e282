#pragma once

// The ways a configured sound can play: plain, with a random pitch, or start, loop and end.

#include "core/Audio/IAudioData.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class AudioClip;
}

namespace core {

/// A sound on its source: started normally (which restarts it) or, as a one-shot, laid over what
/// is already sounding.
class StandardAudioData : public IAudioData {
public:
    void Play(engine::AudioSource& instance) override;
    void Stop(engine::AudioSource& instance) override;
    const AudioSourceSettings& GetAudioSource() const override { return _audioSource; }
    void Pause(engine::AudioSource& instance) override;
    std::int64_t GetThrottleMilliseconds() const override { return _throttleMilliseconds; }

protected:
    AudioSourceSettings _audioSource;
    int _throttleMilliseconds = 0;
    bool _oneShot = false;

    BOOST_DESCRIBE_CLASS(StandardAudioData, (IAudioData), (), (_audioSource, _throttleMilliseconds, _oneShot),
                         ())
};

/// The same, at a pitch drawn anew for every play, so a repeated sound does not tire the ear.
class RandomPitchAudioData final : public StandardAudioData {
public:
    void Play(engine::AudioSource& instance) override;

private:
    glm::vec2 _pitchRange{1.0f, 1.0f};  // lowest and highest pitch, both included

    BOOST_DESCRIBE_CLASS(RandomPitchAudioData, (StandardAudioData), (), (), (_pitchRange))
};

/// A sound with a beginning, a loop and an ending: playing sounds the start once and loops after
/// it; stopping sounds the end. Playing while it loops ends it first, so the end is heard.
class StartLoopEndAudioData final : public IAudioData {
public:
    void Play(engine::AudioSource& instance) override;
    void Stop(engine::AudioSource& instance) override;
    const AudioSourceSettings& GetAudioSource() const override { return _audioSource; }
    void Pause(engine::AudioSource& instance) override;
    std::int64_t GetThrottleMilliseconds() const override { return _throttleMilliseconds; }
    void Prepare(engine::AudioSystem& system, std::string_view id) override;

private:
    AudioSourceSettings _audioSource;
    engine::SoundRecipe _startClip;
    engine::SoundRecipe _loopClip;
    engine::SoundRecipe _endClip;
    int _throttleMilliseconds = 0;

    std::shared_ptr<engine::AudioClip> _start, _loop, _end;

    BOOST_DESCRIBE_CLASS(StartLoopEndAudioData, (IAudioData), (), (),
                         (_audioSource, _startClip, _loopClip, _endClip, _throttleMilliseconds))
};

}  // namespace core
