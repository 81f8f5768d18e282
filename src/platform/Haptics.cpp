/*
 * Turns clips of timed parts into rumble on a game controller through SDL. A preset expands into a
 * clip, and a clip's parts wait in a list with absolute start times until `Update` finds them due,
 * so later parts start only while the caller keeps calling it. A constant vibration skips the list
 * and starts at once. Both ways end in `Rumble`, which looks the controller up afresh for each
 * part.
 */
#include "platform/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

HapticClip PresetClip(HapticPreset preset) {
    using Part = HapticClip::Part;
    switch (preset) {
        case HapticPreset::Selection:
            return {{Part{0, 0.02f, 0.3f, 0.9f}}};
        case HapticPreset::Success:
            return {{Part{0, 0.05f, 0.5f, 0.8f}, Part{0.1f, 0.08f, 0.8f, 0.8f}}};
        case HapticPreset::Warning:
            return {{Part{0, 0.08f, 0.7f, 0.5f}, Part{0.15f, 0.05f, 0.4f, 0.5f}}};
        case HapticPreset::Failure:
            return {
                {Part{0, 0.06f, 0.8f, 0.3f}, Part{0.1f, 0.06f, 0.8f, 0.3f}, Part{0.2f, 0.1f, 1.0f, 0.2f}}};
        case HapticPreset::LightImpact:
            return {{Part{0, 0.03f, 0.35f, 0.9f}}};
        case HapticPreset::MediumImpact:
            return {{Part{0, 0.04f, 0.6f, 0.6f}}};
        case HapticPreset::HeavyImpact:
            return {{Part{0, 0.06f, 1.0f, 0.2f}}};
        case HapticPreset::RigidImpact:
            return {{Part{0, 0.02f, 0.9f, 1.0f}}};
        case HapticPreset::SoftImpact:
            return {{Part{0, 0.08f, 0.5f, 0.1f}}};
    }
    // Reached only by a value outside the enumerators; the empty clip has no parts to play.
    return {};
}

struct GameControllerRumble::Impl {
    bool initialised = false;
    SDL_GameController* controller = nullptr;
    // Parts of the clip under way, with their start in SDL ticks.
    std::vector<std::pair<std::uint64_t, HapticClip::Part>> due;

    // Keeps the open controller while it is attached. Otherwise closes it and opens the first one
    // that reports rumble, closing each candidate that does not. Null when SDL's controller
    // subsystem failed to start or no controller fits.
    SDL_GameController* Controller() {
        if (!initialised) return nullptr;
        if (controller && SDL_GameControllerGetAttached(controller)) return controller;
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (!SDL_IsGameController(index)) continue;
            SDL_GameController* opened = SDL_GameControllerOpen(index);
            if (!opened) continue;
            if (SDL_GameControllerHasRumble(opened)) {
                controller = opened;
                break;
            }
            SDL_GameControllerClose(opened);
        }
        return controller;
    }

    void Rumble(const HapticClip::Part& part) {
        SDL_GameController* target = Controller();
        if (!target) return;
        const float amplitude = std::clamp(part.amplitude, 0.0f, 1.0f);
        const float light = std::clamp(part.frequency, 0.0f, 1.0f);
        // Splits the amplitude between the motors by frequency. Amplitude 0.3 at frequency 0.9
        // gives the heavy motor 65535 * 0.3 * 0.1, about 1966, and the light one about 17694. The
        // clamps above keep the result within 16 bits.
        const auto strength = [&](float share) {
            return static_cast<Uint16>(std::lround(65535.0f * amplitude * share));
        };
        const auto milliseconds = static_cast<Uint32>(std::max(0.0f, part.duration) * 1000.0f);
        SDL_GameControllerRumble(target, strength(1.0f - light), strength(light), milliseconds);
    }
};

GameControllerRumble::GameControllerRumble() : _impl(std::make_unique<Impl>()) {
    // As for the graphics device: SIGINT and SIGTERM are not SDL's to turn into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    _impl->initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GameControllerRumble::~GameControllerRumble() {
    // The controller must be closed while its subsystem is still running.
    if (_impl->controller) SDL_GameControllerClose(_impl->controller);
    if (_impl->initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllerRumble::PlayConstant(float amplitude, float frequency, float durationSeconds) {
    // Parts still waiting from an earlier clip would otherwise cut into this vibration.
    _impl->due.clear();
    _impl->Rumble({0, durationSeconds, amplitude, frequency});
}

void GameControllerRumble::PlayPreset(HapticPreset preset) { PlayClip(PresetClip(preset)); }

void GameControllerRumble::PlayClip(const HapticClip& clip) {
    _impl->due.clear();
    const std::uint64_t now = SDL_GetTicks64();
    // With the Success preset, parts at 0 and 0.1 seconds become due at `now` and `now` + 100 ms.
    // A negative start counts as 0.
    for (const auto& part : clip.parts)
        _impl->due.emplace_back(now + static_cast<std::uint64_t>(std::max(0.0f, part.at) * 1000.0f), part);
    // Starts the parts at 0 in this call rather than a frame later.
    Update();
}

void GameControllerRumble::Update() {
    if (_impl->due.empty()) return;
    const std::uint64_t now = SDL_GetTicks64();
    auto& due = _impl->due;
    // Walks the whole list, since a clip's parts need not be sorted by start. When a slow frame
    // leaves several due, they go out in list order and each replaces the rumble before it.
    for (auto it = due.begin(); it != due.end();) {
        if (it->first <= now) {
            _impl->Rumble(it->second);
            it = due.erase(it);
        } else {
            ++it;
        }
    }
}

bool GameControllerRumble::HasDevice() { return _impl->Controller() != nullptr; }

}  // namespace platform
