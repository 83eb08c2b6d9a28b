// Background: its trigger collider.
#include "framework/level/background.h"

#include "engine/object/game_object.h"
#include "engine/physics/polygon_collider_2d.h"

namespace Tessel {

// Gives the background object a trigger collider each time it is enabled.
VELORA_REGISTER_CLASS(Background)

void Background::OnEnable() {
    Engine::GameObject& object = GetGameObject();
    auto* collider = object.GetComponent<Engine::PolygonCollider2D>();
    // Reusing a collider found here keeps repeated enabling from adding a second one.
    if (collider == nullptr) collider = &object.AddComponent<Engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
}

}  // namespace Tessel
