// Graphic: the base of everything the UI draws (images, text) — colour, raycast target and transition tint.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/ui/ui_draw_list.h"

namespace Engine {

class Canvas;
class RectTransform;

// A graphic draws into its object's RectTransform. Its drawn colour is `_color` times a tint that
// selectables set for their transitions (CrossFadeColor/CrossFadeAlpha; not authored), so a colour tween on
// `_color` and a button's tint combine. With `_raycastTarget` the pointer hits it where its rectangle is
// (inside the masks above it) and it catches pointer events for its object and those above it.
//
// Materials work as on renderers: `_material` is the shared material (null: the default sprite material),
// drawn with the same shaders as sprites; GetMaterial() gives the graphic a copy of its own on first call,
// so that parameter changes touch this graphic only. Effects read the element's own coordinates across
// its whole rectangle (see UiQuad::local).
class Graphic : public Component {
    VELORA_CLASS(Graphic, Component)

public:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
    Ref<Material> _material;

    static void DeclareFields(Fields<Graphic>& f) {
        f.Add("_color", &Graphic::_color)
            .Add("_raycastTarget", &Graphic::_raycastTarget)
            .Add("_material", &Graphic::_material);
    }

    [[nodiscard]] Color GetColor() const { return _color; }
    virtual void SetColor(Color color) { _color = color; }
    [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Fades the tint to `target` over `duration` seconds (at once when 0), on the real clock unless
    // `ignoreTimeScale` is false. Without `useAlpha` the tint's alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    // The tint now, and the colour drawn now (`_color` × tint).
    [[nodiscard]] Color CurrentTint() const;
    [[nodiscard]] Color DrawnColor() const;

    [[nodiscard]] Material* SharedMaterial() const { return _material.Get(); }
    void SetSharedMaterial(Material* material);
    // This graphic's own material (made from the shared one, or the default, on first call).
    [[nodiscard]] Material& GetMaterial();
    [[nodiscard]] bool HasMaterialInstance() const { return _materialInstance != nullptr; }
    // What the graphic draws with: its own material, else the shared one, else null (the default).
    [[nodiscard]] const Material* DrawingMaterial() const;

    [[nodiscard]] RectTransform* GetRectTransform() const;
    // The root canvas this graphic is drawn on, or null.
    [[nodiscard]] Canvas* GetCanvas() const;

    // Appends this graphic's quads in its object's local space (positions in the RectTransform's local
    // rectangle). `pixelsPerUnit` is how many screen pixels one local unit covers (text picks its glyph
    // size from it).
    virtual void PopulateMesh(std::vector<UiQuad>& out, float pixelsPerUnit);
    // Whether a point in local space hits this graphic (default: inside the rectangle).
    [[nodiscard]] virtual bool HitsLocalPoint(Vec2 local) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Fade {
        Color from{1, 1, 1, 1};
        Color to{1, 1, 1, 1};
        double start = 0;
        float duration = 0;
        bool realTime = true;
    };
    [[nodiscard]] static double Now(bool realTime);
    Fade _fade;
    std::unique_ptr<Material> _materialInstance;
};

}  // namespace Engine
