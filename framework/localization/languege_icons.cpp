// LanguegeIcons: finding a language's entry and putting its pictures on a button.
#include "framework/localization/languege_icons.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace Tessel {

namespace {
// Looks up a language's entry and copies its pictures to a button, where an index past the end of
// the entry's list gives an empty reference.
Engine::Ref<Engine::Sprite> SpriteAt(const LanguegeIcons::Entry& entry, std::size_t index) {
    return index < entry.Sprites.size() ? entry.Sprites[index] : Engine::Ref<Engine::Sprite>();
}
}  // namespace

const LanguegeIcons::Entry* LanguegeIcons::Find(Tessel::Language language) const {
    for (const Entry& entry : Icons) {
        if (entry.Language == language) return &entry;
    }
    return nullptr;
}

void LanguegeIcons::Apply(const Entry& entry, Engine::Button& button) {
    // A button without an image skips this step but still receives the state pictures below.
    if (Engine::UiImage* image = button.GetImage()) image->SetSprite(SpriteAt(entry, 0).Get());
    Engine::SpriteState state;
    state._highlightedSprite = SpriteAt(entry, 1);
    state._pressedSprite = SpriteAt(entry, 2);
    state._selectedSprite = nullptr;
    // Disabled shares index 2 with pressed, so an entry with two pictures leaves both empty.
    state._disabledSprite = SpriteAt(entry, 2);
    button.SetSpriteState(state);
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LanguegeIcons)
