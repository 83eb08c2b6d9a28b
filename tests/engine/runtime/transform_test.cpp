// Transform composition and the moved flag.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Quat;
using Engine::Vec3;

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
    ExpectNear(child.GetTransform().Position(), {1, 2, 0});
    child.GetTransform().SetPosition({0, 0, 5});
    ExpectNear(child.GetTransform().Position(), {0, 0, 5});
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
    parent.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_FALSE(child.GetTransform().HasChanged());
    GameObject& copy = Engine::Instantiate(parent);
    EXPECT_FALSE(copy.Child(0).GetTransform().HasChanged()) << "a new copy starts clear";
}

}  // namespace
}  // namespace EngineTest
