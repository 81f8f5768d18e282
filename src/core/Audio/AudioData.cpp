/*
 * Carries out play, stop and pause for each kind of configured sound on whatever live source it is
 * handed. The kinds keep no playing state of their own: pitch, loop flag and current clip are
 * written to the source.
 */
#include "core/Audio/AudioData.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/Audio.h"
#include "engine/scene/World.h"

RAILHEAD_RECORD(core::IAudioData, core::StandardAudioData);
RAILHEAD_RECORD(core::IAudioData, core::RandomPitchAudioData);
RAILHEAD_RECORD(core::IAudioData, core::StartLoopEndAudioData);

namespace core {

void IAudioData::Prepare(engine::AudioSystem&, std::string_view) {}

void StandardAudioData::Play(engine::AudioSource& instance) {
    if (_oneShot)
        instance.PlayOneShot(instance.clip);
    else
        instance.Play();
}

void StandardAudioData::Stop(engine::AudioSource& instance) { instance.Stop(); }

void StandardAudioData::Pause(engine::AudioSource& instance) { instance.Pause(); }

void RandomPitchAudioData::Play(engine::AudioSource& instance) {
    // The drawn pitch replaces the one from the settings and stays on the source until the next
    // play.
    instance.pitch = instance.World().Random().Range(_pitchRange.x, _pitchRange.y);
    StandardAudioData::Play(instance);
}

void StartLoopEndAudioData::Prepare(engine::AudioSystem& system, std::string_view id) {
    const std::string name(id);
    _start = system.ClipFromRecipe(name + "/start", _startClip);
    _loop = system.ClipFromRecipe(name + "/loop", _loopClip);
    _end = system.ClipFromRecipe(name + "/end", _endClip);
}

void StartLoopEndAudioData::Play(engine::AudioSource& instance) {
    // Stop sounds the end clip without asking whether anything played, so this check keeps a first
    // play from opening with the ending.
    if (instance.IsPlaying()) Stop(instance);
    instance.loop = true;
    instance.clip = _loop;
    instance.PlayOneShot(_start);
    // The loop waits out the start clip: a start of length 0.5 delays it by 0.5, and without a
    // start it begins at once.
    instance.PlayDelayed(_start ? _start->Length() : 0.0);
}

void StartLoopEndAudioData::Stop(engine::AudioSource& instance) {
    instance.Stop();
    instance.PlayOneShot(_end);
}

void StartLoopEndAudioData::Pause(engine::AudioSource& instance) { instance.Pause(); }

}  // namespace core
