// FixCamera: puts its canvas in front of the main camera on the interface's sorting layer.
#pragma once

#include "engine/object/behaviour.h"

namespace Velora {

// On a canvas. When created, the canvas renders in camera space with the main camera, on the sorting layer
// kSortingLayer with order kSortingOrder. Without a canvas on its object it does nothing.
class FixCamera : public Engine::Behaviour {
    VELORA_CLASS(FixCamera, Engine::Behaviour)

public:
    static constexpr const char* kSortingLayer = "UI";
    static constexpr int kSortingOrder = 100;

    void Awake() override;
};

}  // namespace Velora
