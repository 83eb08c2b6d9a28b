// ParticleEmitter: a simple particle effect (bursts, a steady rate, colour and size over life, gravity).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

// While playing, an emission cycle of "_duration" seconds emits "_rateOverTime" particles per second
// and each burst's count at its time in the cycle; looping emitters start the next cycle, others stop
// emitting after one. A particle starts at the emitter's position moving at "_startSpeed" in a direction
// within "_spreadAngle" degrees around "_direction", is pulled by "_gravity" (units per second²), and
// lives "_startLifetime" seconds while its size goes from "_startSize" to "_endSize" and its colour from
// "_startColor" to "_endColor" (both linear in its age). Particles are drawn as sprites ("_sprite", or a
// soft white spot) through the same batches as everything else, in emission order. With "_worldSpace"
// they stay where they were emitted when the emitter moves; otherwise they move with it.
//
// The render system advances emitters in scaled time at the animation point of the frame
// (RenderSystem::Animate). Randomness comes from the emitter's own generator, so that effects never
// change the game's random sequence.
class ParticleEmitter : public Renderer {
    VELORA_CLASS(ParticleEmitter, Renderer)

public:
    struct Burst {
        float _time = 0.0f;
        std::int32_t _count = 10;
        static void DeclareFields(Fields<Burst>& f) { f.Add("_time", &Burst::_time).Add("_count", &Burst::_count); }
    };

    bool _playOnAwake = true;
    bool _loop = true;
    float _duration = 1.0f;
    float _rateOverTime = 20.0f;
    std::vector<Burst> _bursts;
    float _startLifetime = 1.0f;
    float _startSpeed = 2.0f;
    Vec2 _direction{0, 1};
    float _spreadAngle = 30.0f;
    float _startSize = 0.25f;
    float _endSize = 0.05f;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 0};
    Vec2 _gravity{0, 0};
    std::int32_t _maxParticles = 500;
    Ref<Sprite> _sprite;
    bool _worldSpace = true;
    // Seed of the emitter's generator (0: made from the object's instance id).
    std::uint32_t _randomSeed = 0;

    static void DeclareFields(Fields<ParticleEmitter>& f) {
        f.Add("_playOnAwake", &ParticleEmitter::_playOnAwake)
            .Add("_loop", &ParticleEmitter::_loop)
            .Add("_duration", &ParticleEmitter::_duration)
            .Add("_rateOverTime", &ParticleEmitter::_rateOverTime)
            .Add("_bursts", &ParticleEmitter::_bursts)
            .Add("_startLifetime", &ParticleEmitter::_startLifetime)
            .Add("_startSpeed", &ParticleEmitter::_startSpeed)
            .Add("_direction", &ParticleEmitter::_direction)
            .Add("_spreadAngle", &ParticleEmitter::_spreadAngle)
            .Add("_startSize", &ParticleEmitter::_startSize)
            .Add("_endSize", &ParticleEmitter::_endSize)
            .Add("_startColor", &ParticleEmitter::_startColor)
            .Add("_endColor", &ParticleEmitter::_endColor)
            .Add("_gravity", &ParticleEmitter::_gravity)
            .Add("_maxParticles", &ParticleEmitter::_maxParticles)
            .Add("_sprite", &ParticleEmitter::_sprite)
            .Add("_worldSpace", &ParticleEmitter::_worldSpace)
            .Add("_randomSeed", &ParticleEmitter::_randomSeed);
    }

    struct Particle {
        Vec2 position;  // world position, or relative to the emitter when not in world space
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Starts emitting from the beginning of a cycle (already emitted particles live on).
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits `count` particles at once.
    void Emit(int count);
    // Emitting, or particles still alive.
    [[nodiscard]] bool IsPlaying() const { return _emitting || !_particles.empty(); }
    [[nodiscard]] bool IsEmitting() const { return _emitting; }
    [[nodiscard]] std::size_t ParticleCount() const { return _particles.size(); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }
    // Advances the effect by `seconds`.
    void Simulate(float seconds);

    // Every enabled emitter, for the render system.
    [[nodiscard]] static std::vector<ParticleEmitter*> EnabledEmitters();

    void OnEnable() override;
    [[nodiscard]] Bounds WorldBounds() const override;
    void CollectDrawItems(DrawCollector& collector) const override;

private:
    void Spawn(float advance);
    float Random01();

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _playedOnAwake = false;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;
    std::size_t _nextBurst = 0;
    std::uint64_t _rng = 0;
    std::uint32_t _plays = 0;
};

}  // namespace Engine
