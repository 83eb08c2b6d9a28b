// VerticalLayoutGroup: the main axis is y (downwards).
#include "engine/ui/vertical_layout_group.h"

namespace Engine {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass must run before the axis calculation, and runs only here: the vertical input
    // pass goes straight to CalcAlongAxis, so it relies on this one having come first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::VerticalLayoutGroup)
