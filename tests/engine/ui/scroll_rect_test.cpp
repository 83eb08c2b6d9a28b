// Scroll views: normalized positions, wheel, drags, elastic return, scroll bars, clipping of drawing and hits.
#include "engine/ui/scroll_rect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;

class ScrollRectTest : public UiFixture {
protected:
    // A 200 × 100 view (screen x 540 … 740, y 310 … 410) over a 200 × 400 column of four 100-high items,
    // the content's top at the view's top.
    void SetUp() override {
        UiFixture::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& view = MakeBox(canvas.GetGameObject(), "Scroll", {0, 0}, {200, 100});
        view.GetGameObject().SetActive(false);
        view.GetGameObject().AddComponent<Engine::Graphic>();
        content = &MakeElement(view.GetGameObject(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
        for (int i = 0; i < 4; ++i) {
            Engine::RectTransform& item =
                MakeElement(content->GetGameObject(), "Item" + std::to_string(i), {0, 1}, {1, 1}, {0.5f, 1},
                            {0, -100.0f * static_cast<float>(i)}, {0, 100});
            item.GetGameObject().AddComponent<Engine::UiImage>();
        }
        scroll = &view.GetGameObject().AddComponent<Engine::ScrollRect>();
        scroll->_content = content;
        scroll->_horizontal = false;
        scroll->_movementType = Engine::ScrollRect::MovementType::Clamped;
        scroll->_inertia = false;
        scroll->OnValueChanged().AddListener([this](Engine::Vec2 p) { positions.push_back(p.y); });
        view.GetGameObject().SetActive(true);
        Frame();
    }

    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionsMapTheContentsTravelToZeroThroughOne) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);  // the content is no wider than the view
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.5f);
    Frame();
    EXPECT_EQ(positions, (std::vector<float>{0.5f}));

    // Content shorter than the view counts as view-sized.
    content->SetSizeDelta({0, 60});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, TheWheelAndDragsMoveTheContentWithinTheViewsEdges) {
    scroll->SetScrollSensitivity(20);
    scroll->SetVerticalNormalizedPosition(0.5f);
    InjectedInput::MovePointer(640, 360);
    InjectedInput::Scroll(0, 1);  // away from the player: show what is above
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 130);
    InjectedInput::Scroll(0, 10);
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);

    InjectedInput::PressButton();
    Frame();
    InjectedInput::MovePointer(640, 400);
    Frame();
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 40);
    InjectedInput::MovePointer(640, 900);
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
    InjectedInput::ReleaseButton();
    Frame();
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, ElasticContentPulledPastTheEdgeSpringsBack) {
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    InjectedInput::MovePointer(640, 360);
    InjectedInput::PressButton();
    Frame();
    InjectedInput::MovePointer(640, 260);  // pulling the top down, past the edge
    Frame();
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);  // the rubber band gives less than the pointer moved
    InjectedInput::ReleaseButton();
    Frame(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, ItemsOutsideTheViewportAreCutFromTheDrawListAndCannotBeHit) {
    EXPECT_NE(scroll->GetGameObject().GetComponent<Engine::RectMask2D>(), nullptr);
    scroll->SetVerticalNormalizedPosition(0.5f);  // items 1 and 2 are half visible
    Frame();
    const Engine::UiDrawList& list = Engine::UiSystem::Current().DrawList();
    ASSERT_EQ(list.quads.size(), 2u);
    const Engine::UiQuad& upper = list.quads[0];
    EXPECT_EQ(upper.position[0], (Engine::Vec2{540, 360}));
    EXPECT_EQ(upper.position[2], (Engine::Vec2{740, 410}));
    // Item 1 shows its lower half, item 2 its upper half.
    EXPECT_EQ(upper.uv[0], (Engine::Vec2{0, 0}));
    EXPECT_EQ(upper.uv[2], (Engine::Vec2{1, 0.5f}));
    EXPECT_TRUE(upper.clipped);
    EXPECT_EQ(upper.clip, (Engine::Rect{540, 310, 200, 100}));
    EXPECT_EQ(list.quads[1].position[0], (Engine::Vec2{540, 310}));
    EXPECT_EQ(list.quads[1].uv[0], (Engine::Vec2{0, 0.5f}));
    EXPECT_EQ(list.quads[1].uv[1], (Engine::Vec2{0, 1}));

    const auto hits = Engine::UiRaycaster::RaycastAll({640, 380});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Item1");
    // Item 0 lies above the view, at y 410 … 510: nothing of it is hit there.
    EXPECT_TRUE(Engine::UiRaycaster::RaycastAll({640, 460}).empty());
}

TEST_F(ScrollRectTest, AScrollBarShowsTheViewsShareAndPositionAndMovesTheContent) {
    // A 20 × 100 track right of the view (screen x 780 … 800, y 310 … 410).
    Engine::RectTransform& track = MakeBox(*scroll->GetGameObject().Parent(), "Bar", {150, 0}, {20, 100});
    track.GetGameObject().SetActive(false);
    track.GetGameObject().AddComponent<Engine::UiImage>();
    Engine::RectTransform& handle =
        MakeElement(track.GetGameObject(), "Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handle.GetGameObject().AddComponent<Engine::UiImage>();
    auto& bar = track.GetGameObject().AddComponent<Engine::Scrollbar>();
    bar._handleRect = &handle;
    bar._direction = Engine::Scrollbar::Direction::BottomToTop;
    track.GetGameObject().SetActive(true);
    scroll->GetGameObject().SetActive(false);
    scroll->_verticalScrollbar = &bar;
    scroll->GetGameObject().SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(bar.Size(), 0.25f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_EQ(handle.AnchorMin(), (Engine::Vec2{0, 0.75f}));

    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);

    bar.SetValue(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
    // A press on the track near its top puts the handle's centre there (as far as it goes).
    InjectedInput::Click(790, 405);
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    // Dragging the handle down by half the track's travel (37.5 pixels) scrolls halfway.
    InjectedInput::MovePointer(790, 390);
    InjectedInput::PressButton();
    Frame();
    InjectedInput::MovePointer(790, 390 - 37.5f);
    Frame();
    InjectedInput::ReleaseButton();
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
}

}  // namespace
}  // namespace EngineTest
