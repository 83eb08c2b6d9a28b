// Highlight: the brightness fade of a level object under the pointer.
#include "game/level_ui/highlight.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/level/level.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/level_object.h"

namespace Velora {

// Fades a brightness value on a level object's sprites as pointer events arrive. Events only set
// the direction in _destinationHighlight; Update does the moving and writes the result to the
// renderers collected in Awake. That list is not refreshed later, so sprites added afterwards take
// no part.
VELORA_REGISTER_CLASS(Highlight)

std::vector<Engine::Ref<Engine::SpriteRenderer>> Highlight::GetRenderers() {
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers;
    for (Engine::SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        renderers.emplace_back(renderer);
    }
    return renderers;
}

// Sets the direction only; the value moves from wherever it stands, so a reversed fade does not
// jump.
void Highlight::StartHighlight() { _destinationHighlight = 1; }

void Highlight::StopHighlight() { _destinationHighlight = -1; }

bool Highlight::NeedsHighlight(const Tessel::LevelObject* target) const {
    // Pointer identity with this object's own LevelObject, so an event about another object never
    // lights this one.
    if (target == nullptr || target != GetGameObject().GetComponent<Tessel::LevelObject>()) return false;
    const Tessel::LevelObjectState* state = target->CurrentState();
    return state != nullptr && !state->Tasks().empty();
}

void Highlight::Awake() {
    _renderers = GetRenderers();
    _currentHighlight = 0.0f;
    _destinationHighlight = 0;
    // Leaves before subscribing, so _listening stays false and OnDestroy has nothing to remove.
    if (_renderers.empty()) return;
    // The id is static and shared by all highlights; the first one to get here looks it up.
    if (_propertyId < 0) _propertyId = Engine::Material::PropertyToID(kHighlightProperty);
    GiveMaterial(_highlightMaterial.Get());
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelMouseEvent>(this, &Highlight::OnLevelMouseEvent);
        _listening = true;
    }
}

void Highlight::OnDestroy() {
    if (!_listening) return;
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelMouseEvent>(this, &Highlight::OnLevelMouseEvent);
    }
}

void Highlight::GiveMaterial(Engine::Material* material) {
    if (material == nullptr) return;
    // Entries are weak in effect: a renderer may have gone since Awake, hence the test on each.
    for (const Engine::Ref<Engine::SpriteRenderer>& renderer : _renderers) {
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

void Highlight::OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent) {
    const Tessel::Level* level = Tessel::Level::Instance();
    if (level == nullptr || !level->Started()) return;
    // The cast gives null for targets that are not level objects, and those events are ignored.
    const auto* target = dynamic_cast<const Tessel::LevelObject*>(mouseEvent.Target().Get());
    if (target == nullptr) return;
    if (mouseEvent.EventSubtype() == Tessel::LevelMouseEventType::MouseOver) {
        if (NeedsHighlight(target)) StartHighlight();
    } else if (mouseEvent.EventSubtype() == Tessel::LevelMouseEventType::MouseOut) {
        // A highlight still at 0 has nothing to fade, so one that was never started stays at
        // direction 0 and Update keeps skipping it.
        if (_currentHighlight > 0.0f) StopHighlight();
    }
}

void Highlight::Update() {
    if (_renderers.empty() || _destinationHighlight == 0) return;
    // The direction is the sign of the step: at 0.19 rising, a 0.02 s frame gives 0.21, clamped to
    // 0.2; at 0.01 falling it gives -0.01, clamped to 0.
    _currentHighlight = std::clamp(
        _currentHighlight + Engine::Time::DeltaTime() * HighlightSpeed * static_cast<float>(_destinationHighlight),
        0.0f, kMaxHighlight);
    for (const Engine::Ref<Engine::SpriteRenderer>& renderer : _renderers) {
        // Writes through GetMaterial rather than the shared material, so other objects using the
        // same material do not light up.
        if (renderer) renderer->GetMaterial().SetFloat(_propertyId, _currentHighlight);
    }
}

}  // namespace Velora
