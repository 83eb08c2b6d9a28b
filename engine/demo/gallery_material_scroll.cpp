// GalleryMaterialScroll: the ramp and its write into the renderer's material.
#include "engine/demo/gallery_material_scroll.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"

// Computes a repeating ramp from the scaled clock and writes it into one named material parameter
// on every Update. The value depends on time alone, so nothing accumulates from frame to frame.
VELORA_REGISTER_CLASS(Engine::GalleryMaterialScroll)

namespace Engine {

float GalleryMaterialScroll::ValueAt(double seconds) const {
    if (!(_period > 0.0f)) return _from;
    double phase = seconds / static_cast<double>(_period) + static_cast<double>(_offset);
    // Keeps the fraction of the period, for negative offsets too: -0.25 becomes 0.75.
    phase -= std::floor(phase);
    return _from + (_to - _from) * static_cast<float>(phase);
}

void GalleryMaterialScroll::Update() {
    if (_parameter.empty()) return;
    Material* target = nullptr;
    // A renderer takes precedence; the graphic is looked up only when there is none.
    if (Renderer* renderer = GetGameObject().GetComponent<Renderer>()) {
        target = &renderer->GetMaterial();
    } else if (Graphic* graphic = GetGameObject().GetComponent<Graphic>()) {
        target = &graphic->GetMaterial();
    }
    if (target == nullptr) return;
    Material& material = *target;
    const float value = ValueAt(Time::CurrentTime());
    if (_vectorY) {
        // Reads the whole vector first so that x, z and w keep their values.
        Vector4 v = material.GetVector(_parameter);
        v.y = value;
        material.SetVector(_parameter, v);
    } else {
        material.SetFloat(_parameter, value);
    }
}

}  // namespace Engine
