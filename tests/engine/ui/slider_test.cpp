// Sliders: a press jumps to the pointer, a drag follows it, values are clamped and rounded, visuals follow.
#include "engine/ui/slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using Engine::Vec2;

// Drives a slider with injected pointer input and with direct calls, then checks its value, the
// anchors of its fill and handle, and the values told to listeners. SetUp builds the slider with
// its parts and records notifications in values. Pointer input takes effect in the Frame call that
// follows it, so each step injects, runs a frame and then checks.
class SliderTest : public UiFixture {
protected:
    // A 200 × 20 slider centred on the screen (x 540 … 740): fill area and handle area fill it.
    void SetUp() override {
        UiFixture::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& rt = MakeBox(canvas.GetGameObject(), "Slider", {0, 0}, {200, 20});
        // The object stays inactive until its references and listener are set, so the slider has
        // them when it is activated below.
        rt.GetGameObject().SetActive(false);
        rt.GetGameObject().AddComponent<Engine::UiImage>();
        Engine::RectTransform& fillArea =
            MakeElement(rt.GetGameObject(), "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill = &MakeElement(fillArea.GetGameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The fill takes no pointer hits, so a press over it goes to what lies beneath.
        fill->GetGameObject().AddComponent<Engine::UiImage>().SetRaycastTarget(false);
        Engine::RectTransform& handleArea =
            MakeElement(rt.GetGameObject(), "HandleArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Both anchors sit at x = 0 and span the full height. The slider moves the handle by
        // shifting these anchors, while its width stays 20.
        handle = &MakeElement(handleArea.GetGameObject(), "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
        handle->GetGameObject().AddComponent<Engine::UiImage>();
        slider = &rt.GetGameObject().AddComponent<Engine::Slider>();
        slider->_fillRect = fill;
        slider->_handleRect = handle;
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
        rt.GetGameObject().SetActive(true);
        Frame();
    }

    Engine::Slider* slider = nullptr;
    Engine::RectTransform* fill = nullptr;
    Engine::RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointerFromTheFirstPixelOfMovement) {
    // The pointer is 50 pixels into a 200-pixel slider: 50 / 200 = 0.25.
    InjectedInput::MovePointer(590, 360);
    InjectedInput::PressButton();
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(fill->AnchorMax(), (Vec2{0.25f, 1}));
    EXPECT_EQ(handle->AnchorMin(), (Vec2{0.25f, 0}));

    // The handle is under the pointer now: dragging keeps the grab offset and needs no threshold.
    InjectedInput::MovePointer(592, 360);
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.26f);
    // Far past the right end the value stops at 1, and leaving the slider's height does not end
    // the drag.
    InjectedInput::MovePointer(900, 340);
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    InjectedInput::ReleaseButton();
    Frame();
    // Releasing the button adds no further notification.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.26f, 1.0f}));

    // Whole numbers over a range; the value follows the direction.
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetDirection(Engine::Slider::Direction::RightToLeft);
    // From the left this is 43 / 200 = 0.215, so from the right 0.785. Over 0 to 10 that is 7.85,
    // which rounds to 8.
    InjectedInput::Click(583, 360);
    Frame();
    EXPECT_EQ(slider->Value(), 8.0f);
    // The fill now grows from the right edge, so its left anchor is 1 - 0.8 = 0.2.
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.2f);
    EXPECT_EQ(fill->AnchorMax(), (Vec2{1, 1}));
}

TEST_F(SliderTest, ValuesSetInCodeAreClampedAndAFilledFillImageGetsTheAmount) {
    slider->SetValue(3);
    EXPECT_EQ(slider->Value(), 1.0f);
    slider->SetValueWithoutNotify(-1);
    EXPECT_EQ(slider->Value(), 0.0f);
    // The clamped 1 is what listeners hear, and the silent change to 0 is absent.
    EXPECT_EQ(values, (std::vector<float>{1.0f}));

    auto* image = fill->GetGameObject().GetComponent<Engine::UiImage>();
    image->SetType(Engine::UiImage::Type::Filled);
    slider->SetNormalizedValue(0.4f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
    // A filled image shows the value through its fill amount, so its anchors stay stretched over
    // the whole area.
    EXPECT_EQ(fill->AnchorMax(), (Vec2{1, 1}));

    slider->SetInteractable(false);
    // A click at the right end would give 1 if the slider still took input.
    InjectedInput::Click(740, 360);
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
}

}  // namespace
}  // namespace EngineTest
