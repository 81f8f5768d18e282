// The pooled kinds that scene and template files can name.
#include "core/Pooling/AudioSourcePoolObject.h"
#include "core/Pooling/GeneralPoolObject.h"
#include "engine/assets/Registry.h"
#include "engine/audio/Audio.h"

RAILHEAD_COMPONENT(core::GeneralPoolObject);
RAILHEAD_COMPONENT(core::AudioSourcePoolObject);

namespace core {

void AudioSourcePoolObject::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    _audioSource->clip = clip;
    _audioSource->Play();
}

void AudioSourcePoolObject::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    _audioSource->PlayOneShot(clip);
}

}  // namespace core
