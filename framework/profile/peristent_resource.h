// PeristentResource: one entry of a profile's key-to-number store (the name is spelled as it is saved).
#pragma once

#include <string>
#include <utility>

namespace Tessel {

// A key and its amount. Keys are authored asset names and flags; amounts are floats even for counts.
class PeristentResource {
public:
    PeristentResource() = default;
    PeristentResource(std::string name, float count) : _name(std::move(name)), _count(count) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] float Count() const { return _count; }
    void SetCount(float count) { _count = count; }

    friend bool operator==(const PeristentResource&, const PeristentResource&) = default;

private:
    std::string _name;
    float _count = 0.0f;
};

}  // namespace Tessel
