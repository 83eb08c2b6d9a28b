// UiSystem: the per-runtime UI frame system — canvases, layout rebuilds, the draw list, sprite lookup, cameras.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"
#include "engine/runtime/frame_system.h"
#include "engine/ui/ui_camera_bridge.h"
#include "engine/ui/ui_draw_list.h"

namespace Engine {

class Canvas;
class Component;
class LayoutGroup;
class RectTransform;
class Runtime;
class Sprite;

// One per runtime, made (with the runtime's EventSystem) when the first canvas is enabled, and owned by the
// runtime. Its place in the frame is the drawing step (FrameSystem::Render, after LateUpdate and the
// deferred destroys, before the end-of-frame routines):
//   1. every root screen-space canvas is sized and placed for the screen (or its camera's viewport);
//   2. when anything marked the layout dirty — a rectangle, text, sprite or layout setting changed, a UI
//      element was enabled or disabled, a layout group's children changed — the layout is rebuilt
//      (LayoutRebuilder) and the Transforms below placed, so "the layout has been rebuilt by the end of the
//      frame": an end-of-frame routine reads the new sizes. A change marked by a UI component rebuilds only
//      its layout root (see MarkLayoutDirty(const Component&)), a canvas enabled its own tree; a canvas
//      placed at a new size, a layout group whose children changed, a canvas's render mode or camera, a
//      scaler change and the unscoped mark rebuild every canvas;
//   3. the draw list (UiDrawList) is built when it is first read in the frame: DrawList() does steps 1–3 at
//      most once per frame (again only when the layout became dirty since), so a run that draws nothing (a
//      headless play) never walks the interface to build quads.
// The drawing module reads DrawList() in its own Render, after this system's Render. The event system
// calls EnsureLayout() before hit-testing, so pointer events see this frame's rectangles.
class UiSystem final : public FrameSystem {
public:
    UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem() override;

    // The current runtime's system, made and adopted on first use (with its EventSystem).
    static UiSystem& Current();
    // The current runtime's system, or null.
    [[nodiscard]] static UiSystem* Find();
    // Marks the current runtime's layout dirty; nothing without a system or while a layout pass runs.
    static void MarkLayoutDirty();
    // Marks the layout below `changed`'s layout root dirty: the nearest rectangle at or above its object,
    // raised while the parent above carries a layout controller (a group or fitter may size from it). No other
    // rectangle's layout reads that subtree, so rebuilding it alone gives what a rebuild of every canvas gives.
    // Falls back to the unscoped mark when the object has no rectangle.
    static void MarkLayoutDirty(const Component& changed);

    void Render() override;
    // Steps 1–3 above, once per frame (again in the same frame only when the layout became dirty since).
    void PrepareFrame();
    // Steps 1–2 (cheap when nothing changed).
    void EnsureLayout();
    // Rebuilds every canvas's layout now, dirty or not.
    void RebuildLayout();
    // Whether a rebuild of every canvas is due (scoped marks aside).
    [[nodiscard]] bool IsLayoutDirty() const { return _layoutDirty; }
    // Whether any rebuild, of every canvas or of a marked layout root, is due.
    [[nodiscard]] bool IsAnyLayoutDirty() const { return _layoutDirty || !_dirtyRoots.empty(); }
    // This frame's draw list, built on the first read of the frame.
    [[nodiscard]] const UiDrawList& DrawList();
    // Builds the draw list now (steps 1–3 without the once-per-frame check).
    const UiDrawList& BuildDrawList();

    // ---- Canvases and layout groups (kept by their enable hooks) ----
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled root canvases on active objects, in drawing order (see UiDrawList: world/camera first).
    [[nodiscard]] std::vector<Canvas*> RootCanvasesInDrawingOrder() const;
    void AddLayoutGroup(LayoutGroup& group);
    void RemoveLayoutGroup(LayoutGroup& group);

    // ---- Sprites of rich-text sprite tags ----
    // name, index → sprite (or null). The default looks the name up among the Sprite assets of the current
    // content database (the index is not used: one sprite per name).
    using SpriteLookup = std::function<Sprite*(std::string_view name, std::int32_t index)>;
    void SetSpriteLookup(SpriteLookup lookup);
    [[nodiscard]] Sprite* ResolveSprite(std::string_view name, std::int32_t index);
    [[nodiscard]] static Sprite* DefaultSpriteLookup(std::string_view name, std::int32_t index);

    // ---- Cameras ----
    void SetCameraBridge(std::shared_ptr<const UiCameraBridge> bridge);
    [[nodiscard]] const UiCameraBridge& Cameras() const { return *_cameras; }

private:
    void PlaceRoots();
    bool GroupsChanged() const;
    void RebuildDirtyRoots();

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<LayoutGroup>> _groups;
    bool _layoutDirty = true;
    // Layout roots marked since the last rebuild (see MarkLayoutDirty(const Component&)).
    std::vector<Ref<RectTransform>> _dirtyRoots;
    std::int64_t _preparedFrame = -1;
    UiDrawList _drawList;
    SpriteLookup _spriteLookup;
    std::map<std::string, Ref<Sprite>, std::less<>> _defaultLookupCache;
    const void* _defaultLookupDatabase = nullptr;
    std::shared_ptr<const UiCameraBridge> _cameras = std::make_shared<CameraUiBridge>();
};

}  // namespace Engine
