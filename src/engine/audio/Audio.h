#pragma once

// Sound playback: clips, sources on objects, the mixer's channels and the system that drives OpenAL.

#include "engine/audio/SoundRecipe.h"
#include "engine/scene/Component.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

/// Mono samples at the system's rate, ready to play on any source.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    double Length() const { return static_cast<double>(_samples.size()) / _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }

private:
    friend class AudioSystem;
    friend class AudioSource;
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    unsigned _buffer = 0;  // the device's copy, made on first play
};

/// The mix: groups ("Music", "SFX") under a master, each with a level in decibels. Designers reach the
/// group levels through exposed parameters: "musicVol" is the music group, "sfxVol" the effects.
class AudioMixer {
public:
    AudioMixer();
    /// Sets an exposed parameter in decibels; false for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// The linear gain that a source routed to `group` is multiplied by.
    float GroupGain(std::string_view group) const;
    unsigned Version() const { return _version; }

private:
    std::map<std::string, std::string, std::less<>> _parameters;  // parameter to group
    std::map<std::string, float, std::less<>> _groupDecibels;
    unsigned _version = 0;
};

/// The sound device and everything that plays on it. With no sound device it runs silently: sources
/// still keep time, so the game behaves the same. A loopback device renders the mix on request, so
/// a test can hear what a player would.
class AudioSystem {
public:
    enum class Output { Device, Loopback, Silent };
    static constexpr int SampleRate = 44100;

    AudioSystem(World& world, Output output);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool Audible() const { return _device != nullptr; }
    AudioMixer& Mixer() { return _mixer; }
    World& GetWorld() { return _world; }

    /// Makes (once per name) the clip of a recipe. Without a device it is silence of the recipe's
    /// length.
    std::shared_ptr<AudioClip> ClipFromRecipe(const std::string& name, const SoundRecipe& recipe);

    /// Loopback only: renders `frames` mono samples of the current mix (advances the device).
    std::vector<float> Render(int frames);

private:
    friend class AudioSource;
    unsigned AcquireVoice();
    void Upload(AudioClip& clip);

    World& _world;
    AudioMixer _mixer;
    void* _device = nullptr;
    void* _context = nullptr;
    bool _loopback = false;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
    std::vector<unsigned> _freeVoices;
};

/// A place sounds come from: one clip played, looped or paused, plus any number of overlapping one-shots.
/// Routed to a mixer group by `output`. Reaches the `AudioSystem` through its world.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    std::string output = "SFX";

    ~AudioSource() override;

    void Play();
    /// Starts the clip after `seconds` of unscaled time.
    void PlayDelayed(double seconds);
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    AudioSystem* System() const;
    void StartMain();
    void Apply(unsigned voice, float volumeScale) const;
    void ReleaseAll();

    unsigned _main = 0;
    std::vector<std::pair<unsigned, float>> _oneShots;
    double _delayedStart = -1.0;  // unscaled time of a pending delayed start
    double _silentEnd = 0.0;      // without a device: when the main clip would end
    bool _silentPlaying = false;
    bool _paused = false;

    BOOST_DESCRIBE_CLASS(AudioSource, (Component), (volume, pitch, loop, playOnAwake, output), (), ())
};

/// Decibels for a volume of 0 to 100 as the settings store it: 20 ln(v / 100), with 0 taken as 1.
float VolumeToDecibels(int volume);

}  // namespace engine
