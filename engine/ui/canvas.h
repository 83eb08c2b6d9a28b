// Canvas: the root of a UI tree — where it is drawn (screen overlay, in front of a camera, in the world) and its order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/ui_camera_bridge.h"

namespace Engine {

class CanvasScaler;
class RectTransform;

// A canvas is a RectTransform tree (one is added to its object when missing). Render modes:
//   - ScreenSpaceOverlay: drawn over everything, after the world. The canvas sizes its root rectangle to
//     the screen divided by its scale factor (CanvasScaler on the same object, else 1) and places the root
//     Transform at the screen's centre with that scale, so world positions below it are screen pixels.
//   - ScreenSpaceCamera: the same rectangle, sized to the viewport of `_camera` (null: the main camera) and
//     placed in front of it in the world (`_planeDistance` beyond the camera), so that one canvas unit
//     covers scale-factor pixels; drawn by that camera among the world's renderers.
//   - WorldSpace: the rectangle and Transform are authored (floating labels scaled to world units); drawn
//     among the world's renderers; pointer events read through `_camera` (null: the main camera).
// Canvases are ordered by sorting layer rank, then `_sortingOrder`, then by when they were enabled (later
// on top); every overlay canvas draws above every camera and world canvas. Within a canvas, elements draw
// in hierarchy order (depth first; later siblings on top). A canvas inside another canvas is part of the
// outer one. A disabled canvas draws nothing and takes no pointer events; with `_receivesPointerEvents`
// off it still draws but lets the pointer through.
class Canvas : public Component {
    VELORA_CLASS(Canvas, Component)

public:
    enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> _camera;
    float _planeDistance = 100.0f;
    std::string _sortingLayerName = "Default";
    std::int32_t _sortingOrder = 0;
    bool _receivesPointerEvents = true;

    static void DeclareFields(Fields<Canvas>& f) {
        f.Add("_renderMode", &Canvas::_renderMode)
            .Add("_camera", &Canvas::_camera)
            .Add("_planeDistance", &Canvas::_planeDistance)
            .Add("_sortingLayerName", &Canvas::_sortingLayerName)
            .Add("_sortingOrder", &Canvas::_sortingOrder)
            .Add("_receivesPointerEvents", &Canvas::_receivesPointerEvents);
    }

    [[nodiscard]] RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    [[nodiscard]] Component* GetCamera() const { return _camera.Get(); }
    void SetCamera(Component* camera);
    [[nodiscard]] const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    [[nodiscard]] std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }
    [[nodiscard]] int SortingLayerRank() const;
    [[nodiscard]] bool ReceivesPointerEvents() const { return _receivesPointerEvents; }
    void SetReceivesPointerEvents(bool value) { _receivesPointerEvents = value; }

    // Whether no Canvas sits above this one (only root canvases draw and sort on their own).
    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] RectTransform& GetRectTransform() const;

    // Screen pixels per canvas unit of a screen-space canvas (from the CanvasScaler, else 1); 1 in world space.
    [[nodiscard]] float ScaleFactor() const;
    // The reference pixels per unit of the CanvasScaler (100 without one).
    [[nodiscard]] float ReferencePixelsPerUnit() const;
    // Screen pixels that one unit of this canvas's root rectangle covers on screen (text is rasterised at
    // this density, so it stays crisp).
    [[nodiscard]] float PixelsPerCanvasUnit() const;
    // The camera view this canvas is seen through (for an overlay: the whole screen, one unit per pixel).
    [[nodiscard]] UiCameraView View() const;
    // The world point (in this canvas's drawing space: screen pixels for an overlay) under a screen pixel,
    // at the depth of the canvas root.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 pixel) const;
    // The screen pixel of a world point of this canvas's drawing space.
    [[nodiscard]] Vec2 WorldToScreenPoint(Vec3 world) const;

    // Sizes and places the root rectangle of a screen-space root canvas (done every frame by UiSystem).
    void PlaceRoot();

    // When this canvas was last enabled, for the tie-break of the drawing order.
    [[nodiscard]] std::uint64_t EnableSequence() const { return _enableSequence; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The enabled CanvasScaler of the object, or null.
    [[nodiscard]] const CanvasScaler* Scaler() const;

    std::uint64_t _enableSequence = 0;
    // The object's rectangle and scaler as last found (looked up again once gone or being destroyed).
    mutable Ref<RectTransform> _ownRect;
    mutable Ref<CanvasScaler> _ownScaler;
};

}  // namespace Engine
