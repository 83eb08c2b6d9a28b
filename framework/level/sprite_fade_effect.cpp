// SpriteFadeEffect: the effect child and the end-of-frame cross-fade.
#include "framework/level/sprite_fade_effect.h"

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace Tessel {

// Awake builds the child that shows the old picture, OnEnable takes the current picture as the
// last seen one and starts the routine, and the routine calls Step at each end of frame. Step
// compares the main renderer's sprite with _targetSprite to notice a change, then derives both
// opacities from _transitionProgress, which it only reads.
VELORA_REGISTER_CLASS(SpriteFadeEffect)

void SpriteFadeEffect::Awake() {
    _originalRenderer = GetGameObject().GetComponent<Engine::SpriteRenderer>();
    if (!_originalRenderer) {
        Engine::Log::Error("SpriteFadeEffect on " + GetGameObject().Name() + " has no sprite renderer", this);
        return;
    }
    Engine::GameObject& owner = GetGameObject();
    Engine::GameObject& child = Engine::GameObject::Create(kEffectObjectName, *owner.GetScene(), &owner);
    child.SetActive(false);
    auto& effect = child.AddComponent<Engine::SpriteRenderer>();
    effect.SetSortingLayerName(_originalRenderer->SortingLayerName());
    effect.SetSortingOrder(_originalRenderer->SortingOrder());
    _effectRenderer = &effect;
}

void SpriteFadeEffect::OnEnable() {
    if (!_originalRenderer || !_effectRenderer) return;
    SetEffectActive(false);
    _effectRenderer->SetSprite(_originalRenderer->GetSprite());
    // Starting from the current picture keeps a sprite swapped while disabled from counting as a
    // change.
    _targetSprite = _originalRenderer->GetSprite();
    _effectCoroutine = StartRoutine(EffectRoutine());
}

void SpriteFadeEffect::OnDisable() {
    StopRoutine(_effectCoroutine);
    // Disabling in the middle of a fade would otherwise leave the main renderer partly
    // transparent; any tint is reset to white too.
    if (_originalRenderer) _originalRenderer->SetColor(Engine::Color{1, 1, 1, 1});
    SetEffectActive(false);
}

Engine::Routine SpriteFadeEffect::EffectRoutine() {
    for (;;) {
        co_await Engine::WaitForEndOfFrame{};
        Step();
    }
}

void SpriteFadeEffect::Step() {
    Engine::SpriteRenderer* main = _originalRenderer.Get();
    Engine::SpriteRenderer* effect = _effectRenderer.Get();
    if (main == nullptr || effect == nullptr) return;
    const bool changed = main->GetSprite() != _targetSprite.Get();
    if (changed) {
        // _targetSprite still holds the previous picture here, so it must be handed to the child
        // before the next line overwrites it.
        effect->SetSprite(_targetSprite.Get());
        _targetSprite = main->GetSprite();
        SetEffectActive(true);
    }
    // At progress 0.25 the new picture has opacity 0.25 and the old one 0.75.
    if (_transitionProgress < 1.0f) {
        effect->SetSortingOrder(main->SortingOrder());
        Engine::Color mainColor = main->GetColor();
        mainColor.a = _transitionProgress;
        main->SetColor(mainColor);
        Engine::Color effectColor = effect->GetColor();
        effectColor.a = 1.0f - _transitionProgress;
        effect->SetColor(effectColor);
    } else if (!changed) {
        SetEffectActive(false);
    }
}

void SpriteFadeEffect::SetEffectActive(bool active) const {
    if (Engine::SpriteRenderer* effect = _effectRenderer.Get()) effect->GetGameObject().SetActive(active);
}

}  // namespace Tessel
