// LanguegeIcons: the pictures of the language buttons, one entry per language.
#pragma once

#include <string_view>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "framework/localization/language.h"

namespace Engine {
class Button;
}

namespace Tessel {

// An authored asset. Each entry's `Sprites` are: 0 normal, 1 highlighted, 2 pressed and disabled.
class LanguegeIcons : public Engine::Asset {
    VELORA_CLASS(LanguegeIcons, Engine::Asset)

public:
    struct Entry {
        Tessel::Language Language = Tessel::Language::Unknown;
        std::vector<Engine::Ref<Engine::Sprite>> Sprites;

        static constexpr std::string_view kRecordName = "LanguegeIconsEntry";
        static void DeclareFields(Engine::Fields<Entry>& f) {
            f.Add("Language", &Entry::Language).Add("Sprites", &Entry::Sprites);
        }
    };

    std::vector<Entry> Icons;

    static void DeclareFields(Engine::Fields<LanguegeIcons>& f) { f.Add("Icons", &LanguegeIcons::Icons); }

    // The first entry of `language`, or null.
    [[nodiscard]] const Entry* Find(Tessel::Language language) const;

    // Gives `button` the entry's pictures: its image shows Sprites[0]; highlighted Sprites[1], pressed
    // Sprites[2], selected none, disabled Sprites[2]. A picture the entry lacks is left empty.
    static void Apply(const Entry& entry, Engine::Button& button);
};

}  // namespace Tessel
