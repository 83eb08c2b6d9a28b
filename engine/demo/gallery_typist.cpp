// GalleryTypist: the typing timeline and its writes into the input field.
#include "engine/demo/gallery_typist.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"

// Plays a looping typing demonstration in an input field until the user takes over. Start selects
// the object and goes on only if the field gained focus; Update then asks StepAt for the state at
// the elapsed real time and calls Show when it changed. _written remembers what the field held
// after the last write, so different text, like lost focus, ends the demonstration.
VELORA_REGISTER_CLASS(Engine::GalleryTypist)

namespace Engine {

GalleryTypist::Step GalleryTypist::StepAt(double seconds) const {
    const std::size_t length = RichTextParser::CountCodePoints(_demoText);
    const double hold = std::max(static_cast<double>(_hold), 0.0);
    // A zero interval would type everything at once; keep the typing visible.
    const double interval = std::max(static_cast<double>(_interval), 0.01);
    // The extra interval gives the empty field its turn: 5 characters, hold 2 and interval 0.1
    // make 2 + 0.6 seconds, with counts 0 to 5 shown for 0.1 each.
    const double cycle = hold + interval * static_cast<double>(length + 1);
    double t = std::fmod(std::max(seconds, 0.0), cycle);
    if (t < hold) return {length, true};
    t -= hold;
    // The min guards against rounding at the very end of the cycle.
    return {std::min(static_cast<std::size_t>(t / interval), length), false};
}

void GalleryTypist::Start() {
    InputField* field = GetGameObject().GetComponent<InputField>();
    if (field == nullptr) return;
    EventSystem::Current().SetSelectedGameObject(&GetGameObject());
    if (!field->IsFocused()) return;
    _demonstrating = true;
    _started = Time::UnscaledTime();
    _written = field->GetText();
    Show(*field, StepAt(0));
}

void GalleryTypist::Update() {
    if (!_demonstrating) return;
    InputField* field = GetGameObject().GetComponent<InputField>();
    if (field == nullptr || !field->IsFocused() || field->GetText() != _written) {
        _demonstrating = false;
        return;
    }
    const Step step = StepAt(Time::UnscaledTime() - _started);
    if (!(step == _shown)) Show(*field, step);
}

void GalleryTypist::Show(InputField& field, const Step& step) {
    _shown = step;
    // "typed" counts code points, so it is turned into a byte offset to avoid cutting a multi-byte
    // character.
    _written = _demoText.substr(0, RichTextParser::ByteOffsetOf(_demoText, step.typed));
    field.SetText(_written);
    // Set and filtered text may differ (character limit, content type): follow what the field holds.
    _written = field.GetText();
    const std::size_t length = RichTextParser::CountCodePoints(_written);
    if (!step.selected) {
        field.SetCaretPosition(length);
        return;
    }
    // Selects the last word: in "Hello big world" the space at byte 9 gives a selection from 10 to
    // 15. Without a space the whole text is selected.
    const std::size_t space = _written.rfind(' ');
    const std::size_t wordStart =
        space == std::string::npos ? 0
                                   : RichTextParser::CountCodePoints(std::string_view(_written).substr(0, space + 1));
    field.SetSelection(wordStart, length);
}

}  // namespace Engine
