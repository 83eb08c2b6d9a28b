// ProfileCollection: the saved list of profile names and the name of the active one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessel {

namespace Nrbf {
class ObjectWriter;
class ObjectView;
}  // namespace Nrbf

// The content of "profiles.collection". A new collection has no active name (null) and an empty list.
class ProfileCollection {
public:
    static constexpr const char* kSavedClassName = "Tessel.Common.Profiles.ProfileCollection";

    [[nodiscard]] const std::optional<std::string>& ActiveProfileName() const { return _activeProfileName; }
    void SetActiveProfileName(std::optional<std::string> name) { _activeProfileName = std::move(name); }

    // The names in the order of the profile list.
    [[nodiscard]] std::vector<std::string>& ProfileNames() { return _profileNames; }
    [[nodiscard]] const std::vector<std::string>& ProfileNames() const { return _profileNames; }

    void WriteMembers(Nrbf::ObjectWriter& writer) const;
    bool ReadMembers(const Nrbf::ObjectView& object, std::string& error);

    friend bool operator==(const ProfileCollection&, const ProfileCollection&) = default;

private:
    std::optional<std::string> _activeProfileName;
    std::vector<std::string> _profileNames;
};

}  // namespace Tessel
