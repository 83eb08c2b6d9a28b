// Renderer: the list of enabled renderers, sorting-layer rank, materials and default bounds.
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

// Keeps the shared list of enabled renderers and answers how each one sorts and which material it
// draws with. Enabling appends to the list and takes a new sequence number, disabling or
// destroying leaves a hole, and EnabledRenderers closes the holes when it is read. A renderer's
// _listIndex must match its slot throughout, because Unlist clears that slot without searching.
VELORA_REGISTER_CLASS(Renderer)

namespace {

// Enabled renderers in enable order. Removal leaves a hole, so that the order of the others stays and
// removing is O(1); holes are squeezed out when the list is next read.
struct RendererList {
    std::vector<Renderer*> slots;
    std::size_t holes = 0;
    std::uint64_t nextSequence = 1;
};

RendererList& List() {
    static RendererList list;
    return list;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Unlist(); }

void Renderer::OnEnable() {
    // Enabling twice in a row would otherwise list the renderer twice.
    Unlist();
    RendererList& list = List();
    _enableSequence = list.nextSequence++;
    _listIndex = static_cast<std::ptrdiff_t>(list.slots.size());
    list.slots.push_back(this);
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
    // A negative index means not listed, so destruction after OnDisable changes nothing and a hole
    // is counted once.
    if (_listIndex < 0) return;
    RendererList& list = List();
    list.slots[static_cast<std::size_t>(_listIndex)] = nullptr;
    ++list.holes;
    _listIndex = -1;
}

const std::vector<Renderer*>& Renderer::EnabledRenderers() {
    RendererList& list = List();
    if (list.holes > 0) {
        std::erase(list.slots, nullptr);
        // Survivors move down, so their indices are renewed: in [A, null, C], C goes from 2 to 1.
        for (std::size_t i = 0; i < list.slots.size(); ++i) list.slots[i]->_listIndex = static_cast<std::ptrdiff_t>(i);
        list.holes = 0;
    }
    return list.slots;
}

int Renderer::SortingLayerRank() const {
    const std::uint32_t version = SortingLayers::Version();
    // The name is compared as well as the version because _sortingLayerName is public and can
    // change without any notice.
    if (_cachedLayerVersion != version || _cachedLayerName != _sortingLayerName) {
        _cachedLayerName = _sortingLayerName;
        _cachedLayerRank = SortingLayers::Rank(_sortingLayerName);
        _cachedLayerVersion = version;
    }
    return _cachedLayerRank;
}

bool Renderer::DrawsBefore(const Renderer& a, const Renderer& b) {
    const int ra = a.SortingLayerRank();
    const int rb = b.SortingLayerRank();
    if (ra != rb) return ra < rb;
    const std::int32_t oa = a.EffectiveSortingOrder();
    const std::int32_t ob = b.EffectiveSortingOrder();
    if (oa != ob) return oa < ob;
    return a._enableSequence < b._enableSequence;
}

void Renderer::SetSharedMaterial(Material* material) {
    _material = material;
    // This destroys the renderer's own material, so references from an earlier GetMaterial call
    // end here.
    _materialInstance.reset();
}

Material& Renderer::GetMaterial() {
    if (!_materialInstance) {
        const Material& source = _material ? *_material : Material::Default();
        _materialInstance = source.Clone();
    }
    return *_materialInstance;
}

const Material& Renderer::DrawingMaterial() const {
    if (_materialInstance) return *_materialInstance;
    if (const Material* shared = _material.Get()) return *shared;
    return Material::Default();
}

Bounds Renderer::WorldBounds() const { return {GetGameObject().GetTransform().Position(), {}}; }

void Renderer::CollectDrawItems(DrawCollector& /*collector*/) const {}

}  // namespace Engine
