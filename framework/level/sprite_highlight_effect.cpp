// SpriteHighlightEffect: the easing routine.
#include "framework/level/sprite_highlight_effect.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace Tessel {

// StartEffect and CancelEffect only flip a flag; the routine started in OnEnable reads it once per
// frame and moves the rate one step toward the matching limit. The rate is kept across disabling,
// so the next enable continues from where it stopped.
VELORA_REGISTER_CLASS(SpriteHighlightEffect)

void SpriteHighlightEffect::Awake() {
    _renderer = GetGameObject().GetComponent<Engine::SpriteRenderer>();
    if (!_renderer) {
        Engine::Log::Error("SpriteHighlightEffect on " + GetGameObject().Name() + " has no sprite renderer", this);
        return;
    }
    _material = &_renderer->GetMaterial();
}

void SpriteHighlightEffect::OnEnable() { _effectCoroutine = StartRoutine(EffectRoutine()); }

void SpriteHighlightEffect::OnDisable() { StopRoutine(_effectCoroutine); }

Engine::Routine SpriteHighlightEffect::EffectRoutine() {
    co_await Engine::WaitForEndOfFrame{};
    for (;;) {
        co_await Engine::WaitForEndOfFrame{};
        bool changed = false;
        // From 1.0, twelve steps reach about 1.24, which is still below the limit, so a thirteenth
        // brings the rate to about 1.26.
        if (_isRunning && _currentHighlightRate < kRunningLimit) {
            _currentHighlightRate += kStep;
            changed = true;
        } else if (!_isRunning && _currentHighlightRate > kRestingRate) {
            _currentHighlightRate -= kStep;
            changed = true;
        }
        // The renderer's own material lives as long as the renderer.
        if (changed && _renderer && _material != nullptr)
            _material->SetFloat(kHighlightProperty, _currentHighlightRate);
    }
}

}  // namespace Tessel
