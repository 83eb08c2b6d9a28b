// Window: the class-wide stack of modal windows and their scale animation.
#include "game/level_ui/window.h"

#include <vector>

#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/black_rect.h"

namespace Velora {

VELORA_REGISTER_CLASS(Window)

namespace {

struct WindowStack {
    Engine::Ref<Window> current;
    std::vector<Engine::Ref<Window>> hidden;
};

// Made on first use. Entries are handles, so windows of an ended run read as gone.
WindowStack& Stack() {
    static WindowStack stack;
    return stack;
}

// The top living window of the stack, taken off it; null when none is left.
Window* PopLiving() {
    std::vector<Engine::Ref<Window>>& hidden = Stack().hidden;
    while (!hidden.empty()) {
        Engine::Ref<Window> top = hidden.back();
        hidden.pop_back();
        if (top) return top.Get();
    }
    return nullptr;
}

}  // namespace

Window* Window::CurrentWindow() { return Stack().current.Get(); }

std::size_t Window::HiddenWindowsCount() {
    std::size_t count = 0;
    for (const Engine::Ref<Window>& window : Stack().hidden) {
        if (window) ++count;
    }
    return count;
}

Engine::GameObject& Window::WindowObject() { return _window ? *_window.Get() : GetGameObject(); }

void Window::Show() {
    WindowStack& stack = Stack();
    Window* front = stack.current.Get();
    if (front != nullptr && front != this) {
        if (front->_closing) {
            // Its close animation runs on; the front is this window's now.
            front->_closing = false;
        } else {
            stack.hidden.emplace_back(front);
            front->PlayHideAnimation(false);
        }
    } else if (front == nullptr) {
        if (BlackRect* backdrop = BlackRect::Instance()) backdrop->Hide();
    }
    stack.current = this;
    PlayShowAnimation();
}

void Window::Close() {
    std::erase_if(Stack().hidden, [this](const Engine::Ref<Window>& waiting) { return waiting.Get() == this; });
    _closing = true;
    PlayHideAnimation(true);
}

void Window::PlayShowAnimation() {
    Engine::GameObject& window = WindowObject();
    Engine::Tweens::Kill(window);
    _animationComplete = false;
    _closing = false;
    window.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    window.SetActive(true);
    const Engine::Ref<Window> self(this);
    Engine::Tween::ScaleTo(window.GetTransform(), 1.0f, kAnimationSeconds).OnComplete([self] {
        if (self) self->_animationComplete = true;
    });
}

void Window::PlayHideAnimation(bool closing) {
    Engine::GameObject& window = WindowObject();
    Engine::Tweens::Kill(window);
    _animationComplete = false;
    const Engine::Ref<Engine::GameObject> windowRef(&window);
    const Engine::Ref<Window> self(this);
    Engine::Tween::ScaleTo(window.GetTransform(), 0.0f, kAnimationSeconds).OnComplete([windowRef, self, closing] {
        if (windowRef) windowRef->SetActive(false);
        if (!closing) return;
        // Another window took the front while this one was closing: the stack is that window's.
        if (!self || !self->_closing) return;
        self->_closing = false;
        WindowStack& stack = Stack();
        stack.current.Reset();
        if (Window* next = PopLiving()) {
            stack.current = next;
            next->PlayShowAnimation();
        }
    });
}

void Window::OnDestroy() {
    WindowStack& stack = Stack();
    stack.hidden.clear();
    stack.current.Reset();
}

}  // namespace Velora
