// ResourceValueDrawerItem: the text, its sign and direction, and the flight back into the template cache.
#include "game/level_ui/resource_value_drawer_item.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/prefabs_cache.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/task_cost.h"
#include "game/level_ui/amount_text.h"
#include "game/level_ui/bonus_active_source.h"
#include "game/level_ui/tooltip.h"

namespace Velora {

// Fills one pooled text and flies it. The value and cost overloads of Show reduce to the one
// taking a name and an amount, which derives sign, direction and colouring from the colour string,
// writes the label and starts the flight. When the flight completes, the object gives itself back
// to the cache, so the next Show starts from whatever this one left behind.
VELORA_REGISTER_CLASS(ResourceValueDrawerItem)

namespace {

bool SameColor(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts keep std::tolower within its defined range for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string NameOf(const Tessel::Resource* resource) { return resource != nullptr ? resource->Name() : std::string(); }

}  // namespace

void ResourceValueDrawerItem::Awake() {
    // An authored label wins; the search runs only when none was set.
    if (!_text) _text = GetGameObject().GetComponentInChildren<Engine::Text>(true);
    if (Engine::Text* label = _text.Get()) label->SetRaycastTarget(false);
}

void ResourceValueDrawerItem::Show(const Tessel::ResourceValue& resourceValue, std::string_view color, float duration) {
    Show(NameOf(resourceValue.Resource()), resourceValue.Count(), color, duration);
}

void ResourceValueDrawerItem::Show(const Tessel::TaskCost& taskCost, std::string_view color, float duration) {
    Show(NameOf(taskCost.Resource()), static_cast<float>(taskCost.ResourceCount()), color, duration);
}

void ResourceValueDrawerItem::Show(std::string_view resourceName, float amount, std::string_view color,
                                   float duration) {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(Engine::Vec3{kStartScale, kStartScale, kStartScale});

    // Replaced before the colour is compared, so sign and direction follow it. An amount of -5
    // passed in green still sinks as "-" and 5, since the number is printed without its own sign.
    if (amount < 0.0f) color = Tooltip::RED_COLOR;
    std::string_view sign;
    float direction = 1.0f;
    Engine::Text* label = _text.Get();
    if (SameColor(color, Tooltip::RED_COLOR)) {
        sign = "-";
        direction = -1.0f;
        if (useOverColor && label != nullptr) label->SetColor(red);
    } else if (SameColor(color, Tooltip::GREEN_COLOR)) {
        sign = "+";
        if (useOverColor && label != nullptr) label->SetColor(green);
    }

    float shown = std::fabs(amount);
    // Only texts with a plus sign are doubled: a gain of 5 reads 10 during a bonus, while a cost
    // of 5 stays 5. This changes the text alone, not any stored amount.
    if (sign == "+" && BonusActive()) shown *= 2.0f;

    std::string text;
    // With useOverColor the colour sits on the label itself, so the text carries no colour tag.
    // Otherwise the caller's colour string is written into the tag unchanged, which also serves
    // colours that are neither red nor green.
    if (useOverColor) {
        text.append(sign);
        text += IconTag(resourceName);
        text += FormatAmount(shown);
    } else {
        text = "<color=#";
        text.append(color);
        text += '>';
        text.append(sign);
        text += IconTag(resourceName);
        text += FormatAmount(shown);
        text += "</color>";
    }
    // Kept apart from the label so that Text() answers even when there is none.
    _shownText = std::move(text);
    if (label != nullptr) label->SetText(_shownText);

    // The object can be destroyed while the flight is still running, so the callback holds a
    // checked ref and not a bare this.
    Engine::Ref<ResourceValueDrawerItem> self(this);
    Engine::Sequence::Create()
        .Append(Engine::Tween::ScaleTo(transform, kEndScale, duration))
        .Join(Engine::Tween::MoveYBy(transform, direction * MoveDelta, duration))
        .SetTarget(GetGameObject())
        .OnComplete([self] {
            if (self) self->ReturnToCache();
        });
}

const std::string& ResourceValueDrawerItem::Text() const { return _shownText; }

bool ResourceValueDrawerItem::BonusActive() const {
    // An empty ref and a component that does not implement the interface both count as no bonus.
    const auto* source = dynamic_cast<const IBonusActiveSource*>(_bonusButton.Get());
    return source != nullptr && source->IsBonusActive();
}

void ResourceValueDrawerItem::ReturnToCache() {
    auto* cachable = GetGameObject().GetComponent<Tessel::CachablePrefab>();
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::InstalledInstance();
    if (cachable != nullptr && cache != nullptr) {
        cache->FreeCachedInstance(cachable);
    } else {
        // Without a cache to return to, the finished text is at least hidden.
        GetGameObject().SetActive(false);
    }
}

}  // namespace Velora
