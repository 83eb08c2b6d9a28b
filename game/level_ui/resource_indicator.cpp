// ResourceIndicator: the count, the blink sequence and the resource's name on the tooltip.
#include "game/level_ui/resource_indicator.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/content/content_checks.h"
#include "engine/content/content_load_context.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/level/level.h"
#include "framework/localization/localization_key.h"
#include "framework/localization/localization_manager.h"
#include "game/level_ui/amount_text.h"
#include "game/level_ui/no_resource_event.h"
#include "game/level_ui/tooltip.h"

namespace Velora {

// Shows the level's amount of one resource, flashes the label when that resource is reported
// missing and names it on pointer-over. Waking stores the label's colour, draws the count and
// subscribes to both events. Resource events lead only to Refresh, while a shortage event builds a
// tween sequence, remembered in _blink so that a stop event can finish it early. The tooltip and
// the content check both go through NameKey, so the key looked up is the key recorded.
VELORA_REGISTER_CLASS(ResourceIndicator)

namespace {

constexpr Engine::Color kBlinkRed{215.0f / 255.0f, 0.0f, 0.0f, 1.0f};
constexpr float kBlinkScale = 1.5f;
constexpr int kBlinkSteps = 4;

Engine::Tween LabelColorTo(Engine::Text& label, Engine::Color color, float duration) {
    // The lambdas hold a handle rather than the reference, so a tween step that runs after the
    // label is destroyed does nothing.
    Engine::Ref<Engine::Text> handle(&label);
    return Engine::Tween::To([handle] { return handle ? handle->GetColor() : Engine::Color{}; },
                             [handle](Engine::Color value) {
                                 if (handle) handle->SetColor(value);
                             },
                             color, duration)
        .SetTarget(label);
}

// The key a counter shows on pointer-over is made from its resource's name, so no field holds it: the content
// check records it as used, and the language tables are checked for it like any authored key.
void RecordNameKey(const ResourceIndicator& indicator, Engine::ContentLoadContext& context) {
    if (const Tessel::Resource* resource = indicator.Resource()) {
        Tessel::LocalizationKeyRecorder::Record(Tessel::RecordedLocalizationKey::Kind::Text,
                                                ResourceIndicator::NameKey(*resource), context);
    }
}

// Not read anywhere below: constructing it is what hands RecordNameKey to the content checks.
const Engine::ContentCheckRegistration kResourceIndicatorNameKey{&RecordNameKey};

}  // namespace

void ResourceIndicator::Awake() {
    _text = GetGameObject().GetComponent<Engine::Text>();
    // Taken once, before the first blink can tint the label. Restore and every blink return to
    // this colour, so a colour set later by other code is lost at the next blink.
    if (Engine::Text* label = _text.Get()) _initialColor = label->GetColor();
    Refresh();
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::ResourceValueEvent>(this, &ResourceIndicator::OnResourceValueEvent);
        hub->AddEventListener<NoResourceEvent>(this, &ResourceIndicator::OnNoResourceEvent);
    }
}

void ResourceIndicator::OnDestroy() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &ResourceIndicator::OnResourceValueEvent);
        hub->RemoveEventListener<NoResourceEvent>(this, &ResourceIndicator::OnNoResourceEvent);
    }
}

void ResourceIndicator::Refresh() {
    Engine::Text* label = _text.Get();
    if (label == nullptr) return;
    Tessel::Level* level = Tessel::Level::Instance();
    // Without a level or an authored resource the label shows the text for 0 instead of keeping
    // its old text.
    const float count = level != nullptr && _resource ? level->GetResourceCount(_resource.Get()) : 0.0f;
    label->SetText(FormatAmount(count));
}

void ResourceIndicator::OnResourceValueEvent(const Tessel::ResourceValueEvent& /*resourceEvent*/) { Refresh(); }

void ResourceIndicator::OnNoResourceEvent(const NoResourceEvent& noResourceEvent) {
    switch (noResourceEvent.EventSubtype()) {
        case NoResourceEventType::NO_RESOURCE:
            // The first test matters when both sides are empty: null would equal null, and an
            // indicator without a resource would blink for an event without a target.
            if (_resource && noResourceEvent.Target().Get() == _resource.Get()) StartBlink();
            break;
        case NoResourceEventType::STOP_BLINK:
            // The event's target is not looked at, so a single stop event reaches every subscribed
            // indicator. Complete must come before the handle is cleared, since _blink is what
            // this class reaches the sequence through.
            _blink.Complete();
            _blink = {};
            Restore();
            break;
    }
}

void ResourceIndicator::Restore() {
    if (Engine::Text* label = _text.Get()) label->SetColor(_initialColor);
    // The scale goes back to a fixed 1, not to a stored value, so the label has to be authored at
    // scale 1.
    GetTransform().SetLocalScale(Engine::Vec3{1.0f, 1.0f, 1.0f});
}

void ResourceIndicator::StartBlink() {
    Engine::Text* label = _text.Get();
    if (label == nullptr) return;
    Restore();
    // An older blink is left to run: both end on the initial colour and scale.
    Engine::Sequence blink = Engine::Sequence::Create();
    Engine::Transform& transform = GetTransform();
    for (int k = 0; k < kBlinkSteps; ++k) {
        // Append puts the colour tweens end to end, while Insert places each scale tween at an
        // absolute time beside its colour tween, so at must match the length appended so far. For
        // k = 3, at is 2 × 0.2 × 3 = 1.2: red and growing from 1.2 to 1.4, back from 1.4 to 1.6,
        // where the sequence ends.
        const float at = 2.0f * BLINK_DELAY * static_cast<float>(k);
        blink.Append(LabelColorTo(*label, kBlinkRed, BLINK_DELAY));
        blink.Insert(at, Engine::Tween::ScaleTo(transform, kBlinkScale, BLINK_DELAY));
        blink.Append(LabelColorTo(*label, _initialColor, BLINK_DELAY));
        blink.Insert(at + BLINK_DELAY, Engine::Tween::ScaleTo(transform, 1.0f, BLINK_DELAY));
    }
    _blink = blink;
    // If blink 1 is still running when blink 2 starts, blink 1 finishes holding 1 while the member
    // is 2, so _blink keeps pointing at blink 2.
    const unsigned generation = ++_blinkGeneration;
    Engine::Ref<ResourceIndicator> self(this);
    blink.OnComplete([self, generation] {
        // Forgotten only while it is still the one remembered (a newer blink may have replaced it).
        if (self && self->_blinkGeneration == generation) self->_blink = {};
    });
}

std::string ResourceIndicator::NameKey(const Tessel::Resource& resource) {
    std::string key = resource.Name();
    // Taking unsigned char matters because std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes. A resource named "Gold" gives the key "gold".
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

void ResourceIndicator::OnPointerEnter(Engine::PointerEventData& /*data*/) {
    // The key is made from the resource's name, so without a resource there is nothing to look up
    // and no tooltip appears.
    if (!_resource) return;
    if (Tooltip* tooltip = Tooltip::Instance()) {
        tooltip->Show(nullptr, Tessel::LocalizationManager::GetString(NameKey(*_resource)), &GetTransform(), 0.0f);
    }
}

void ResourceIndicator::OnPointerExit(Engine::PointerEventData& /*data*/) {
    if (Tooltip* tooltip = Tooltip::Instance()) tooltip->Hide();
}

}  // namespace Velora
