// UiSystem: per-runtime installation, root placement, layout rebuilds and the draw list.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/content/content_database.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_builder.h"

namespace Engine {

namespace {

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool overlayA = a->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    const bool overlayB = b->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    if (overlayA != overlayB) return overlayB;
    if (a->SortingLayerRank() != b->SortingLayerRank()) return a->SortingLayerRank() < b->SortingLayerRank();
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->EnableSequence() < b->EnableSequence();
}

}  // namespace

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() {
    if (UiSystem* existing = Find()) return *existing;
    Runtime& runtime = Runtime::Current();
    auto system = std::make_unique<UiSystem>();
    UiSystem& installed = *system;
    runtime.AdoptFrameSystem(std::move(system));
    (void)EventSystem::Current();
    return installed;
}

UiSystem* UiSystem::Find() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime == nullptr ? nullptr : runtime->FindFrameSystem<UiSystem>();
}

void UiSystem::MarkLayoutDirty() {
    if (LayoutRebuilder::IsRunning()) return;
    if (UiSystem* ui = Find()) ui->_layoutDirty = true;
}

void UiSystem::Render() { EnsureLayout(); }

const UiDrawList& UiSystem::DrawList() {
    PrepareFrame();
    return _drawList;
}

void UiSystem::PrepareFrame() {
    const std::int64_t frame = Time::FrameCount();
    EnsureLayout();
    if (frame == _preparedFrame) return;
    _preparedFrame = frame;
    BuildDrawList();
}

void UiSystem::PlaceRoots() {
    for (Canvas* canvas : RootCanvasesInDrawingOrder()) {
        const RectTransform& rt = canvas->GetRectTransform();
        const Vec2 before = rt._sizeDelta;
        canvas->PlaceRoot();
        if (rt._sizeDelta != before) _layoutDirty = true;
    }
}

bool UiSystem::GroupsChanged() const {
    return std::any_of(_groups.begin(), _groups.end(),
                       [](const Ref<LayoutGroup>& g) { return g && g->IsActiveAndEnabled() && g->ChildrenChanged(); });
}

void UiSystem::EnsureLayout() {
    PlaceRoots();
    if (_layoutDirty || GroupsChanged()) RebuildLayout();
}

void UiSystem::RebuildLayout() {
    _layoutDirty = false;
    _preparedFrame = -1;
    for (Canvas* canvas : RootCanvasesInDrawingOrder()) LayoutRebuilder::Rebuild(canvas->GetRectTransform());
}

const UiDrawList& UiSystem::BuildDrawList() {
    _drawList.Clear();
    _drawList.frame = Time::FrameCount();
    UiDrawBuilder::Build(RootCanvasesInDrawingOrder(), _drawList);
    return _drawList;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    RemoveCanvas(canvas);
    _canvases.emplace_back(&canvas);
    _layoutDirty = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvasesInDrawingOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    std::stable_sort(out.begin(), out.end(), DrawsBefore);
    return out;
}

void UiSystem::AddLayoutGroup(LayoutGroup& group) {
    RemoveLayoutGroup(group);
    _groups.emplace_back(&group);
}

void UiSystem::RemoveLayoutGroup(LayoutGroup& group) {
    std::erase_if(_groups, [&](const Ref<LayoutGroup>& g) { return !g || g.Get() == &group; });
}

void UiSystem::SetSpriteLookup(SpriteLookup lookup) { _spriteLookup = std::move(lookup); }

Sprite* UiSystem::ResolveSprite(std::string_view name, std::int32_t index) {
    if (_spriteLookup) return _spriteLookup(name, index);
    const ContentDatabase* database = ContentDatabase::TryCurrent();
    if (database != _defaultLookupDatabase) {
        _defaultLookupCache.clear();
        _defaultLookupDatabase = database;
    }
    if (database == nullptr) return nullptr;
    if (const auto it = _defaultLookupCache.find(name); it != _defaultLookupCache.end() && it->second) {
        return it->second.Get();
    }
    Sprite* sprite = DefaultSpriteLookup(name, index);
    if (sprite != nullptr) _defaultLookupCache[std::string(name)] = sprite;
    return sprite;
}

Sprite* UiSystem::DefaultSpriteLookup(std::string_view name, std::int32_t /*index*/) {
    const ContentDatabase* database = ContentDatabase::TryCurrent();
    return database != nullptr ? database->FindAsset<Sprite>(name) : nullptr;
}

void UiSystem::SetCameraBridge(std::shared_ptr<const UiCameraBridge> bridge) {
    _cameras = bridge != nullptr ? std::move(bridge) : std::make_shared<CameraUiBridge>();
    _layoutDirty = true;
}

}  // namespace Engine
