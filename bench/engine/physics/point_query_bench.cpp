// All colliders at a point among 2,000, through the physics world, against testing every collider.
//
// The scene: 2,000 colliders (circles, turned boxes, convex and concave polygons) scattered over a
// 60 × 60 area so that a point lies in a few of them, on objects with sprite renderers in several
// sorting layers. One iteration answers one point (cycling through 1,024 fixed random points) with the
// hits in hit order. The baseline asks every collider whether it contains the point and sorts the
// hits the same way (topmost drawn first, then older first), in the same run. Nothing moves between
// queries, as within one frame of pointer routing. Last, separately: the cost of one physics step in
// that scene (a quarter of the colliders are triggers) while a tenth of the colliders move, and the
// same for a sparse scene of 300 colliders, closer to a level.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace VeloraBench {
namespace {

constexpr float kArea = 60.0f;
constexpr std::size_t kPoints = 1024;

// A fixed linear congruential sequence, so every run measures the same scene.
class Sequence {
public:
    float Next(float lo, float hi) {
        _state = _state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state = 2024;
};

struct Scene {
    explicit Scene(std::int64_t count) : savedLayers(Engine::SortingLayers::Names()) {
        Engine::SortingLayers::Set({"Default", "Background", "LevelObjects", "UI"});
        static const std::array<const char*, 3> kLayers{"Background", "LevelObjects", "UI"};
        Sequence random;
        for (std::int64_t i = 0; i < count; ++i) {
            Engine::GameObject& o = Engine::GameObject::Create("Collider " + std::to_string(i));
            o.GetTransform().SetPosition({random.Next(0, kArea), random.Next(0, kArea), 0});
            o.GetTransform().SetRotation(Engine::Quat::FromZDegrees(random.Next(0, 360)));
            auto& renderer = o.AddComponent<Engine::SpriteRenderer>();
            renderer.SetSortingLayerName(kLayers[static_cast<std::size_t>(i) % kLayers.size()]);
            renderer.SetSortingOrder(static_cast<std::int32_t>(random.Next(-50, 50)));
            Engine::Collider2D* collider = nullptr;
            switch (i % 4) {
                case 0: {
                    auto& c = o.AddComponent<Engine::CircleCollider2D>();
                    c.SetRadius(random.Next(0.5f, 2.0f));
                    collider = &c;
                    break;
                }
                case 1: {
                    auto& c = o.AddComponent<Engine::BoxCollider2D>();
                    c.SetSize({random.Next(1, 4), random.Next(1, 4)});
                    collider = &c;
                    break;
                }
                case 2: {
                    auto& c = o.AddComponent<Engine::PolygonCollider2D>();
                    const float r = random.Next(0.5f, 2.0f);
                    c.SetPoints({{r, 0},
                                 {r * 0.5f, r * 0.87f},
                                 {-r * 0.5f, r * 0.87f},
                                 {-r, 0},
                                 {-r * 0.5f, -r * 0.87f},
                                 {r * 0.5f, -r * 0.87f}});
                    collider = &c;
                    break;
                }
                default: {
                    auto& c = o.AddComponent<Engine::PolygonCollider2D>();
                    const float s = random.Next(0.5f, 1.5f);
                    c.SetPoints({{0, 0}, {2 * s, 0}, {2 * s, s}, {s, s}, {s, 2 * s}, {0, 2 * s}});
                    c.SetIsTrigger(true);
                    collider = &c;
                    break;
                }
            }
            colliders.push_back(collider);
        }
        for (std::size_t i = 0; i < kPoints; ++i) points.push_back({random.Next(0, kArea), random.Next(0, kArea)});
    }
    ~Scene() { Engine::SortingLayers::Set(savedLayers); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::vector<std::string> savedLayers;
    Engine::Runtime runtime;
    std::vector<Engine::Collider2D*> colliders;  // in creation order, so the index is the age
    std::vector<Engine::Vec2> points;
};

void CountHits(benchmark::State& state, std::int64_t hits) {
    state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(state.range(0));
}

// The engine's query as game code calls it (a fresh result vector per call).
void PointQuery(benchmark::State& state) {
    Scene scene(state.range(0));
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const std::vector<Engine::Collider2D*> found = Engine::Physics2D::OverlapPointAll(scene.points[next]);
        hits += static_cast<std::int64_t>(found.size());
        benchmark::DoNotOptimize(found.data());
        next = (next + 1) % kPoints;
    }
    CountHits(state, hits);
}

// The same with a result vector kept between calls, as a per-frame router would.
void PointQueryReusingResults(benchmark::State& state) {
    Scene scene(state.range(0));
    Engine::Physics2D& physics = Engine::Physics2D::Current();
    std::vector<Engine::Collider2D*> found;
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        physics.CollidersAt(scene.points[next], found);
        hits += static_cast<std::int64_t>(found.size());
        benchmark::DoNotOptimize(found.data());
        next = (next + 1) % kPoints;
    }
    CountHits(state, hits);
}

// Baseline: every collider is asked, then the hits are put in hit order.
void PointQueryBruteForce(benchmark::State& state) {
    Scene scene(state.range(0));
    struct Hit {
        int rank;
        std::int32_t order;
        std::size_t age;
        Engine::Collider2D* collider;
    };
    std::vector<Hit> found;
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        found.clear();
        const Engine::Vec2 p = scene.points[next];
        for (std::size_t i = 0; i < scene.colliders.size(); ++i) {
            Engine::Collider2D* c = scene.colliders[i];
            if (!c->OverlapPoint(p)) continue;
            const auto* r = c->GetGameObject().GetComponent<Engine::Renderer>();
            found.push_back({r->SortingLayerRank(), r->SortingOrder(), i, c});
        }
        std::sort(found.begin(), found.end(), [](const Hit& a, const Hit& b) {
            if (a.rank != b.rank) return a.rank > b.rank;
            if (a.order != b.order) return a.order > b.order;
            return a.age < b.age;
        });
        std::vector<Engine::Collider2D*> result;
        result.reserve(found.size());
        for (const Hit& h : found) result.push_back(h.collider);
        hits += static_cast<std::int64_t>(result.size());
        benchmark::DoNotOptimize(result.data());
        next = (next + 1) % kPoints;
    }
    CountHits(state, hits);
}

// Not a query: one physics step (placements compared, moved bodies updated, the trigger contact pass)
// in which a tenth of the colliders moved, for the per-frame cost of keeping the world current.
void PhysicsStepWithMovers(benchmark::State& state) {
    Scene scene(state.range(0));
    Engine::Physics2D& physics = Engine::Physics2D::Current();
    std::size_t round = 0;
    for (auto _ : state) {
        const float dx = (round / 10) % 2 == 0 ? 0.05f : -0.05f;
        for (std::size_t i = round % 10; i < scene.colliders.size(); i += 10) {
            Engine::Transform& t = scene.colliders[i]->GetTransform();
            const Engine::Vec3 p = t.Position();
            t.SetPosition({p.x + dx, p.y, 0});
        }
        ++round;
        physics.PhysicsStep(Engine::Time::FixedDeltaTime());
    }
    state.counters["colliders"] = static_cast<double>(state.range(0));
}

BENCHMARK(PointQuery)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PointQueryReusingResults)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PointQueryBruteForce)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepWithMovers)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A point query over 2,000 colliders is to take at most 5 µs.
constexpr double kQueryBudgetMilliseconds = 0.005;
[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddTime("point query, 2,000 colliders", "PointQuery/2000", kQueryBudgetMilliseconds) &&
    BenchSummary::AddTime("point query reusing the result vector", "PointQueryReusingResults/2000",
                          kQueryBudgetMilliseconds) &&
    BenchSummary::AddTime("brute force, every collider tested", "PointQueryBruteForce/2000") &&
    BenchSummary::AddRatio("point query / brute force", "PointQuery/2000", "PointQueryBruteForce/2000") &&
    BenchSummary::AddTime("physics step, 30 of 300 colliders moved", "PhysicsStepWithMovers/300") &&
    BenchSummary::AddTime("physics step, 200 of 2,000 colliders moved", "PhysicsStepWithMovers/2000");

}  // namespace
}  // namespace VeloraBench
