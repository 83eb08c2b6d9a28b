// Inspector: a debug window listing the running scenes' object trees and the selected object's components.
#pragma once

#include <string>
#include <vector>

#include "engine/debug/debug_gui.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Engine {

class Component;
class GameObject;

// Drawn through DebugGui (so it works on any device): the scenes in search order, each with its roots
// and their children depth first, one button per object (indented by depth, "[x] " marking inactive
// objects); clicking one selects it. For the selected object: its name, active flag, then every
// component with its class, enabled flag and each declared field as "name: value" (the field's saved
// JSON form, read live every frame). A selection whose object is gone is dropped.
// Closed until SetOpen(true).
class Inspector {
public:
    [[nodiscard]] bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }

    // Draws the window; call inside an overlay frame.
    void Draw();

    [[nodiscard]] GameObject* Selected() const { return _selected.Get(); }
    void Select(GameObject* object) { _selected = object; }

    // Where the window goes (top-left origin pixels).
    GuiRect rect{10, 10, 360, 0};

    // The lines shown for one component: "Class (enabled)" or "Class (disabled)", then "  field: value".
    [[nodiscard]] static std::vector<std::string> DescribeComponent(const Component& component);

private:
    void DrawTree(GameObject& object, int depth, bool& selectedSeen);

    bool _open = false;
    Ref<GameObject> _selected;
};

}  // namespace Engine
