// Transform composition and the moved flag.
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Quat;
using Engine::Vec3;

// Checks how world placement follows from a chain of parents, and how the moved flag of each
// object reacts to writes on itself and on those above it. No frames are run, so each effect has
// to be visible right after the call that causes it. Positions are compared within 1e-4 to allow
// for rounding in the rotation, while flags are compared exactly. The tests create a runtime
// before their first object.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
    Engine::Runtime runtime;
    GameObject& parent = GameObject::Create("P");
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalRotation(Quat::FromZDegrees(90));
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("C", runtime.ActiveScene(), &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and shifted by
    // the parent's (1, 0, 0), giving (1, 2, 0).
    ExpectNear(child.GetTransform().Position(), {1, 2, 0});
    // This sets a world position, so the child's local one has to be worked back through the
    // parent's shift, rotation and scale.
    child.GetTransform().SetPosition({0, 0, 5});
    ExpectNear(child.GetTransform().Position(), {0, 0, 5});
    // The true argument keeps the world placement, so the position holds although the parent's
    // transform no longer applies.
    child.SetParent(nullptr, true);
    ExpectNear(child.GetTransform().Position(), {0, 0, 5});
}

TEST(TransformTest, MovedFlagStartsClearAndIsSetOnlyByRealChangesIncludingAParents) {
    Engine::Runtime runtime;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", runtime.ActiveScene(), &parent);
    EXPECT_FALSE(child.GetTransform().HasChanged());
    child.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_FALSE(child.GetTransform().HasChanged()) << "writing the same value is no move";
    parent.GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(child.GetTransform().HasChanged());
    child.GetTransform().SetHasChanged(false);
    // The scale is already (1, 1, 1), so this parent write changes nothing and the child's cleared
    // flag stays clear.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_FALSE(child.GetTransform().HasChanged());
    GameObject& copy = Engine::Instantiate(parent);
    EXPECT_FALSE(copy.Child(0).GetTransform().HasChanged()) << "a new copy starts clear";
}

// Each flag is its own: a write reaches every object below the written one (however deep), clearing one
// object's flag clears no other, and a flag set by hand belongs to that object only.
TEST(TransformTest, MovedFlagsOfATreeAreSetAndClearedObjectByObject) {
    Engine::Runtime runtime;
    GameObject& root = GameObject::Create("R");
    GameObject& middle = GameObject::Create("M", runtime.ActiveScene(), &root);
    GameObject& leaf = GameObject::Create("L", runtime.ActiveScene(), &middle);
    GameObject& sibling = GameObject::Create("S", runtime.ActiveScene(), &root);
    // Reads the flags in the order root, middle, leaf, sibling; the expected lists below use the
    // same order.
    auto flags = [&] {
        return std::vector<bool>{root.GetTransform().HasChanged(), middle.GetTransform().HasChanged(),
                                 leaf.GetTransform().HasChanged(), sibling.GetTransform().HasChanged()};
    };
    auto clearAll = [&] {
        for (GameObject* o : {&root, &middle, &leaf, &sibling}) o->GetTransform().SetHasChanged(false);
    };
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false}));

    middle.GetTransform().SetLocalRotation(Quat::FromZDegrees(30));
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, true, false})) << "below the written object only";
    middle.GetTransform().SetHasChanged(false);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, true, false})) << "clearing a parent leaves its child";
    leaf.GetTransform().SetHasChanged(false);
    // Both lower flags were cleared just before, so all four values come from this one write.
    root.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, true})) << "a root write reaches the grandchild";

    clearAll();
    sibling.GetTransform().SetHasChanged(true);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, true})) << "set by hand: that object alone";
    sibling.GetTransform().SetHasChanged(false);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false}));

    // A child made under an object moved earlier starts clear; moving an object under another flags the moved
    // subtree (its new parent's earlier moves are not news to it once it is cleared).
    GameObject& late = GameObject::Create("N", runtime.ActiveScene(), &root);
    EXPECT_FALSE(late.GetTransform().HasChanged());
    // The tree is now root, sibling, middle, leaf in a single chain. Only the moved object and the
    // leaf below it are flagged, not the new parent.
    middle.SetParent(&sibling, false);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, true, false}));
    clearAll();
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false}));
    // The write reaches middle and leaf through their new parent, while the root above stays
    // clear.
    sibling.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, true, true})) << "the new parent's moves reach it";
}

}  // namespace
}  // namespace EngineTest
