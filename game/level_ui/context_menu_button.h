// ContextMenuButton: the sprite set that the context menu's item buttons show for a group of tasks.
#pragma once

#include <string_view>
#include <vector>

#include "engine/asset/field.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "framework/economy/task.h"

namespace Velora {

// An authored record of ContextMenu.contextMenuButtons: every task in `tasks` shows `normal` on its item button,
// `hover` under the pointer and `pressed` while it is pressed.
struct ContextMenuButton {
    std::vector<Engine::Ref<Tessel::Task>> tasks;
    Engine::Ref<Engine::Sprite> hover;
    Engine::Ref<Engine::Sprite> normal;
    Engine::Ref<Engine::Sprite> pressed;

    static constexpr std::string_view kRecordName = "ContextMenuButton";
    static void DeclareFields(Engine::Fields<ContextMenuButton>& f) {
        f.Add("tasks", &ContextMenuButton::tasks)
            .Add("hover", &ContextMenuButton::hover)
            .Add("normal", &ContextMenuButton::normal)
            .Add("pressed", &ContextMenuButton::pressed);
    }
};

}  // namespace Velora
