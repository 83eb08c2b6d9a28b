// CanvasGroup: alpha, interactability and pointer blocking shared by a UI subtree (modal windows, fades).
#pragma once

#include "engine/object/component.h"

namespace Engine {

class GameObject;

// Acts on its own object and everything below it, while enabled:
//   - `_alpha` multiplies the drawn alpha of every graphic (with the groups above: 0.5 inside 0.5 draws
//     at 0.25); a subtree at alpha 0 is not drawn at all;
//   - without `_interactable`, selectables below are not interactable (they show their disabled state);
//   - without `_blocksRaycasts`, graphics below take no pointer events: the pointer reaches what lies under
//     them;
//   - with `_ignoreParentGroups`, the groups above this one are not consulted.
// Alpha does not affect hit tests: a faded-out window still catches the pointer unless it stops blocking.
class CanvasGroup : public Component {
    VELORA_CLASS(CanvasGroup, Component)

public:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;

    static void DeclareFields(Fields<CanvasGroup>& f) {
        f.Add("_alpha", &CanvasGroup::_alpha)
            .Add("_interactable", &CanvasGroup::_interactable)
            .Add("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
            .Add("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
    }

    [[nodiscard]] float Alpha() const { return _alpha; }
    // Clamped to 0 … 1.
    void SetAlpha(float alpha);
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    [[nodiscard]] bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    [[nodiscard]] bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // What the enabled groups on `object` and above it allow (everything when there are none).
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Selectables below show the state the groups now allow.
    void RefreshSelectables() const;
};

}  // namespace Engine
