// Authored calls by method name, with argument conversion and failure isolation.
#include "engine/object/message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

// Checks that SendMessage reaches methods by their declared names, converts the argument to the
// parameter type and returns the number of components called. One class declares four methods and
// logs what three of them receive; the other only derives from it. Both tests put one of each on
// the same object, so a full delivery counts 2.
class Lamp : public Engine::Behaviour {
    VELORA_CLASS(Lamp, Engine::Behaviour)

public:
    std::vector<std::string> calls;
    void Light() { calls.push_back("Light"); }
    void Dim(float amount) { calls.push_back("Dim " + std::to_string(amount)); }
    void Label(const std::string& text) { calls.push_back("Label " + text); }
    void Break() { throw std::runtime_error("lamp broke"); }
    static void DeclareMethods(Engine::Methods<Lamp>& m) {
        m.Add("Light", &Lamp::Light).Add("Dim", &Lamp::Dim).Add("Label", &Lamp::Label).Add("Break", &Lamp::Break);
    }
};

// Declares nothing of its own; inherits Lamp's methods.
class BigLamp : public Lamp {
    VELORA_CLASS(BigLamp, Lamp)
};

TEST(MessageTest, CallsEveryComponentThatDeclaresTheMethodIncludingInheritedOnes) {
    Engine::Runtime runtime;
    Engine::GameObject& object = Engine::GameObject::Create("Lamps");
    Lamp& lamp = object.AddComponent<Lamp>();
    BigLamp& big = object.AddComponent<BigLamp>();
    EXPECT_EQ(Engine::SendMessage(object, "Light"), 2);
    // The integer 2 arrives as a float, and std::to_string prints six decimals, giving "Dim
    // 2.000000".
    EXPECT_EQ(Engine::SendMessage(object, "Dim", Engine::MethodArgument::Int(2)), 2);
    EXPECT_EQ(Engine::SendMessage(object, "Label", Engine::MethodArgument::String("on")), 2);
    // A name that no component declares yields zero receivers.
    EXPECT_EQ(Engine::SendMessage(object, "Missing"), 0);
    EXPECT_THAT(lamp.calls, ::testing::ElementsAre("Light", "Dim 2.000000", "Label on"));
    // Each component logs into its own list, so equal lists mean both received the same calls in
    // the same order.
    EXPECT_EQ(big.calls, lamp.calls);
}

TEST(MessageTest, AFailingCallIsLoggedAndTheNextReceiverIsStillCalled) {
    Engine::Runtime runtime;
    Engine::LogCapture capture;
    Engine::GameObject& object = Engine::GameObject::Create("Lamps");
    object.AddComponent<Lamp>();
    object.AddComponent<BigLamp>();
    // A call that throws still counts as delivered: both components throw, the result is 2, and
    // each failure logs one error.
    EXPECT_EQ(Engine::SendMessage(object, "Break"), 2);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::Lamp)
VELORA_REGISTER_CLASS(EngineTest::BigLamp)
