// ParticleEmitter: emission, simulation and the particles' quads.
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/frame_builder.h"
#include "engine/render/texture.h"

namespace Engine {

// Emits particles at a steady rate and in timed bursts, moves them under gravity and turns each
// into a coloured quad. Play seeds the random numbers and restarts the cycle, Simulate ages the
// particles and spawns new ones, and CollectDrawItems reads the result. Positions are relative to
// the emitter unless world space is on, so both bounds and drawing add the emitter's position in
// the relative case.
VELORA_REGISTER_CLASS(ParticleEmitter)

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    // The flag limits this to the first enable; disabling and enabling again does not restart the
    // emission.
    if (_playOnAwake && !_playedOnAwake) {
        _playedOnAwake = true;
        Play();
    }
}

std::vector<ParticleEmitter*> ParticleEmitter::EnabledEmitters() {
    std::vector<ParticleEmitter*> out;
    for (Renderer* r : EnabledRenderers()) {
        if (auto* e = dynamic_cast<ParticleEmitter*>(r)) out.push_back(e);
    }
    return out;
}

void ParticleEmitter::Play() {
    ++_plays;
    const std::uint32_t seed = _randomSeed != 0 ? _randomSeed : static_cast<std::uint32_t>(GetInstanceID());
    // The play count is mixed into the low bits, so a fixed seed gives repeatable runs while each
    // replay still differs. Particles already alive are kept.
    _rng = (static_cast<std::uint64_t>(seed) << 32 | _plays) * 0x9E3779B97F4A7C15ull;
    _emitting = true;
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
    _nextBurst = 0;
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in time order.
    std::stable_sort(_bursts.begin(), _bursts.end(), [](const Burst& a, const Burst& b) { return a._time < b._time; });
}

void ParticleEmitter::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

// A zero state would stay zero for ever under the shifts, so it is replaced first. The top 24 bits
// divided by 2^24 give a value from 0 up to but not including 1, which a float holds exactly.
float ParticleEmitter::Random01() {
    // xorshift64*: small, fast and the emitter's own.
    if (_rng == 0) _rng = 0x2545F4914F6CDD1Dull;
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    return static_cast<float>((_rng * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Spawn(float advance) {
    if (static_cast<std::int32_t>(_particles.size()) >= std::max(0, _maxParticles)) return;
    Particle p;
    const float base = std::atan2(_direction.y, _direction.x);
    const float spread = _spreadAngle * 3.14159265f / 180.0f;
    // The spread is centred on the direction: pointing up with a spread of 60 degrees gives angles
    // from 60 to 120.
    const float angle = base + (Random01() - 0.5f) * spread;
    const float speed = _startSpeed * (0.75f + 0.5f * Random01());
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (_worldSpace) {
        const Vec3 at = GetGameObject().GetTransform().Position();
        p.position = {at.x, at.y};
    }
    // Varies between 0.8 and 1.2 times the set lifetime. The lower limit keeps the division by
    // lifetime in CollectDrawItems valid.
    p.lifetime = std::max(0.01f, _startLifetime * (0.8f + 0.4f * Random01()));
    // Emitted `advance` seconds before the end of the step being simulated: it has lived that long.
    if (advance > 0.0f) {
        p.age = advance;
        p.velocity = p.velocity + _gravity * advance;
        p.position = p.position + p.velocity * advance;
        if (p.age >= p.lifetime) return;
    }
    _particles.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0.0f);
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Existing particles move before any are spawned, since new ones receive their own age in
    // Spawn. This part also runs after Stop, letting the remaining particles die out.
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity = p.velocity + _gravity * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting) return;

    float remaining = seconds;
    const float duration = std::max(0.01f, _duration);
    while (remaining > 0.0f && _emitting) {
        // Cuts the time at the end of a cycle: with a duration of 1, a cycle time of 0.8 and 0.5
        // seconds to go, the pieces are 0.2 and 0.3.
        const float step = std::min(remaining, duration - _cycleTime);
        const float end = _cycleTime + step;
        while (_nextBurst < _bursts.size() && _bursts[_nextBurst]._time <= end) {
            const Burst& burst = _bursts[_nextBurst++];
            const float age = end - std::max(_cycleTime, burst._time);
            for (int i = 0; i < burst._count; ++i) Spawn(age);
        }
        // Particles of the steady rate are spread evenly over the step.
        const float rate = std::max(0.0f, _rateOverTime);
        // The fraction left over is carried into the next step. At rate 10 and a step of 0.25 the
        // carry is 2.5, giving two particles aged 0.15 and 0.05 and leaving 0.5.
        _rateCarry += rate * step;
        while (_rateCarry >= 1.0f) {
            _rateCarry -= 1.0f;
            Spawn(rate > 0.0f ? _rateCarry / rate : 0.0f);
        }
        _cycleTime = end;
        remaining -= step;
        // The small tolerance keeps rounding from leaving a tiny extra piece at the end of a
        // cycle.
        if (_cycleTime >= duration - 1e-6f) {
            if (_loop) {
                _cycleTime = 0.0f;
                _nextBurst = 0;
            } else {
                _emitting = false;
            }
        }
    }
}

Bounds ParticleEmitter::WorldBounds() const {
    const Vec3 origin = GetGameObject().GetTransform().Position();
    if (_particles.empty()) return {origin, {}};
    const Vec2 offset = _worldSpace ? Vec2{} : Vec2{origin.x, origin.y};
    Vec2 lo = _particles.front().position + offset;
    Vec2 hi = lo;
    for (const Particle& p : _particles) {
        const Vec2 at = p.position + offset;
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    // Half the larger of the two sizes covers a quad at any age: centres 4 apart with sizes 1 and
    // 2 give a width of 6.
    const float pad = std::max(_startSize, _endSize) * 0.5f;
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, origin.z}, {hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad, 0}};
}

void ParticleEmitter::CollectDrawItems(DrawCollector& collector) const {
    if (_particles.empty()) return;
    const Sprite* sprite = _sprite.Get();
    const Texture* texture = sprite != nullptr ? sprite->GetTexture() : BuiltinTextures::SoftDisc().get();
    if (texture == nullptr) return;
    // The built-in disc's v runs from 1 at the bottom to 0 at the top, as image rows are stored
    // from the top down.
    const Vec2 uvMin = sprite != nullptr ? sprite->UvBottomLeft() : Vec2{0, 1};
    const Vec2 uvMax = sprite != nullptr ? sprite->UvTopRight() : Vec2{1, 0};
    const Vec3 origin = GetGameObject().GetTransform().Position();
    const Vec2 offset = _worldSpace ? Vec2{} : Vec2{origin.x, origin.y};
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size and colour follow the share of life used: from size 1 to 0.2, a particle halfway
        // through is 0.6 wide, so half is 0.3.
        const float half = (_startSize + (_endSize - _startSize) * t) * 0.5f;
        const Vec2 c = p.position + offset;
        DrawItem& item = collector.Begin();
        item.sprite = sprite;
        item.texture = texture;
        item.uvMin = uvMin;
        item.uvMax = uvMax;
        item.corners = {Vec2{c.x - half, c.y - half}, Vec2{c.x + half, c.y - half}, Vec2{c.x + half, c.y + half},
                        Vec2{c.x - half, c.y + half}};
        item.color = Lerp(_startColor, _endColor, t);
        collector.Add();
    }
}

}  // namespace Engine
