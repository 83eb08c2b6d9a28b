// LayoutElement and LayoutUtility: authored size overrides and the priority rule that combines answers.
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Stores authored size overrides and answers size queries for a rectangle by combining what the
// components on its object report. Each setter writes its fields and then marks the layout dirty,
// so new values show up in a later layout pass. The LayoutUtility queries keep no state: every
// call scans the object's components again.
void LayoutElement::SetIgnoreLayout(bool value) {
    _ignoreLayout = value;
    UiSystem::MarkLayoutDirty(*this);
}

void LayoutElement::SetMinSize(float width, float height) {
    _minWidth = width;
    _minHeight = height;
    UiSystem::MarkLayoutDirty(*this);
}

void LayoutElement::SetPreferredSize(float width, float height) {
    _preferredWidth = width;
    _preferredHeight = height;
    UiSystem::MarkLayoutDirty(*this);
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    _flexibleWidth = width;
    _flexibleHeight = height;
    UiSystem::MarkLayoutDirty(*this);
}

// The queries below skip disabled components, so toggling this one changes their result even
// though no field changed.
void LayoutElement::OnEnable() { UiSystem::MarkLayoutDirty(*this); }
void LayoutElement::OnDisable() { UiSystem::MarkLayoutDirty(*this); }

namespace {

using Property = float (ILayoutElement::*)() const;

// Priority decides first and size only breaks ties: 80 at priority 1 beats 120 at priority 0,
// while 80 and 120 at equal priority give 120. With no usable answer the fallback is returned.
float LayoutProperty(const RectTransform& rect, Property property, float fallback) {
    const GameObject& object = rect.GetGameObject();
    float value = fallback;
    int priority = -1'000'000;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(&component);
        if (element == nullptr || !component.IsActiveAndEnabled()) continue;
        const float v = (element->*property)();
        // This must precede the priority test, or an unset override of high priority would hide a
        // real value below it.
        if (v < 0) continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Minimum and preferred may come from different components, so a minimum of 100 lifts a
    // preferred 60 to 100.
    const float preferred =
        LayoutProperty(rect, axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const GameObject& object = rect.GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        auto* ignorer = dynamic_cast<ILayoutIgnorer*>(&component);
        // One active ignorer that says yes is enough; priority plays no part here.
        if (ignorer != nullptr && component.IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::LayoutElement)
