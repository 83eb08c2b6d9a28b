// ScriptableTween: an authored tween asset that makes tween sequences for the tween components that play it.
#pragma once

#include <optional>

#include "engine/asset/asset.h"
#include "engine/tween/sequence.h"

namespace Tessel {

class TweenComponent;

// Abstract: each kind says what it animates. Assets are shared, so every call makes a new sequence for the one
// component that asked; the asset keeps no state of its own.
//
// Contract for kinds: the sequence is returned unstarted, bound to the component's object (so it dies with it),
// with its time mode, delay and loops set as the kind wants. The component sets the sequence's own OnComplete and
// OnKill; a kind that must tidy up when its sequence is cut short puts OnKill on its parts.
class ScriptableTween : public Engine::Asset {
    VELORA_CLASS(ScriptableTween, Engine::Asset)

public:
    // A new sequence animating `component`'s object, or empty when this asset has nothing to play for it.
    [[nodiscard]] virtual std::optional<Engine::Sequence> GetTweenSequenceFor(TweenComponent& component) const = 0;
};

}  // namespace Tessel
