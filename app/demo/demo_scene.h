// The engine demo scene: a base, work sites and walkers, registered under the name "EngineDemo".
#pragma once

namespace VeloraDemo {

inline constexpr const char* kDemoSceneName = "EngineDemo";

// Registers the demo scene with the current runtime (its walker template goes to the template store).
void RegisterDemoScene();

}  // namespace VeloraDemo
