#pragma once

// The mix's volumes from the saved settings.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <string_view>

namespace engine {
class AudioMixer;
class World;
}  // namespace engine

namespace game {

class IGameSettingsRepository;

/// The mixer's exposed parameters that the settings drive.
inline constexpr std::string_view MusicVolumeParameter = "musicVol";
inline constexpr std::string_view SfxVolumeParameter = "sfxVol";

/// The level in decibels of a settings volume (0 to 100), the engine's curve: 20 × ln(volume / 100),
/// the natural logarithm kept on purpose, and 0 counted as 1, so silence is −92.1 dB.
float DBVolume(int volume);

/// The mixer of the running game, or null when it has no sound system.
engine::AudioMixer* GameMixer(engine::World& world);

/// Puts the saved volumes onto the mix before its scene's first frame.
class AudioController final : public engine::Component, public engine::Injectable<AudioController> {
public:
    void Construct(IGameSettingsRepository& settings);

protected:
    void Start() override;

private:
    IGameSettingsRepository* _gameSettingsRepository = nullptr;

    BOOST_DESCRIBE_CLASS(AudioController, (), (), (), ())
};

}  // namespace game
