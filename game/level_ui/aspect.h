// Aspect: pillar- or letter-boxes the main camera's view to a wanted screen shape on wide screens.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"

namespace Velora {

// On the main camera. Authored: `_wantedAspectRatio` (width ÷ height, default 16:9).
//
// When created it takes its camera (the one on its object, else the main camera); on a screen wider than 1.778
// the wanted ratio is `_wantedAspectRatio`, otherwise the screen's own; then SetCamera. The J key applies
// `_wantedAspectRatio` again.
//
// SetCamera compares the screen ratio and the wanted ratio, each cut to two decimals. When they differ, the
// viewport keeps the wanted ratio centred on the screen: pillars left and right when the wanted ratio is the
// narrower, bars above and below otherwise; a camera "BackgroundCam" (drawn first, clearing to black, drawing
// nothing) is made once to paint the bars. When they agree, the viewport is the whole screen and the background
// camera goes.
//
// The class-wide state (the wanted ratio and the cameras) belongs to the newest Aspect; its read-outs give the
// camera's viewport in screen pixels (the whole screen without a camera).
class Aspect : public Engine::Behaviour {
    VELORA_CLASS(Aspect, Engine::Behaviour)

public:
    static constexpr float kDefaultWantedAspectRatio = 1.7777778f;
    // Screens wider than this are boxed to the wanted ratio.
    static constexpr float kWideScreenRatio = 1.778f;
    static constexpr const char* kBackgroundCameraName = "BackgroundCam";

    static void DeclareFields(Engine::Fields<Aspect>& f) { f.Add("_wantedAspectRatio", &Aspect::_wantedAspectRatio); }

    void Awake() override;
    void Update() override;

    // Sets the camera's viewport for the current screen and wanted ratio (see the class comment).
    static void SetCamera();

    [[nodiscard]] float WantedAspectRatioField() const { return _wantedAspectRatio; }
    void SetWantedAspectRatioField(float ratio) { _wantedAspectRatio = ratio; }

    // ---- Class-wide state and read-outs ----
    [[nodiscard]] static float WantedAspectRatio() { return wantedAspectRatio; }
    [[nodiscard]] static Engine::Camera* Cam() { return cam.Get(); }
    [[nodiscard]] static Engine::Camera* BackgroundCam() { return backgroundCam.Get(); }
    // The camera's viewport in screen pixels: size, corner, rectangle.
    [[nodiscard]] static float ScreenWidth();
    [[nodiscard]] static float ScreenHeight();
    [[nodiscard]] static float XOffset();
    [[nodiscard]] static float YOffset();
    [[nodiscard]] static Engine::Rect ScreenRect();
    // The pointer relative to the viewport's bottom-left corner.
    [[nodiscard]] static Engine::Vec2 MousePosition();
    // The same, clamped into the viewport ([0, width] × [0, height]).
    [[nodiscard]] static Engine::Vec2 GuiMousePosition();

    // The ratio cut to two decimals: the integer part of 100 × ratio, divided by 100.
    [[nodiscard]] static float CutToTwoDecimals(float ratio);

private:
    [[nodiscard]] static float ScreenRatio();
    static void MakeBackgroundCamera();

    float _wantedAspectRatio = kDefaultWantedAspectRatio;

    static inline float wantedAspectRatio = kDefaultWantedAspectRatio;
    static inline Engine::Ref<Engine::Camera> cam;
    static inline Engine::Ref<Engine::Camera> backgroundCam;
};

}  // namespace Velora
