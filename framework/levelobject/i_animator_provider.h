// IAnimatorProvider: anything that can name the animator that shows it.
#pragma once

namespace Engine {
class Animator;
}

namespace Tessel {

class IAnimatorProvider {
public:
    virtual ~IAnimatorProvider() = default;
    // The animator, or null when there is none.
    [[nodiscard]] virtual Engine::Animator* GetAnimator() const = 0;

protected:
    IAnimatorProvider() = default;
    IAnimatorProvider(const IAnimatorProvider&) = default;
    IAnimatorProvider& operator=(const IAnimatorProvider&) = default;
};

}  // namespace Tessel
