/*
 * Runs a particle simulation inside the interface and adds its particles to the draw list as
 * window-aligned quads. `Update` steps the simulation with the emitter's current matrix, and
 * `Populate` later turns each particle into pixels through `CanvasPosition`. Both work in the
 * space of the outermost canvas, which `Space` finds anew on each call.
 */
#include "engine/ui/Particles.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(engine::ui::UIParticleSystem);

namespace engine::ui {

UIParticleSystem::UIParticleSystem() {
    raycastTarget = false;
    // Interface effects are sized for canvas units: a burst of small icons.
    startSpeed = RandomRange(250.0f);
    startSize = RandomRange(40.0f);
    shape = EmitterShape::Point;
    rateOverTime = 0.0f;
}

// Null when the object is under no canvas.
const RectTransform* UIParticleSystem::Space() const {
    const Canvas* canvas = Rect().FindCanvas();
    if (!canvas) return nullptr;
    // Does not stop at the first match: the last canvas met on the way up, the outermost, wins.
    for (const GameObject* at = &canvas->Owner(); at; at = at->Parent())
        if (at->GetComponent<Canvas>()) canvas = at->GetComponent<Canvas>();
    return RectTransform::Of(canvas->Owner());
}

glm::mat4 UIParticleSystem::EmitterInSpace() const {
    const RectTransform* space = Space();
    if (!space) return Transform().LocalToWorld();
    return space->Transform().WorldToLocal() * Transform().LocalToWorld();
}

// Drives each child's simulation directly; calling `Play` on the children would start deeper
// systems more than once.
void UIParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        _simulation.Play(*this);
        return;
    }
    for (auto* system : Owner().GetComponentsInChildren<UIParticleSystem>(true))
        system->_simulation.Play(*system);
}

void UIParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) {
        _simulation.Stop(clear);
        return;
    }
    for (auto* system : Owner().GetComponentsInChildren<UIParticleSystem>(true))
        system->_simulation.Stop(clear);
}

void UIParticleSystem::Emit(int count) { _simulation.Emit(count, EmitterInSpace(), *this); }

float UIParticleSystem::Duration() const {
    if (looping) return duration;
    // Emission time plus the longest life: duration 1 with lifetimes 0.5 to 2 gives 3. The range
    // may be given in either order.
    return std::max(duration, 0.0f) + std::max(startLifetime.min, startLifetime.max);
}

// Adds a burst if there is none; later bursts stay as they are.
void UIParticleSystem::SetFirstBurstCount(int count) {
    if (bursts.empty()) bursts.push_back(ParticleBurst{});
    bursts.front().count = std::max(count, 0);
}

void UIParticleSystem::OnEnable() {
    // A system that is already playing is not restarted.
    if (playOnAwake && !_simulation.IsPlaying()) _simulation.Play(*this);
}

void UIParticleSystem::Update() {
    _simulation.Step(static_cast<float>(World().Clock().DeltaTime()), EmitterInSpace(), *this);
}

glm::vec2 UIParticleSystem::CanvasPosition(const Particle& particle) const {
    glm::vec3 position = particle.position;
    // Particles not in `worldSpace` are stored relative to the emitter and follow it; the others
    // are already in canvas space.
    if (!worldSpace) position = glm::vec3(EmitterInSpace() * glm::vec4(position, 1.0f));
    const GameObject* target = attractor.Get();
    const RectTransform* space = Space();
    if (!target || !space) return glm::vec2(position);
    // The cap at 0.99 keeps the divisor below from reaching zero. With `attractFrom` 0.5, a
    // particle at progress 0.75 has a pull of 0.5 and is halfway to the target.
    const float start = std::clamp(attractFrom, 0.0f, 0.99f);
    const float pull = std::clamp((particle.Progress() - start) / (1.0f - start), 0.0f, 1.0f);
    if (pull <= 0.0f) return glm::vec2(position);
    const glm::vec3 goal =
        glm::vec3(space->Transform().WorldToLocal() * glm::vec4(target->Transform().Position(), 1.0f));
    // Eases out of the burst and settles onto the target: cubic in and out.
    const float eased =
        pull < 0.5f ? 4.0f * pull * pull * pull : 1.0f - std::pow(2.0f - 2.0f * pull, 3.0f) / 2.0f;
    return glm::vec2(glm::mix(position, goal, eased));
}

void UIParticleSystem::Populate(DrawList& list, float alpha) const {
    const RectTransform* space = Space();
    if (!space || _simulation.Particles().empty()) return;
    const Sprite* texture = sprite.empty() ? nullptr : FindSprite(sprite);
    const float pixels = space->PixelsPerUnit();
    for (const Particle& particle : _simulation.Particles()) {
        // Half the edge in window pixels: size 40 at 1.5 pixels per unit gives 30.
        const float half = ParticleSimulation::SizeOf(particle, *this) * pixels * 0.5f;
        if (half <= 0.0f) continue;
        const glm::vec2 centre = space->LocalToWindowPoint(CanvasPosition(particle));
        DrawList::Corners corners;
        // Window y points down, so the first two corners are the lower ones; `rounding.local`
        // lists the same corners with y up, hence the opposite signs.
        corners.position = {centre + glm::vec2(-half, half), centre + glm::vec2(half, half),
                            centre + glm::vec2(half, -half), centre + glm::vec2(-half, -half)};
        const Color tint = ParticleSimulation::ColorOf(particle, *this);
        const glm::vec4 drawColor = DrawColor(color, alpha) * tint.ToVec4();
        DrawList::Rounding rounding;
        // Without a sprite, or when it is not found, a radius of half the edge turns the quad into
        // a disc.
        if (!texture) {
            rounding.half = glm::vec2(half);
            rounding.radius = half;
            rounding.local = {glm::vec2(-half, -half), glm::vec2(half, -half), glm::vec2(half, half),
                              glm::vec2(-half, half)};
        }
        list.AddQuad(corners, drawColor, texture ? DrawTexture::Sprite : DrawTexture::None, texture,
                     rounding);
    }
}

}  // namespace engine::ui
