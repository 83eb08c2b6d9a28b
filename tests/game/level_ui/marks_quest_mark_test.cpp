// Quest marks: one per source of the drawer's kind, shown and hidden by the source's reports, gone with either side.
#include <gtest/gtest.h>

#include "engine/object/behaviour.h"
#include "tests/game/level_ui/marks_fixture.h"

namespace MarksTest {
namespace {

using Velora::QuestMarkDrawer;

// Stands in for the quest object component: an engine behaviour that is a mark source.
class FakeQuestObject : public Engine::Behaviour, public Velora::QuestMarkSource {
public:
    // Added to the object's position: a source at (18, 0) has its mark at (18, 1).
    Engine::Vec3 offset{0.0f, 1.0f, 0.0f};
    // Decides which of the two drawers takes the source, so it is set before the source is offered
    // to them.
    bool questionMark = false;

    [[nodiscard]] Engine::Vec3 QuestMarkPosition() const override { return GetTransform().Position(); }
    [[nodiscard]] Engine::Vec3 QuestMarkOffset() const override { return offset; }
    [[nodiscard]] bool IsQuestionMark() const override { return questionMark; }
};

class MarksQuestMarkTest : public MarksFixture {
protected:
    // Creates the source but does not offer it to the drawers; each test does that itself, after
    // LoadLevel has built them.
    static FakeQuestObject& MakeQuestObject(const std::string& name, float x, bool questionMark) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto& quest = object.AddComponent<FakeQuestObject>();
        quest.questionMark = questionMark;
        return quest;
    }
    static QuestMarkDrawer& Drawer(const char* name) {
        // Looked up by path, because two drawers of the same type exist and a search by type could
        // return either.
        return *Engine::FindGameObject(std::string("UI/") + name)->GetComponent<QuestMarkDrawer>();
    }
};

TEST_F(MarksQuestMarkTest, EachDrawerMarksTheSourcesOfItsKindAndObeysTheirReports) {
    LoadLevel({});
    FakeQuestObject& well = MakeQuestObject("Well", 18.0f, false);
    FakeQuestObject& riddle = MakeQuestObject("Riddle", 22.0f, true);
    QuestMarkDrawer::AddToEveryDrawer(well);
    QuestMarkDrawer::AddToEveryDrawer(riddle);
    // Offered a second time on purpose: neither a second mark nor a second listener may come of
    // it.
    QuestMarkDrawer::AddToEveryDrawer(well);
    EXPECT_EQ(Drawer("Quests").MarkCount(), 1u) << "one mark per source";
    EXPECT_EQ(Drawer("Questions").MarkCount(), 1u);
    EXPECT_EQ(Drawer("Quests").MarkFor(riddle), nullptr);
    EXPECT_EQ(Drawer("Questions").MarkFor(well), nullptr);
    // Both drawers were offered the well, but the one that marks it is the only one that listens
    // to it.
    EXPECT_EQ(well.VisibilityListenerCount(), 1u);

    Engine::GameObject* mark = Drawer("Quests").MarkFor(well);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetTransform().Parent(), &Drawer("Quests").GetTransform());
    // The mark lets pointer input through to what lies beneath it.
    EXPECT_FALSE(mark->GetComponent<Engine::UiImage>()->RaycastTarget());
    // No frame has run since the source was added, so the mark has to be placed on creation. The
    // point is (18, 0) plus the offset (0, 1).
    const Engine::Vec2 over = ScreenOf({18.0f, 1.0f, 0.0f});
    EXPECT_NEAR(PositionOf(*mark).x, over.x, 1e-2f);
    EXPECT_NEAR(PositionOf(*mark).y, over.y, 1e-2f);

    well.ReportVisibility(false);
    // Hiding deactivates the mark; the same object is used again when the source reports itself
    // visible.
    EXPECT_FALSE(mark->ActiveSelf());
    // The object moved while its mark was hidden: shown again, the mark is over it.
    well.GetTransform().SetPosition({19.0f, 0.5f, 0.0f});
    // Checked without running a frame: the report itself has to reposition the mark, to (19, 0.5 +
    // 1), or it would appear at its old place first.
    well.ReportVisibility(true);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_NEAR(PositionOf(*mark).x, ScreenOf({19.0f, 1.5f, 0.0f}).x, 1e-2f);
    EXPECT_NEAR(PositionOf(*mark).y, ScreenOf({19.0f, 1.5f, 0.0f}).y, 1e-2f);

    QuestMarkDrawer::RemoveFromEveryDrawer(well);
    // Count and listener go at once, while the mark's object is looked up a frame later.
    EXPECT_EQ(Drawer("Quests").MarkCount(), 0u);
    EXPECT_EQ(well.VisibilityListenerCount(), 0u);
    driver.RunFrames(1);
    EXPECT_EQ(Engine::FindGameObject("UI/Quests/Quest(Clone)"), nullptr) << "the mark is destroyed";
    // A report after the removal reaches no drawer and must not bring a mark back.
    well.ReportVisibility(true);
    EXPECT_EQ(Drawer("Quests").MarkCount(), 0u);
}

// Covers both orders of destruction: first a source goes while its drawer stays, then the drawer
// goes while a source stays.
TEST_F(MarksQuestMarkTest, AMarkGoesWithItsSourceAndADrawerLetsGoOfItsSources) {
    LoadLevel({});
    FakeQuestObject& well = MakeQuestObject("Well", 18.0f, false);
    FakeQuestObject& tree = MakeQuestObject("Tree", 21.0f, false);
    QuestMarkDrawer::AddToEveryDrawer(well);
    QuestMarkDrawer::AddToEveryDrawer(tree);
    ASSERT_EQ(Drawer("Quests").MarkCount(), 2u);
    // Held as a Ref, which tests false once its object is destroyed; a raw pointer could not be
    // asked that.
    Engine::Ref<Engine::GameObject> wellMark = Drawer("Quests").MarkFor(well);

    // Destroyed without removing itself.
    Engine::Destroy(well.GetGameObject());
    driver.RunFrames(2);
    // The mark left over is the tree's, so losing one source does not disturb the others.
    EXPECT_EQ(Drawer("Quests").MarkCount(), 1u);
    EXPECT_FALSE(wellMark);

    Engine::Destroy(Drawer("Quests").GetGameObject());
    driver.RunFrames(1);
    EXPECT_EQ(tree.VisibilityListenerCount(), 0u);
    // Has no expectation of its own: the report just has to get through with the drawer already
    // destroyed.
    tree.ReportVisibility(false);
}

}  // namespace
}  // namespace MarksTest
