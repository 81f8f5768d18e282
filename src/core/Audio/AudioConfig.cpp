/*
 * Finds configured sounds by id; an entry that holds null is reported and answered like a missing
 * one, so callers need one null check.
 */
#include "core/Audio/AudioConfig.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

RAILHEAD_CONFIG(core::AudioConfig);

namespace core {

IAudioData* AudioConfig::GetAudio(std::string_view id) const {
    auto found = _audioDataList.find(id);
    if (found == _audioDataList.end() || !found->second) {
        engine::log::Error("Audio with ID {} not found in AudioConfig.", id);
        return nullptr;
    }
    return found->second.get();
}

}  // namespace core
