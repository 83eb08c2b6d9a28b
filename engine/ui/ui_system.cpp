// UiSystem: per-runtime installation, root placement, layout rebuilds and the draw list.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/content/content_database.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_builder.h"

namespace Engine {

namespace {

// Whether a layout pass over `object` may read the rectangles of its children: a layout group sizes from
// them, and any other controller is taken to (fitters read the object's own layout input, which a group
// on the same object gathers from the children).
bool ControlsLayout(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        // The run-time type is asked, so a component counts however it inherits the interface. Its
        // enabled state is not tested: a disabled controller still raises the layout root, which
        // can only widen a rebuild.
        if (dynamic_cast<const ILayoutController*>(&object.ComponentAt(i)) != nullptr) return true;
    }
    return false;
}

// The rectangle whose subtree holds every layout a change at `object` can reach: the nearest rectangle at or
// above the object, raised while its parent controls layout. Null when there is no rectangle.
RectTransform* LayoutRootOf(const GameObject& object) {
    const GameObject* at = &object;
    RectTransform* root = nullptr;
    while (at != nullptr && (root = at->GetComponent<RectTransform>()) == nullptr) at = at->Parent();
    if (root == nullptr) return nullptr;
    // Climbs one parent at a time and stops at the first that cannot pass the change on. For a
    // text in a row group, in a column group, in a plain panel, the root goes from the text to the
    // row to the column, and the panel ends the climb.
    for (const GameObject* parent = at->Parent(); parent != nullptr; parent = parent->Parent()) {
        RectTransform* parentRect = parent->GetComponent<RectTransform>();
        if (parentRect == nullptr || !ControlsLayout(*parent)) break;
        root = parentRect;
    }
    return root;
}

// Strict ordering for the sort: overlay canvases come last, then lower layer rank, lower sorting
// order and earlier enabling decide in turn. Each key is read only when the ones before it are
// equal.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool overlayA = a->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    const bool overlayB = b->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
    // The modes differ here, so a goes first exactly when b is the overlay.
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
    // The reference is taken before the pointer is moved away; it stays good because the move
    // hands over ownership without moving the object.
    UiSystem& installed = *system;
    // Adoption comes before the event system is fetched, so a Find() made from there on can
    // already reach this system instead of a second one being installed.
    runtime.AdoptFrameSystem(std::move(system));
    (void)EventSystem::Current();
    return installed;
}

// Installs nothing, unlike Current(), so marking a change never creates a UI system. Null means
// either no runtime or a runtime without this system.
UiSystem* UiSystem::Find() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime == nullptr ? nullptr : runtime->FindFrameSystem<UiSystem>();
}

void UiSystem::MarkLayoutDirty() {
    // A pass changes rectangles itself, and the marks that causes are dropped; otherwise each
    // rebuild would leave the layout dirty again.
    if (LayoutRebuilder::IsRunning()) return;
    if (UiSystem* ui = Find()) ui->_layoutDirty = true;
}

void UiSystem::MarkLayoutDirty(const Component& changed) {
    if (LayoutRebuilder::IsRunning()) return;
    UiSystem* ui = Find();
    // A pending full rebuild already covers every scoped mark, so the climb to the root is
    // skipped.
    if (ui == nullptr || ui->_layoutDirty) return;
    RectTransform* root = LayoutRootOf(changed.GetGameObject());
    if (root == nullptr) {
        ui->_layoutDirty = true;
        return;
    }
    // Many changes below one root in a frame leave a single entry.
    if (std::none_of(ui->_dirtyRoots.begin(), ui->_dirtyRoots.end(),
                     [root](const Ref<RectTransform>& marked) { return marked.Get() == root; })) {
        ui->_dirtyRoots.emplace_back(root);
    }
}

void UiSystem::Render() { EnsureLayout(); }

const UiDrawList& UiSystem::DrawList() {
    PrepareFrame();
    return _drawList;
}

void UiSystem::PrepareFrame() {
    const std::int64_t frame = Time::FrameCount();
    // Must come before the frame test, because a rebuild resets _preparedFrame to -1. If the list
    // was built in frame 12 and a text then changes, a second read in frame 12 rebuilds the
    // layout, finds 12 != -1 and builds the list again.
    EnsureLayout();
    if (frame == _preparedFrame) return;
    _preparedFrame = frame;
    BuildDrawList();
}

void UiSystem::PlaceRoots() {
    for (Canvas* canvas : RootCanvasesInDrawingOrder()) {
        const RectTransform& rt = canvas->GetRectTransform();
        // Copied by value: rt refers to the live rectangle, which PlaceRoot may resize.
        const Vec2 before = rt._sizeDelta;
        canvas->PlaceRoot();
        // Only a new size asks for a full rebuild; a canvas that merely moved keeps its layout.
        if (rt._sizeDelta != before) _layoutDirty = true;
    }
}

// Groups are polled rather than marked: each live, enabled group is asked whether its children
// changed, and one yes is enough for a full rebuild.
bool UiSystem::GroupsChanged() const {
    return std::any_of(_groups.begin(), _groups.end(),
                       [](const Ref<LayoutGroup>& g) { return g && g->IsActiveAndEnabled() && g->ChildrenChanged(); });
}

void UiSystem::EnsureLayout() {
    // Placing comes first since it can set _layoutDirty, which the next test reads. A full rebuild
    // also wins over scoped marks and clears them, so no root is laid out twice.
    PlaceRoots();
    if (_layoutDirty || GroupsChanged()) {
        RebuildLayout();
    } else if (!_dirtyRoots.empty()) {
        RebuildDirtyRoots();
    }
}

void UiSystem::RebuildLayout() {
    _layoutDirty = false;
    _dirtyRoots.clear();
    // No frame count equals -1, so the next PrepareFrame builds the draw list anew even within the
    // same frame.
    _preparedFrame = -1;
    for (Canvas* canvas : RootCanvasesInDrawingOrder()) LayoutRebuilder::Rebuild(canvas->GetRectTransform());
}

void UiSystem::RebuildDirtyRoots() {
    // The marks are taken out of the member first, so the loops below work on a list that nothing
    // else can change.
    const std::vector<Ref<RectTransform>> marked = std::move(_dirtyRoots);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    _dirtyRoots.clear();
    _preparedFrame = -1;
    std::vector<RectTransform*> roots;
    for (const Ref<RectTransform>& ref : marked) {
        RectTransform* rect = ref.Get();
        // The rectangle was destroyed after it was marked.
        if (rect == nullptr) continue;
        // Controllers may have come above the root since it was marked: it is raised again.
        RectTransform* root = LayoutRootOf(rect->GetGameObject());
        // A full rebuild lays out only the trees of enabled root canvases; so does this one.
        const Canvas* canvas = root != nullptr ? root->RootCanvas() : nullptr;
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
        // Different marks can be raised to the same root: if a group was added above two marked
        // siblings, both now lead to that group or higher, and it is rebuilt once.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (RectTransform* root : roots) LayoutRebuilder::Rebuild(*root);
}

const UiDrawList& UiSystem::BuildDrawList() {
    _drawList.Clear();
    _drawList.frame = Time::FrameCount();
    UiDrawBuilder::Build(RootCanvasesInDrawingOrder(), _drawList);
    return _drawList;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first keeps one entry per canvas when it is added again, and moves it to the end of
    // the list.
    RemoveCanvas(canvas);
    _canvases.emplace_back(&canvas);
    // Its own tree is laid out (a root canvas's layout root is itself); the other canvases keep theirs.
    MarkLayoutDirty(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas no longer exists are swept out on the same pass.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

// Filters and sorts anew on each call, so changes to enabling, nesting or sorting settings need no
// notification. The pointers are meant for immediate use, as they do not own the canvases.
std::vector<Canvas*> UiSystem::RootCanvasesInDrawingOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    // Canvases that tie on every key keep the order in which they were added.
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
    // An installed lookup replaces the default entirely: it gets the index too, and its results
    // are not cached here.
    if (_spriteLookup) return _spriteLookup(name, index);
    const ContentDatabase* database = ContentDatabase::TryCurrent();
    // Cached sprites belong to one database. When the current one differs, or is gone, the cache
    // is emptied before any lookup. The stored pointer is only compared, never followed.
    if (database != _defaultLookupDatabase) {
        _defaultLookupCache.clear();
        _defaultLookupDatabase = database;
    }
    if (database == nullptr) return nullptr;
    // A cached reference that has become null counts as a miss and is looked up again. The map's
    // transparent comparison finds a string_view without building a string.
    if (const auto it = _defaultLookupCache.find(name); it != _defaultLookupCache.end() && it->second) {
        return it->second.Get();
    }
    Sprite* sprite = DefaultSpriteLookup(name, index);
    // Failures are not cached, so a sprite that becomes available later is still found. The name
    // alone is the key, which suffices because the default lookup ignores the index.
    if (sprite != nullptr) _defaultLookupCache[std::string(name)] = sprite;
    return sprite;
}

Sprite* UiSystem::DefaultSpriteLookup(std::string_view name, std::int32_t /*index*/) {
    const ContentDatabase* database = ContentDatabase::TryCurrent();
    return database != nullptr ? database->FindAsset<Sprite>(name) : nullptr;
}

void UiSystem::SetCameraBridge(std::shared_ptr<const UiCameraBridge> bridge) {
    // Null restores the default bridge, so _cameras is never empty and Cameras() can dereference
    // it without a test.
    _cameras = bridge != nullptr ? std::move(bridge) : std::make_shared<CameraUiBridge>();
    // Canvas sizes can depend on the camera's viewport, so every canvas is laid out again.
    _layoutDirty = true;
}

}  // namespace Engine
