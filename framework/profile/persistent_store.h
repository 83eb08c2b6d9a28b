// PersistentStore: the operations on a key-to-number store list, shared by every profile class.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/profile/peristent_resource.h"

namespace Tessel {

namespace Nrbf {
class ObjectWriter;
class ObjectView;
}  // namespace Nrbf

// A store is a list of entries that a file may hold as null; keys compare exactly, the first match wins.
class PersistentStore {
public:
    using Store = std::optional<std::vector<PeristentResource>>;

    PersistentStore() = delete;

    // The value of the first entry named `name`; 0 when there is none.
    [[nodiscard]] static float Get(const Store& store, const std::string& name);
    // Sets the first entry named `name`, or appends one (a null store becomes a list first).
    static void Set(Store& store, const std::string& name, float count);

    // The store as a list of "Tessel.Common.Profiles.PeristentResource" under `name`. The keys are not
    // copied: the store stays unchanged until the writer's tree is serialized.
    static void Write(Nrbf::ObjectWriter& writer, std::string name, const Store& store);
    static bool Read(const Nrbf::ObjectView& object, const std::string& name, Store& store, std::string& error);
    // `[["key",value],...]` or null.
    [[nodiscard]] static std::string Dump(const Store& store);
};

}  // namespace Tessel
