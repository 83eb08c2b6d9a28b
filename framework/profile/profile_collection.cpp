// ProfileCollection: its saved members.
#include "framework/profile/profile_collection.h"

#include "framework/profile/nrbf/object_view.h"
#include "framework/profile/nrbf/object_writer.h"

namespace Tessel {

void ProfileCollection::WriteMembers(Nrbf::ObjectWriter& writer) const {
    writer.String("_activeProfileName", _activeProfileName);
    writer.StringList("_profileNames", _profileNames);
}

bool ProfileCollection::ReadMembers(const Nrbf::ObjectView& object, std::string& error) {
    std::optional<std::vector<std::string>> names;
    if (!object.ExpectMembers({"_activeProfileName", "_profileNames"}, error) ||
        !object.String("_activeProfileName", _activeProfileName, error) ||
        !object.StringList("_profileNames", names, error)) {
        return false;
    }
    // A null list is kept as an empty one: the collection is always written with a list.
    _profileNames = names.value_or(std::vector<std::string>());
    return true;
}

}  // namespace Tessel
