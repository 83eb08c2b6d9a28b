// TooltipComponentState: the tooltip text of a level object in some states.
#pragma once

#include <utility>

#include "engine/asset/field.h"
#include "framework/core/tag_collection.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/tooltip_component_state_type.h"
#include "framework/localization/localization_key.h"

namespace Tessel {

class TooltipComponentState : public BaseComponentState<TooltipComponentStateType> {
public:
    [[nodiscard]] const TagCollection& Tags() const { return _tags; }
    void SetTags(TagCollection tags) { _tags = std::move(tags); }
    // A localization key: the tooltip shows its text when the object's task has no description.
    [[nodiscard]] const LocalizationKey& TooltipText() const { return _tooltipText; }
    void SetTooltipText(LocalizationKey key) { _tooltipText = std::move(key); }

    static void DeclareFields(Engine::Fields<TooltipComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_tags", &TooltipComponentState::_tags).Add("_tooltipText", &TooltipComponentState::_tooltipText);
    }

private:
    TagCollection _tags;
    LocalizationKey _tooltipText;
};

}  // namespace Tessel
