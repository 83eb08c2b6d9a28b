// Particle emitters: bursts, rate, loop and one-shot cycles, stop, life, gravity, and their quads.
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"

#include "render_test_support.h"

namespace EngineTest {
namespace {

Engine::ParticleEmitter& AddEmitter(Engine::Vec3 at = {}) {
    Engine::GameObject& object = Engine::GameObject::Create("Sparks");
    object.GetTransform().SetLocalPosition(at);
    auto& e = object.AddComponent<Engine::ParticleEmitter>();
    return e;
}

TEST(ParticleEmitterTest, BurstsAndRateFollowTheCycle) {
    NullRenderFixture f;
    auto& e = AddEmitter();
    e.Stop(true);
    e._rateOverTime = 10;
    e._duration = 1.0f;
    e._startLifetime = 100;
    e._bursts = {{0.5f, 7}, {0.0f, 3}};
    e._loop = false;
    e.Play();
    e.Simulate(0.25f);  // burst at 0 (3) + 2.5 by rate
    EXPECT_EQ(e.ParticleCount(), 5u);
    e.Simulate(0.5f);  // burst at 0.5 (7) + 5 more by rate
    EXPECT_EQ(e.ParticleCount(), 5u + 7u + 5u);
    e.Simulate(1.0f);  // the cycle ends at 1 s: 2.5 more by rate, then one-shot stops emitting
    EXPECT_EQ(e.ParticleCount(), 20u);
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying());

    e._loop = true;
    e.Clear();
    e.Play();
    e.Simulate(2.0f);  // two cycles: bursts twice, 20 by rate
    EXPECT_EQ(e.ParticleCount(), 2u * 10u + 20u);
    EXPECT_TRUE(e.IsEmitting());
}

TEST(ParticleEmitterTest, StopLetsParticlesFinishAndGravityPullsThem) {
    NullRenderFixture f;
    auto& e = AddEmitter({3, 4, 0});
    e.Stop(true);
    e._rateOverTime = 0;
    e._startSpeed = 0;
    e._gravity = {0, -10};
    e._startLifetime = 1.0f;
    e.Emit(4);
    ASSERT_EQ(e.ParticleCount(), 4u);
    EXPECT_EQ(e.Particles()[0].position, (Engine::Vec2{3, 4}));
    e.Simulate(0.5f);
    EXPECT_LT(e.Particles()[0].position.y, 4.0f - 1.0f);
    EXPECT_NEAR(e.Particles()[0].velocity.y, -5.0f, 1e-4f);
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying());
    e.Simulate(1.0f);  // lifetimes are 0.8 … 1.2 s
    EXPECT_EQ(e.ParticleCount(), 0u);
    EXPECT_FALSE(e.IsPlaying());
    e._maxParticles = 3;
    e.Emit(10);
    EXPECT_EQ(e.ParticleCount(), 3u);
}

TEST(ParticleEmitterTest, PlaysOnEnableAdvancesWithTheFrameAndDrawsInOneBatch) {
    NullRenderFixture f;
    AddCamera("Camera", {0, 0}, 5);
    auto& e = AddEmitter();
    e._rateOverTime = 60;
    e._startSpeed = 0;
    EXPECT_TRUE(e.IsEmitting());
    f.runtime.Frame(0.25f);  // the render system advances emitters in scaled time
    EXPECT_EQ(e.ParticleCount(), 15u);
    Engine::Time::SetTimeScale(0.0f);  // paused: nothing new
    f.runtime.Frame(0.25f);
    EXPECT_EQ(e.ParticleCount(), 15u);
    Engine::Time::SetTimeScale(1.0f);
    const auto& pass = f.Frame()[0];
    EXPECT_EQ(pass.draws.size(), 16u);
    EXPECT_EQ(pass.drawCalls, 1u);
    // Size and colour over life: the first particle is the oldest, so the smallest and faintest.
    EXPECT_LT(pass.draws.front().color.a, pass.draws.back().color.a);
    const float first = pass.draws.front().corners[2].x - pass.draws.front().corners[0].x;
    const float last = pass.draws.back().corners[2].x - pass.draws.back().corners[0].x;
    EXPECT_LT(first, last);
}

}  // namespace
}  // namespace EngineTest
