// Camera: an orthographic view of the world drawn into a viewport of the screen or into a render texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/rect.h"
#include "engine/render/render_texture.h"

namespace Engine {

// The camera looks along +z from its object's position (its rotation is not used). It shows
// 2 × "_orthographicSize" world units from the bottom to the top of its viewport, and aspect × that
// across. "_viewportRect" is the part of the target it draws into, in normalized coordinates
// (0, 0 bottom-left … 1, 1 top-right) — pillar- and letter-boxing set it smaller than the screen.
// Cameras draw in order of "_depth" (lower first; equal depths in enable order), those with a target
// texture before those drawing to the screen. "the main camera" is the first enabled camera whose
// object is tagged "MainCamera".
//
// Screen coordinates are pixels from the bottom-left of the target, y up; viewport coordinates are
// 0…1 across the camera's own viewport. The z of a screen or viewport point is the distance in front
// of the camera: ScreenToWorldPoint({x, y, 10}) of a camera at z −10 lies at z 0.
class Camera : public Component {
    VELORA_CLASS(Camera, Component)

public:
    enum class ClearFlags : std::int32_t { SolidColor = 1, DepthOnly = 2, Nothing = 3 };
    // Which renderers it draws: all, only those of its own scene (cameras of an additive render scene),
    // or none (a camera that only clears the screen).
    enum class Culling : std::int32_t { Everything = 0, OwnScene = 1, Nothing = 2 };

    static constexpr const char* kMainCameraTag = "MainCamera";

    float _orthographicSize = 5.0f;
    Rect _viewportRect{0, 0, 1, 1};
    float _depth = 0.0f;
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Ref<RenderTexture> _targetTexture;
    Culling _culling = Culling::Everything;
    // Post-processing on or off; recorded, there are no post effects.
    bool _postProcessing = false;

    static void DeclareFields(Fields<Camera>& f) {
        f.Add("_orthographicSize", &Camera::_orthographicSize)
            .Add("_viewportRect", &Camera::_viewportRect)
            .Add("_depth", &Camera::_depth)
            .Add("_clearFlags", &Camera::_clearFlags)
            .Add("_backgroundColor", &Camera::_backgroundColor)
            .Add("_targetTexture", &Camera::_targetTexture)
            .Add("_culling", &Camera::_culling)
            .Add("_postProcessing", &Camera::_postProcessing);
    }

    ~Camera() override;

    // The main camera, or null.
    [[nodiscard]] static Camera* Main();
    // Enabled cameras in enable order.
    [[nodiscard]] static const std::vector<Camera*>& AllCameras();
    // Enabled cameras in drawing order (target-texture cameras first, each group by depth).
    [[nodiscard]] static std::vector<Camera*> InDrawingOrder();

    [[nodiscard]] float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    [[nodiscard]] const Rect& ViewportRect() const { return _viewportRect; }
    void SetViewportRect(Rect rect) { _viewportRect = rect; }
    [[nodiscard]] float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    [[nodiscard]] RenderTexture* TargetTexture() const { return _targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* texture) { _targetTexture = texture; }

    // Width ÷ height of the viewport in pixels, unless set.
    [[nodiscard]] float Aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0.0f; }

    // Size of what it draws into: the target texture, else the screen.
    [[nodiscard]] int TargetWidth() const;
    [[nodiscard]] int TargetHeight() const;
    // The viewport in target pixels (bottom-left origin), clipped to the target.
    [[nodiscard]] Rect PixelRect() const;
    [[nodiscard]] float PixelWidth() const { return PixelRect().width; }
    [[nodiscard]] float PixelHeight() const { return PixelRect().height; }
    // Target pixels per world unit.
    [[nodiscard]] float PixelsPerUnit() const;
    // The world rectangle the viewport shows.
    [[nodiscard]] Rect WorldView() const;

    [[nodiscard]] Vec3 WorldToViewportPoint(Vec3 world) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    [[nodiscard]] Vec3 ScreenToViewportPoint(Vec3 screen) const;
    [[nodiscard]] Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    float _aspectOverride = 0.0f;
    bool _listed = false;
};

}  // namespace Engine
