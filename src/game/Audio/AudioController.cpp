/*
 * Copies the saved music and effects volumes into the mixer once, at Start, converting each to
 * decibels on the way.
 */
#include "game/Audio/AudioController.h"

#include "engine/assets/Registry.h"
#include "engine/audio/Audio.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "game/GameSettings/IGameSettingsRepository.h"

RAILHEAD_COMPONENT(game::AudioController);

namespace game {

float DBVolume(int volume) { return engine::VolumeToDecibels(volume); }

// The mixer belongs to the world's audio system, so the pointer must not be kept beyond it.
engine::AudioMixer* GameMixer(engine::World& world) {
    auto* system = world.System<engine::AudioSystem>();
    return system ? &system->Mixer() : nullptr;
}

void AudioController::Construct(IGameSettingsRepository& settings) { _gameSettingsRepository = &settings; }

void AudioController::Start() {
    auto* mixer = GameMixer(World());
    // Without a sound system or injected settings the mix keeps its own levels.
    if (!mixer || !_gameSettingsRepository) return;
    mixer->SetFloat(MusicVolumeParameter, DBVolume(_gameSettingsRepository->GetMusicVolume()));
    mixer->SetFloat(SfxVolumeParameter, DBVolume(_gameSettingsRepository->GetSfxVolume()));
}

}  // namespace game
