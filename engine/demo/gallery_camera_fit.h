// GalleryCameraFit: keeps a world rectangle in view of the camera at any window size and aspect.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"

namespace Engine {

// On a camera's object: before every frame is drawn the orthographic size becomes the smallest that shows
// the whole "_size" (world units, centred on the camera), so a narrower window shows more above and below
// and a wider one more at the sides, and the authored composition never leaves the screen.
class GalleryCameraFit : public Behaviour {
    VELORA_CLASS(GalleryCameraFit, Behaviour)

public:
    Vec2 _size{12.8f, 7.2f};

    static void DeclareFields(Fields<GalleryCameraFit>& f) { f.Add("_size", &GalleryCameraFit::_size); }

    // The orthographic size (half the height in view) that fits `size` into a viewport of `aspect`.
    [[nodiscard]] static float FittingSize(Vec2 size, float aspect);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace Engine
