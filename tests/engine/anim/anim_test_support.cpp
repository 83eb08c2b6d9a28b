// The animation tests' registered classes, builders and fixture.
#include "anim_test_support.h"

namespace AnimTest {

// Shared pieces for the animation tests: builders that fill clips, states and transitions in code,
// and a fixture that puts an animator on a new object. The journal is one function-local static,
// so lines written by one test stay for the next until something clears it. The fixture's
// constructor does that; a test without the fixture has to clear it itself.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::unique_ptr<Engine::AnimationClip> MakeClip(std::string name, float length, bool loop) {
    auto clip = std::make_unique<Engine::AnimationClip>();
    clip->SetName(std::move(name));
    clip->_length = length;
    clip->_loop = loop;
    return clip;
}

// The state does not take ownership: callers keep the clip's unique_ptr alive for as long as the
// state is played.
Engine::AnimatorState MakeState(std::string name, Engine::AnimationClip* clip) {
    Engine::AnimatorState state;
    state._name = std::move(name);
    state._clip = clip;
    return state;
}

Engine::AnimatorTransition MakeTransition(std::string to, std::vector<Engine::AnimatorCondition> conditions,
                                          bool hasExitTime, float exitTime) {
    Engine::AnimatorTransition t;
    t._to = std::move(to);
    t._conditions = std::move(conditions);
    t._hasExitTime = hasExitTime;
    t._exitTime = exitTime;
    return t;
}

AnimFixture::AnimFixture() : actor(Engine::GameObject::Create("Actor")) {
    Journal().clear();
    animator = &actor.AddComponent<Engine::Animator>();
}

// A count of zero or less runs no frame.
void AnimFixture::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) runtime.Frame(seconds);
}

}  // namespace AnimTest

VELORA_REGISTER_CLASS(AnimTest::AnimTestTarget)
VELORA_REGISTER_CLASS(AnimTest::AnimTestLogger)
VELORA_REGISTER_CLASS(AnimTest::AnimTestReplay)
VELORA_REGISTER_CLASS(AnimTest::AnimTestFailing)
