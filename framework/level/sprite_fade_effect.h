// SpriteFadeEffect: cross-fades a sprite renderer from its previous picture to the new one.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"

namespace Tessel {

// Next to a sprite renderer (the main renderer). When created it adds an inactive child "FadeEffect" at the
// object's position whose sprite renderer draws on the main renderer's layer and order. `_transitionProgress`
// is driven by the object's animation: 0 when a cross-fade starts, 1 when none runs.
//
// At the end of every frame while enabled: when the main renderer shows another picture than last seen, the
// previous picture goes onto the effect child and the child is switched on; while the progress is below 1 the
// main renderer's opacity is the progress and the child's is 1 − progress (the child drawn at the main
// renderer's order); otherwise, in a frame without a change, the child is switched off. So a change while the
// progress stays at 1 shows the old picture only until the end of the next frame.
class SpriteFadeEffect : public Engine::Behaviour {
    VELORA_CLASS(SpriteFadeEffect, Engine::Behaviour)

public:
    // The name of the child that shows the previous picture.
    static constexpr const char* kEffectObjectName = "FadeEffect";

    static void DeclareFields(Engine::Fields<SpriteFadeEffect>& f) {
        f.Add("_transitionProgress", &SpriteFadeEffect::_transitionProgress);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] float TransitionProgress() const { return _transitionProgress; }
    void SetTransitionProgress(float progress) { _transitionProgress = progress; }
    [[nodiscard]] Engine::SpriteRenderer* EffectRenderer() const { return _effectRenderer.Get(); }
    [[nodiscard]] Engine::SpriteRenderer* OriginalRenderer() const { return _originalRenderer.Get(); }

private:
    Engine::Routine EffectRoutine();
    void Step();
    void SetEffectActive(bool active) const;

    Engine::Ref<Engine::SpriteRenderer> _originalRenderer;
    Engine::Ref<Engine::SpriteRenderer> _effectRenderer;
    Engine::Ref<Engine::Sprite> _targetSprite;
    float _transitionProgress = 1.0f;
    Engine::RoutineHandle _effectCoroutine;
};

}  // namespace Tessel
