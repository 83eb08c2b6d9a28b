// LocalizedImage: shows the current language's picture of an image key on an image element.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/ui/ui_image.h"
#include "framework/localization/localization_event.h"
#include "framework/localization/localization_key.h"

namespace Tessel {

// When it starts, the image element on its object shows GetImage(`_localizationImageName`) at the picture's
// native size. While the language has no such picture (it has not arrived yet, or it is missing or broken),
// the element shows nothing and the component listens for ImageLoaded, trying again on each one until the
// picture is there. An empty key shows nothing.
class LocalizedImage : public Engine::Behaviour {
    VELORA_CLASS(LocalizedImage, Engine::Behaviour)

public:
    LocalizationImageName _localizationImageName;

    static void DeclareFields(Engine::Fields<LocalizedImage>& f) {
        f.Add("_localizationImageName", &LocalizedImage::_localizationImageName);
    }

    void Start() override;
    void OnDestroy() override;

    // Whether the component is waiting for the picture to arrive.
    [[nodiscard]] bool IsWaiting() const { return _listening; }

private:
    // Looks the picture up and shows it (or nothing); returns whether there was one.
    bool ShowPicture();
    void OnLocalizationEvent(const LocalizationEvent& event);
    void StopListening();

    bool _listening = false;
};

}  // namespace Tessel
