// InputField: focus, typing, selection, clipboard, caret movement, display and the caret and selection quads.
#include "engine/ui/input_field.h"

#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

// ASCII only: "é" is no letter here, so Alphanumeric and EmailAddress reject it, while Name lets
// it through by its own range check.
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }
bool Control() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }

}  // namespace

// Counts code points, not bytes: "é" takes two bytes in UTF-8 but counts as one. `_caret`,
// `_anchor` and the character limit use this unit, so they must go through ByteOffsetOf before
// they index `_text`.
std::size_t InputField::Length() const { return RichTextParser::CountCodePoints(_text); }

// Drops control characters (and, for a single line, line breaks) and what the content type forbids, and cuts
// `text` to `limit` characters (0: no limit). `at` is where the text goes in the current text (for the rules
// that depend on the position: a sign only first, one decimal point).
std::string InputField::Filter(std::string_view text, std::size_t limit, std::size_t at) const {
    const bool multiLine = _lineType == LineType::MultiLineNewline;
    // What the rest of the text already holds, for the number rules.
    bool hasPoint = false;
    if (_contentType == ContentType::DecimalNumber) {
        hasPoint = _text.find('.') != std::string::npos || _text.find(',') != std::string::npos;
    }
    std::string out;
    std::size_t count = 0;
    for (std::size_t p = 0; p < text.size();) {
        const char32_t c = RichTextParser::Decode(text, p);
        const bool lineBreak = c == U'\n';
        // A line break that passes here still has to pass the content type below, so in a
        // multi-line field only Standard and Password keep it.
        if ((c < 0x20 && !(lineBreak && multiLine)) || c == 0x7F) continue;
        // `count` grows only with accepted characters, so rejected ones do not shift the position:
        // "x-5" put at 0 loses the "x", and the sign still counts as first, giving "-5".
        const std::size_t position = at + count;
        bool allowed = true;
        switch (_contentType) {
            case ContentType::Standard:
            case ContentType::Password:
                break;
            case ContentType::IntegerNumber:
                allowed = IsDigit(c) || (c == U'-' && position == 0);
                break;
            case ContentType::DecimalNumber:
                allowed = IsDigit(c) || (c == U'-' && position == 0) || ((c == U'.' || c == U',') && !hasPoint);
                // Point and comma share one flag, so the first of either blocks both: "1.2,3"
                // becomes "1.23".
                if (c == U'.' || c == U',') hasPoint = hasPoint || allowed;
                break;
            case ContentType::Alphanumeric:
                allowed = IsAsciiLetter(c) || IsDigit(c);
                break;
            case ContentType::Name:
                // From 0xC0 upwards everything passes, which lets in accented Latin and other
                // scripts without a further letter check.
                allowed = IsAsciiLetter(c) || c >= 0xC0 || c == U' ' || c == U'\'' || c == U'-';
                break;
            case ContentType::EmailAddress:
                // The range check must come before the cast: a larger code point would be cut to
                // its low byte, and U+0140 would then match as "@" (0x40).
                allowed = IsAsciiLetter(c) || IsDigit(c) ||
                          (c < 0x80 && std::string_view("@.!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
                                           std::string_view::npos);
                break;
            case ContentType::Pin:
                allowed = IsDigit(c);
                break;
        }
        if (!allowed) continue;
        // Tested after the content rules, so forbidden characters use up none of the limit.
        if (limit > 0 && count >= limit) break;
        RichTextParser::AppendUtf8(c, out);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

// The common path for text changes after Awake: filter, compare, store, clamp the caret, refresh
// the display, notify. Text that comes out of the filter unchanged stops at the comparison, with
// no display update and no callback.
void InputField::Set(std::string_view text, bool sendCallback) {
    // The number rules read the current text; a replacement is checked as a whole from position 0. `text`
    // may be the current text itself, so it is copied before the text is set aside.
    const std::string incoming(text);
    std::string previous = std::move(_text);
    // Filter looks for a decimal point in `_text`. If the old text stayed, setting "1.5" over
    // "1.5" would find that point, refuse the new one and give "15". The explicit clear is needed
    // because a moved-from string has no guaranteed content.
    _text.clear();
    std::string filtered = Filter(incoming, _characterLimit > 0 ? static_cast<std::size_t>(_characterLimit) : 0, 0);
    _text = std::move(previous);
    if (filtered == _text) return;
    _text = std::move(filtered);
    // A shorter text can leave both ends of the selection past its end. They are pulled back
    // before the callback runs, so a handler sees valid positions.
    _caret = std::min(_caret, Length());
    _anchor = std::min(_anchor, Length());
    UpdateDisplay();
    if (sendCallback) _onValueChanged.Invoke(this, _text);
}

void InputField::SetCharacterLimit(std::int32_t limit) {
    _characterLimit = limit;
    // Filters the current text again under the new limit, which cuts the excess and notifies only
    // if something was cut. A limit of 0 or less means none.
    SetText(_text);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    SetText(_text);
    // Needed even though SetText can refresh the display: "1234" going from Standard to Pin passes
    // the filter unchanged, so Set returns early and the digits would stay readable.
    UpdateDisplay();
}

void InputField::SetCaretPosition(std::size_t position) { MoveCaret(position, false); }

// `extend` leaves the anchor where it is, so the selection spans from there to the new caret;
// otherwise both meet and the selection is empty. Positions past the end are clamped.
void InputField::MoveCaret(std::size_t position, bool extend) {
    _caret = std::min(position, Length());
    if (!extend) _anchor = _caret;
    RestartBlink();
}

void InputField::SetSelection(std::size_t anchor, std::size_t caret) {
    _anchor = std::min(anchor, Length());
    _caret = std::min(caret, Length());
    RestartBlink();
}

void InputField::SelectAll() { SetSelection(0, Length()); }

std::string InputField::SelectedText() const {
    if (!HasSelection()) return {};
    const std::size_t from = RichTextParser::ByteOffsetOf(_text, SelectionStart());
    const std::size_t to = RichTextParser::ByteOffsetOf(_text, SelectionEnd());
    return _text.substr(from, to - from);
}

std::string InputField::DisplayText() const {
    if (_contentType != ContentType::Password && _contentType != ContentType::Pin) return _text;
    // One asterisk per code point, so caret indices into the real text also fit the displayed one.
    return std::string(Length(), '*');
}

// Restarting the phase at 0 shows the caret right after a move or an edit. Unscaled time keeps it
// blinking when game time is slowed or stopped.
void InputField::RestartBlink() { _blinkStart = Runtime::TryCurrent() != nullptr ? Time::UnscaledTime() : 0.0; }

bool InputField::CaretVisible() const {
    if (!_focused || _readOnly) return false;
    if (_caretBlinkRate <= 0 || Runtime::TryCurrent() == nullptr) return true;
    // The caret shows in the first half of each period. At a rate of 2, 0.3 s after a restart
    // gives phase 0.6 (hidden), and 0.7 s gives 1.4, so 0.4 (shown).
    const double phase = std::fmod((Time::UnscaledTime() - _blinkStart) * _caretBlinkRate, 1.0);
    return phase < 0.5;
}

// Does nothing when already focused, so the several events that call it neither reset the caret
// nor overwrite `_textAtFocus`, the text Escape restores. A read-only field takes focus too, for
// selecting and copying, but starts no text input.
void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _textAtFocus = _text;
    _caret = Length();
    _anchor = _caret;
    RestartBlink();
    if (!_readOnly) Input::StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the callback, so a handler that leads back here returns at once and
    // `_onEndEdit` fires once per focus.
    _focused = false;
    _anchor = _caret;
    if (!_readOnly) Input::StopTextInput();
    _onEndEdit.Invoke(this, _text);
}

void InputField::DeleteSelection() {
    if (!HasSelection()) return;
    const std::size_t start = SelectionStart();
    const std::size_t from = RichTextParser::ByteOffsetOf(_text, start);
    const std::size_t to = RichTextParser::ByteOffsetOf(_text, SelectionEnd());
    std::string text = _text;
    text.erase(from, to - from);
    // Set before the text changes, so the value callback already sees the caret where the removed
    // part began.
    _caret = _anchor = start;
    Set(text, true);
}

// Replaces the selection, or inserts at the caret when there is none. The joined text is built in
// a copy and handed to Set, so a replacement gives one change callback rather than one for the
// removal and another for the insertion.
void InputField::Insert(std::string_view typed) {
    if (_readOnly || typed.empty()) return;
    // What replaces the selection must pass the rules on its own first, so that a rejected paste leaves the
    // selection standing.
    const std::size_t start = SelectionStart();
    const std::size_t selected = SelectionEnd() - start;
    std::size_t room = 0;  // 0: no limit
    if (_characterLimit > 0) {
        const auto limit = static_cast<std::size_t>(_characterLimit);
        const std::size_t length = Length() - selected;
        // A full field must return here, because a `room` of 0 would mean no limit to Filter. With
        // limit 10, length 8 and 3 selected, 5 characters remain and `room` is 5.
        if (length >= limit) return;
        room = limit - length;
    }
    std::string kept = _text;
    if (selected > 0) {
        const std::size_t from = RichTextParser::ByteOffsetOf(_text, start);
        const std::size_t to = RichTextParser::ByteOffsetOf(_text, start + selected);
        kept.erase(from, to - from);
    }
    // Filter reads the text for the number rules: give it the text without the selection.
    std::swap(_text, kept);
    const std::string accepted = Filter(typed, room, start);
    // Restores the original text, which Set needs for its comparison; `kept` is again the text
    // without the selection.
    std::swap(_text, kept);
    if (accepted.empty()) return;
    const std::size_t at = RichTextParser::ByteOffsetOf(kept, start);
    kept.insert(at, accepted);
    _caret = _anchor = start + RichTextParser::CountCodePoints(accepted);
    // Set filters the joined text as a whole, so position rules apply once more: "1" typed before
    // "-5" makes "1-5", where the sign is no longer first, and the result is "15".
    Set(kept, true);
    RestartBlink();
}

void InputField::EraseBefore() {
    if (_readOnly) return;
    if (HasSelection()) {
        DeleteSelection();
        RestartBlink();
        return;
    }
    if (_caret == 0) return;
    // Turns the character before the caret into a selection and deletes that: with the caret at 3,
    // the range 2 to 3 goes and the caret ends at 2.
    _anchor = _caret - 1;
    DeleteSelection();
    RestartBlink();
}

void InputField::EraseAfter() {
    if (_readOnly) return;
    if (!HasSelection()) {
        if (_caret >= Length()) return;
        _anchor = _caret + 1;
    }
    DeleteSelection();
    RestartBlink();
}

// Applies the input in a fixed order: shortcuts or typed text, then Backspace and Delete, then
// caret moves. Each step works on the text and caret left by the one before.
void InputField::HandleKeys() {
    const bool shift = Shift();
    const bool control = Control();
    if (control) {
        // SelectedText returns the real characters, not the asterisks, so copy and cut are both
        // off for masked types.
        const bool masked = _contentType == ContentType::Password || _contentType == ContentType::Pin;
        if (Input::GetKeyDown(KeyCode::A)) SelectAll();
        if (Input::GetKeyDown(KeyCode::C) && HasSelection() && !masked) Input::SetClipboardText(SelectedText());
        if (Input::GetKeyDown(KeyCode::X) && HasSelection() && !masked && !_readOnly) {
            Input::SetClipboardText(SelectedText());
            DeleteSelection();
        }
        for (int i = 0; i < Input::KeyPressCount(KeyCode::V) && !_readOnly; ++i) Insert(Input::GetClipboardText());
    } else {
        // Reached only without Control, so characters reported during a shortcut are not typed
        // into the text.
        Insert(Input::InputString());
    }
    for (int i = 0; i < Input::KeyPressCount(KeyCode::Backspace); ++i) EraseBefore();
    for (int i = 0; i < Input::KeyPressCount(KeyCode::Delete); ++i) EraseAfter();
    for (int i = 0; i < Input::KeyPressCount(KeyCode::LeftArrow); ++i) {
        // Without Shift, Left on a selection goes to its start.
        if (!shift && HasSelection()) {
            MoveCaret(SelectionStart(), false);
        } else if (_caret > 0) {
            MoveCaret(_caret - 1, shift);
        }
    }
    for (int i = 0; i < Input::KeyPressCount(KeyCode::RightArrow); ++i) {
        if (!shift && HasSelection()) {
            MoveCaret(SelectionEnd(), false);
        } else {
            MoveCaret(_caret + 1, shift);
        }
    }
    if (_lineType == LineType::SingleLine) {
        if (Input::GetKeyDownOrRepeat(KeyCode::UpArrow)) MoveCaret(0, shift);
        if (Input::GetKeyDownOrRepeat(KeyCode::DownArrow)) MoveCaret(Length(), shift);
    }
    if (Input::GetKeyDownOrRepeat(KeyCode::Home)) MoveCaret(0, shift);
    if (Input::GetKeyDownOrRepeat(KeyCode::End)) MoveCaret(Length(), shift);
}

void InputField::OnUpdateSelected(BaseEventData& /*data*/) {
    if (!_focused) return;
    HandleKeys();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (_lineType == LineType::MultiLineNewline) {
            Insert("\n");
        } else {
            DeactivateInputField();
        }
    }
    // Focus is tested again because Return may have just ended the edit. The old text goes back
    // first, so `_onEndEdit` reports the restored text.
    if (_focused && Input::GetKeyDown(KeyCode::Escape)) {
        Set(_textAtFocus, true);
        DeactivateInputField();
    }
}

// Returns false, leaving `index` alone, if there is no text component, the point can't be mapped
// or the layout is empty. Otherwise `index` is a caret stop within the current text.
bool InputField::CaretIndexAt(Vec2 screen, std::size_t& index) {
    Text* text = _textComponent.Get();
    const RectTransform* rt = text != nullptr ? text->GetRectTransform() : nullptr;
    Vec2 local;
    if (rt == nullptr || !rt->ScreenToLocalPoint(screen, local)) return false;
    const TextLayoutResult& layout = text->CurrentLayout();
    if (layout.caretX.empty() || layout.lines.empty()) return false;
    // The line whose band holds the point (the nearest by its middle), then the nearest stop on it.
    std::size_t line = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const float middle = layout.lines[l].baseline + (layout.ascent + layout.descent) * 0.5f;
        const float distance = std::fabs(local.y - middle);
        if (distance < best) {
            best = distance;
            line = l;
        }
    }
    best = std::numeric_limits<float>::max();
    index = Length();
    // A text of n characters has n + 1 stops, counting the one after the last character. The
    // smaller count keeps the index valid for both the layout and the text.
    const std::size_t stops = std::min(layout.caretX.size(), Length() + 1);
    for (std::size_t i = 0; i < stops; ++i) {
        if (static_cast<std::size_t>(layout.caretLine[i]) != line) continue;
        const float distance = std::fabs(local.x - layout.caretX[i]);
        if (distance < best) {
            best = distance;
            index = i;
        }
    }
    return true;
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    ActivateInputField();
    std::size_t index = 0;
    // Must follow the activation, which puts caret and anchor at the end. A Shift press that also
    // focuses the field therefore selects from the pressed position to the end.
    if (_focused && CaretIndexAt(data.position, index)) MoveCaret(index, Shift());
}

// Nothing to prepare: the press has set the anchor, and OnDrag moves only the caret.
void InputField::OnBeginDrag(PointerEventData& /*data*/) {}

void InputField::OnDrag(PointerEventData& data) {
    if (!_focused || data.button != PointerButton::Primary) return;
    std::size_t index = 0;
    if (CaretIndexAt(data.position, index)) MoveCaret(index, true);
}

void InputField::OnMove(AxisEventData& data) {
    // While editing, arrow keys belong to the caret, so navigation to other controls is held back
    // until the edit ends.
    if (_focused) return;
    Selectable::OnMove(data);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::UpdateDisplay() const {
    if (Text* text = _textComponent.Get()) text->SetText(DisplayText());
    // Depends on the stored text, so the placeholder shows only while the field is empty, focused
    // or not.
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

// Caret rectangles are in the text component's local space, so its transform, not the field's,
// maps the corners.
void InputField::AppendDrawQuads(std::vector<UiQuad>& out) {
    Text* text = _textComponent.Get();
    if (text == nullptr || !text->IsActiveAndEnabled() || !_focused) return;
    const Transform& transform = text->GetTransform();
    const auto add = [&](const Rect& r, Color color) {
        UiQuad q;
        const Vec3 corners[4] = {transform.TransformPoint({r.x, r.y, 0}), transform.TransformPoint({r.x, r.YMax(), 0}),
                                 transform.TransformPoint({r.XMax(), r.YMax(), 0}),
                                 transform.TransformPoint({r.XMax(), r.y, 0})};
        for (std::size_t i = 0; i < 4; ++i) q.position[i] = {corners[i].x, corners[i].y};
        q.uv = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
        q.color = color;
        q.source = UiQuadSource::Color;
        out.push_back(q);
    };
    if (HasSelection()) {
        // One band per line that the range crosses.
        const std::size_t end = SelectionEnd();
        std::size_t i = SelectionStart();
        while (i < end) {
            const Rect first = text->CaretRect(i, 0);
            // For "ab\ncd" with 1 to 4 selected, the first pass stops at 3, on the next line, and
            // steps back to 2 for a band from 1 to 2; the second covers 3 to 4. Starting at `i` +
            // 1 ensures progress.
            std::size_t j = i + 1;
            while (j < end && text->CaretRect(j, 0).y == first.y) ++j;
            // The band ends at the stop before the line's break, or at the range's end on this line.
            Rect last = text->CaretRect(j, 0);
            if (last.y != first.y) last = text->CaretRect(j - 1, 0);
            // Skips bands without width, such as a range that holds only a line break.
            if (last.x > first.x) add({first.x, first.y, last.x - first.x, first.height}, _selectionColor);
            i = j;
        }
    }
    if (CaretVisible()) add(text->CaretRect(_caret, _caretWidth), _caretColor);
}

void InputField::Awake() {
    Selectable::Awake();
    // Typed markup must appear as plain characters, or displayed positions would no longer match
    // indices in `_text`.
    if (Text* text = _textComponent.Get()) text->SetRichText(false);
    const std::string authored = std::move(_text);
    _text.clear();
    // Assigned directly rather than through Set, so cleaning the authored text fires no callback.
    // OnEnable shows the result.
    _text = Filter(authored, _characterLimit > 0 ? static_cast<std::size_t>(_characterLimit) : 0, 0);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so text input stops and `_onEndEdit` still
    // fires.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::InputField)
