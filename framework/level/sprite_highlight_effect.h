// SpriteHighlightEffect: a brightness swell on a sprite while the effect runs, easing back when it stops.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"

namespace Tessel {

// Next to a sprite renderer whose material has the float "_Highlight". While enabled, at the end of every
// frame after the first, the rate rises by 0.02 while the effect runs and is below 1.25 (it settles at about
// 1.26), or falls by 0.02 while it does not run and is above 1; each change is written to the renderer's own
// material. Disabling stops the easing where it is.
class SpriteHighlightEffect : public Engine::Behaviour {
    VELORA_CLASS(SpriteHighlightEffect, Engine::Behaviour)

public:
    static constexpr const char* kHighlightProperty = "_Highlight";
    static constexpr float kStep = 0.02f;
    static constexpr float kRunningLimit = 1.25f;
    static constexpr float kRestingRate = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartEffect() { _isRunning = true; }
    void CancelEffect() { _isRunning = false; }
    [[nodiscard]] bool IsRunning() const { return _isRunning; }
    [[nodiscard]] float CurrentHighlightRate() const { return _currentHighlightRate; }

private:
    Engine::Routine EffectRoutine();

    float _currentHighlightRate = 1.0f;
    bool _isRunning = false;
    Engine::Material* _material = nullptr;
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::RoutineHandle _effectCoroutine;
};

}  // namespace Tessel
