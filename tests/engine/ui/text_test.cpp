// The Text component: layout sizes, best fit, sprite lookup by name, and text written straight into its field.
#include "engine/ui/text.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/render/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::Vec2;

class TextTest : public UiFixture {
protected:
    Engine::Text& Label(Vec2 size) {
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& rt = MakeBox(canvas.GetGameObject(), "Label", {0, 0}, size);
        auto& text = rt.GetGameObject().AddComponent<Engine::Text>();
        text.SetFont(&MetricFont());
        text.SetFontSize(20);
        return text;
    }
};

TEST_F(TextTest, PreferredSizesAreTheUnwrappedWidthAndTheWrappedHeight) {
    Engine::Text& text = Label({100, 50});
    text.SetText("aaaa bbbb cccc");
    EXPECT_EQ(text.PreferredWidth(), 12 * 12 + 2 * 6);
    EXPECT_EQ(text.PreferredHeight(), 20 + 2 * 24);  // three lines at 100 wide
    text.SetWrap(false);
    EXPECT_EQ(text.PreferredHeight(), 20);
    text.SetLineSpacing(2);
    text.SetText("a\nb");
    EXPECT_EQ(text.PreferredHeight(), 20 + 48);

    // A write straight into the field is picked up too.
    text._text = "abc";
    EXPECT_EQ(text.PreferredWidth(), 36);
}

TEST_F(TextTest, BestFitTakesTheLargestWholeSizeThatFitsWithinItsRange) {
    Engine::Text& text = Label({100, 20});
    text.SetWrap(false);
    text.SetText("abcdefghij");
    text.SetBestFit(true, 10, 40);
    // At 17 a box advances round(10.2) = 10 and a line is 14 + 3 high; at 18 the boxes advance 11.
    EXPECT_EQ(text.ResolvedFontSize(), 17);
    EXPECT_EQ(text.CurrentLayout().size, (Vec2{100, 17}));
    text.SetBestFit(true, 30, 40);
    EXPECT_EQ(text.ResolvedFontSize(), 30);  // nothing fits: the minimum
    text.SetBestFit(false, 30, 40);
    EXPECT_EQ(text.ResolvedFontSize(), 20);
}

TEST_F(TextTest, SpriteTagsAreLookedUpByNameAndAMissingSpriteIsReportedOnce) {
    auto wood = Engine::Sprite::Create(nullptr, {0, 0, 16, 16}, {0.5f, 0.5f}, 100, "wood");
    int lookups = 0;
    Engine::UiSystem::Current().SetSpriteLookup([&](std::string_view name, std::int32_t index) -> Engine::Sprite* {
        ++lookups;
        return name == "wood" && index == 0 ? wood.get() : nullptr;
    });
    Engine::Text& text = Label({300, 50});
    Engine::LogCapture capture;
    text.SetText("<sprite=\"wood\" index=0> and <sprite=\"stone\">");
    ASSERT_EQ(text.ResolvedSprites().size(), 2u);
    EXPECT_EQ(text.ResolvedSprites()[0], wood.get());
    EXPECT_EQ(text.ResolvedSprites()[1], nullptr);
    (void)text.CurrentLayout();
    (void)text.PreferredWidth();
    EXPECT_EQ(lookups, 2);
    std::size_t reports = 0;
    for (const Engine::LogLine& line : capture.Lines()) {
        if (line.message.find("no sprite named \"stone\"") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1u);

    // A destroyed sprite stops being drawn.
    wood.reset();
    EXPECT_EQ(text.ResolvedSprites()[0], nullptr);
}

}  // namespace
}  // namespace EngineTest
