// LayoutRebuilder: the two-axis layout pass.
#include "engine/ui/layout_rebuilder.h"

#include <type_traits>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

bool g_running = false;

void CollectActive(GameObject& object, std::vector<RectTransform*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) out.push_back(rt);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

// Calls `fn` on every active and enabled T of the rectangle's object, each call guarded like a hook.
template <class T, class Fn>
void ForEachActive(const RectTransform& rect, const char* what, const Fn& fn) {
    const GameObject& object = rect.GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        auto* t = dynamic_cast<T*>(&component);
        if (t == nullptr) continue;
        if constexpr (std::is_same_v<T, ILayoutController>) {
            if (dynamic_cast<ILayoutSelfController*>(&component) != nullptr) continue;
        }
        Runtime::Guard(&component, what, [&] { fn(*t); });
    }
}

void RunAxis(const std::vector<RectTransform*>& tree, int axis) {
    const bool horizontal = axis == 0;
    // Reverse pre-order: every element after all of its descendants.
    for (std::size_t i = tree.size(); i-- > 0;) {
        ForEachActive<ILayoutElement>(*tree[i],
                                      horizontal ? "CalculateLayoutInputHorizontal" : "CalculateLayoutInputVertical",
                                      [horizontal](ILayoutElement& e) {
                                          if (horizontal) {
                                              e.CalculateLayoutInputHorizontal();
                                          } else {
                                              e.CalculateLayoutInputVertical();
                                          }
                                      });
    }
    const char* what = horizontal ? "SetLayoutHorizontal" : "SetLayoutVertical";
    const auto set = [horizontal](ILayoutController& c) {
        if (horizontal) {
            c.SetLayoutHorizontal();
        } else {
            c.SetLayoutVertical();
        }
    };
    for (RectTransform* rect : tree) {
        ForEachActive<ILayoutSelfController>(*rect, what, set);
        ForEachActive<ILayoutController>(*rect, what, set);
    }
}

}  // namespace

bool LayoutRebuilder::IsRunning() { return g_running; }

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (g_running) return;
    std::vector<RectTransform*> tree;
    CollectActive(root.GetGameObject(), tree);
    g_running = true;
    struct Reset {
        Reset(const Reset&) = delete;
        Reset& operator=(const Reset&) = delete;
        Reset() = default;
        ~Reset() { g_running = false; }
    } reset;
    RunAxis(tree, 0);
    RunAxis(tree, 1);
    g_running = false;
    root.Apply();
}

}  // namespace Engine
