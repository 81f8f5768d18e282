/*
 * Plays queued particle bursts on a small ring of reused copies. `Start` makes the copies and
 * remembers the look of the first, and `Play` only queues a request. `LateUpdate` gives the oldest
 * request to the copy at the front, then moves that copy to the back. Requests beyond the number
 * of copies wait for a later frame.
 */
#include "game/VisualEffects/BufferedParticleSystem.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

RAILHEAD_COMPONENT(game::BufferedParticleSystem);

namespace game {

void BufferedParticleSystem::Start() {
    if (!_particleSystemTemplate) return;
    for (int i = 0; i < _particleSystemCount; ++i) {
        engine::GameObject& copy = _particleSystemTemplate.Instantiate(Owner());
        auto* system = copy.GetComponentInChildren<engine::ParticleSystem>(true);
        if (!system) {
            engine::log::Error("The particle template {} has no particle system",
                               _particleSystemTemplate.Name());
            // Further copies would come from the same template, so the loop gives up here.
            copy.Destroy();
            return;
        }
        system->Stop(true, true);
        // Read before any request changes the settings; since the copies share a template, the
        // first one's values serve for them all.
        if (_particleSystems.empty()) {
            _defaultColor = system->Settings().startColor;
            _defaultSize = system->Settings().startSize;
            _defaultRadius = system->Settings().radius;
        }
        _particleSystems.emplace_back(system);
    }
}

void BufferedParticleSystem::Play(const PlayBufferedParticlesParams& parameters) {
    // The cast keeps the comparison signed, so a configured size of 0 or less drops every request.
    if (static_cast<int>(_buffer.size()) >= _particleBufferSize) return;
    _buffer.push_back(parameters);
}

void BufferedParticleSystem::LateUpdate() {
    std::size_t played = 0;
    // With 5 copies and 12 waiting requests, three frames play 5, 5 and 2. When no copy is left,
    // the requests stay queued.
    while (played < _particleSystems.size() && !_buffer.empty()) {
        engine::Handle<engine::ParticleSystem> copy = _particleSystems.front();
        _particleSystems.pop_front();
        // The request has not been taken yet, so it goes to the next copy.
        if (!copy) continue;  // gone with its object; the others carry on
        Place(*copy, _buffer.front());
        _buffer.pop_front();
        _particleSystems.push_back(copy);
        ++played;
    }
}

void BufferedParticleSystem::Place(engine::ParticleSystem& copy, const PlayBufferedParticlesParams& request) {
    copy.Transform().SetPosition(request.Position);
    copy.Transform().SetRotation(request.Rotation);
    auto& settings = copy.Settings();
    // Colour, size and radius are written on every use, because a copy still carries the values of
    // its last request.
    settings.startColor = request.HasColor ? engine::RandomColor(request.Color) : _defaultColor;
    if (request.Range > 0.0f) {
        // A range of 2 gives start sizes from 2 to 4 and a radius of 2.
        settings.startSize = engine::RandomRange(request.Range, 2.0f * request.Range);
        settings.radius = request.Range;
    } else {
        settings.startSize = _defaultSize;
        settings.radius = _defaultRadius;
    }
    copy.Stop(true, false);
    copy.Play(true);
}

std::vector<engine::ParticleSystem*> BufferedParticleSystem::Copies() const {
    std::vector<engine::ParticleSystem*> copies;
    for (const auto& copy : _particleSystems)
        if (auto* system = copy.Get()) copies.push_back(system);
    return copies;
}

}  // namespace game
