/*
 * Holds one process-wide pointer to the sound service, which it does not own, and forwards
 * requests to it.
 */
#include "core/Audio/AudioHelper.h"

#include "core/Audio/IAudioService.h"
#include "engine/base/Log.h"

namespace core::AudioHelper {
namespace {
IAudioService* audioService = nullptr;
}

void Initialize(IAudioService* service) { audioService = service; }

void Play(std::string_view id) {
    if (!audioService) {
        engine::log::Warning("[Audio] {} was asked for before the sound service started", id);
        return;
    }
    audioService->TryPlay(id);
}

void Forget(const IAudioService& service) {
    // Comparing addresses lets an ending service leave a newer one in place.
    if (audioService == &service) audioService = nullptr;
}

}  // namespace core::AudioHelper
