// AdvancedHighlight: a highlight with an occasional glint band sweeping its sprites, a few objects at a time.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/routine/routine.h"
#include "game/level_ui/highlight.h"

namespace Velora {

// A Highlight (the brightness under the pointer is the same). Authored besides `_highlightMaterial`:
// `_advancedMaterial` (a material of the gradient glint shader), `_boundingRenderer` (the renderer whose bounds
// frame the band; empty: each renderer frames its own), `_gradientOpacity`, `_gradientTiling`, `_gradientRotation`.
//
// ShowAdvancedMaterial (called by the level's authored events) draws the band out of sight (offset −10) and
// starts the glint routine: wait 5…30 s of game time (Engine::Random); while more than three objects glint, wait
// 15 s and look again; then take a place in ConcurrentGlows and sweep the band from −10 up to 10 by 0.4 per frame
// (50 frames); give the place back, wait 20…30 s and start over. HideAdvancedMaterial frees the place at once
// when it is glinting, stops the routine and gives every renderer `_highlightMaterial` back. An object without
// sprites never glints.
//
// A glint's place is also given back when the component is disabled, deactivated or destroyed mid-sweep (its
// routine ends then, and the place would otherwise stay taken for the rest of the level); the band is drawn out
// of sight again so it does not stay frozen across the sprites.
class AdvancedHighlight : public Highlight {
    VELORA_CLASS(AdvancedHighlight, Highlight)

public:
    static constexpr float kHiddenBandOffset = -10.0f;
    static constexpr float kBandStep = 0.4f;
    static constexpr int kSweepFrames = 50;
    static constexpr std::int32_t kMaxConcurrentGlows = 3;
    static constexpr float kFullRetrySeconds = 15.0f;
    static constexpr float kFirstWaitMin = 5.0f;
    static constexpr float kFirstWaitMax = 30.0f;
    static constexpr float kNextWaitMin = 20.0f;
    static constexpr float kNextWaitMax = 30.0f;

    static void DeclareFields(Engine::Fields<AdvancedHighlight>& f) {
        f.Add("_advancedMaterial", &AdvancedHighlight::_advancedMaterial)
            .Add("_boundingRenderer", &AdvancedHighlight::_boundingRenderer)
            .Add("_gradientOpacity", &AdvancedHighlight::_gradientOpacity)
            .Add("_gradientTiling", &AdvancedHighlight::_gradientTiling)
            .Add("_gradientRotation", &AdvancedHighlight::_gradientRotation);
    }
    static void DeclareMethods(Engine::Methods<AdvancedHighlight>& m) {
        m.Add("ShowAdvancedMaterial", &AdvancedHighlight::ShowAdvancedMaterial)
            .Add("HideAdvancedMaterial", &AdvancedHighlight::HideAdvancedMaterial);
    }

    // Objects glinting now; a new glint waits while more than three do. The running level resets it to 0 when it
    // starts. Main thread only.
    static inline std::int32_t ConcurrentGlows = 0;

    void ShowAdvancedMaterial();
    void HideAdvancedMaterial();

    [[nodiscard]] bool Glow() const { return _glow; }
    [[nodiscard]] bool GlintRunning() const { return _glowCoroutine.IsRunning(); }
    [[nodiscard]] Engine::Material* AdvancedMaterial() const { return _advancedMaterial.Get(); }
    void SetAdvancedMaterial(Engine::Material* material) { _advancedMaterial = material; }
    void SetBoundingRenderer(Engine::Renderer* renderer) { _boundingRenderer = renderer; }
    void SetGradient(float opacity, Engine::Vec2 tiling, float rotation);

    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine GlowRoutine();
    // Draws the band at vertical offset `offset` on every renderer (see the class comment).
    void DrawBand(float offset);
    // Gives the place in ConcurrentGlows back when this object holds one.
    void ReleaseGlow();
    static void LookUpProperties();

    Engine::Ref<Engine::Material> _advancedMaterial;
    Engine::Ref<Engine::Renderer> _boundingRenderer;
    float _gradientOpacity = 1.0f;
    Engine::Vec2 _gradientTiling{1.0f, 1.0f};
    float _gradientRotation = 0.0f;
    Engine::RoutineHandle _glowCoroutine;
    bool _glow = false;

    static inline bool _propertiesLookedUp = false;
    static inline int Offset = 0;
    static inline int Opacity = 0;
    static inline int GradientTiling = 0;
    static inline int GradienOffset = 0;
    static inline int Rotation = 0;
    static inline int Tiling = 0;
};

}  // namespace Velora
