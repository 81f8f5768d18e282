/*
 * Plays sound through OpenAL while keeping the same timing when no device is there. The system
 * owns the device, a cache of clips and a list of idle voices; sources take voices from it, upload
 * a clip's samples on first use and give the voices back. Each LateUpdate starts a delayed clip
 * that has come due, then re-applies gain and pitch, which is how changes to the mixer or to a
 * source's fields reach sounds already playing. Voice 0 stands for no voice throughout.
 */
#include "engine/audio/Audio.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ALCdevice* AsDevice(void* device) { return static_cast<ALCdevice*>(device); }

// Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10.
float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}

AudioClip::~AudioClip() {
    // Clips cached by a system have had this reset to 0 if the system went first, so no OpenAL
    // call is made without a context.
    if (_buffer) alDeleteBuffers(1, &_buffer);
}

AudioMixer::AudioMixer()
    : _parameters{{"masterVol", "Master"}, {"musicVol", "Music"}, {"sfxVol", "SFX"}},
      _groupDecibels{{"Master", 0.0f}, {"Music", 0.0f}, {"SFX", 0.0f}} {}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto found = _parameters.find(parameter);
    if (found == _parameters.end()) return false;
    // The key exists already, because the constructor gives each parameter's group a level.
    // GetFloat relies on the same pairing when it uses its lookup unchecked.
    _groupDecibels[found->second] = std::clamp(decibels, -100.0f, 20.0f);
    ++_version;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto found = _parameters.find(parameter);
    if (found == _parameters.end()) return std::nullopt;
    return _groupDecibels.find(found->second)->second;
}

float AudioMixer::GroupGain(std::string_view group) const {
    auto level = [&](std::string_view name) {
        auto found = _groupDecibels.find(name);
        return found == _groupDecibels.end() ? 0.0f : found->second;
    };
    // Adding decibels multiplies gains: Master at -6 and SFX at -14 make -20 dB, a gain of 0.1. A
    // group with no entry counts as 0 dB, so only the master affects it.
    return DecibelsToGain(level("Master") + level(group));
}

AudioSystem::AudioSystem(World& world, Output output) : _world(world) {
    if (output == Output::Device) {
        _device = alcOpenDevice(nullptr);
        if (!_device) log::Info("[Audio] No sound device; the game runs silently.");
    } else if (output == Output::Loopback) {
        // The loopback call is an OpenAL Soft extension, so it is looked up at run time and may be
        // absent.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (open) _device = open(nullptr);
        _loopback = _device != nullptr;
        if (!_device) log::Warning("[Audio] The loopback device is not available; running silently.");
    }
    if (_device) {
        // Pairs of attribute and value, ended by 0. Render depends on this format: one mono float
        // per frame.
        const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                             ALC_MONO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT,
                                             ALC_FREQUENCY,
                                             SampleRate,
                                             0};
        _context = alcCreateContext(AsDevice(_device), _loopback ? loopbackAttributes : nullptr);
        if (!_context || !alcMakeContextCurrent(static_cast<ALCcontext*>(_context))) {
            log::Warning("[Audio] The sound device could not be used; the game runs silently.");
            if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
            alcCloseDevice(AsDevice(_device));
            _context = nullptr;
            _device = nullptr;
        }
    }
    // Done in silent mode too, so sources still find a system and can keep time.
    world.Provide(*this);
}

AudioSystem::~AudioSystem() {
    _world.Withdraw(*this);
    if (_device) {
        for (unsigned voice : _freeVoices) alDeleteSources(1, &voice);
        // Clips may outlive the system; their device copies go with the context.
        for (auto& [name, clip] : _clips)
            if (clip->_buffer) {
                // Must happen while the context is still current. Zeroing the handle tells Upload
                // and the clip's destructor that no device copy is left.
                alDeleteBuffers(1, &clip->_buffer);
                clip->_buffer = 0;
            }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
        alcCloseDevice(AsDevice(_device));
    }
}

std::shared_ptr<AudioClip> AudioSystem::ClipFromRecipe(const std::string& name, const SoundRecipe& recipe) {
    // The name alone is the key: a second call with another recipe under the same name returns the
    // first clip.
    auto found = _clips.find(name);
    if (found != _clips.end()) return found->second;
    // Without a device nothing will hear the clip: silence of the same length keeps its time, and
    // spares every silent start of the game the synthesis of the music.
    auto samples =
        _device ? Synthesize(recipe, SampleRate)
                : std::vector<float>(static_cast<std::size_t>(std::max(0.0, recipe.duration) * SampleRate));
    auto clip = std::make_shared<AudioClip>(name, std::move(samples), SampleRate);
    _clips.emplace(name, clip);
    return clip;
}

std::vector<float> AudioSystem::Render(int frames) {
    // The result has the requested number of frames even when nothing can be rendered; it is then
    // all zeros, or empty for a negative count.
    std::vector<float> samples(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    if (!_loopback || frames <= 0) return samples;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(AsDevice(_device), "alcRenderSamplesSOFT"));
    if (render) render(AsDevice(_device), samples.data(), frames);
    return samples;
}

// Returns an idle voice or a new one, and 0 when there is none to give. A reused voice still has
// its last user's gain, pitch and looping, so callers set all of these before playing.
unsigned AudioSystem::AcquireVoice() {
    if (!_device) return 0;
    if (!_freeVoices.empty()) {
        const unsigned voice = _freeVoices.back();
        _freeVoices.pop_back();
        return voice;
    }
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Relative to the listener, so the listener's position does not alter the sound.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    return voice;
}

void AudioSystem::Upload(AudioClip& clip) {
    // A clip is uploaded once; later plays, from whichever source, share the same buffer.
    if (!_device || clip._buffer) return;
    alGenBuffers(1, &clip._buffer);
    alBufferData(clip._buffer, AL_FORMAT_MONO_FLOAT32, clip._samples.data(),
                 static_cast<ALsizei>(clip._samples.size() * sizeof(float)), clip._sampleRate);
    if (alGetError() != AL_NO_ERROR) log::Warning("[Audio] clip \"{}\" could not be loaded", clip._name);
}

// Uses the natural logarithm, so 50 gives about -13.9 dB, a gain near 0.2. Zero counts as 1 and
// gives about -92 dB, still inside the mixer's lower limit of -100.
float VolumeToDecibels(int volume) {
    const float share = volume <= 0 ? 0.01f : static_cast<float>(volume) / 100.0f;
    return 20.0f * std::log(share);
}

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::System() const { return Alive() ? World().System<AudioSystem>() : nullptr; }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { ReleaseAll(); }

// Gives up the main voice and the one-shots. Voices go back to the system's idle list, or are
// deleted if no system can be reached.
void AudioSource::ReleaseAll() {
    AudioSystem* system = System();
    auto release = [&](unsigned voice) {
        if (!voice) return;
        alSourceStop(voice);
        // OpenAL refuses to change the buffer of a playing source, hence the stop first. Detaching
        // also matters because a buffer still attached to a source cannot be deleted.
        alSourcei(voice, AL_BUFFER, 0);
        if (system)
            system->_freeVoices.push_back(voice);
        else
            alDeleteSources(1, &voice);
    };
    release(_main);
    _main = 0;
    for (auto& [voice, scale] : _oneShots) release(voice);
    _oneShots.clear();
    _silentPlaying = false;
}

void AudioSource::Apply(unsigned voice, float volumeScale) const {
    AudioSystem* system = System();
    if (!voice || !system) return;
    // With volume 0.5, scale 0.8 and a group at -20 dB the gain is 0.5 * 0.8 * 0.1 = 0.04.
    alSourcef(voice, AL_GAIN, std::max(0.0f, volume * volumeScale) * system->Mixer().GroupGain(output));
    alSourcef(voice, AL_PITCH, std::clamp(pitch, 0.05f, 4.0f));
}

void AudioSource::Play() {
    _delayedStart = -1.0;
    StartMain();
}

void AudioSource::PlayDelayed(double seconds) {
    if (seconds <= 0.0) {
        Play();
        return;
    }
    // Replaces an earlier pending start and leaves a clip that is already playing alone.
    // LateUpdate does the starting, so it falls on the first update at or after this time.
    _delayedStart = World().Clock().UnscaledTime() + seconds;
}

void AudioSource::StartMain() {
    AudioSystem* system = System();
    _paused = false;
    if (!clip || !system) return;
    // The clock-based end is set before the device is checked, so IsPlaying has an answer without
    // a device or a free voice. A 2 second clip at pitch 0.5 ends 4 seconds from now; the floor on
    // pitch prevents a division by zero.
    _silentPlaying = true;
    _silentEnd = World().Clock().UnscaledTime() + clip->Length() / std::max(pitch, 0.05f);
    if (!system->Audible()) return;
    // The main voice is kept after the clip ends and used again by the next start.
    if (!_main) _main = system->AcquireVoice();
    if (!_main) return;
    system->Upload(*clip);
    alSourceStop(_main);
    alSourcei(_main, AL_BUFFER, static_cast<ALint>(clip->_buffer));
    alSourcei(_main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Apply(_main, 1.0f);
    alSourcePlay(_main);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* system = System();
    if (!oneShot || !system || !system->Audible()) return;
    const unsigned voice = system->AcquireVoice();
    if (!voice) return;
    system->Upload(*oneShot);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(oneShot->_buffer));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    Apply(voice, volumeScale);
    alSourcePlay(voice);
    // The scale is stored with the voice because LateUpdate needs it to recompute the gain. Each
    // call has its own voice, so one-shots overlap.
    _oneShots.emplace_back(voice, volumeScale);
}

// Also cancels a pending delayed start. One-shots play on to their end.
void AudioSource::Stop() {
    _delayedStart = -1.0;
    _silentPlaying = false;
    _paused = false;
    if (_main) alSourceStop(_main);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    // Play clears this flag and starts the clip from the beginning.
    _paused = true;
    if (_main) alSourcePause(_main);
}

bool AudioSource::IsPlaying() const {
    if (_paused) return false;
    // Asks the device when the main voice exists, and otherwise compares the clock with the
    // expected end. One-shots are not counted.
    if (AudioSystem* system = System(); system && system->Audible() && _main) {
        ALint state = AL_STOPPED;
        alGetSourcei(_main, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return _silentPlaying && (loop || World().Clock().UnscaledTime() < _silentEnd);
}

void AudioSource::LateUpdate() {
    if (_delayedStart >= 0.0 && World().Clock().UnscaledTime() >= _delayedStart) {
        // Cleared first so that the start happens once. This block comes before the device check
        // because silent sources need delayed starts too.
        _delayedStart = -1.0;
        StartMain();
    }
    AudioSystem* system = System();
    if (!system || !system->Audible()) return;
    // Keep the levels in step with the mixer and the fields; free finished one-shots.
    Apply(_main, 1.0f);
    std::erase_if(_oneShots, [&](auto& entry) {
        ALint state = AL_STOPPED;
        alGetSourcei(entry.first, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            Apply(entry.first, entry.second);
            return false;
        }
        // Detached before it joins the idle list, so an idle voice does not hold on to a clip's
        // buffer.
        alSourcei(entry.first, AL_BUFFER, 0);
        system->_freeVoices.push_back(entry.first);
        return true;
    });
}

}  // namespace engine
