#pragma once

// A pooled sound player.

#include "core/Pooling/PoolObject.h"
#include "engine/scene/Object.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace core {

/// A pooled sound player. It never returns by itself: whoever took it gives it back.
class AudioSourcePoolObject final : public PoolObject {
public:
    /// Makes `clip` the source's clip and starts it.
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays `clip` once over whatever the source is playing.
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

private:
    engine::Handle<engine::AudioSource> _audioSource;

    BOOST_DESCRIBE_CLASS(AudioSourcePoolObject, (PoolObject), (), (), (_audioSource))
};

}  // namespace core
