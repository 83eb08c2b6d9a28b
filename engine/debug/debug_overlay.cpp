// DebugOverlay: show rules and the per-frame debug GUI pass.
#include "engine/debug/debug_overlay.h"

#include <vector>

#include "engine/debug/debug_gui_recorder.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

bool g_enabled = false;
std::optional<bool> g_developmentOverride;

}  // namespace

DebugOverlay::DebugOverlay(Runtime& runtime, std::unique_ptr<DebugGuiDevice> device)
    : _runtime(runtime), _device(device ? std::move(device) : std::make_unique<DebugGuiRecorder>()) {
    _runtime.AddFrameSystem(*this);
}

DebugOverlay::~DebugOverlay() { _runtime.RemoveFrameSystem(*this); }

void DebugOverlay::SetEnabled(bool enabled) { g_enabled = enabled; }

bool DebugOverlay::IsEnabled() { return g_enabled; }

bool DebugOverlay::IsShown() {
    const bool development = g_developmentOverride.value_or(PlatformInfo::IsDevelopmentBuild());
    return development || g_enabled;
}

void DebugOverlay::OverrideDevelopmentBuild(std::optional<bool> developmentBuild) {
    g_developmentOverride = developmentBuild;
}

void DebugOverlay::Render() {
    if (!IsShown()) return;
    // Collected first: a drawer may create or destroy objects while it draws.
    std::vector<Behaviour*> drawers;
    ForEachGameObject([&](GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(&object.ComponentAt(i));
            if (behaviour != nullptr && behaviour->IsActiveAndEnabled() &&
                dynamic_cast<DebugGuiDrawer*>(behaviour) != nullptr) {
                drawers.push_back(behaviour);
            }
        }
        return true;
    });
    DebugGui::Scope scope(*_device);
    _device->BeginFrame();
    for (Behaviour* behaviour : drawers) {
        // A drawer destroyed or disabled by an earlier one this frame is skipped (its memory stays until the
        // destroy point).
        if (!behaviour->IsActiveAndEnabled() || behaviour->IsBeingDestroyed()) continue;
        Runtime::Guard(behaviour, "OnDebugGui", [&] { dynamic_cast<DebugGuiDrawer&>(*behaviour).OnDebugGui(); });
    }
    if (_inspector.IsOpen()) Runtime::Guard(nullptr, "Inspector", [&] { _inspector.Draw(); });
    _device->EndFrame();
}

}  // namespace Engine
