// Depth sorting of level objects and of single objects, the sprite effects and the animation-state behaviours.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/random/random.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "framework/level/animation_for_process.h"
#include "framework/level/random_transition_behaviour.h"
#include "framework/level/simple_y_sorter.h"
#include "framework/level/sortable_part.h"
#include "framework/level/sorter.h"
#include "framework/level/sprite_fade_effect.h"
#include "framework/level/sprite_highlight_effect.h"

namespace {

using ::testing::ElementsAre;

// Members are built before the constructor body runs, so the runtime and driver exist by the time
// the platform is marked as running. The other fixtures here derive from this one and share its
// helpers.
class DepthSortingTest : public ::testing::Test {
protected:
    DepthSortingTest() { Engine::PlatformInfo::SetRunning(true); }

    // A root object at height `y` with `renderers` sprite renderers on children, on `layer`.
    static Engine::GameObject& MakeObject(const std::string& name, float y, int renderers,
                                          const std::string& layer = Tessel::SortablePart::kSortedLayer) {
        // The root is built inactive and returned that way. Callers add their component and
        // activate the root themselves, so the component first becomes active with all the
        // renderer children in place.
        Engine::GameObject& root = Engine::GameObject::Create(name);
        root.SetActive(false);
        root.GetTransform().SetPosition({0.0f, y, 0.0f});
        for (int i = 0; i < renderers; ++i) {
            // Children are created in index order, so Child(i) of the root carries the i-th
            // renderer; the tests rely on this when they pick a renderer by child index.
            Engine::GameObject& child =
                Engine::GameObject::Create(name + "." + std::to_string(i), *root.GetScene(), &root);
            child.AddComponent<Engine::SpriteRenderer>().SetSortingLayerName(layer);
        }
        return root;
    }
    // With the default of two renderers a part takes two consecutive orders, so three parts fill 0
    // to 5.
    static Tessel::SortablePart& MakeSortable(const std::string& name, float y, int renderers = 2) {
        Engine::GameObject& root = MakeObject(name, y, renderers);
        auto& part = root.AddComponent<Tessel::SortablePart>();
        root.SetActive(true);
        return part;
    }
    // Orders are listed in the part's own renderer order, so ElementsAre checks the stacking
    // inside the part as well as its place among the others.
    static std::vector<int> Orders(const Tessel::SortablePart& part) {
        std::vector<int> orders;
        for (const auto& renderer : part.AffectedRenderers()) orders.push_back(renderer->SortingOrder());
        return orders;
    }

    // Must stay declared before the driver, which takes a reference to it: members are built in
    // declaration order and destroyed in reverse.
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.02f};
};

// One running number passes through all the parts from the greatest y down. Objects are registered
// out of height order, so registration order alone could not give the expected result.
TEST_F(DepthSortingTest, TheFarthestObjectIsNumberedFirstAndEqualHeightsGoToTheLaterRegistered) {
    auto& high = MakeSortable("high", 3.0f);
    auto& low = MakeSortable("low", 1.0f);
    auto& middle = MakeSortable("middle", 2.0f);
    // Refreshing by hand numbers the parts at once; no frame runs in this test.
    Tessel::Sorter::Instance()->Refresh();
    EXPECT_THAT(Orders(high), ElementsAre(0, 1));
    EXPECT_THAT(Orders(middle), ElementsAre(2, 3));
    EXPECT_THAT(Orders(low), ElementsAre(4, 5));

    // The twin shares height 2.0 with middle but is registered later, so it takes 2 and 3 and
    // pushes middle to 4, 5 and low to 6, 7.
    auto& twin = MakeSortable("twin", 2.0f);
    Tessel::Sorter::Instance()->Refresh();
    EXPECT_THAT(Orders(twin), ElementsAre(2, 3)) << "registered after middle at the same height";
    EXPECT_THAT(Orders(middle), ElementsAre(4, 5));
    EXPECT_THAT(Orders(low), ElementsAre(6, 7));
}

TEST_F(DepthSortingTest, ADisabledObjectIsSkippedAndKeepsItsOrdersAndOtherLayersAreNotTouched) {
    auto& high = MakeSortable("high", 3.0f);
    auto& low = MakeSortable("low", 1.0f);
    Tessel::Sorter::Instance()->Refresh();
    // Disabling the part removes it from the sorter's list, which leaves one entry.
    high.SetEnabled(false);
    EXPECT_EQ(Tessel::Sorter::Instance()->SortableParts().size(), 1u);
    Tessel::Sorter::Instance()->Refresh();
    // High keeps the 0, 1 of the first refresh, while low moves from 2, 3 to 0, 1. A skipped part
    // reserves no numbers, so the two now overlap.
    EXPECT_THAT(Orders(high), ElementsAre(0, 1));
    EXPECT_THAT(Orders(low), ElementsAre(0, 1));

    // A renderer on another layer, and the renderers of a nested sortable object, are not this part's.
    Engine::GameObject& house = MakeObject("house", 5.0f, 1);
    Engine::GameObject& sign = MakeObject("sign", 0.0f, 1, "UI");
    sign.SetParent(&house);
    Engine::GameObject& chimney = MakeObject("chimney", 0.0f, 1);
    chimney.SetParent(&house);
    // The chimney gets its own part before the house does, so its renderer already belongs to a
    // nested sortable object when the house's part is added.
    chimney.AddComponent<Tessel::SortablePart>();
    auto& housePart = house.AddComponent<Tessel::SortablePart>();
    // MakeObject leaves each root switched off by its own flag, so activating the house is not
    // enough: the sign and the chimney are switched on as well. Otherwise they might be missing
    // merely for being inactive.
    house.SetActive(true);
    sign.SetActive(true);
    chimney.SetActive(true);
    // An assertion that stops the test, because the next line indexes the first element. The
    // house's own renderer child was created before the other two were parented, so it is
    // Child(0).
    ASSERT_EQ(housePart.AffectedRenderers().size(), 1u);
    EXPECT_EQ(&housePart.AffectedRenderers()[0]->GetGameObject(), &house.Child(0));
}

TEST_F(DepthSortingTest, TheSorterRefreshesEveryTenthOfAScaledSecondAndRestsWhilePaused) {
    auto& first = MakeSortable("first", 1.0f, 1);
    auto& second = MakeSortable("second", 2.0f, 1);
    driver.RunFrames(1);
    // A known starting point: second at height 2 gets order 0 and first at height 1 gets order 1.
    Tessel::Sorter::Instance()->Refresh();
    ASSERT_THAT(Orders(second), ElementsAre(0));

    // First now stands above second (4 against 2), so the next refresh has to swap their orders;
    // until then the old numbers show that none has happened.
    first.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(20);
    EXPECT_THAT(Orders(first), ElementsAre(1)) << "paused: no refresh";
    Engine::Time::SetTimeScale(1.0f);
    // Longer than the tenth of a second between refreshes, so one falls due however much of the
    // interval had already passed before the pause.
    driver.RunSeconds(0.15);
    EXPECT_THAT(Orders(first), ElementsAre(0));
    EXPECT_THAT(Orders(second), ElementsAre(1));
}

// The base order is the negated height in hundredths, rounded: 1.234 gives -123. Each renderer
// then adds its index, so Child(2) gets -123 + 2 = -121.
TEST_F(DepthSortingTest, ASimpleYSorterStacksItsRenderersFromTheRoundedHeightAndLeavesIgnoredOnesAlone) {
    // Starting on "Default" makes the layer change visible: the sorted renderers move to
    // "LevelObjects" and the ignored one stays behind.
    Engine::GameObject& object = MakeObject("cart", 1.234f, 4, "Default");
    auto& sorter = object.AddComponent<Tessel::SimpleYSorter>();
    sorter.SetSortingLayer("LevelObjects");
    auto* ignored = object.Child(3).GetComponent<Engine::SpriteRenderer>();
    // A value far from the -123 to -120 that stacking four renderers would give, so any write by
    // the sorter would show.
    ignored->SetSortingOrder(77);
    sorter.SetIgnoreRenderers({Engine::Ref<Engine::Renderer>(ignored)});
    object.SetActive(true);
    driver.RunFrames(1);
    EXPECT_EQ(sorter.BaseOrder(), -123);
    EXPECT_EQ(object.Child(2).GetComponent<Engine::SpriteRenderer>()->SortingOrder(), -121);
    EXPECT_EQ(object.Child(2).GetComponent<Engine::SpriteRenderer>()->SortingLayerName(), "LevelObjects");
    EXPECT_EQ(ignored->SortingOrder(), 77);
    EXPECT_EQ(ignored->SortingLayerName(), "Default");

    // Inverting subtracts the index instead of adding it: Child(2) goes from -121 to -123 - 2 =
    // -125, while the base stays the same.
    sorter.SetInvertOrder(true);
    driver.RunFrames(1);
    EXPECT_EQ(object.Child(2).GetComponent<Engine::SpriteRenderer>()->SortingOrder(), -125);

    // Halves go to the even neighbour; the sorting point counts rotated with the object.
    struct Case {
        float y;
        Engine::Vec3 point;
        float degrees;
        int base;
    };
    // 0.125 is 12.5 hundredths and goes to 12, while 0.135 is 13.5 and goes to 14; always rounding
    // halves up would give 13 for the first. In the last case the point lies 0.5 along x, and a
    // turn of 90 degrees lifts it to 0.5 along y, hence -50.
    for (const Case& c : {Case{0.125f, {}, 0.0f, -12}, Case{0.135f, {}, 0.0f, -14},
                          Case{0.0f, {0.0f, 0.5f, 0.0f}, 0.0f, -50}, Case{0.0f, {0.5f, 0.0f, 0.0f}, 90.0f, -50}}) {
        object.GetTransform().SetPosition({0.0f, c.y, 0.0f});
        object.GetTransform().SetRotation(Engine::Quat::FromEulerDegrees({0.0f, 0.0f, c.degrees}));
        sorter.SetSortingPoint(c.point);
        // No frame runs in this loop, so BaseOrder has to work from the position, rotation and
        // sorting point as they are at the call.
        EXPECT_EQ(sorter.BaseOrder(), c.base) << "y " << c.y << " rotation " << c.degrees;
    }
}

// The pictures are compared by address, so two blank sprites are enough. The fixture owns them and
// the renderers are given plain pointers.
class SpriteEffectsTest : public DepthSortingTest {
protected:
    std::unique_ptr<Engine::Sprite> oldPicture = std::make_unique<Engine::Sprite>();
    std::unique_ptr<Engine::Sprite> newPicture = std::make_unique<Engine::Sprite>();
};

TEST_F(SpriteEffectsTest, ASpriteChangeShowsTheOldPictureOnTheEffectChildWhileTheFadeRuns) {
    Engine::GameObject& object = Engine::GameObject::Create("well");
    // Kept inactive until the sprite, layer and order are set, so the fade effect first becomes
    // active on a fully prepared main renderer.
    object.SetActive(false);
    auto& main = object.AddComponent<Engine::SpriteRenderer>();
    main.SetSprite(oldPicture.get());
    main.SetSortingLayerName("LevelObjects");
    main.SetSortingOrder(4);
    auto& fade = object.AddComponent<Tessel::SpriteFadeEffect>();
    object.SetActive(true);
    // The effect's renderer sits on a child named "FadeEffect" that takes over the main layer. The
    // child stays inactive until a sprite change gives it something to show.
    Engine::SpriteRenderer* effect = fade.EffectRenderer();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetGameObject().Name(), "FadeEffect");
    EXPECT_EQ(effect->SortingLayerName(), "LevelObjects");
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());

    // Progress stays at 1: the old picture shows until the end of the next frame.
    main.SetSprite(newPicture.get());
    driver.RunFrames(1);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(effect->GetSprite(), oldPicture.get());
    driver.RunFrames(1);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());

    // A running fade: opacities follow the progress, the child is drawn at the main renderer's order.
    main.SetSprite(oldPicture.get());
    // The sprite has just gone back to the old picture, so the new one is now the outgoing picture
    // on the child. At progress 0.25 the main renderer has opacity 0.25 and the child the
    // remaining 0.75.
    fade.SetTransitionProgress(0.25f);
    main.SetSortingOrder(9);
    // Two frames were enough to hide the child at progress 1, so its still being active here shows
    // that an unfinished progress keeps the fade alive.
    driver.RunFrames(2);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(effect->GetSprite(), newPicture.get());
    EXPECT_FLOAT_EQ(main.GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(effect->GetColor().a, 0.75f);
    EXPECT_EQ(effect->SortingOrder(), 9);

    // Disabling in mid-fade must restore full opacity; otherwise the main picture would stay at a
    // quarter of it with no fade left to finish the job.
    object.SetActive(false);
    EXPECT_FLOAT_EQ(main.GetColor().a, 1.0f);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
}

TEST_F(SpriteEffectsTest, TheHighlightSwellsToItsCeilingAndEasesBackWhenCancelled) {
    Engine::GameObject& object = Engine::GameObject::Create("mill");
    object.SetActive(false);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    auto& highlight = object.AddComponent<Tessel::SpriteHighlightEffect>();
    object.SetActive(true);
    highlight.StartEffect();
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(highlight.CurrentHighlightRate(), 1.0f) << "the first frame only waits";
    // Five frames lift the rate from 1.0 to 1.10, which is 0.02 a frame, and the material's
    // "_Highlight" value follows it.
    driver.RunFrames(5);
    EXPECT_NEAR(highlight.CurrentHighlightRate(), 1.10f, 1e-5);
    EXPECT_NEAR(renderer.GetMaterial().GetFloat("_Highlight"), 1.10f, 1e-5);
    // Without a ceiling, forty more frames at 0.02 would reach 1.90; the rate stops at 1.26.
    driver.RunFrames(40);
    EXPECT_NEAR(highlight.CurrentHighlightRate(), 1.26f, 1e-4);

    highlight.CancelEffect();
    driver.RunFrames(40);
    // The way back may end a little under 1, so the test accepts a resting rate anywhere from 0.98
    // to 1, plus a small tolerance.
    EXPECT_LE(highlight.CurrentHighlightRate(), 1.0f + 1e-4f);
    EXPECT_GT(highlight.CurrentHighlightRate(), 0.98f - 1e-4f);
    const float rested = highlight.CurrentHighlightRate();
    object.SetActive(false);
    // The effect is started while the object is inactive, and the object is then switched on and
    // off with no frame between. The exact comparison holds because nothing may advance the rate
    // in that time.
    highlight.StartEffect();
    object.SetActive(true);
    object.SetActive(false);
    driver.RunFrames(5);
    EXPECT_EQ(highlight.CurrentHighlightRate(), rested) << "disabled: the rate stays";
}

class AnimationBehaviourTest : public DepthSortingTest {
protected:
    // The single layer is created on first use. The clip may be null for a state that needs no
    // animation. Callers use the returned reference straight away, before they add another state.
    Engine::AnimatorState& AddState(const std::string& name, Engine::AnimationClip* clip) {
        if (controller._layers.empty()) controller._layers.emplace_back();
        Engine::AnimatorState& state = controller._layers[0]._states.emplace_back();
        state._name = name;
        state._clip = clip;
        return state;
    }

    Engine::AnimatorController controller;
};

TEST_F(AnimationBehaviourTest, AProgressParameterIsShownAsAStillFrameOfItsState) {
    auto clip = std::make_unique<Engine::AnimationClip>();
    clip->_length = 2.0f;
    // x runs from 0 to 10 over the two seconds of the clip, so a normalized time p shows as x =
    // 10p: 0.3 gives 3.
    clip->_transforms.push_back({"", {{0.0f, {0.0f, 0.0f}}, {2.0f, {10.0f, 0.0f}}}, {}, {}});
    controller._floats = {{"Progress", 0.0f}};
    auto behaviour = std::make_unique<Tessel::AnimationForProcess>();
    behaviour->SetAnimatorProgressParameter("Progress");
    // The state takes ownership of the behaviour, while the clip stays owned by the test and has
    // to outlive the frames run below.
    AddState("build", clip.get())._behaviours.push_back(std::move(behaviour));

    Engine::GameObject& site = Engine::GameObject::Create("site");
    auto& animator = site.AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    // The step from 0.8 back to 0.5 matters: ordinary playback moves forward, so the state can
    // land there only by following the parameter.
    for (float progress : {0.3f, 0.8f, 0.5f}) {
        animator.SetFloat("Progress", progress);
        driver.RunFrames(1);
        EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, progress, 1e-5);
        EXPECT_NEAR(site.GetTransform().LocalPosition().x, 10.0f * progress, 1e-3);
    }
}

TEST_F(AnimationBehaviourTest, EnteringAStatePicksEachTransitionAtRandomAndANonPositiveCountPicksZero) {
    // -1 is a result neither state may produce, so the first check fails if entering the state
    // does not write the parameter.
    controller._ints = {{"Pick", -1}};
    auto behaviour = std::make_unique<Tessel::RandomTransitionBehaviour>();
    behaviour->SetAnimatorRandomParameter("Pick");
    behaviour->SetRandomTransitionsCount(3);
    AddState("idle", nullptr)._behaviours.push_back(std::move(behaviour));
    auto zero = std::make_unique<Tessel::RandomTransitionBehaviour>();
    // No transitions count is set here, so this behaviour keeps its default and is expected to
    // write 0 on each entry.
    zero->SetAnimatorRandomParameter("Pick");
    AddState("rest", nullptr)._behaviours.push_back(std::move(zero));

    // A fixed seed makes the run repeatable, so the check at the end that all three values came up
    // cannot fail by chance from one run to the next.
    Engine::Random::InitState(7);
    Engine::GameObject& worker = Engine::GameObject::Create("worker");
    auto& animator = worker.AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    std::vector<int> seen(3, 0);
    // Alternating the states means each pass enters a different state from the last. "idle" gets
    // 30 of the 60 passes, about ten for each of its three values.
    for (int i = 0; i < 60; ++i) {
        animator.Play(i % 2 == 0 ? "idle" : "rest");
        driver.RunFrames(1);
        const int pick = animator.GetInt("Pick");
        if (i % 2 == 0) {
            // Both bounds must hold before the pick is used as an index: a negative value would
            // turn into a huge one in the cast.
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, 3);
            ++seen[static_cast<std::size_t>(pick)];
        } else {
            ASSERT_EQ(pick, 0);
        }
    }
    EXPECT_THAT(seen, ::testing::Each(::testing::Gt(0)));
}

}  // namespace
