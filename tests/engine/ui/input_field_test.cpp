// Input fields: focus by pointer, typing with a caret, editing keys, the character limit and edit events.
#include "engine/ui/input_field.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using Engine::KeyCode;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& rt = MakeBox(canvas.GetGameObject(), "Field", {0, 0}, {300, 40});
        rt.GetGameObject().SetActive(false);
        rt.GetGameObject().AddComponent<Engine::UiImage>();
        Engine::RectTransform& textRect =
            MakeElement(rt.GetGameObject(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        text = &textRect.GetGameObject().AddComponent<Engine::Text>();
        text->SetFont(&MetricFont());
        text->SetFontSize(20);
        text->SetRaycastTarget(false);
        Engine::RectTransform& placeholderRect =
            MakeElement(rt.GetGameObject(), "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        placeholder = &placeholderRect.GetGameObject().AddComponent<Engine::Text>();
        placeholder->SetText("Your name");
        placeholder->SetRaycastTarget(false);
        field = &rt.GetGameObject().AddComponent<Engine::InputField>();
        field->_textComponent = text;
        field->_placeholder = placeholder;
        field->_caretBlinkRate = 0;
        field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        rt.GetGameObject().SetActive(true);
        Frame();
    }

    // The field's listeners write into this fixture: end the run (ending a pending edit) while they exist.
    void TearDown() override { runtime.Shutdown(); }

    void Type(const std::string& typed) {
        InjectedInput::TypeText(typed);
        Frame();
    }
    void Tap(KeyCode key) {
        InjectedInput::TapKey(key);
        Frame();
    }
    bool CaretDrawn() {
        const Engine::UiDrawList& list = Engine::UiSystem::Current().DrawList();
        for (const Engine::UiQuad& q : list.quads) {
            if (q.source == Engine::UiQuadSource::Color && q.color == field->_caretColor) return true;
        }
        return false;
    }

    Engine::InputField* field = nullptr;
    Engine::Text* text = nullptr;
    Engine::Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, AClickFocusesTheFieldAndTypedTextGoesInAtTheCaret) {
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(placeholder->Enabled());
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");

    InjectedInput::Click(640, 360);
    Frame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Engine::Input::IsTextInputActive());
    EXPECT_TRUE(CaretDrawn());

    Type("h\u00e9llo");
    EXPECT_EQ(field->GetText(), "h\u00e9llo");
    EXPECT_EQ(text->GetText(), "h\u00e9llo");
    EXPECT_FALSE(placeholder->Enabled());
    EXPECT_EQ(field->CaretPosition(), 5u);

    Tap(KeyCode::Backspace);
    Tap(KeyCode::LeftArrow);
    Tap(KeyCode::LeftArrow);
    Type("<X>");
    EXPECT_EQ(field->GetText(), "h\u00e9<X>ll");
    EXPECT_EQ(field->CaretPosition(), 5u);
    Tap(KeyCode::Delete);
    Tap(KeyCode::Home);
    Type("\t!");
    EXPECT_EQ(field->GetText(), "!h\u00e9<X>l");
    // The caret stands after "!" in the plain (not rich) text: one box of 12 from the left edge.
    const Engine::Rect caret = text->CaretRect(field->CaretPosition(), 1);
    EXPECT_EQ(caret.x, -150 + 12);

    Tap(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Engine::Input::IsTextInputActive());
    EXPECT_FALSE(CaretDrawn());
    EXPECT_EQ(ends, (std::vector<std::string>{"!h\u00e9<X>l"}));
    EXPECT_EQ(changes,
              (std::vector<std::string>{"h\u00e9llo", "h\u00e9ll", "h\u00e9<X>ll", "h\u00e9<X>l", "!h\u00e9<X>l"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCapsTypingAndEscapeRestoresTheTextOfTheEdit) {
    field->SetCharacterLimit(4);
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abcd");
    InjectedInput::Click(640, 360);
    Frame();
    Tap(KeyCode::Backspace);
    Type("xyz");
    EXPECT_EQ(field->GetText(), "abcx");
    Tap(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abcd"}));

    // Selecting something else ends an edit too.
    InjectedInput::Click(640, 360);
    Frame();
    EXPECT_TRUE(field->IsFocused());
    InjectedInput::Click(10, 10);
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(Engine::EventSystem::Current().CurrentSelectedGameObject(), nullptr);
}

// Holds `modifier` while `key` is tapped (one frame).
void Chord(KeyCode modifier, KeyCode key) {
    InjectedInput::PressKey(modifier);
    InjectedInput::TapKey(key);
}

TEST_F(InputFieldTest, ShiftSelectsTypingReplacesTheSelectionAndEditingKeysRepeatWhileHeld) {
    field->SetText("hello world");
    InjectedInput::Click(640, 360);
    Frame();
    ASSERT_EQ(field->CaretPosition(), 11u);
    // Shift+Home selects back to the start; Shift+Right from there shrinks it from the caret's end.
    Chord(KeyCode::LeftShift, KeyCode::Home);
    Frame();
    EXPECT_EQ(field->SelectedText(), "hello world");
    InjectedInput::TapKey(KeyCode::RightArrow);
    InjectedInput::TapKey(KeyCode::RightArrow);
    Frame();
    InjectedInput::ReleaseKey(KeyCode::LeftShift);
    EXPECT_EQ(field->SelectedText(), "llo world");
    Type("p!");
    EXPECT_EQ(field->GetText(), "hep!");
    EXPECT_FALSE(field->HasSelection());

    // A held Backspace erases once when it goes down and once per platform repeat.
    InjectedInput::PressKey(KeyCode::Backspace);
    InjectedInput::RepeatKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->GetText(), "he");
    InjectedInput::RepeatKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->GetText(), "h");
    InjectedInput::ReleaseKey(KeyCode::Backspace);
    InjectedInput::RepeatKey(KeyCode::Backspace);  // stale: after the release
    Frame();
    EXPECT_EQ(field->GetText(), "h");

    // Left without Shift collapses a selection to its start instead of moving.
    field->SetText("abc");
    field->SetSelection(3, 1);
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(field->CaretPosition(), 1u);
    EXPECT_FALSE(field->HasSelection());
}

TEST_F(InputFieldTest, CopyCutAndPasteGoThroughTheClipboard) {
    field->SetText("one two");
    InjectedInput::Click(640, 360);
    Frame();
    Chord(KeyCode::LeftControl, KeyCode::A);
    Frame();
    EXPECT_EQ(field->SelectedText(), "one two");
    InjectedInput::TapKey(KeyCode::C);
    Frame();
    EXPECT_EQ(Engine::Input::GetClipboardText(), "one two");
    field->SetSelection(3, 7);
    InjectedInput::TapKey(KeyCode::X);
    Frame();
    EXPECT_EQ(field->GetText(), "one");
    EXPECT_EQ(Engine::Input::GetClipboardText(), " two");

    // Pasted text is filtered like typed text: a single line loses its line breaks, and the limit holds.
    InjectedInput::SetClipboardText("\n2\t3\n45");
    field->SetCharacterLimit(6);
    field->SetCaretPosition(0);
    InjectedInput::TapKey(KeyCode::V);
    Frame();
    InjectedInput::ReleaseKey(KeyCode::LeftControl);
    Frame();
    EXPECT_EQ(field->GetText(), "234one");

    // A password shows stars and keeps its text off the clipboard.
    field->SetContentType(Engine::InputField::ContentType::Password);
    EXPECT_EQ(text->GetText(), "******");
    field->SelectAll();
    Chord(KeyCode::LeftControl, KeyCode::C);
    Frame();
    InjectedInput::ReleaseKey(KeyCode::LeftControl);
    EXPECT_EQ(Engine::Input::GetClipboardText(), "\n2\t3\n45");
}

TEST_F(InputFieldTest, ContentTypesKeepToTheirCharacters) {
    using Content = Engine::InputField::ContentType;
    struct Case {
        Content type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {Content::Standard, "a-1.b c", "a-1.b c"},
        {Content::IntegerNumber, "-12-3.4", "-1234"},
        {Content::DecimalNumber, "-1.5.2,7", "-1.527"},
        {Content::Alphanumeric, "ab c_1\u00e9", "abc1"},
        {Content::Name, "Anne-Marie O'Neil 3", "Anne-Marie O'Neil "},
        {Content::EmailAddress, "a.b+c@d.e f<g>", "a.b+c@d.efg"},
        {Content::Pin, "12a34", "1234"},
    };
    for (const Case& c : cases) {
        field->SetText("");
        field->SetContentType(c.type);
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << static_cast<int>(c.type);
    }
    // The rules hold for typing in the middle too: a sign only in front, one decimal point.
    field->SetContentType(Content::DecimalNumber);
    field->SetText("12.5");
    InjectedInput::Click(640, 360);
    Frame();
    field->SetCaretPosition(1);
    Type("-.3");
    EXPECT_EQ(field->GetText(), "132.5");
}

TEST_F(InputFieldTest, APressPutsTheCaretAtTheNearestCharacterAndADragSelects) {
    field->SetText("abcdefgh");
    // The text starts at the field's left edge (x 490); the metric font's characters are 12 pixels wide.
    InjectedInput::Click(490 + 12 * 3 + 2, 360);
    Frame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->CaretPosition(), 3u);

    InjectedInput::MovePointer(490 + 12 * 1 - 3, 360);
    InjectedInput::PressButton();
    Frame();
    for (int x = 490 + 12 * 2; x <= 490 + 12 * 6; x += 12) {
        InjectedInput::MovePointer(static_cast<float>(x), 360);
        Frame();
    }
    InjectedInput::ReleaseButton();
    Frame();
    EXPECT_EQ(field->SelectedText(), "bcdef");
    // The selection is drawn behind the text while focused.
    bool band = false;
    for (const Engine::UiQuad& q : Engine::UiSystem::Current().DrawList().quads) {
        band = band || (q.source == Engine::UiQuadSource::Color && q.color == field->_selectionColor &&
                        q.position[3].x - q.position[0].x == 12 * 5);
    }
    EXPECT_TRUE(band);
}

}  // namespace
}  // namespace EngineTest
