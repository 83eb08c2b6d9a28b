// ResourceIndicator: one counter of the level's resource panel, blinking when an order lacks its resource.
#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/tween/sequence.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "framework/economy/resource.h"

namespace Tessel {
class ResourceValueEvent;
}  // namespace Tessel

namespace Velora {

class NoResourceEvent;

// Sits on the counter's rich-text label (raycast target on, so the pointer over it shows the resource's name).
// Authored: `_resource`. From creation to destroy it shows Level::GetResourceCount of the resource in its
// shortest form and refreshes on every ResourceValueEvent; a NO_RESOURCE NoResourceEvent for its resource blinks
// the label red four times (1.6 s), STOP_BLINK ends the running blink at once.
class ResourceIndicator : public Engine::Behaviour,
                          public Engine::IPointerEnterHandler,
                          public Engine::IPointerExitHandler {
    VELORA_CLASS(ResourceIndicator, Engine::Behaviour)

public:
    // Seconds of each half of a blink step.
    static constexpr float BLINK_DELAY = 0.2f;

    static void DeclareFields(Engine::Fields<ResourceIndicator>& f) {
        f.Add("_resource", &ResourceIndicator::_resource);
    }

    [[nodiscard]] Tessel::Resource* Resource() const { return _resource.Get(); }
    // The localization key of a resource's name on the counter's tooltip: its asset name in lower case.
    [[nodiscard]] static std::string NameKey(const Tessel::Resource& resource);
    void SetResource(Tessel::Resource* resource) { _resource = resource; }
    // The blink runs.
    [[nodiscard]] bool Blinking() const { return _blink.IsActive(); }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

    // Shows the level's current count.
    void Refresh();

private:
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent);
    void OnNoResourceEvent(const NoResourceEvent& noResourceEvent);
    void Restore();
    void StartBlink();

    Engine::Ref<Tessel::Resource> _resource;
    Engine::Color _initialColor{};
    Engine::Ref<Engine::Text> _text;
    Engine::Sequence _blink;
    unsigned _blinkGeneration = 0;
};

}  // namespace Velora
