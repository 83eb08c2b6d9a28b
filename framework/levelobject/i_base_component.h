// IBaseComponent: what every state-driven component of a level object tells about itself.
#pragma once

#include <cstddef>

namespace Tessel {

class LevelObject;
class LevelObjectStatesList;

class IBaseComponent {
public:
    virtual ~IBaseComponent() = default;

    // The level object on the same scene object, or null.
    [[nodiscard]] virtual LevelObject* GetLevelObject() const = 0;
    // Whether the component runs with one of its records.
    [[nodiscard]] virtual bool Active() const = 0;
    // The state lists of its records, in order (for the content checks).
    [[nodiscard]] virtual std::size_t ComponentStateCount() const = 0;
    [[nodiscard]] virtual const LevelObjectStatesList& ComponentStatesList(std::size_t index) const = 0;

protected:
    IBaseComponent() = default;
    IBaseComponent(const IBaseComponent&) = default;
    IBaseComponent& operator=(const IBaseComponent&) = default;
};

}  // namespace Tessel
