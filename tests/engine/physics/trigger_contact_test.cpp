// Trigger contacts: when they begin and end, who hears them, and callbacks that destroy things.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"

namespace EngineTest {

// Writes "<own object>+<other object>" on enter and "<own object>-<other object>" on exit.
class PhysicsContactRecorder : public Engine::Behaviour {
    VELORA_CLASS(PhysicsContactRecorder, Engine::Behaviour)

public:
    // One journal serves all recorders, because a function-local static lives until the process
    // ends. It therefore outlasts each runtime and has to be emptied between tests and between
    // cases.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    // Optional hook, run after the beginning has been written down. Left empty, the recorder only
    // writes.
    std::function<void(Engine::Collider2D& other)> onEnter;

    // The line is written before the hook runs, because the hook may destroy either object.
    // Nothing of this object or of the other is read after it returns.
    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        Journal().push_back(GetGameObject().Name() + "+" + other.GetGameObject().Name());
        if (onEnter) onEnter(other);
    }
    // Reads the other object's name, so an ending must be delivered while that object can still be
    // read, even when its destruction is what caused the ending.
    void OnTriggerExit2D(Engine::Collider2D& other) override {
        Journal().push_back(GetGameObject().Name() + "-" + other.GetGameObject().Name());
    }
};

namespace {

using Engine::BoxCollider2D;
using Engine::CircleCollider2D;
using Engine::GameObject;
using Journal = std::vector<std::string>;

// The length of frame that is expected to run a physics step. Shorter frames add up: two of kStep
// / 2 make one step, and a single kStep / 4 after a full step makes none.
constexpr float kStep = 0.02f;

class TriggerContactTest : public ::testing::Test {
protected:
    // Runs after the previous fixture and its runtime are gone, so lines written during that
    // teardown are dropped too.
    void SetUp() override { PhysicsContactRecorder::Journal().clear(); }

    // Everything heard since the last call.
    static Journal Heard() {
        // A moved-from vector is valid but its contents are unspecified, so the clear() below is
        // what guarantees an empty journal.
        Journal out = std::move(PhysicsContactRecorder::Journal());
        PhysicsContactRecorder::Journal().clear();
        return out;
    }

    // Builds an object with one circle of default radius and a recorder. The order of calls
    // matters to the tests, since the older object of a pair is told first. Circles 0.5 apart
    // touch and circles 5 apart do not.
    GameObject& Make(const std::string& name, Engine::Vec2 at, bool trigger, GameObject* parent = nullptr) {
        GameObject& o = GameObject::Create(name, _runtime.ActiveScene(), parent);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<CircleCollider2D>().SetIsTrigger(trigger);
        o.AddComponent<PhysicsContactRecorder>();
        return o;
    }
    static void MoveTo(GameObject& o, Engine::Vec2 at) { o.GetTransform().SetPosition({at.x, at.y, 0}); }
    void Frame(float seconds = kStep) { _runtime.Frame(seconds); }

    // Created anew for each test and destroyed with the fixture, after the locals of the test
    // body. Hooks and listeners still alive by then must not reach into those locals.
    Engine::Runtime _runtime;
};

TEST_F(TriggerContactTest, ContactsBeginAndEndAtPhysicsStepsOnlyAndNeverWhileTimeIsStopped) {
    GameObject& zone = Make("Zone", {0, 0}, true);
    GameObject& unit = Make("Unit", {5, 0}, false);
    Frame();
    MoveTo(unit, {0.5f, 0});
    // The query already finds both circles at the new position, so the silence checked next is not
    // due to a stale position: contacts simply wait for a step.
    EXPECT_EQ(Engine::Physics2D::OverlapPointAll({0.5f, 0}).size(), 2u);
    EXPECT_TRUE(Heard().empty()) << "a query or a move reports nothing";
    Frame(kStep / 2);
    EXPECT_TRUE(Heard().empty()) << "no physics step in this frame";
    // The second half completes a full step, and only now is the contact from the earlier move
    // reported.
    Frame(kStep / 2);
    EXPECT_EQ(Heard(), (Journal{"Zone+Unit", "Unit+Zone"}));
    Frame();
    Frame();
    EXPECT_TRUE(Heard().empty()) << "a lasting contact is reported once";

    // With the scale at 0 no step runs, however many frames pass. Unit is already far away, yet
    // its contact stays open until the first frame after the scale is back at 1.
    Engine::Time::SetTimeScale(0.0f);
    MoveTo(unit, {5, 0});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Heard().empty());
    Engine::Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_EQ(Heard(), (Journal{"Zone-Unit", "Unit-Zone"}));

    // Growing into contact counts like moving.
    zone.GetTransform().SetLocalScale({12, 12, 1});
    // Unit still stands at x = 5, so the scale of 12 on Zone alone closes the distance.
    Frame();
    EXPECT_EQ(Heard(), (Journal{"Zone+Unit", "Unit+Zone"}));
}

TEST_F(TriggerContactTest, OnlyPairsWithATriggerOnDifferentObjectsTouchAndTheOlderIsToldFirst) {
    // The three groups stand around x = 0, 20 and 40, too far apart to touch each other. These two
    // overlap, but neither is a trigger, so they must stay silent.
    Make("SolidA", {0, 0}, false);
    Make("SolidB", {0.5f, 0}, false);
    GameObject& both = Make("Both", {20, 0}, true);
    // Both now carries a trigger circle and a box in the same place. The pair would count if its
    // colliders belonged to different objects.
    both.AddComponent<BoxCollider2D>();
    GameObject& zone = Make("Zone", {40, 0}, true);
    GameObject& otherZone = Make("OtherZone", {40.5f, 0}, true);
    Frame();
    EXPECT_EQ(Heard(), (Journal{"Zone+OtherZone", "OtherZone+Zone"}));

    zone.GetComponent<CircleCollider2D>()->SetIsTrigger(false);
    Frame();
    EXPECT_TRUE(Heard().empty()) << "still one trigger in the pair";
    // The last trigger of the pair is gone, so the contact ends although neither circle has moved.
    otherZone.GetComponent<CircleCollider2D>()->SetIsTrigger(false);
    Frame();
    EXPECT_EQ(Heard(), (Journal{"Zone-OtherZone", "OtherZone-Zone"}));
}

TEST_F(TriggerContactTest, WithinAStepEndingsComeBeforeBeginnings) {
    // ZoneB is made before ZoneA on purpose. If a step reported contacts purely by age of the
    // objects, "ZoneB+Unit" would come ahead of "ZoneA-Unit" in the second check.
    Make("ZoneB", {10, 0}, true);
    Make("ZoneA", {0, 0}, true);
    GameObject& unit = Make("Unit", {0, 0}, false);
    Frame();
    EXPECT_EQ(Heard(), (Journal{"ZoneA+Unit", "Unit+ZoneA"}));
    MoveTo(unit, {10, 0});
    Frame();
    EXPECT_EQ(Heard(), (Journal{"ZoneA-Unit", "Unit-ZoneA", "ZoneB+Unit", "Unit+ZoneB"}));
}

// One way for a touching collider to leave the physics world, with what the test should hear from
// it.
struct LeaveCase {
    std::string name;
    // Applied to the unit (a child of "Holder") while it touches the zone.
    std::function<void(Engine::Runtime&, GameObject& unit)> leave;
    // True where only the collider goes and Unit's recorder stays active. False where Unit itself
    // is deactivated or destroyed, directly or through its parent, so that only Zone is told.
    bool unitHearsToo;
    bool needsFrame;  // deferred: heard at the frame's destroy point
};

TEST_F(TriggerContactTest, LeavingTheWorldEndsContactsAtOnceForTheOtherSideAndForAnOwnerThatStaysActive) {
    const std::vector<LeaveCase> cases = {
        {"collider disabled",
         [](Engine::Runtime&, GameObject& u) { u.GetComponent<CircleCollider2D>()->SetEnabled(false); }, true, false},
        {"collider destroyed at once",
         [](Engine::Runtime& r, GameObject& u) { r.DestroyImmediate(*u.GetComponent<CircleCollider2D>()); }, true,
         false},
        {"collider destroyed at the destroy point",
         [](Engine::Runtime& r, GameObject& u) { r.Destroy(*u.GetComponent<CircleCollider2D>()); }, true, true},
        {"object deactivated", [](Engine::Runtime&, GameObject& u) { u.SetActive(false); }, false, false},
        {"parent deactivated", [](Engine::Runtime&, GameObject& u) { u.Parent()->SetActive(false); }, false, false},
        {"object destroyed at once", [](Engine::Runtime& r, GameObject& u) { r.DestroyImmediate(u); }, false, false},
        {"object destroyed at the destroy point", [](Engine::Runtime& r, GameObject& u) { r.Destroy(u); }, false, true},
        {"parent destroyed at once", [](Engine::Runtime& r, GameObject& u) { r.DestroyImmediate(*u.Parent()); }, false,
         false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own runtime, which is the current one while it lives. The objects
        // created below and the collider count at the end belong to it, not to the fixture's
        // runtime.
        Engine::Runtime runtime;
        PhysicsContactRecorder::Journal().clear();
        GameObject& zone = GameObject::Create("Zone");
        zone.AddComponent<CircleCollider2D>().SetIsTrigger(true);
        zone.AddComponent<PhysicsContactRecorder>();
        GameObject& holder = GameObject::Create("Holder");
        GameObject& unit = GameObject::Create("Unit", runtime.ActiveScene(), &holder);
        unit.AddComponent<PhysicsContactRecorder>();
        unit.AddComponent<CircleCollider2D>();
        runtime.Frame(kStep);
        EXPECT_EQ(Heard(), (Journal{"Zone+Unit", "Unit+Zone"}));

        c.leave(runtime, unit);
        // Cases that act at once are checked without any frame in between. The deferred ones must
        // stay silent first, and then get a quarter step: enough to reach the destroy point, too
        // short for a physics step to be the source of the ending.
        if (c.needsFrame) {
            EXPECT_TRUE(Heard().empty());
            runtime.Frame(kStep / 4);
        }
        EXPECT_EQ(Heard(), (c.unitHearsToo ? Journal{"Zone-Unit", "Unit-Zone"} : Journal{"Zone-Unit"}));
        // Three more steps would bring out an ending reported twice or a contact that begins
        // again.
        for (int i = 0; i < 3; ++i) runtime.Frame(kStep);
        EXPECT_TRUE(Heard().empty());
        // Only Zone's collider is left. A disabled collider, or one on an inactive object, is not
        // counted any more than a destroyed one.
        EXPECT_EQ(Engine::Physics2D::Current().ColliderCount(), 1u);
    }

    // The trigger's side leaving works the same way.
    GameObject& zone = Make("Zone", {0, 0}, true);
    Make("Unit", {0, 0}, false);
    Frame();
    // Drops the two beginnings, so that the next check sees endings alone.
    Heard();
    zone.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Heard(), (Journal{"Zone-Unit", "Unit-Zone"}));
    zone.GetComponent<CircleCollider2D>()->SetEnabled(true);
    EXPECT_TRUE(Heard().empty()) << "joining again begins contacts at the next step";
    Frame();
    EXPECT_EQ(Heard(), (Journal{"Zone+Unit", "Unit+Zone"}));
}

TEST_F(TriggerContactTest, DisabledBehavioursHearNothingButTheContactStillCounts) {
    Make("Zone", {0, 0}, true);
    GameObject& unit = Make("Unit", {0, 0}, false);
    unit.GetComponent<PhysicsContactRecorder>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Heard(), (Journal{"Zone+Unit"}));
    // Enabling the recorder during a contact does not replay the beginning it missed.
    unit.GetComponent<PhysicsContactRecorder>()->SetEnabled(true);
    Frame();
    EXPECT_TRUE(Heard().empty());
    MoveTo(unit, {9, 0});
    Frame();
    // Unit hears this ending without having heard the beginning. What counts is that its recorder
    // is enabled when the call is delivered.
    EXPECT_EQ(Heard(), (Journal{"Zone-Unit", "Unit-Zone"}));
}

// Each block works at its own place, x = 0, 100, 200 and 300, so objects of one block cannot touch
// those of another.
TEST_F(TriggerContactTest, CallbacksMayDestroyEitherSideOrEverythingWithoutHarm) {
    {
        SCOPED_TRACE("the trigger destroys what enters, at once");
        GameObject& net = Make("Net", {0, 0}, true);
        // Net is older and is told first. Its hook destroys Bird before Bird's turn, so "Bird+Net"
        // never appears and the ending reaches Net at once.
        net.GetComponent<PhysicsContactRecorder>()->onEnter = [this](Engine::Collider2D& other) {
            _runtime.DestroyImmediate(other.GetGameObject());
        };
        Make("Bird", {0.5f, 0}, false);
        Frame();
        // The bird never heard the beginning, so it hears no ending either.
        EXPECT_EQ(Heard(), (Journal{"Net+Bird", "Net-Bird"}));
        // The first three blocks clean up after themselves, because the third expects a collider
        // count of 0 for the whole world.
        Engine::Runtime::Current().DestroyImmediate(net);
    }
    {
        SCOPED_TRACE("what enters destroys the trigger, at once");
        Make("Trap", {100, 0}, true);
        GameObject& bull = Make("Bull", {100, 0}, false);
        // Here the younger side acts, so both beginnings are heard before Trap goes. Only Bull is
        // left to hear the ending.
        bull.GetComponent<PhysicsContactRecorder>()->onEnter = [this](Engine::Collider2D& other) {
            _runtime.DestroyImmediate(other.GetGameObject());
        };
        Frame();
        EXPECT_EQ(Heard(), (Journal{"Trap+Bull", "Bull+Trap", "Bull-Trap"}));
        _runtime.DestroyImmediate(bull);
    }
    {
        SCOPED_TRACE("a trigger destroys itself and a whole crowd on the first contact");
        GameObject& bomb = Make("Bomb", {200, 0}, true);
        std::vector<Engine::Ref<GameObject>> crowd;
        crowd.reserve(20);
        // The crowd stands between x = 200 and 200.19, overlapping Bomb and one another. U0, U3
        // and so on up to U18 are triggers, so contacts inside the crowd are also due in this step
        // when Bomb's hook destroys everyone.
        for (int i = 0; i < 20; ++i)
            crowd.emplace_back(&Make("U" + std::to_string(i), {200.0f + 0.01f * i, 0}, i % 3 == 0));
        bomb.GetComponent<PhysicsContactRecorder>()->onEnter = [&](Engine::Collider2D&) {
            for (auto& u : crowd) {
                // A Ref tests false once its object is destroyed, which keeps a second run of the
                // hook from destroying anything twice.
                if (u) _runtime.DestroyImmediate(*u);
            }
            _runtime.DestroyImmediate(bomb);
        };
        Frame();
        const Journal heard = Heard();
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(heard[0], "Bomb+U0");
        // Every beginning that was heard is matched by an ending, for each side.
        std::multiset<std::string> open;
        // "Bomb+U0" and "Bomb-U0" both become the key "Bomb|U0", so an ending closes its own
        // beginning. U0's view of the same contact would be "U0|Bomb", a separate key.
        for (const std::string& line : heard) {
            const auto sign = line.find_first_of("+-");
            const std::string pair = line.substr(0, sign) + "|" + line.substr(sign + 1);
            if (line[sign] == '+') {
                open.insert(pair);
            } else {
                // The count must be exactly 1: 0 means an ending nobody saw begin, 2 a beginning
                // reported twice. It also makes the erase below, which removes all equal keys,
                // remove just one.
                ASSERT_EQ(open.count(pair), 1u) << line;
                open.erase(pair);
            }
        }
        EXPECT_TRUE(open.empty());
        EXPECT_EQ(Engine::Physics2D::Current().ColliderCount(), 0u);
    }
    {
        SCOPED_TRACE("destroying at the destroy point");
        GameObject& sink = Make("Sink", {300, 0}, true);
        // Destroy waits for the destroy point, so Drop still gets its turn to hear the beginning.
        // The ending follows within the same frame, for Sink only.
        sink.GetComponent<PhysicsContactRecorder>()->onEnter = [this](Engine::Collider2D& other) {
            _runtime.Destroy(other.GetGameObject());
        };
        Make("Drop", {300, 0}, false);
        Frame();
        EXPECT_EQ(Heard(), (Journal{"Sink+Drop", "Drop+Sink", "Sink-Drop"}));
    }
}

// Contacts found through the broad phase agree with a test of every pair, as colliders move.
TEST_F(TriggerContactTest, ManyMovingCollidersAgreeWithTestingEveryPair) {
    // The test's own record of a body, from which the expected contacts are computed. The trigger
    // flag must change together with the collider's.
    struct Body {
        Engine::Ref<GameObject> object;
        float radius;
        bool trigger;
    };
    std::uint32_t seed = 12345;
    // The fixed seed gives the same layout on every run. The state wraps modulo 2^32, and its
    // upper 24 bits, which a float holds exactly, are divided by 2^24 to give a fraction from 0 to
    // just under 1. A fraction of 0.5 turns (-40, 40) into 0.
    auto random = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Body> bodies;
    for (int i = 0; i < 400; ++i) {
        // Every eighth body makes 50 triggers among 400. They may be up to four times as large as
        // the solids, so that enough pairs overlap.
        const bool trigger = i % 8 == 0;
        GameObject& o = GameObject::Create("B" + std::to_string(i));
        o.GetTransform().SetPosition({random(-40, 40), random(-40, 40), 0});
        auto& c = o.AddComponent<CircleCollider2D>();
        c.SetRadius(random(0.2f, trigger ? 4.0f : 1.0f));
        c.SetIsTrigger(trigger);
        bodies.push_back({Engine::Ref<GameObject>(&o), c.Radius(), trigger});
    }
    // The contacts as heard: an ordered pair per listener, from a recorder on the lower-index object.
    std::set<std::pair<std::int32_t, std::int32_t>> heard;
    // Each body carries one, so a contact between two bodies is stored twice, once in each order.
    // The expected set is filled the same way.
    class Listener final : public Engine::Behaviour {
    public:
        // Not owned. While it is null, callbacks are ignored.
        std::set<std::pair<std::int32_t, std::int32_t>>* heard = nullptr;
        void OnTriggerEnter2D(Engine::Collider2D& other) override {
            if (heard == nullptr) return;
            // A body has a single collider, so a pair can be open only once. A failed insert means
            // a repeated beginning, and an erase of 0 below means an ending without one.
            EXPECT_TRUE(heard->insert({GetGameObject().GetInstanceID(), other.GetGameObject().GetInstanceID()}).second);
        }
        void OnTriggerExit2D(Engine::Collider2D& other) override {
            if (heard == nullptr) return;
            EXPECT_EQ(heard->erase({GetGameObject().GetInstanceID(), other.GetGameObject().GetInstanceID()}), 1u);
        }
    };
    // Attached before the first frame, so no beginning is missed.
    for (Body& b : bodies) b.object->AddComponent<Listener>().heard = &heard;

    for (int round = 0; round < 8; ++round) {
        Frame();
        std::set<std::pair<std::int32_t, std::int32_t>> expected;
        std::set<std::pair<std::int32_t, std::int32_t>> ambiguous;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = 0; j < bodies.size(); ++j) {
                if (i == j || !(bodies[i].trigger || bodies[j].trigger)) continue;
                const Engine::Vec3 d =
                    bodies[i].object->GetTransform().Position() - bodies[j].object->GetTransform().Position();
                // The distance between centres less both radii. Radii of 1 and 0.5 at a distance
                // of 1.2 give -0.3, an overlap. The radii need no scaling because no body's scale
                // is changed.
                const float gap = std::sqrt(d.x * d.x + d.y * d.y) - (bodies[i].radius + bodies[j].radius);
                const std::pair<std::int32_t, std::int32_t> key{bodies[i].object->GetInstanceID(),
                                                                bodies[j].object->GetInstanceID()};
                // Circles that barely touch or barely miss may go either way through rounding, so
                // such pairs are left out of both sets.
                if (std::fabs(gap) < 1e-3f) {
                    ambiguous.insert(key);
                } else if (gap < 0) {
                    expected.insert(key);
                }
            }
        }
        std::set<std::pair<std::int32_t, std::int32_t>> actual;
        for (const auto& key : heard) {
            if (!ambiguous.contains(key)) actual.insert(key);
        }
        EXPECT_EQ(actual, expected) << "round " << round;
        // Keeps the comparison from passing on nearly empty sets. Pairs are counted in both
        // orders, so this asks for more than 25 contacts.
        EXPECT_GT(expected.size(), 50u);
        // Half of them move (a different half each round): pairs of two resting colliders keep their state.
        for (std::size_t i = static_cast<std::size_t>(round) % 2; i < bodies.size(); i += 2) {
            // Triggers always have even indices here. Even rounds therefore move triggers past
            // resting solids, and odd rounds move solids past resting triggers.
            const Engine::Vec3 p = bodies[i].object->GetTransform().Position();
            bodies[i].object->GetTransform().SetPosition({p.x + random(-3, 3), p.y + random(-3, 3), 0});
        }
        // Indices divisible by 24 lose their trigger and the other multiples of 12 gain one, 17
        // each way, so there are still 50. The next round's frame has to begin and end contacts
        // for pairs that did not move at all.
        if (round == 3) {
            // Some triggers stop being triggers, and some solids start being ones.
            for (std::size_t i = 0; i < bodies.size(); i += 12) {
                bodies[i].trigger = !bodies[i].trigger;
                bodies[i].object->GetComponent<CircleCollider2D>()->SetIsTrigger(bodies[i].trigger);
            }
        }
    }
    // The runtime outlives this test's locals; its teardown ends the contacts again.
    for (Body& b : bodies) b.object->GetComponent<Listener>()->heard = nullptr;
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::PhysicsContactRecorder)
