// Finding a runtime's frame systems by class: the first one added wins, and remembered answers follow every
// addition and removal.
#include "engine/runtime/frame_system.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

class SystemA : public Engine::FrameSystem {};
class SystemADerived final : public SystemA {};
class SystemB final : public Engine::FrameSystem {};
class NeverAdded final : public Engine::FrameSystem {};

TEST(FrameSystemTest, FindsTheFirstAddedSystemOfTheClassOrABaseAndFollowsAdditionsAndRemovals) {
    Engine::Runtime runtime;
    SystemADerived derived;
    SystemA plain;
    SystemB b;

    // Absent answers are remembered too; a later addition must still be found.
    EXPECT_EQ(runtime.FindFrameSystem<SystemA>(), nullptr);
    EXPECT_EQ(runtime.FindFrameSystem<SystemB>(), nullptr);
    runtime.AddFrameSystem(derived);
    EXPECT_EQ(runtime.FindFrameSystem<SystemA>(), &derived);
    EXPECT_EQ(runtime.FindFrameSystem<SystemADerived>(), &derived);
    EXPECT_EQ(runtime.FindFrameSystem<SystemB>(), nullptr);

    // A newer system of the class does not replace the older one.
    runtime.AddFrameSystem(plain);
    runtime.AddFrameSystem(b);
    EXPECT_EQ(runtime.FindFrameSystem<SystemA>(), &derived);
    EXPECT_EQ(runtime.FindFrameSystem<const SystemA>(), &derived);
    EXPECT_EQ(runtime.FindFrameSystem<SystemB>(), &b);
    EXPECT_EQ(runtime.FindFrameSystem<NeverAdded>(), nullptr);

    // Removing the answer gives the next one in order; removing the last gives none.
    runtime.RemoveFrameSystem(derived);
    EXPECT_EQ(runtime.FindFrameSystem<SystemA>(), &plain);
    EXPECT_EQ(runtime.FindFrameSystem<SystemADerived>(), nullptr);
    runtime.RemoveFrameSystem(plain);
    EXPECT_EQ(runtime.FindFrameSystem<SystemA>(), nullptr);
    EXPECT_EQ(runtime.FindFrameSystem<SystemB>(), &b);

    // Added again, it comes after the remaining systems.
    runtime.AddFrameSystem(plain);
    runtime.AddFrameSystem(derived);
    EXPECT_EQ(runtime.FindFrameSystem<SystemA>(), &plain);
    runtime.RemoveFrameSystem(plain);
    runtime.RemoveFrameSystem(derived);
    runtime.RemoveFrameSystem(b);
}

TEST(FrameSystemTest, EachRuntimeAnswersForItsOwnSystems) {
    SystemB first;
    SystemB second;
    auto outer = std::make_unique<Engine::Runtime>();
    outer->AddFrameSystem(first);
    EXPECT_EQ(outer->FindFrameSystem<SystemB>(), &first);
    {
        Engine::Runtime inner;
        EXPECT_EQ(inner.FindFrameSystem<SystemB>(), nullptr);
        inner.AddFrameSystem(second);
        EXPECT_EQ(inner.FindFrameSystem<SystemB>(), &second);
        EXPECT_EQ(outer->FindFrameSystem<SystemB>(), &first);
        inner.RemoveFrameSystem(second);
    }
    EXPECT_EQ(outer->FindFrameSystem<SystemB>(), &first);
    outer->RemoveFrameSystem(first);
    outer.reset();

    // An owned system leaves with its runtime; the next runtime starts without one.
    {
        Engine::Runtime owner;
        Engine::FrameSystem& adopted = owner.AdoptFrameSystem(std::make_unique<SystemB>());
        EXPECT_EQ(owner.FindFrameSystem<SystemB>(), &adopted);
    }
    Engine::Runtime next;
    EXPECT_EQ(next.FindFrameSystem<SystemB>(), nullptr);
}

}  // namespace
}  // namespace EngineTest
