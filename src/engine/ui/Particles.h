#pragma once

// A particle effect drawn inside the interface, in order with the graphics around it.

#include "engine/render/Particles.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include <string>

namespace engine::ui {

/// A particle effect drawn inside the interface, between the graphics before and after it in the
/// hierarchy, clipped by masks like any image. Particles live in canvas units (speeds in units per
/// second, sizes in units), so an effect looks the same at any window size; with `worldSpace` they
/// stay on the canvas where they were born, without it they move with the emitter.
///
/// Each particle is `sprite` (a round dot when empty). With an `attractor`, particles are pulled
/// onto that object from `attractFrom` of their life on, and reach it as their life ends: icons
/// that burst out and then fly to a counter (eased in and out along the way). Runs on game time, like the
/// world's effects.
class UIParticleSystem final : public Graphic, public ParticleSettings {
public:
    UIParticleSystem();

    std::string sprite;
    Handle<GameObject> attractor;
    float attractFrom = 0.3f;  // share of a particle's life before the pull starts

    ParticleSettings& Settings() { return *this; }
    const ParticleSettings& Settings() const { return *this; }

    /// `Play` and `Stop` reach the interface effects of child objects too, as one effect is
    /// often several.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Emit(int count);
    bool IsPlaying() const { return _simulation.IsPlaying(); }
    bool IsAlive() const { return _simulation.IsAlive(); }
    const ParticleSimulation& Simulation() const { return _simulation; }
    /// Seconds from `Play` until the last particle of one cycle has lived out its longest life.
    float Duration() const;
    /// The count of the first burst, adding one at the start when there is none.
    void SetFirstBurstCount(int count);

    /// Where a particle is drawn, in the canvas's own units (y up), pull included.
    glm::vec2 CanvasPosition(const Particle& particle) const;

    void Populate(DrawList& list, float alpha) const override;
    bool Hit(glm::vec2) const override { return false; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { _simulation.Stop(true); }

private:
    // The canvas root's rectangle: the space particles are simulated in.
    const RectTransform* Space() const;
    glm::mat4 EmitterInSpace() const;

    ParticleSimulation _simulation;

    BOOST_DESCRIBE_CLASS(UIParticleSystem, (Graphic, ParticleSettings), (sprite, attractor, attractFrom), (),
                         ())
};

}  // namespace engine::ui
