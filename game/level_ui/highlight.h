// Highlight: lights up a level object's sprites while the pointer rests on it and its state offers tasks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Tessel {
class LevelMouseEvent;
class LevelObject;
}  // namespace Tessel

namespace Velora {

// On a level object. Authored: `_highlightMaterial` (a material of the "brightness" shader; empty: every sprite
// keeps its own).
//
// When created it takes its sprite renderers (GetRenderers) — with none it stays inert and ignores the pointer —,
// gives each `_highlightMaterial` and listens for LevelMouseEvent until destroyed. While the level has started,
// for events about level objects: a MouseOver of the object itself, while its current state offers tasks
// (NeedsHighlight), starts the brightness rising; a MouseOut of any level object starts a lit highlight falling
// (every highlight of the scene hears every event). Each frame after the first start, the brightness moves by the
// game frame time × `HighlightSpeed` towards its end (within [0, 0.2], so a full fade takes 0.2 s) and is written
// to "_hl_value" of every renderer's own material.
class Highlight : public Engine::Behaviour {
    VELORA_CLASS(Highlight, Engine::Behaviour)

public:
    static constexpr float HighlightSpeed = 1.0f;
    static constexpr float kMaxHighlight = 0.2f;
    static constexpr const char* kHighlightProperty = "_hl_value";

    static void DeclareFields(Engine::Fields<Highlight>& f) {
        f.Add("_highlightMaterial", &Highlight::_highlightMaterial);
    }

    [[nodiscard]] Engine::Material* HighlightMaterial() const { return _highlightMaterial.Get(); }
    void SetHighlightMaterial(Engine::Material* material) { _highlightMaterial = material; }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Renderers() const { return _renderers; }
    [[nodiscard]] float CurrentHighlight() const { return _currentHighlight; }
    // 1 rising, −1 falling, 0 never started.
    [[nodiscard]] std::int32_t DestinationHighlight() const { return _destinationHighlight; }

    // The sprite renderers of the object and all its children, inactive ones included (a level object shows one
    // picture child per state, most of them inactive at any time).
    [[nodiscard]] virtual std::vector<Engine::Ref<Engine::SpriteRenderer>> GetRenderers();
    virtual void StartHighlight();
    virtual void StopHighlight();
    // True exactly when `target` is the level object of this object, it has a current state, and that state
    // offers at least one task.
    [[nodiscard]] virtual bool NeedsHighlight(const Tessel::LevelObject* target) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Gives every renderer still there `material` as its shared material (dropping its own copy); null: nothing.
    void GiveMaterial(Engine::Material* material);

private:
    void OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent);

    Engine::Ref<Engine::Material> _highlightMaterial;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    float _currentHighlight = 0.0f;
    std::int32_t _destinationHighlight = 0;
    bool _listening = false;

    // The id of "_hl_value", looked up once (-1: not yet).
    static inline int _propertyId = -1;
};

}  // namespace Velora
