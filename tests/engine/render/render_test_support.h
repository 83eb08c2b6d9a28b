// Helpers for the drawing tests: a runtime with a render system on the null backend, and quick scene pieces.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/runtime.h"

#include "support/source_path.h"

namespace EngineTest {

using TestSupport::SourcePath;
// The repository's content/art folder (found from this file's place in the tree).
std::filesystem::path ArtFolder();

// A 4 × 4 opaque white sprite of its own texture, 4 pixels per unit (one world unit square), pivot in the centre.
std::unique_ptr<Engine::Sprite> MakeSquareSprite(const std::string& name = "square");

// Compares a drawn picture with the reference PNG: at most 0.2 % of the pixels may differ by more than 12
// in a channel. A mismatch writes `name`.actual.png and `name`.diff.png to render_test_output/ in the
// working folder; VELORA_UPDATE_RENDER_REFERENCES=1 rewrites the reference instead.
void ExpectImageMatchesReference(const Engine::Image& actual, const std::filesystem::path& reference,
                                 const std::string& name);

// A root object at `position` with a sprite renderer.
Engine::SpriteRenderer& AddSprite(const std::string& name, Engine::Sprite* sprite, Engine::Vec3 position,
                                  const std::string& layer = "Default", int order = 0);

// An object tagged "MainCamera" at (x, y, −10) with an orthographic camera.
Engine::Camera& AddCamera(const std::string& name, Engine::Vec2 position, float orthographicSize, bool main = true);

// A runtime, a null backend recording what is drawn, a render system, and the sorting layers
// "Background", "Default", "LevelObjects", "UI". The screen is 800 × 600.
class NullRenderFixture {
public:
    NullRenderFixture();
    ~NullRenderFixture();
    NullRenderFixture(const NullRenderFixture&) = delete;
    NullRenderFixture& operator=(const NullRenderFixture&) = delete;

    // Runs one frame of 1/60 s and returns the recorded passes.
    const std::vector<Engine::RecordedPass>& Frame();

    Engine::Runtime runtime;
    Engine::NullRenderBackend backend;
    Engine::RenderSystem renderSystem{runtime, backend};
};

}  // namespace EngineTest
