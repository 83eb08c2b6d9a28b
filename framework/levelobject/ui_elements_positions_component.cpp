// UIElementsPositionsComponent: the position map and the content check of its records.
#include "framework/levelobject/ui_elements_positions_component.h"

#include <string>

#include "engine/content/content_checks.h"
#include "engine/log/log.h"

namespace Tessel {

// Finds the position that the current record gives an interface template, and reports records that
// name a template twice. Activation copies the entries into a map keyed by instance id, which
// lookups then read. The content check walks all records of a component, current or not, and keeps
// to the same first-entry rule. Both skip entries without a template.
VELORA_REGISTER_CLASS(UIElementsPositionsComponent)

const UIElementPosition* UIElementsPositionsComponent::GetUIElementPositionFor(
    const Engine::GameObject* elementPrefab) const {
    if (elementPrefab == nullptr) return nullptr;
    const auto it = _activeElementPositions.find(elementPrefab->GetInstanceID());
    // The pointer leads into the map, so it must not be kept past the next activation or
    // deactivation, which clears the entries.
    return it != _activeElementPositions.end() ? &it->second : nullptr;
}

void UIElementsPositionsComponent::ActivateCurrentState() {
    _activeElementPositions.clear();
    for (const UIElementPosition& position : CurrentState()->ElementsPositions()) {
        const Engine::GameObject* elementPrefab = position.ElementPrefab();
        if (elementPrefab == nullptr) continue;
        // emplace leaves an existing key untouched, which is why the first entry wins: if entries
        // 0 and 2 name one template, 0 stays and 2 is logged.
        if (!_activeElementPositions.emplace(elementPrefab->GetInstanceID(), position).second) {
            Engine::Log::Error("UIElementsPositionsComponent on " + GetGameObject().Name() + ": the template " +
                                   elementPrefab->Name() + " is named twice in one record; the first entry is used",
                               this);
        }
    }
}

namespace {

void CheckElementsPositions(const UIElementsPositionsComponent& component, Engine::ContentLoadContext& context) {
    const auto& records = component.ComponentStates();
    for (std::size_t r = 0; r < records.size(); ++r) {
        // Made anew for each record, since different records may name the same template.
        std::unordered_map<std::int32_t, std::size_t> firstEntry;
        const auto& positions = records[r].ElementsPositions();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Engine::GameObject* elementPrefab = positions[i].ElementPrefab();
            if (elementPrefab == nullptr) continue;
            const auto [it, added] = firstEntry.emplace(elementPrefab->GetInstanceID(), i);
            if (added) continue;
            // Nested in this order, the scopes spell the path to the field, such as
            // _componentStates, 1, _elementsPositions, 2, _elementPrefab, and they last until
            // after the Error call.
            Engine::LoadContext::Scope list(context, "_componentStates");
            Engine::LoadContext::Scope record(context, r);
            Engine::LoadContext::Scope entries(context, "_elementsPositions");
            Engine::LoadContext::Scope entry(context, i);
            Engine::LoadContext::Scope field(context, "_elementPrefab");
            context.Error("the template " + elementPrefab->Name() + " is already named by entry " +
                          std::to_string(it->second) + " of this record; only the first entry is used");
        }
    }
}

// Being a namespace-scope constant, it is constructed with the program's static objects, so no
// function here has to register the check.
const Engine::ContentCheckRegistration kElementsPositionsCheck{&CheckElementsPositions};

}  // namespace

}  // namespace Tessel
