// Sprite batching: 10,000 sprites of one atlas in four sorting layers — draw calls per frame and the CPU
// time to build a frame's batches, against one draw call per sprite in the same run.
//
// BuildBatches builds one camera's frame (collect, cull, sort by layer/order/enable order, vertices,
// batches) on the null backend's data path; BuildBatchesPerSprite is the same with batching off. The GL
// pair draws the whole frame with OpenGL under SDL's offscreen driver (Mesa's llvmpipe here) and waits
// for the device, so the per-sprite baseline pays for its 10,000 draw calls; it is skipped where no
// GL context can be made.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/image.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/window/window.h"

namespace VeloraBench {
namespace {

constexpr int kSprites = 10'000;

// Four sprites cut from one 256 × 256 atlas page, and `count` renderers spread over the view in four
// sorting layers with mixed orders.
struct SpriteField {
    std::shared_ptr<Engine::Texture> page;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    Engine::Camera* camera = nullptr;

    explicit SpriteField(int count) {
        Engine::SortingLayers::Set({"Background", "Default", "LevelObjects", "UI"});
        Engine::Image pixels(256, 256, {0.8f, 0.6f, 0.3f, 1});
        page = Engine::Texture::FromImage(pixels, "bench atlas");
        for (int i = 0; i < 4; ++i) {
            sprites.push_back(Engine::Sprite::Create(
                page, {static_cast<float>(i % 2) * 128, static_cast<float>(i / 2) * 128, 128, 128}, {0.5f, 0.5f},
                400.0f, "s" + std::to_string(i)));
        }
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Camera");
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        const char* layers[] = {"Background", "Default", "LevelObjects", "UI"};
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& object = Engine::GameObject::Create("Sprite");
            object.GetTransform().SetLocalPosition({next() * 16.0f - 8.0f, next() * 9.6f - 4.8f, 0});
            auto& r = object.AddComponent<Engine::SpriteRenderer>();
            r.SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()].get());
            r.SetSortingLayerName(layers[static_cast<std::size_t>(i) % 4]);
            r.SetSortingOrder(static_cast<int>(next() * 100.0f));
        }
    }
    ~SpriteField() { Engine::SortingLayers::Set({"Default"}); }
    SpriteField(const SpriteField&) = delete;
    SpriteField& operator=(const SpriteField&) = delete;

    Engine::CameraView View() const { return {camera, camera->WorldView(), nullptr, false}; }
};

void BuildFrame(benchmark::State& state, bool batching) {
    Engine::Runtime runtime;
    Engine::Screen::SetSize(1280, 720);
    SpriteField field(static_cast<int>(state.range(0)));
    Engine::FrameBuilder builder;
    builder.SetOptions({batching, 16384});
    const Engine::CameraView view = field.View();
    for (auto _ : state) {
        builder.Build(view, Engine::Renderer::EnabledRenderers());
        benchmark::DoNotOptimize(builder.Batches().data());
    }
    state.counters["sprites"] = static_cast<double>(builder.Items().size());
    state.counters["draw_calls"] = static_cast<double>(builder.Batches().size());
    runtime.Shutdown();
}

void BuildBatches(benchmark::State& state) { BuildFrame(state, true); }
void BuildBatchesPerSprite(benchmark::State& state) { BuildFrame(state, false); }

void GlFrame(benchmark::State& state, bool batching) {
    Engine::Runtime runtime;
    Engine::Window window(runtime);
    Engine::Window::Options options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    options.videoDriver = "offscreen";
    std::string error;
    if (!window.Open(options, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    SpriteField field(static_cast<int>(state.range(0)));
    window.Renderer().Builder().SetOptions({batching, 16384});
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        runtime.Frame(1.0f / 60.0f);
        window.Backend().Finish();
    }
    state.counters["draw_calls"] = static_cast<double>(window.Renderer().LastFrame().drawCalls);
    runtime.Shutdown();
}

void GlFrameBatched(benchmark::State& state) { GlFrame(state, true); }
void GlFramePerSprite(benchmark::State& state) { GlFrame(state, false); }

BENCHMARK(BuildBatches)->Arg(kSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildBatchesPerSprite)->Arg(kSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(GlFrameBatched)->Arg(kSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GlFramePerSprite)->Arg(kSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building a frame's batches for 10,000 sprites is to take at most 1 ms (and to need at most 8 draw calls,
// reported by the draw_calls counter).
constexpr double kBuildBudgetMilliseconds = 1.0;
[[maybe_unused]] const bool kComparisons =
    BenchSummary::AddTime("batches for 10,000 sprites", "BuildBatches/10000", kBuildBudgetMilliseconds) &&
    BenchSummary::AddRatio("building: batched / one draw call per sprite", "BuildBatches/10000",
                           "BuildBatchesPerSprite/10000") &&
    BenchSummary::AddTime("GL frame, batched", "GlFrameBatched/10000/real_time") &&
    BenchSummary::AddRatio("GL frame: batched / one draw call per sprite", "GlFrameBatched/10000/real_time",
                           "GlFramePerSprite/10000/real_time");

}  // namespace
}  // namespace VeloraBench
