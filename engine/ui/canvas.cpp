// Canvas: render modes, the scale factor and placing the root rectangle.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

namespace {

// Ties a canvas to its camera view and scaler: View supplies the viewport, ScaleFactor turns it
// into pixels per unit, and PlaceRoot combines both into the root rectangle and Transform.
// Enabling takes a sequence number from a process-wide counter that starts at 1, registers with
// the UI system and places the root; disabling unregisters. The rectangle and scaler lookups are
// cached in mutable references, so const queries can refresh them.
std::uint64_t NextEnableSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    // Placed at once, so code that reads the rectangle after this call sees the new mode. A switch
    // to world space keeps the last placement, because PlaceRoot returns early there.
    if (IsActiveAndEnabled()) PlaceRoot();
    UiSystem::MarkLayoutDirty();
}

void Canvas::SetCamera(Component* camera) {
    _camera = camera;
    if (IsActiveAndEnabled()) PlaceRoot();
    UiSystem::MarkLayoutDirty();
}

int Canvas::SortingLayerRank() const { return SortingLayers::Rank(_sortingLayerName); }

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        if (o->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

RectTransform& Canvas::GetRectTransform() const {
    if (RectTransform* cached = _ownRect.Get(); cached != nullptr && !cached->IsBeingDestroyed()) return *cached;
    RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    // Creating the missing rectangle here lets callers rely on a reference; Awake calls this so
    // that it exists from the start.
    if (rt == nullptr) rt = &GetGameObject().AddComponent<RectTransform>();
    _ownRect = rt;
    return *rt;
}

const CanvasScaler* Canvas::Scaler() const {
    const CanvasScaler* scaler = _ownScaler.Get();
    if (scaler == nullptr || scaler->IsBeingDestroyed()) {
        // Only a found scaler is kept: one added later is found then.
        CanvasScaler* found = GetGameObject().GetComponent<CanvasScaler>();
        _ownScaler = found;
        scaler = found;
    }
    // A disabled scaler stays cached but counts as none, so the scale falls back to 1 until it is
    // enabled again.
    return scaler != nullptr && scaler->Enabled() ? scaler : nullptr;
}

float Canvas::ScaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace) return 1.0f;
    const CanvasScaler* scaler = Scaler();
    if (scaler == nullptr) return 1.0f;
    const Rect viewport = View().pixelViewport;
    return scaler->ComputeScaleFactor({viewport.width, viewport.height});
}

float Canvas::ReferencePixelsPerUnit() const {
    const CanvasScaler* scaler = Scaler();
    return scaler != nullptr && scaler->_referencePixelsPerUnit > 0 ? scaler->_referencePixelsPerUnit : 100.0f;
}

float Canvas::PixelsPerCanvasUnit() const {
    const float scale = std::fabs(GetTransform().LossyScale().y);
    const float unitsPerPixel = View().unitsPerPixel;
    // A world scale of 0.01 seen at 0.005 units per pixel gives 2 pixels per canvas unit. Without
    // a usable view the scale alone is taken.
    const float pixels = unitsPerPixel > 0 ? scale / unitsPerPixel : scale;
    // A root scaled to zero, or a non-finite result, yields 1, so callers always get a positive
    // density.
    return std::isfinite(pixels) && pixels > 0 ? pixels : 1.0f;
}

UiCameraView Canvas::View() const {
    if (_renderMode == RenderMode::ScreenSpaceOverlay) {
        UiCameraView view;
        const auto width = static_cast<float>(Screen::Width());
        const auto height = static_cast<float>(Screen::Height());
        view.pixelViewport = {0, 0, width, height};
        view.worldCenter = {width * 0.5f, height * 0.5f};
        view.unitsPerPixel = 1.0f;
        view.cameraZ = 0.0f;
        return view;
    }
    return UiSystem::Current().Cameras().View(_camera.Get());
}

Vec3 Canvas::ScreenToWorldPoint(Vec2 pixel) const {
    const float z = GetTransform().Position().z;
    if (_renderMode == RenderMode::ScreenSpaceOverlay) return {pixel.x, pixel.y, z};
    const Vec2 world = View().ScreenToWorld(pixel);
    return {world.x, world.y, z};
}

Vec2 Canvas::WorldToScreenPoint(Vec3 world) const {
    if (_renderMode == RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
    return View().WorldToScreen({world.x, world.y});
}

void Canvas::PlaceRoot() {
    // World-space rectangles are authored and nested canvases belong to the outer one, so neither
    // may be overwritten here.
    if (_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    const UiCameraView view = View();
    const float scale = ScaleFactor();
    RectTransform& rt = GetRectTransform();
    rt._anchorMin = {0, 0};
    rt._anchorMax = {0, 0};
    rt._pivot = {0.5f, 0.5f};
    rt._anchoredPosition = {0, 0};
    // Size and scale cancel out: a 1920 × 1080 viewport at scale 2 gives 960 × 540 units, each
    // drawn 2 pixels wide.
    rt._sizeDelta = {view.pixelViewport.width / scale, view.pixelViewport.height / scale};

    Transform& transform = GetTransform();
    const float z = _renderMode == RenderMode::ScreenSpaceOverlay ? 0.0f : view.cameraZ + _planeDistance;
    const Vec3 position{view.worldCenter.x, view.worldCenter.y, z};
    const float worldScale = scale * view.unitsPerPixel;
    // Position, rotation and scale are written only when they differ, as this runs every frame and
    // usually changes nothing.
    if (transform.Position() != position) transform.SetPosition(position);
    if (transform.Rotation() != Quat::Identity()) transform.SetRotation(Quat::Identity());
    const Transform* parent = transform.Parent();
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
    const Vec3 local = transform.LocalScale();
    // Dividing by the parent's scale makes the resulting world scale right: 2 wanted under a
    // parent scaled by 4 needs a local 0.5. A zero parent scale skips the division, and a zero
    // local z becomes 1.
    const Vec3 wanted{parentScale.x != 0 ? worldScale / parentScale.x : worldScale,
                      parentScale.y != 0 ? worldScale / parentScale.y : worldScale, local.z != 0 ? local.z : 1.0f};
    if (local != wanted) transform.SetLocalScale(wanted);
}

void Canvas::Awake() { (void)GetRectTransform(); }

void Canvas::OnEnable() {
    // Taken before registering, so the system gets the canvas with its new number. Re-enabling
    // therefore moves it above others of equal layer and order.
    _enableSequence = NextEnableSequence();
    UiSystem::Current().AddCanvas(*this);
    PlaceRoot();
    UiSystem::MarkLayoutDirty(*this);
}

void Canvas::OnDisable() {
    // Unlike enabling, this accepts that there may be no UI system, and then has nothing to
    // unregister from.
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
    UiSystem::MarkLayoutDirty(*this);
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Canvas)
