// LevelCameraCenter: shifts the main camera sideways on screens narrower than 16:9.
#pragma once

#include "engine/object/behaviour.h"

namespace Tessel {

// On a screen narrower than 16:9 part of a level authored for 16:9 is hidden; the camera moves
// horizontally to x = _cameraOffset × (hidden width) / 2, where the hidden width is 2·h·16/9 − 2·h·aspect
// for the camera's orthographic half-height h. y and z stay. 0 keeps the view centred, 1 and −1 show one
// edge of the authored view.
class LevelCameraCenter : public Engine::Behaviour {
    VELORA_CLASS(LevelCameraCenter, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<LevelCameraCenter>& f) {
        f.Add("_cameraOffset", &LevelCameraCenter::_cameraOffset);
    }

    void Awake() override;
    // Places the main camera for the current value (also after the value was edited).
    void Apply() const;

    [[nodiscard]] float CameraOffset() const { return _cameraOffset; }
    void SetCameraOffset(float offset);

private:
    float _cameraOffset = 0.0f;
};

}  // namespace Tessel
