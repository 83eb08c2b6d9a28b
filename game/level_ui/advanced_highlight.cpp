// AdvancedHighlight: the glint routine, the band's material parameters and the shared count of glints.
#include "game/level_ui/advanced_highlight.h"

#include "engine/object/game_object.h"
#include "engine/random/random.h"

namespace Velora {

VELORA_REGISTER_CLASS(AdvancedHighlight)

namespace {

// One axis of the band's frame: the renderer's tiling (its size over the frame's) and the offset that lines the
// frame's centre up with the renderer's. A degenerate size on either side leaves the axis untiled.
struct AxisFrame {
    float tiling = 1.0f;
    float offset = 0.0f;
};

AxisFrame FrameAxis(float rendererSize, float rendererCentre, float boundsSize, float boundsCentre) {
    if (!(rendererSize > 0.0f) || !(boundsSize > 0.0f)) return {};
    const float tiling = rendererSize / boundsSize;
    return {tiling, (1.0f - tiling) * 0.5f - tiling * (boundsCentre - rendererCentre) / rendererSize};
}

}  // namespace

void AdvancedHighlight::LookUpProperties() {
    if (_propertiesLookedUp) return;
    Offset = Engine::Material::PropertyToID("_Offset");
    Opacity = Engine::Material::PropertyToID("_Opacity");
    GradientTiling = Engine::Material::PropertyToID("_Gradient_tiling");
    GradienOffset = Engine::Material::PropertyToID("_Gradien_offset");
    Rotation = Engine::Material::PropertyToID("_Rotation");
    Tiling = Engine::Material::PropertyToID("_Tiling");
    _propertiesLookedUp = true;
}

void AdvancedHighlight::SetGradient(float opacity, Engine::Vec2 tiling, float rotation) {
    _gradientOpacity = opacity;
    _gradientTiling = tiling;
    _gradientRotation = rotation;
}

void AdvancedHighlight::ShowAdvancedMaterial() {
    if (Renderers().empty()) return;
    // A second call restarts the glint; the place of a sweep in progress is given back first.
    ReleaseGlow();
    StopRoutine(_glowCoroutine);
    DrawBand(kHiddenBandOffset);
    if (GetGameObject().ActiveInHierarchy()) _glowCoroutine = StartRoutine(GlowRoutine());
}

void AdvancedHighlight::HideAdvancedMaterial() {
    ReleaseGlow();
    StopRoutine(_glowCoroutine);
    GiveMaterial(HighlightMaterial());
}

void AdvancedHighlight::OnDisable() {
    const bool sweeping = _glow;
    ReleaseGlow();
    StopRoutine(_glowCoroutine);
    if (sweeping) DrawBand(kHiddenBandOffset);
    Highlight::OnDisable();
}

void AdvancedHighlight::OnDestroy() {
    ReleaseGlow();
    Highlight::OnDestroy();
}

void AdvancedHighlight::ReleaseGlow() {
    if (!_glow) return;
    _glow = false;
    --ConcurrentGlows;
}

Engine::Routine AdvancedHighlight::GlowRoutine() {
    for (;;) {
        co_await Engine::WaitForSeconds(Engine::Random::Range(kFirstWaitMin, kFirstWaitMax));
        while (ConcurrentGlows > kMaxConcurrentGlows) co_await Engine::WaitForSeconds(kFullRetrySeconds);
        ++ConcurrentGlows;
        _glow = true;
        for (int step = 1; step <= kSweepFrames; ++step) {
            DrawBand(kHiddenBandOffset + kBandStep * static_cast<float>(step));
            co_await Engine::WaitForNextFrame{};
        }
        ReleaseGlow();
        co_await Engine::WaitForSeconds(Engine::Random::Range(kNextWaitMin, kNextWaitMax));
    }
}

void AdvancedHighlight::DrawBand(float offset) {
    LookUpProperties();
    const Engine::Renderer* bounding = _boundingRenderer.Get();
    Engine::Material* advanced = _advancedMaterial.Get();
    for (const Engine::Ref<Engine::SpriteRenderer>& ref : Renderers()) {
        Engine::SpriteRenderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        // Kept when it is already the shared material, so the renderer's own copy is not made again every frame.
        if (advanced != nullptr && renderer->SharedMaterial() != advanced) renderer->SetSharedMaterial(advanced);
        const Engine::Bounds own = renderer->WorldBounds();
        const Engine::Bounds frame = bounding != nullptr ? bounding->WorldBounds() : own;
        const AxisFrame x = FrameAxis(own.size.x, own.center.x, frame.size.x, frame.center.x);
        const AxisFrame y = FrameAxis(own.size.y, own.center.y, frame.size.y, frame.center.y);
        Engine::Material& material = renderer->GetMaterial();
        material.SetVector(Tiling, {x.tiling, y.tiling, 0.0f, 0.0f});
        material.SetVector(Offset, {x.offset, y.offset, 0.0f, 0.0f});
        material.SetFloat(Opacity, _gradientOpacity);
        material.SetVector(GradientTiling, {_gradientTiling.x, _gradientTiling.y, 0.0f, 0.0f});
        material.SetVector(GradienOffset, {0.0f, offset, 0.0f, 0.0f});
        material.SetFloat(Rotation, _gradientRotation);
    }
}

}  // namespace Velora
