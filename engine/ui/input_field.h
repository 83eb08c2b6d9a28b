// InputField: an editable single- or multi-line text with a caret, typed text from Input and edit events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/object/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_mesh_contributor.h"

namespace Engine {

// Selecting the field (a press on it) focuses it: platform text input starts (Input::StartTextInput) and
// every frame the typed text (Input::InputString) replaces the selected range, or is inserted at the caret;
// Backspace and Delete erase the selection, else before and after the caret; the arrow keys, Home and End
// move the caret (Up and Down to the first and last character of a single line), with Shift they extend the
// selection from where it started; Ctrl+A selects everything, Ctrl+C copies the selection, Ctrl+X cuts it
// and Ctrl+V pastes the clipboard over it (Input's clipboard; a password field copies nothing). Editing keys
// act again at every platform repeat while held. A press on the text puts the caret at the nearest
// character stop and a drag from there selects up to the pointer. Return (and keypad Enter) ends the edit of
// a single-line field and breaks the line of a multi-line one; Escape ends the edit and restores the text it
// started with. Deselecting ends the edit as well.
//
// `_characterLimit` (0: none) caps the length in characters; control characters are never inserted, and
// `_contentType` keeps to what it allows (Password and Pin are shown as "*"): typed, pasted or set text
// that breaks its rule loses the offending characters. `_onValueChanged` runs after every change of the text
// (typed or set), `_onEndEdit` when an edit ends. The text is shown by `_textComponent` (as plain text, so
// typed "<" stays visible), `_placeholder` while the text is empty; the caret is drawn while focused,
// blinking `_caretBlinkRate` times a second (0: steady), the selection behind the text in `_selectionColor`.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IUpdateSelectedHandler,
                   public IUiMeshContributor {
    VELORA_CLASS(InputField, Selectable)

public:
    enum class LineType : std::int32_t { SingleLine = 0, MultiLineNewline = 1 };
    // Standard: anything; IntegerNumber: digits with a leading "-"; DecimalNumber: the same with one "."
    // (or ","); Alphanumeric: ASCII letters and digits; Name: letters, spaces, "'" and "-"; EmailAddress:
    // ASCII letters, digits and "@.!#$%&'*+-/=?^_`{|}~"; Password: anything, shown masked; Pin: digits,
    // shown masked.
    enum class ContentType : std::int32_t {
        Standard = 0,
        IntegerNumber = 1,
        DecimalNumber = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
        Password = 6,
        Pin = 7,
    };

    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    std::string _text;
    std::int32_t _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    ContentType _contentType = ContentType::Standard;
    bool _readOnly = false;
    float _caretBlinkRate = 0.85f;
    float _caretWidth = 1.0f;
    Color _caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color _selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    UiEvent<std::string> _onValueChanged;
    UiEvent<std::string> _onEndEdit;

    static void DeclareFields(Fields<InputField>& f) {
        f.Add("_textComponent", &InputField::_textComponent)
            .Add("_placeholder", &InputField::_placeholder)
            .Add("_text", &InputField::_text)
            .Add("_characterLimit", &InputField::_characterLimit)
            .Add("_lineType", &InputField::_lineType)
            .Add("_contentType", &InputField::_contentType)
            .Add("_readOnly", &InputField::_readOnly)
            .Add("_caretBlinkRate", &InputField::_caretBlinkRate)
            .Add("_caretWidth", &InputField::_caretWidth)
            .Add("_caretColor", &InputField::_caretColor)
            .Add("_selectionColor", &InputField::_selectionColor)
            .Add("_onValueChanged", &InputField::_onValueChanged)
            .Add("_onEndEdit", &InputField::_onEndEdit);
    }

    [[nodiscard]] const std::string& GetText() const { return _text; }
    // Sets the text (cut to the character limit); runs the value-changed event when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    void SetCharacterLimit(std::int32_t limit);
    [[nodiscard]] ContentType GetContentType() const { return _contentType; }
    // Also drops what the new type does not allow from the text.
    void SetContentType(ContentType type);
    [[nodiscard]] UiEvent<std::string>& OnValueChanged() { return _onValueChanged; }
    [[nodiscard]] UiEvent<std::string>& OnEndEdit() { return _onEndEdit; }

    [[nodiscard]] bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // The caret, in characters from the start. Setting it clears the selection.
    [[nodiscard]] std::size_t CaretPosition() const { return _caret; }
    void SetCaretPosition(std::size_t position);
    // The selected range [start, end) in characters (empty: start == end == the caret). The caret sits at
    // one end, the anchor at the other.
    [[nodiscard]] std::size_t SelectionStart() const { return std::min(_anchor, _caret); }
    [[nodiscard]] std::size_t SelectionEnd() const { return std::max(_anchor, _caret); }
    [[nodiscard]] bool HasSelection() const { return _anchor != _caret; }
    // Selects [anchor, caret) (either order), both clamped to the text.
    void SetSelection(std::size_t anchor, std::size_t caret);
    void SelectAll();
    // The selected text (empty without a selection).
    [[nodiscard]] std::string SelectedText() const;
    // The text as shown: the text, or one "*" per character for Password and Pin.
    [[nodiscard]] std::string DisplayText() const;
    // Whether the caret is drawn now (focused and in the visible half of its blink).
    [[nodiscard]] bool CaretVisible() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // A focused field keeps the arrow keys for its caret; otherwise they navigate.
    void OnMove(AxisEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void AppendDrawQuads(std::vector<UiQuad>& out) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool sendCallback);
    [[nodiscard]] std::string Filter(std::string_view text, std::size_t limit, std::size_t at) const;
    void Insert(std::string_view typed);
    void EraseBefore();
    void EraseAfter();
    void DeleteSelection();
    // Moves the caret; with `extend` the anchor stays (the selection grows), else the selection collapses.
    void MoveCaret(std::size_t position, bool extend);
    void HandleKeys();
    // The caret stop of `_textComponent` nearest a screen point (false without a text component).
    bool CaretIndexAt(Vec2 screen, std::size_t& index);
    void UpdateDisplay() const;
    void RestartBlink();
    [[nodiscard]] std::size_t Length() const;

    bool _focused = false;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    double _blinkStart = 0;
    std::string _textAtFocus;
};

VELORA_ENUM_MEMBERS(InputField::LineType, SingleLine, MultiLineNewline)
VELORA_ENUM_MEMBERS(InputField::ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress,
                    Password, Pin)

}  // namespace Engine
