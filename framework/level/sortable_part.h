// SortablePart: marks a level object whose renderers the Sorter orders by the object's height.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/renderer.h"

namespace Tessel {

// On the root of a sortable object. When created it takes the renderers of its object and children (inactive
// ones too) that draw on the layer "LevelObjects" and belong to no nearer SortablePart, so nested sortable
// objects keep their own. It joins the scene's Sorter while enabled.
//
// `_corners` is the object's footprint in its local frame, in the order left, up, down, right; the corner
// properties give them in world coordinates (the object's position for a corner that is not authored).
class SortablePart : public Engine::Behaviour {
    VELORA_CLASS(SortablePart, Engine::Behaviour)

public:
    // The drawing layer whose renderers a part orders.
    static constexpr const char* kSortedLayer = "LevelObjects";

    static void DeclareFields(Engine::Fields<SortablePart>& f) { f.Add("_corners", &SortablePart::_corners); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] const std::vector<Engine::Vec3>& Corners() const { return _corners; }
    // For authoring tools and tests.
    void SetCorners(std::vector<Engine::Vec3> corners) { _corners = std::move(corners); }
    [[nodiscard]] Engine::Vec3 LeftCorner() const { return WorldCorner(0); }
    [[nodiscard]] Engine::Vec3 UpCorner() const { return WorldCorner(1); }
    [[nodiscard]] Engine::Vec3 DownCorner() const { return WorldCorner(2); }
    [[nodiscard]] Engine::Vec3 RightCorner() const { return WorldCorner(3); }

    // The renderers this part orders (destroyed ones read as empty).
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Renderer>>& AffectedRenderers() const {
        return _affectedRenderers;
    }
    // Takes the renderers again (after children were added in code).
    void CollectRenderers();

    // 0 for the same part; 1 when this part stands lower on the screen (smaller world y) than `other`, else −1
    // (equal heights included).
    [[nodiscard]] int CompareTo(const SortablePart& other) const;

private:
    [[nodiscard]] Engine::Vec3 WorldCorner(std::size_t index) const;

    std::vector<Engine::Vec3> _corners;
    std::vector<Engine::Ref<Engine::Renderer>> _affectedRenderers;
};

}  // namespace Tessel
