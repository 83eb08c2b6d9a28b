// CanvasGroup: walking the groups above an object, and telling selectables when interactability changes.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <atomic>

#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"

namespace Engine {

namespace {

// Enabled groups in the process: while there are none, the walks below cost nothing.
std::atomic<int> g_enabledGroups{0};

// Visits the enabled groups that apply to `object`, nearest first, until `visit` returns false or a group
// ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F visit) {
    if (g_enabledGroups.load(std::memory_order_relaxed) == 0) return;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&o->ComponentAt(i));
            if (group == nullptr || !group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    RefreshSelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (_ignoreParentGroups == value) return;
    _ignoreParentGroups = value;
    RefreshSelectables();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= std::clamp(g._alpha, 0.0f, 1.0f);
        return alpha > 0.0f;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g._interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g._blocksRaycasts;
        return allowed;
    });
    return allowed;
}

void CanvasGroup::RefreshSelectables() const {
    if (!GetGameObject().ActiveInHierarchy()) return;
    for (Selectable* selectable : GetGameObject().GetComponentsInChildren<Selectable>()) {
        selectable->RefreshInteractableState();
    }
}

void CanvasGroup::OnEnable() {
    g_enabledGroups.fetch_add(1, std::memory_order_relaxed);
    RefreshSelectables();
}

void CanvasGroup::OnDisable() {
    g_enabledGroups.fetch_sub(1, std::memory_order_relaxed);
    RefreshSelectables();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::CanvasGroup)
