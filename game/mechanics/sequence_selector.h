// SequenceSelector: points a directional animation one way — left, right or down — by its velocity parameters.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"

namespace Velora {

// Authored: `direction`. When it starts, and on LookLeft(), LookRight() and LookDown() (declared for action lists),
// the animator of its object (or else the first one below it) gets the floats "VelocityX" and "VelocityY" set to
// the direction: the authored one at start, then (−1, 0), (1, 0) and (0, −1). Without an animator only the
// direction is kept.
class SequenceSelector : public Engine::Behaviour {
    VELORA_CLASS(SequenceSelector, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<SequenceSelector>& f) { f.Add("direction", &SequenceSelector::direction); }
    static void DeclareMethods(Engine::Methods<SequenceSelector>& m) {
        m.Add("LookLeft", &SequenceSelector::LookLeft)
            .Add("LookRight", &SequenceSelector::LookRight)
            .Add("LookDown", &SequenceSelector::LookDown);
    }

    void Start() override;
    void LookLeft() { Look({-1.0f, 0.0f}); }
    void LookRight() { Look({1.0f, 0.0f}); }
    void LookDown() { Look({0.0f, -1.0f}); }

    [[nodiscard]] Engine::Vec2 Direction() const { return direction; }
    void SetDirection(Engine::Vec2 value) { direction = value; }

private:
    void Look(Engine::Vec2 value);
    void Apply() const;

    Engine::Vec2 direction;
};

}  // namespace Velora
