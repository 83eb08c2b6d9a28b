// ResourceValueDrawerItem: one floating resource text — "+5 wood" rising or "-5 wood" sinking — on its own canvas.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"

namespace Tessel {
class ResourceValue;
class TaskCost;
}  // namespace Tessel

namespace Velora {

// On the root of the floating-text template, which also carries a CachablePrefab and a world-space Canvas; the
// rich-text label `_text` is on it or below it (found there when not authored; its raycast target is turned off so
// it never takes the pointer). Authored: `_text`, `MoveDelta` (world units travelled), `useOverColor` with `red` and
// `green`. `_bonusButton` is set by the drawer: a component implementing IBonusActiveSource, whose running bonus
// doubles the gains shown.
class ResourceValueDrawerItem : public Engine::Behaviour {
    VELORA_CLASS(ResourceValueDrawerItem, Engine::Behaviour)

public:
    // Scale of the text when it appears and when its flight ends.
    static constexpr float kStartScale = 0.02f;
    static constexpr float kEndScale = 0.01f;

    static void DeclareFields(Engine::Fields<ResourceValueDrawerItem>& f) {
        f.Add("_text", &ResourceValueDrawerItem::_text)
            .Add("MoveDelta", &ResourceValueDrawerItem::MoveDelta)
            .Add("useOverColor", &ResourceValueDrawerItem::useOverColor)
            .Add("red", &ResourceValueDrawerItem::red)
            .Add("green", &ResourceValueDrawerItem::green);
    }

    [[nodiscard]] Engine::Component* BonusButton() const { return _bonusButton.Get(); }
    void SetBonusButton(Engine::Component* bonusButton) { _bonusButton = bonusButton; }
    [[nodiscard]] float GetMoveDelta() const { return MoveDelta; }
    void SetMoveDelta(float delta) { MoveDelta = delta; }
    void SetUseOverColor(bool use, Engine::Color redColor, Engine::Color greenColor) {
        useOverColor = use;
        red = redColor;
        green = greenColor;
    }

    void Awake() override;

    // The value's resource name and count.
    void Show(const Tessel::ResourceValue& resourceValue, std::string_view color, float duration);
    // The cost's resource name and count.
    void Show(const Tessel::TaskCost& taskCost, std::string_view color, float duration);
    // Shows `amount` of the resource whose sprite is `resourceName` in `color` ("C81200" sinks with "-", "2B8E05"
    // rises with "+", any other rises without a sign; a negative amount is always "C81200"), flies for `duration`
    // seconds shrinking to half, and then goes back to the template cache.
    void Show(std::string_view resourceName, float amount, std::string_view color, float duration);

    // The label's text (tests read it).
    [[nodiscard]] const std::string& Text() const;

private:
    [[nodiscard]] bool BonusActive() const;
    void ReturnToCache();

    Engine::Ref<Engine::Text> _text;
    float MoveDelta = 1.0f;
    bool useOverColor = false;
    Engine::Color red{0.784f, 0.071f, 0.0f, 1.0f};
    Engine::Color green{0.169f, 0.557f, 0.02f, 1.0f};
    Engine::Ref<Engine::Component> _bonusButton;
    std::string _shownText;
};

}  // namespace Velora
