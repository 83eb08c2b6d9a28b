// IBonusActiveSource: what the floating resource texts ask of the bonus button linked to them.
#pragma once

namespace Velora {

// Implemented by the level interface's bonus button: whether its bonus is running now. The floating texts hold
// the button as a component reference and ask through this interface, so they need nothing else of it.
class IBonusActiveSource {
public:
    virtual ~IBonusActiveSource() = default;
    [[nodiscard]] virtual bool IsBonusActive() const = 0;
};

}  // namespace Velora
