// DemoHud: the demo's label in the top-left corner, showing what the base has received.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace Engine {
class Scene;
class Text;
}  // namespace Engine

namespace VeloraDemo {

class DemoBase;

class DemoHud : public Engine::Behaviour {
    VELORA_CLASS(DemoHud, Engine::Behaviour)

public:
    Engine::Ref<Engine::Text> _label;
    void Update() override;

private:
    int _shownStock = -1;
};

// Makes the interface of the demo scene: a panel with the label, on a screen canvas.
void MakeDemoHud(Engine::Scene& scene);

}  // namespace VeloraDemo
