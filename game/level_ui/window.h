// Window: the base of every modal window — one window in front, the windows it covered waiting on a stack.
#pragma once

#include <cstddef>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Velora {

// Class-wide: at most one window is in front (CurrentWindow); the windows it covered wait on a stack and come
// back one at a time as front windows close.
//   - Show: a window already in front (another one) is pushed and hidden; with none in front the scene's
//     backdrop is asked to hide (BlackRect::Hide). Then this window is in front and grows from scale 0 to 1 in
//     kAnimationSeconds of real time; AnimationComplete() turns true at the end.
//   - Close: the window shrinks to 0 in kAnimationSeconds and is deactivated; then no window is in front and
//     the top of the stack (if any) comes to the front and grows again. This is so whichever window closes,
//     also one that is not in front. A window that waits on the stack leaves it when it closes, so it never
//     comes back once closed.
//   - A window shown while the front window is still closing takes the front at once: the closing window is
//     not pushed (it would come back when the new one closes) and its close then leaves the stack alone.
//   - Destroying any window empties the stack and leaves no window in front.
// The animated object is `_window` (the Window's own object when empty). Put the Window component on an object
// that stays active, so that its hooks run while the window is hidden.
class Window : public Engine::Behaviour {
    VELORA_CLASS(Window, Engine::Behaviour)

public:
    static constexpr float kAnimationSeconds = 0.1f;

    static void DeclareFields(Engine::Fields<Window>& f) { f.Add("_window", &Window::_window); }
    static void DeclareMethods(Engine::Methods<Window>& m) {
        m.Add("Show", &Window::Show).Add("Close", &Window::Close);
    }

    virtual void Show();
    virtual void Close();

    // The window in front, or null.
    [[nodiscard]] static Window* CurrentWindow();
    // The windows waiting behind the front one (dead entries not counted).
    [[nodiscard]] static std::size_t HiddenWindowsCount();

    [[nodiscard]] bool AnimationComplete() const { return _animationComplete; }
    // The object shown and hidden.
    [[nodiscard]] Engine::GameObject& WindowObject();
    void SetWindowObject(Engine::GameObject* window) { _window = window; }

    void OnDestroy() override;

protected:
    // Activates the window object at scale 0 and grows it to 1.
    void PlayShowAnimation();
    // Shrinks the window object to 0 and deactivates it; with `closing`, then no window is in front and the top
    // of the stack comes back (not when the animation is cut short by another one).
    void PlayHideAnimation(bool closing);

private:
    Engine::Ref<Engine::GameObject> _window;
    bool _animationComplete = false;
    // From Close until its animation ends (or the window shows again, or another one takes the front first).
    bool _closing = false;
};

}  // namespace Velora
