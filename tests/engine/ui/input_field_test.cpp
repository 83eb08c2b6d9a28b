// Input fields: focus by pointer, typing with a caret, editing keys, the character limit and edit events.
#include "engine/ui/input_field.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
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

}  // namespace
}  // namespace EngineTest
