#pragma once

// The game's sound service: sources, throttles and the mixer's volumes.

#include "core/Audio/AudioConfig.h"
#include "core/Audio/IAudioService.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class World;
}  // namespace engine

namespace core {

/// The game's sounds for the whole process. At start-up it makes one live source per configured
/// sound under the object "AudioSources", which outlives every scene; the requests of a frame are
/// played in the container's late tick, after all updates. Throttles count wall-clock time.
class AudioService final : public IAudioService,
                           public engine::IInitializable,
                           public engine::ILateTickable,
                           public engine::IDisposable {
public:
    AudioService(AudioConfig& config, engine::World& world);
    ~AudioService() override;

    void TryPlay(std::string_view id) override;
    void Stop(std::string_view id) override;
    void Pause(std::string_view id) override;

    void Initialize() override;
    /// Plays what was asked for this frame.
    void LateTick() override;
    void Dispose() override;

private:
    engine::AudioSource* LiveSource(std::string_view id) const;

    AudioConfig& _audioConfig;
    engine::World& _world;
    std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>> _audioSources;
    std::map<std::string, std::int64_t, std::less<>> _playAudioThrottle;  // last play, Unix ms
    std::vector<std::string> _playAudioBuffer;
    engine::Handle<engine::GameObject> _audioSourcesParent;

    BOOST_DESCRIBE_CLASS(AudioService,
                         (IAudioService, engine::IInitializable, engine::ILateTickable, engine::IDisposable),
                         (), (), ())
};

}  // namespace core
