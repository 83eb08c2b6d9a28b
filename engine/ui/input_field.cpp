// InputField: focus, typing, caret movement, display and the caret quad.
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

// Drops control characters (and, for a single line, line breaks) and cuts `text` to `limit` characters.
std::string Filter(std::string_view text, bool multiLine, std::size_t limit) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t p = 0; p < text.size();) {
        const char32_t c = RichTextParser::Decode(text, p);
        const bool lineBreak = c == U'\n';
        if ((c < 0x20 && !(lineBreak && multiLine)) || c == 0x7F) continue;
        if (limit > 0 && count >= limit) break;
        RichTextParser::AppendUtf8(c, out);
        ++count;
    }
    return out;
}

}  // namespace

std::size_t InputField::Length() const { return RichTextParser::CountCodePoints(_text); }

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Set(std::string_view text, bool sendCallback) {
    std::string filtered = Filter(text, _lineType == LineType::MultiLineNewline,
                                  _characterLimit > 0 ? static_cast<std::size_t>(_characterLimit) : 0);
    if (filtered == _text) return;
    _text = std::move(filtered);
    _caret = std::min(_caret, Length());
    UpdateDisplay();
    if (sendCallback) _onValueChanged.Invoke(this, _text);
}

void InputField::SetCharacterLimit(std::int32_t limit) {
    _characterLimit = limit;
    SetText(_text);
}

void InputField::SetCaretPosition(std::size_t position) {
    _caret = std::min(position, Length());
    RestartBlink();
}

void InputField::RestartBlink() { _blinkStart = Runtime::TryCurrent() != nullptr ? Time::UnscaledTime() : 0.0; }

bool InputField::CaretVisible() const {
    if (!_focused || _readOnly) return false;
    if (_caretBlinkRate <= 0 || Runtime::TryCurrent() == nullptr) return true;
    const double phase = std::fmod((Time::UnscaledTime() - _blinkStart) * _caretBlinkRate, 1.0);
    return phase < 0.5;
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _textAtFocus = _text;
    _caret = Length();
    RestartBlink();
    if (!_readOnly) Input::StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    if (!_readOnly) Input::StopTextInput();
    _onEndEdit.Invoke(this, _text);
}

void InputField::Insert(std::string_view typed) {
    if (_readOnly || typed.empty()) return;
    std::size_t room = 0;  // 0: no limit
    if (_characterLimit > 0) {
        const auto limit = static_cast<std::size_t>(_characterLimit);
        const std::size_t length = Length();
        if (length >= limit) return;
        room = limit - length;
    }
    const std::string accepted = Filter(typed, _lineType == LineType::MultiLineNewline, room);
    if (accepted.empty()) return;
    const std::size_t at = RichTextParser::ByteOffsetOf(_text, _caret);
    std::string text = _text;
    text.insert(at, accepted);
    _caret += RichTextParser::CountCodePoints(accepted);
    Set(text, true);
    RestartBlink();
}

void InputField::EraseBefore() {
    if (_readOnly || _caret == 0) return;
    const std::size_t from = RichTextParser::ByteOffsetOf(_text, _caret - 1);
    const std::size_t to = RichTextParser::ByteOffsetOf(_text, _caret);
    std::string text = _text;
    text.erase(from, to - from);
    --_caret;
    Set(text, true);
    RestartBlink();
}

void InputField::EraseAfter() {
    if (_readOnly || _caret >= Length()) return;
    const std::size_t from = RichTextParser::ByteOffsetOf(_text, _caret);
    const std::size_t to = RichTextParser::ByteOffsetOf(_text, _caret + 1);
    std::string text = _text;
    text.erase(from, to - from);
    Set(text, true);
    RestartBlink();
}

void InputField::OnUpdateSelected(BaseEventData& /*data*/) {
    if (!_focused) return;
    Insert(Input::InputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseBefore();
    if (Input::GetKeyDown(KeyCode::Delete)) EraseAfter();
    if (Input::GetKeyDown(KeyCode::LeftArrow) && _caret > 0) SetCaretPosition(_caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(_caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(Length());
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (_lineType == LineType::MultiLineNewline) {
            Insert("\n");
        } else {
            DeactivateInputField();
        }
    }
    if (_focused && Input::GetKeyDown(KeyCode::Escape)) {
        Set(_textAtFocus, true);
        DeactivateInputField();
    }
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
    if (Text* text = _textComponent.Get()) text->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::AppendDrawQuads(std::vector<UiQuad>& out) {
    Text* text = _textComponent.Get();
    if (text == nullptr || !text->IsActiveAndEnabled() || !CaretVisible()) return;
    const Rect r = text->CaretRect(_caret, _caretWidth);
    const Transform& transform = text->GetTransform();
    UiQuad q;
    const Vec3 corners[4] = {transform.TransformPoint({r.x, r.y, 0}), transform.TransformPoint({r.x, r.YMax(), 0}),
                             transform.TransformPoint({r.XMax(), r.YMax(), 0}),
                             transform.TransformPoint({r.XMax(), r.y, 0})};
    for (std::size_t i = 0; i < 4; ++i) q.position[i] = {corners[i].x, corners[i].y};
    q.uv = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
    q.color = _caretColor;
    q.source = UiQuadSource::Color;
    out.push_back(q);
}

void InputField::Awake() {
    Selectable::Awake();
    if (Text* text = _textComponent.Get()) text->SetRichText(false);
    _text = Filter(_text, _lineType == LineType::MultiLineNewline,
                   _characterLimit > 0 ? static_cast<std::size_t>(_characterLimit) : 0);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::InputField)
