// LayoutRebuilder: the two-axis layout pass.
#include "engine/ui/layout_rebuilder.h"

#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

bool g_running = false;

// The layout parts of one active rectangle's object, found once per pass (a cast per component instead of
// one per component, interface and axis).
struct Element {
    std::vector<std::pair<Ref<Component>, ILayoutElement*>> elements;
    std::vector<std::pair<Ref<Component>, ILayoutController*>> selfControllers;
    std::vector<std::pair<Ref<Component>, ILayoutController*>> controllers;
};

void Classify(const GameObject& object, Element& out) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (auto* element = dynamic_cast<ILayoutElement*>(&component)) out.elements.emplace_back(&component, element);
        if (auto* controller = dynamic_cast<ILayoutController*>(&component)) {
            if (dynamic_cast<ILayoutSelfController*>(&component) != nullptr) {
                out.selfControllers.emplace_back(&component, controller);
            } else {
                out.controllers.emplace_back(&component, controller);
            }
        }
    }
}

void CollectActive(GameObject& object, std::vector<Element>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (object.GetComponent<RectTransform>() != nullptr) Classify(object, out.emplace_back());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

// Calls `fn` on every part that is active and enabled now, each call guarded like a hook.
template <class T, class Fn>
void ForEachActive(const std::vector<std::pair<Ref<Component>, T*>>& parts, const char* what, const Fn& fn) {
    for (const auto& entry : parts) {
        // A part destroyed by an earlier call of the pass is skipped.
        const Component* component = entry.first.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        T* part = entry.second;
        Runtime::Guard(component, what, [&fn, part] { fn(*part); });
    }
}

void RunAxis(const std::vector<Element>& tree, int axis) {
    const bool horizontal = axis == 0;
    // Reverse pre-order: every element after all of its descendants.
    for (std::size_t i = tree.size(); i-- > 0;) {
        ForEachActive(tree[i].elements, horizontal ? "CalculateLayoutInputHorizontal" : "CalculateLayoutInputVertical",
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
    for (const Element& element : tree) {
        ForEachActive(element.selfControllers, what, set);
        ForEachActive(element.controllers, what, set);
    }
}

}  // namespace

bool LayoutRebuilder::IsRunning() { return g_running; }

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (g_running) return;
    std::vector<Element> tree;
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
