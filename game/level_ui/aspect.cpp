// Aspect: the boxed viewport of the main camera and its pixel read-outs.
#include "game/level_ui/aspect.h"

#include <algorithm>
#include <limits>

#include "engine/input/input.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"

namespace Velora {

// Fits the main camera's viewport to a wanted screen shape and reports pointer and size relative
// to that viewport. Awake picks the camera and the ratio, and SetCamera turns them into a
// viewport, adding or removing the black background camera as needed. The ratio and both cameras
// are static, so Awake must store them before SetCamera has a camera to work on.
VELORA_REGISTER_CLASS(Aspect)

void Aspect::Awake() {
    cam = GetGameObject().GetComponent<Engine::Camera>();
    if (!cam) cam = Engine::Camera::Main();
    const float screenRatio = ScreenRatio();
    // Keeping the screen's own ratio makes the comparison in SetCamera come out equal, so narrower
    // screens are left unboxed.
    wantedAspectRatio = screenRatio > kWideScreenRatio ? _wantedAspectRatio : screenRatio;
    SetCamera();
}

void Aspect::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::J)) return;
    // Skips the wide-screen test of Awake, so a narrow screen can get bars above and below after
    // this key.
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

float Aspect::ScreenRatio() {
    const int height = Engine::Screen::Height();
    return height > 0 ? static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height) : 0.0f;
}

// Cutting hides tiny differences: 1366 by 768 is about 1.7786 and 16:9 about 1.7778, yet both
// become 1.77 and no box is drawn.
float Aspect::CutToTwoDecimals(float ratio) { return static_cast<float>(static_cast<int>(100.0f * ratio)) / 100.0f; }

void Aspect::SetCamera() {
    Engine::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    const float screenRatio = ScreenRatio();
    // A zero height arrives here as ratio 0, so neither division below can have a zero divisor.
    if (screenRatio <= 0.0f || wantedAspectRatio <= 0.0f ||
        CutToTwoDecimals(screenRatio) == CutToTwoDecimals(wantedAspectRatio)) {
        camera->SetViewportRect({0, 0, 1, 1});
        if (backgroundCam) Engine::Destroy(backgroundCam->GetGameObject());
        backgroundCam = nullptr;
        return;
    }
    if (wantedAspectRatio < screenRatio) {
        // On 2560 by 1080 with 16:9 wanted, width is 0.75 and the left edge 0.125, leaving equal
        // pillars.
        const float width = wantedAspectRatio / screenRatio;
        camera->SetViewportRect({(1.0f - width) / 2.0f, 0, width, 1});
    } else {
        const float height = screenRatio / wantedAspectRatio;
        camera->SetViewportRect({0, (1.0f - height) / 2.0f, 1, height});
    }
    MakeBackgroundCamera();
}

void Aspect::MakeBackgroundCamera() {
    if (backgroundCam) return;
    Engine::GameObject& object = Engine::GameObject::Create(kBackgroundCameraName);
    auto& background = object.AddComponent<Engine::Camera>();
    // The lowest depth draws this camera before the main one; drawn later, its black would cover
    // the picture.
    background.SetDepth(std::numeric_limits<float>::lowest());
    background._clearFlags = Engine::Camera::ClearFlags::SolidColor;
    background._backgroundColor = Engine::Color{0, 0, 0, 1};
    background._culling = Engine::Camera::Culling::Nothing;
    backgroundCam = &background;
}

Engine::Rect Aspect::ScreenRect() {
    if (const Engine::Camera* camera = cam.Get()) return camera->PixelRect();
    return {0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

float Aspect::ScreenWidth() { return ScreenRect().width; }
float Aspect::ScreenHeight() { return ScreenRect().height; }
float Aspect::XOffset() { return ScreenRect().x; }
float Aspect::YOffset() { return ScreenRect().y; }

Engine::Vec2 Aspect::MousePosition() {
    const Engine::Rect rect = ScreenRect();
    return Engine::Input::PointerPosition() - Engine::Vec2{rect.x, rect.y};
}

Engine::Vec2 Aspect::GuiMousePosition() {
    const Engine::Rect rect = ScreenRect();
    const Engine::Vec2 inside = MousePosition();
    // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
    return {std::clamp(inside.x, 0.0f, std::max(rect.width, 0.0f)),
            std::clamp(inside.y, 0.0f, std::max(rect.height, 0.0f))};
}

}  // namespace Velora
