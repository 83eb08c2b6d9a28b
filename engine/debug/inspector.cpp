// Inspector: the object tree of the live scenes and the selected object's components with live field values.
#include "engine/debug/inspector.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/asset/class_registry.h"
#include "engine/asset/field.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace Engine {

// Reads the scenes and the selected object afresh on every Draw and lays them out through
// DebugGui. DrawTree walks each root depth first and turns a click into the new _selected, while
// selectedSeen notes whether the selection turned up on the walk. Draw then clears a selection
// that did not, before showing any details. DescribeComponent works from the JSON that SaveFields
// returns, so a declared field missing there is left out, and a component without class info gets
// just its heading line.
std::vector<std::string> Inspector::DescribeComponent(const Component& component) {
    std::vector<std::string> lines;
    lines.push_back(std::string(component.ClassName()) + (component.Enabled() ? " (enabled)" : " (disabled)"));
    const ClassInfo* info = component.GetClass();
    if (info == nullptr) return lines;
    const nlohmann::json fields = info->SaveFields(component);
    if (!fields.is_object()) return lines;
    // Declaration order (bases first), not the JSON object's key order.
    for (const FieldInfo* field : info->AllFields()) {
        const auto value = fields.find(field->Name());
        if (value != fields.end()) lines.push_back("  " + std::string(field->Name()) + ": " + value->dump());
    }
    return lines;
}

// Two spaces per level, then the marks: a selected, inactive object at depth 2 reads "    > [x]
// Name". selectedSeen is only ever raised here, so one flag serves the whole walk.
void Inspector::DrawTree(GameObject& object, int depth, bool& selectedSeen) {
    if (&object == _selected.Get()) selectedSeen = true;
    std::string label(static_cast<std::size_t>(depth) * 2, ' ');
    if (&object == _selected.Get()) label += "> ";
    if (!object.ActiveSelf()) label += "[x] ";
    label += object.Name().empty() ? std::string("(unnamed)") : object.Name();
    if (DebugGui::Button(label)) {
        _selected = &object;
        // The test at the top ran before this click, so the new selection must be marked here or
        // Draw could clear it at once.
        selectedSeen = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawTree(object.Child(i), depth + 1, selectedSeen);
}

void Inspector::Draw() {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) return;
    DebugGui::Window("Inspector", rect, [&] {
        bool selectedSeen = false;
        for (Scene* scene : runtime->SearchOrder()) {
            DebugGui::Label("Scene " + scene->Name());
            for (std::size_t i = 0; i < scene->RootCount(); ++i) DrawTree(scene->Root(i), 1, selectedSeen);
        }
        // Has to wait until all scenes are walked; it also drops an object that still exists but
        // is in none of the listed trees.
        if (!selectedSeen) _selected.Reset();
        GameObject* selected = _selected.Get();
        if (selected == nullptr) return;
        DebugGui::Label("Selected: " + selected->Name() + (selected->ActiveSelf() ? " (active)" : " (inactive)"));
        const Vec3 p = selected->GetTransform().LocalPosition();
        DebugGui::Label(fmt::format("Local position: {:g}, {:g}, {:g}", p.x, p.y, p.z));
        for (std::size_t i = 0; i < selected->ComponentCount(); ++i) {
            for (const std::string& line : DescribeComponent(selected->ComponentAt(i))) DebugGui::Label(line);
        }
    });
}

}  // namespace Engine
