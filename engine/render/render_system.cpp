// RenderSystem: particles at the animation point, every camera's pass at the render point.
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {
// Advances particles in one call and draws the whole screen in another. Render settles the screen
// size and sprite pictures first, then builds and draws one pass per camera between BeginFrame and
// EndFrame, with overlays following the cameras inside the same bracket. One builder serves all
// cameras in turn. The statistics restart with each Render and count camera passes, not what
// overlays draw.
RenderSystem* g_current = nullptr;
}

// The initialiser reads g_current before the body replaces it, so _previous records the system
// that was current until now.
RenderSystem::RenderSystem(Runtime& runtime, RenderBackend& backend)
    : _runtime(runtime), _backend(backend), _previous(g_current) {
    g_current = this;
    _runtime.AddFrameSystem(*this);
}

RenderSystem::~RenderSystem() {
    _runtime.RemoveFrameSystem(*this);
    if (g_current == this) g_current = _previous;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::Animate(float scaledDelta) {
    for (ParticleEmitter* emitter : ParticleEmitter::EnabledEmitters()) emitter->Simulate(scaledDelta);
}

void RenderSystem::PrepareSprites() {
    float density = 0.0f;
    for (const Camera* camera : Camera::AllCameras()) {
        // Cameras that draw into a texture have no say in the density. Among screen cameras the
        // largest value wins, so 50 and 100 pixels per unit give 100.
        if (camera->TargetTexture() == nullptr) density = std::max(density, camera->PixelsPerUnit());
    }
    // With no screen camera the density is still 0 here, and the library keeps the one it had.
    if (density > 0.0f) SpriteLibrary::SetTargetPixelsPerUnit(density);
    // Runs on the first Render only. The density and the device's texture limit are both set
    // before PrepareAll.
    if (!_preparedSprites) {
        _preparedSprites = true;
        SpriteLibrary::SetMaxTextureSize(_backend.MaxTextureSize());
        SpriteLibrary::PrepareAll();
    }
    SpriteLibrary::Refresh();
}

void RenderSystem::Render() {
    int width = 0;
    int height = 0;
    // When the backend reports no size, Screen keeps its present one, which the rest of the frame
    // then uses.
    if (_backend.ScreenSize(width, height)) Screen::SetSize(width, height);
    PrepareSprites();

    _stats = {};
    _backend.BeginFrame(Screen::Width(), Screen::Height());
    const std::vector<Camera*> cameras = Camera::InDrawingOrder();
    if (cameras.empty()) {
        RenderPass pass;
        pass.cameraName = "(no camera)";
        pass.targetWidth = Screen::Width();
        pass.targetHeight = Screen::Height();
        pass.viewport = {0, 0, static_cast<float>(pass.targetWidth), static_cast<float>(pass.targetHeight)};
        pass.clearColor = {0, 0, 0, 1};
        _backend.Draw(pass);
        ++_stats.passes;
    }
    for (const Camera* camera : cameras) {
        CameraView view;
        view.camera = camera;
        view.world = camera->WorldView();
        view.onlyScene = camera->_culling == Camera::Culling::OwnScene ? camera->GetGameObject().GetScene() : nullptr;
        view.drawsNothing = camera->_culling == Camera::Culling::Nothing;
        _builder.Build(view, Renderer::EnabledRenderers());

        RenderPass pass;
        pass.camera = camera;
        pass.cameraName = camera->GetGameObject().Name();
        std::shared_ptr<Texture> target;
        // The local shared pointer keeps the texture alive until Draw returns, since the pass
        // holds only a raw pointer. It stays null for a camera that draws to the screen.
        if (const RenderTexture* renderTexture = camera->TargetTexture()) target = renderTexture->GetTexture();
        pass.target = target.get();
        pass.targetWidth = camera->TargetWidth();
        pass.targetHeight = camera->TargetHeight();
        pass.viewport = camera->PixelRect();
        pass.worldView = view.world;
        switch (camera->_clearFlags) {
            case Camera::ClearFlags::DepthOnly:
                pass.clear = ClearMode::DepthOnly;
                break;
            case Camera::ClearFlags::Nothing:
                pass.clear = ClearMode::Nothing;
                break;
            case Camera::ClearFlags::SolidColor:
                pass.clear = ClearMode::SolidColor;
                break;
        }
        pass.clearColor = camera->_backgroundColor;
        pass.items = _builder.Items();
        pass.vertices = _builder.Vertices();
        pass.batches = _builder.Batches();
        // The pass is drawn before the loop comes round, because the next Build reuses the same
        // builder for another camera.
        _backend.Draw(pass);
        ++_stats.passes;
        _stats.drawCalls += pass.batches.size();
        _stats.quads += pass.items.size();
        _stats.culled += _builder.CulledCount();
    }
    // Screen overlays (the interface, tools) come last, over every camera.
    const std::vector<RenderOverlay*> overlays = RenderOverlays();
    // The loop walks a copy of the registry, so an overlay that registers another while drawing
    // does not disturb the iteration. The newcomer is first drawn in the next frame.
    for (RenderOverlay* overlay : overlays) {
        // A standard exception from one overlay is logged here, so the remaining overlays still
        // draw and EndFrame is still reached.
        try {
            overlay->DrawOverlay(_backend, Screen::Width(), Screen::Height());
        } catch (const std::exception& e) {
            Log::Error(std::string("Failure while drawing an overlay: ") + e.what());
        }
    }
    _backend.EndFrame();
    SpriteLibrary::ReleaseReplacedTextures();
}

bool RenderSystem::Screenshot(Image& out) { return _backend.ReadScreen(out); }

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    Image image;
    if (!Screenshot(image)) {
        error = "the screen cannot be read";
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent folder to create. A failure to create folders is not reported
    // from here; the result comes from SavePng alone.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return ImageFile::SavePng(image, file, error);
}

}  // namespace Engine
