// InputField: an editable single- or multi-line text with a caret, typed text from Input and edit events.
#pragma once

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
// every frame the typed text (Input::InputString) is inserted at the caret; Backspace and Delete erase
// before and after the caret, the arrow keys, Home and End move it; Return (and keypad Enter) ends the edit
// of a single-line field and breaks the line of a multi-line one; Escape ends the edit and restores the text
// it started with. Deselecting ends the edit as well. `_characterLimit` (0: none) caps the length in
// characters; control characters are never inserted. `_onValueChanged` runs after every change of the text
// (typed or set), `_onEndEdit` when an edit ends. The text is shown by `_textComponent` (as plain text, so
// typed "<" stays visible), `_placeholder` while the text is empty; the caret is drawn while focused,
// blinking `_caretBlinkRate` times a second (0: steady).
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public IUiMeshContributor {
    VELORA_CLASS(InputField, Selectable)

public:
    enum class LineType : std::int32_t { SingleLine = 0, MultiLineNewline = 1 };

    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    std::string _text;
    std::int32_t _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    bool _readOnly = false;
    float _caretBlinkRate = 0.85f;
    float _caretWidth = 1.0f;
    Color _caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    UiEvent<std::string> _onValueChanged;
    UiEvent<std::string> _onEndEdit;

    static void DeclareFields(Fields<InputField>& f) {
        f.Add("_textComponent", &InputField::_textComponent)
            .Add("_placeholder", &InputField::_placeholder)
            .Add("_text", &InputField::_text)
            .Add("_characterLimit", &InputField::_characterLimit)
            .Add("_lineType", &InputField::_lineType)
            .Add("_readOnly", &InputField::_readOnly)
            .Add("_caretBlinkRate", &InputField::_caretBlinkRate)
            .Add("_caretWidth", &InputField::_caretWidth)
            .Add("_caretColor", &InputField::_caretColor)
            .Add("_onValueChanged", &InputField::_onValueChanged)
            .Add("_onEndEdit", &InputField::_onEndEdit);
    }

    [[nodiscard]] const std::string& GetText() const { return _text; }
    // Sets the text (cut to the character limit); runs the value-changed event when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    void SetCharacterLimit(std::int32_t limit);
    [[nodiscard]] UiEvent<std::string>& OnValueChanged() { return _onValueChanged; }
    [[nodiscard]] UiEvent<std::string>& OnEndEdit() { return _onEndEdit; }

    [[nodiscard]] bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // The caret, in characters from the start.
    [[nodiscard]] std::size_t CaretPosition() const { return _caret; }
    void SetCaretPosition(std::size_t position);
    // Whether the caret is drawn now (focused and in the visible half of its blink).
    [[nodiscard]] bool CaretVisible() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void AppendDrawQuads(std::vector<UiQuad>& out) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool sendCallback);
    void Insert(std::string_view typed);
    void EraseBefore();
    void EraseAfter();
    void UpdateDisplay() const;
    void RestartBlink();
    [[nodiscard]] std::size_t Length() const;

    bool _focused = false;
    std::size_t _caret = 0;
    double _blinkStart = 0;
    std::string _textAtFocus;
};

}  // namespace Engine
