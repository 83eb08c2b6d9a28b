// CustomScrollRect: buttons that scroll a scroll view up and down by a tenth of its range.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"

namespace Velora {

// ScrollUp and ScrollDown move `_scrollRect`'s vertical normalized position by +kStep and -kStep (a clamped view
// brings a step past its end back at its next frame). `_scrollBar` is the view's bar, kept for the layout.
class CustomScrollRect : public Engine::Behaviour {
    VELORA_CLASS(CustomScrollRect, Engine::Behaviour)

public:
    static constexpr float kStep = 0.1f;

    static void DeclareFields(Engine::Fields<CustomScrollRect>& f) {
        f.Add("_scrollRect", &CustomScrollRect::_scrollRect).Add("_scrollBar", &CustomScrollRect::_scrollBar);
    }
    static void DeclareMethods(Engine::Methods<CustomScrollRect>& m) {
        m.Add("ScrollUp", &CustomScrollRect::ScrollUp).Add("ScrollDown", &CustomScrollRect::ScrollDown);
    }

    void ScrollUp();
    void ScrollDown();

    void SetScrollRect(Engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }

private:
    void Move(float delta);

    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::Scrollbar> _scrollBar;
};

}  // namespace Velora
