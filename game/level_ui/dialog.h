// Dialog: one story line of a level — a condition with the speaker's text, picture and side.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "framework/level/level_condition.h"
#include "framework/localization/localization_key.h"

namespace Velora {

// A record of the level configuration's dialog list (written inline). The line is shown when its condition
// reports; the speaker's picture may be absent.
class Dialog : public Tessel::LevelCondition {
    VELORA_CLASS(Dialog, Tessel::LevelCondition)

public:
    // The side the line is shown on; Default takes the side after the previous line's.
    enum class Position : std::int32_t { Default = 0, Left = 1, Right = 2 };

    // Defined where the member names of Position are known.
    static void DeclareFields(Engine::Fields<Dialog>& f);

    [[nodiscard]] const std::string& Text() const { return _text.Key(); }
    [[nodiscard]] Engine::Sprite* Image() const { return _image.Get(); }
    [[nodiscard]] Position GetPosition() const { return _position; }
    void SetPosition(Position position) { _position = position; }

private:
    Tessel::LocalizationKey _text;
    Engine::Ref<Engine::Sprite> _image;
    Position _position = Position::Default;
};

VELORA_ENUM_MEMBERS(Dialog::Position, Default, Left, Right)

}  // namespace Velora
