// Layout interfaces (element sizes, controllers, ignorers), the LayoutElement override and LayoutUtility.
#pragma once

#include "engine/object/component.h"

namespace Engine {

class RectTransform;

// Something on a UI object that has an opinion on its size: minimum, preferred and flexible (share of
// leftover space) along each axis; a negative value means "no opinion". When several components of one
// object answer, the highest layout priority wins, and among equal priorities the largest value. Inputs are
// calculated bottom-up (children first), the width before the height, because a height may depend on the
// width (wrapped text).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float MinWidth() const { return -1.0f; }
    [[nodiscard]] virtual float PreferredWidth() const { return -1.0f; }
    [[nodiscard]] virtual float FlexibleWidth() const { return -1.0f; }
    [[nodiscard]] virtual float MinHeight() const { return -1.0f; }
    [[nodiscard]] virtual float PreferredHeight() const { return -1.0f; }
    [[nodiscard]] virtual float FlexibleHeight() const { return -1.0f; }
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

// Sets sizes and positions: of its children (layout groups) or of its own rectangle (fitters, the self
// controllers, which run before the groups of the same object). Called top-down, widths first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave where it is.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool IgnoreLayout() const = 0;
};

// Authored overrides of an element's sizes (negative: not set), with priority 1 so they beat text and images.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    VELORA_CLASS(LayoutElement, Component)

public:
    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _layoutPriority = 1;

    static void DeclareFields(Fields<LayoutElement>& f) {
        f.Add("_ignoreLayout", &LayoutElement::_ignoreLayout)
            .Add("_minWidth", &LayoutElement::_minWidth)
            .Add("_minHeight", &LayoutElement::_minHeight)
            .Add("_preferredWidth", &LayoutElement::_preferredWidth)
            .Add("_preferredHeight", &LayoutElement::_preferredHeight)
            .Add("_flexibleWidth", &LayoutElement::_flexibleWidth)
            .Add("_flexibleHeight", &LayoutElement::_flexibleHeight)
            .Add("_layoutPriority", &LayoutElement::_layoutPriority);
    }

    [[nodiscard]] float MinWidth() const override { return _minWidth; }
    [[nodiscard]] float PreferredWidth() const override { return _preferredWidth; }
    [[nodiscard]] float FlexibleWidth() const override { return _flexibleWidth; }
    [[nodiscard]] float MinHeight() const override { return _minHeight; }
    [[nodiscard]] float PreferredHeight() const override { return _preferredHeight; }
    [[nodiscard]] float FlexibleHeight() const override { return _flexibleHeight; }
    [[nodiscard]] int LayoutPriority() const override { return _layoutPriority; }
    [[nodiscard]] bool IgnoreLayout() const override { return _ignoreLayout; }

    void SetIgnoreLayout(bool value);
    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);

    void OnEnable() override;
    void OnDisable() override;
};

// Reads the combined layout properties of a rectangle's object (active and enabled components only).
class LayoutUtility {
public:
    LayoutUtility() = delete;

    [[nodiscard]] static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum size.
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether layout groups skip this child.
    [[nodiscard]] static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace Engine
