// Registered classes and small builders shared by the animation tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace AnimTest {

// The journal of the running test: animation events and state hooks append to it.
std::vector<std::string>& Journal();

// A behaviour with a float field a clip can drive, and methods animation events call.
class AnimTestTarget : public Engine::Behaviour {
    VELORA_CLASS(AnimTestTarget, Engine::Behaviour)

public:
    float _progress = 0.0f;
    int _steps = 0;

    static void DeclareFields(Engine::Fields<AnimTestTarget>& f) {
        f.Add("_progress", &AnimTestTarget::_progress).Add("_steps", &AnimTestTarget::_steps);
    }
    static void DeclareMethods(Engine::Methods<AnimTestTarget>& m) {
        m.Add("Hit", &AnimTestTarget::Hit)
            .Add("Count", &AnimTestTarget::Count)
            .Add("Say", &AnimTestTarget::Say)
            .Add("Sign", &AnimTestTarget::Sign);
    }

    void Hit() { Journal().push_back("Hit"); }
    void Count(std::int32_t n) { Journal().push_back("Count " + std::to_string(n)); }
    void Say(const std::string& text) { Journal().push_back("Say " + text); }
    void Sign() { Journal().push_back("Sign " + GetGameObject().Name()); }
};

// Writes "<label>.<hook> <state> <normalized time>" for every state hook.
class AnimTestLogger : public Engine::StateMachineBehaviour {
    VELORA_CLASS(AnimTestLogger, Engine::StateMachineBehaviour)

public:
    std::string _label = "log";
    int _entered = 0;

    static void DeclareFields(Engine::Fields<AnimTestLogger>& f) { f.Add("_label", &AnimTestLogger::_label); }

    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo& state, int) override {
        ++_entered;
        Note("enter", state);
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& state, int) override {
        Note("update", state);
    }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo& state, int) override { Note("exit", state); }

private:
    void Note(const char* hook, const Engine::AnimatorStateInfo& state) const {
        Journal().push_back(_label + "." + hook + " " + state.name);
    }
};

// Plays its state again on every update at the normalized time held by a float parameter.
class AnimTestReplay : public Engine::StateMachineBehaviour {
    VELORA_CLASS(AnimTestReplay, Engine::StateMachineBehaviour)

public:
    std::string _parameter = "Progress";
    static void DeclareFields(Engine::Fields<AnimTestReplay>& f) { f.Add("_parameter", &AnimTestReplay::_parameter); }

    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override {
        animator.Play(state.name, layer, animator.GetFloat(_parameter));
    }
};

// Fails on every hook.
class AnimTestFailing : public Engine::StateMachineBehaviour {
    VELORA_CLASS(AnimTestFailing, Engine::StateMachineBehaviour)

public:
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override {
        throw std::runtime_error("enter failed");
    }
};

// Builders for clips and controllers made in code.
std::unique_ptr<Engine::AnimationClip> MakeClip(std::string name, float length, bool loop);
Engine::AnimatorState MakeState(std::string name, Engine::AnimationClip* clip);
Engine::AnimatorTransition MakeTransition(std::string to, std::vector<Engine::AnimatorCondition> conditions = {},
                                          bool hasExitTime = false, float exitTime = 1.0f);

// A runtime with an animation system, a journal cleared for each test, and an object "Actor" with an animator.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture();
    // Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds);

    Engine::Runtime runtime;
    Engine::AnimationSystem system{runtime};
    Engine::AnimatorController controller;
    Engine::GameObject& actor;
    Engine::Animator* animator = nullptr;
};

}  // namespace AnimTest
