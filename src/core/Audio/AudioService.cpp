/*
 * Turns sound ids into plays on live sources. Initialize builds the sources from the
 * configuration, TryPlay merely queues an id, and LateTick empties the queue, dropping repeats and
 * throttled sounds. Stop and Pause bypass the queue and act at once, so a Stop does not cancel a
 * play requested earlier in the same frame.
 */
#include "core/Audio/AudioService.h"

#include "core/Audio/AudioHelper.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace core {

AudioService::AudioService(AudioConfig& config, engine::World& world) : _audioConfig(config), _world(world) {}

// Dispose may already have run; a second pass finds nothing left to clear and an empty parent
// handle.
AudioService::~AudioService() { Dispose(); }

void AudioService::Initialize() {
    auto& parent = _world.PersistentScene().CreateObject("AudioSources");
    _audioSourcesParent = &parent;
    engine::AudioSystem* system = _world.System<engine::AudioSystem>();
    for (const auto& [id, audio] : _audioConfig.GetAll()) {
        if (!audio) continue;
        const AudioSourceSettings& settings = audio->GetAudioSource();
        auto& source = parent.AddChild(id).AddComponent<engine::AudioSource>();
        source.volume = settings.volume;
        source.pitch = settings.pitch;
        source.loop = settings.loop;
        source.output = settings.output;
        if (system) {
            // A sound without layers in its own recipe gets no clip here; a start, loop and end
            // sound makes its clips in Prepare, which therefore has to come before the play on
            // awake below.
            if (!settings.clip.layers.empty()) source.clip = system->ClipFromRecipe(id, settings.clip);
            audio->Prepare(*system, id);
        }
        _audioSources.emplace(id, &source);
        // This play records no throttle time, so a request soon afterwards is not held back by it.
        if (settings.playOnAwake) {
            auto* played = audio.get();  // a structured binding cannot be captured everywhere yet
            _world.Guard(source.DebugName(), [&] { played->Play(source); });
        }
    }
}

void AudioService::TryPlay(std::string_view id) { _playAudioBuffer.emplace_back(id); }

engine::AudioSource* AudioService::LiveSource(std::string_view id) const {
    auto found = _audioSources.find(id);
    return found == _audioSources.end() ? nullptr : found->second.Get();
}

void AudioService::LateTick() {
    if (_playAudioBuffer.empty()) return;
    std::vector<std::string> requested;
    requested.swap(_playAudioBuffer);  // a sound's own code may ask for more; that waits a frame
    // These views point into `requested`, which must stay unchanged until the loop below ends.
    // Sounds play in the order in which they were first asked for.
    std::vector<std::string_view> distinct;
    for (const auto& id : requested)
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);

    for (std::string_view id : distinct) {
        IAudioData* audio = _audioConfig.GetAudio(id);
        if (!audio) continue;
        const std::int64_t now = _world.Clock().WallClockMs();
        // With a throttle of 100 and a last play at 5000, a request at 5099 is dropped and one at
        // 5100 plays. A sound without an entry passes.
        if (auto last = _playAudioThrottle.find(id);
            last != _playAudioThrottle.end() && now < last->second + audio->GetThrottleMilliseconds())
            continue;
        engine::AudioSource* source = LiveSource(id);
        if (!source) {
            engine::log::Warning("Play request failed, audio with ID {} is not configured", id);
            continue;
        }
        _world.Guard(source->DebugName(), [&] { audio->Play(*source); });
        // Skipped requests never get here, so repeated asking does not lengthen the wait.
        _playAudioThrottle.insert_or_assign(std::string(id), now);
    }
}

void AudioService::Stop(std::string_view id) {
    IAudioData* audio = _audioConfig.GetAudio(id);
    // For an unknown id GetAudio has already logged an error, so the warning below is a second
    // message.
    engine::AudioSource* source = audio ? LiveSource(id) : nullptr;
    if (!source) {
        engine::log::Warning("Stop request failed, audio with ID {} is not configured", id);
        return;
    }
    audio->Stop(*source);
}

void AudioService::Pause(std::string_view id) {
    IAudioData* audio = _audioConfig.GetAudio(id);
    engine::AudioSource* source = audio ? LiveSource(id) : nullptr;
    if (!source) {
        engine::log::Warning("Pause request failed, audio with ID {} is not configured", id);
        return;
    }
    audio->Pause(*source);
}

void AudioService::Dispose() {
    // Letting go of the helper first means that sounds asked for during the teardown are dropped
    // there instead of being queued here.
    AudioHelper::Forget(*this);
    _playAudioBuffer.clear();
    _audioSources.clear();
    if (auto* parent = _audioSourcesParent.Get()) parent->Destroy();
    _audioSourcesParent.Reset();
}

}  // namespace core
