// LocalizedImage: the lookup at start and the retries on each arriving picture.
#include "framework/localization/localized_image.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/localization/localization_manager.h"

namespace Tessel {

// Shows a picture by key on the object's image element and covers the case where the lookup gives
// null. Start tries once and subscribes only if that fails; each ImageLoaded event then repeats
// the same lookup, and the first success ends the subscription. `_listening` mirrors the
// subscription, so removal runs once however often it is asked for.
void LocalizedImage::Start() {
    Engine::UiImage* image = GetGameObject().GetComponent<Engine::UiImage>();
    if (image == nullptr) return;
    if (_localizationImageName.Empty()) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
        return;
    }
    // Drops a subscription left by an earlier Start, so a repeated call can't register the handler
    // twice.
    StopListening();
    if (ShowPicture()) return;
    if (EventManager* hub = EventManager::Instance()) {
        hub->AddEventListener<LocalizationEvent>(this, &LocalizedImage::OnLocalizationEvent);
        _listening = true;
    }
}

void LocalizedImage::OnDestroy() { StopListening(); }

bool LocalizedImage::ShowPicture() {
    Engine::UiImage* image = GetGameObject().GetComponent<Engine::UiImage>();
    if (image == nullptr) return false;
    Engine::Sprite* picture = LocalizationManager::GetImage(_localizationImageName.Key());
    image->SetSprite(picture);
    // Without a picture an image element would draw its plain rectangle: show nothing instead.
    image->SetEnabled(picture != nullptr);
    if (picture == nullptr) return false;
    image->SetNativeSize();
    return true;
}

void LocalizedImage::OnLocalizationEvent(const LocalizationEvent& event) {
    // Which picture arrived is not checked: repeating the lookup tells whether this one is there
    // now.
    if (event.EventSubtype() != LocalizationEventType::ImageLoaded) return;
    if (ShowPicture()) StopListening();
}

void LocalizedImage::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<LocalizationEvent>(this, &LocalizedImage::OnLocalizationEvent);
    }
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LocalizedImage)
