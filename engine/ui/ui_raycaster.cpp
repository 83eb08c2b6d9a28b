// UiRaycaster: hit tests in each canvas's space, in reverse drawing order.
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree_walk.h"

namespace Engine {

// Finds the graphics under a screen point by visiting root canvases from last drawn to first. Each
// canvas converts the point to its own space once, then a tree walk tests its objects' graphics
// against their rectangles and masks. Without a UI system the result is empty.
std::vector<UiRaycastHit> UiRaycaster::RaycastAll(Vec2 screenPoint) {
    std::vector<UiRaycastHit> hits;
    UiSystem* ui = UiSystem::Find();
    if (ui == nullptr) return hits;
    std::vector<Canvas*> canvases = ui->RootCanvasesInDrawingOrder();
    std::reverse(canvases.begin(), canvases.end());
    std::vector<UiRaycastHit> inCanvas;
    for (Canvas* canvas : canvases) {
        if (!canvas->ReceivesPointerEvents()) continue;
        const Vec3 world = canvas->ScreenToWorldPoint(screenPoint);
        inCanvas.clear();
        UiTreeWalk::Walk(*canvas, [&](GameObject& object, const UiClip& clip) {
            // Leaves only this object's callback; the walk itself is not told to stop.
            if (!CanvasGroup::AllowsRaycasts(object)) return;
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
                if (graphic == nullptr || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) continue;
                const Vec3 local = object.GetTransform().InverseTransformPoint(world);
                if (!graphic->HitsLocalPoint({local.x, local.y})) continue;
                const bool masked = std::any_of(clip.masks->begin(), clip.masks->end(), [&](const RectTransform* mask) {
                    return !mask->ContainsWorldPoint(world);
                });
                if (masked) continue;
                inCanvas.push_back({&object, graphic, canvas, world});
            }
        });
        // The walk reports hits in drawing order, so they are appended backwards: A, B, C drawn in
        // that order become C, B, A. Collecting per canvas keeps this reversal from mixing
        // canvases.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

}  // namespace Engine
