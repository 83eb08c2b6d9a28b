// PlayerProfile: the base store operations and the base class's saved members.
#include "framework/profile/player_profile.h"

#include <algorithm>

#include "framework/profile/nrbf/object_view.h"
#include "framework/profile/nrbf/object_writer.h"
#include "framework/profile/nrbf/type_names.h"
#include "framework/profile/persistent_store.h"
#include "framework/profile/profile_format.h"

namespace Tessel {

namespace {

// Moves a player's name, settings and key-to-number list between memory and the saved object tree,
// and implements the list operations that PlayerProfile delegates to PersistentStore. Writing and
// reading build member names through the same helper, so both must use the same qualification
// flag. A null list stays distinct from an empty one until something is stored in it or asks for
// it to be changed.
constexpr const char* kPlayerProfileClass = "Tessel.Common.Profiles.PlayerProfile";
constexpr const char* kResourceClass = "Tessel.Common.Profiles.PeristentResource";

// With the flag set, "_fullscreen" becomes "PlayerProfile+_fullscreen"; otherwise the name is used
// as it is.
std::string Qualified(bool qualified, const char* name) {
    return qualified ? std::string("PlayerProfile+") + name : std::string(name);
}

}  // namespace

float PlayerProfile::GetPersistentResourceCount(const std::string& resourceName) const {
    return PersistentStore::Get(_peristentResources, resourceName);
}

void PlayerProfile::SavePersistentResourceCount(const std::string& resourceName, float resourceCount) {
    PersistentStore::Set(_peristentResources, resourceName, resourceCount);
}

const std::string& PlayerProfile::PlayerName() const {
    // The static string gives the returned reference something that outlives the call when the
    // name is null.
    static const std::string kNone;
    return _playerName ? *_playerName : kNone;
}

std::vector<PeristentResource>& PlayerProfile::MutableBasePersistentResources() {
    // From here on a null store is an empty list, and is saved as one even if the caller adds
    // nothing.
    if (!_peristentResources) _peristentResources.emplace();
    return *_peristentResources;
}

// This copies only the PlayerProfile part, so a derived class must override it to keep its own
// type and fields.
std::unique_ptr<PlayerProfile> PlayerProfile::Clone() const { return std::make_unique<PlayerProfile>(*this); }

std::string PlayerProfile::Dump() const { return std::string("class=") + SavedClassName() + "\n"; }

const char* PlayerProfile::SavedClassName() const { return kPlayerProfileClass; }

std::string_view PlayerProfile::SavedLibrary() const { return Nrbf::kEngineLibrary; }

void PlayerProfile::WriteMembers(Nrbf::ObjectWriter& writer) const { WriteBaseMembers(writer, false); }

bool PlayerProfile::ReadMembers(const Nrbf::ObjectView& object, std::string& error) {
    // These are the unqualified names WriteMembers produces; a member added to the class must be
    // added here as well as in both base-member functions.
    if (!object.ExpectMembers(
            {"_playerName", "_fullscreen", "_systemCursor", "_soundVolume", "_musicVolume", "_peristentResources"},
            error)) {
        return false;
    }
    return ReadBaseMembers(object, false, error);
}

// The call order is the order in which the members are saved, so rearranging these lines changes
// the file.
void PlayerProfile::WriteBaseMembers(Nrbf::ObjectWriter& writer, bool qualified) const {
    writer.String(Qualified(qualified, "_playerName"), _playerName);
    writer.Bool(Qualified(qualified, "_fullscreen"), _fullscreen);
    writer.Bool(Qualified(qualified, "_systemCursor"), _systemCursor);
    writer.Single(Qualified(qualified, "_soundVolume"), _soundVolume);
    writer.Single(Qualified(qualified, "_musicVolume"), _musicVolume);
    PersistentStore::Write(writer, Qualified(qualified, "_peristentResources"), _peristentResources);
}

bool PlayerProfile::ReadBaseMembers(const Nrbf::ObjectView& object, bool qualified, std::string& error) {
    // Reading stops at the first failure, and members read before it may already have been
    // replaced, so after false the profile can hold a mix of old and new values.
    return object.String(Qualified(qualified, "_playerName"), _playerName, error) &&
           object.Bool(Qualified(qualified, "_fullscreen"), _fullscreen, error) &&
           object.Bool(Qualified(qualified, "_systemCursor"), _systemCursor, error) &&
           object.Single(Qualified(qualified, "_soundVolume"), _soundVolume, error) &&
           object.Single(Qualified(qualified, "_musicVolume"), _musicVolume, error) &&
           PersistentStore::Read(object, Qualified(qualified, "_peristentResources"), _peristentResources, error);
}

// A missing key, a null store and an entry that holds 0 all give 0, so the result cannot tell them
// apart.
float PersistentStore::Get(const Store& store, const std::string& name) {
    if (!store) return 0.0f;
    for (const PeristentResource& entry : *store) {
        if (entry.Name() == name) return entry.Count();
    }
    return 0.0f;
}

void PersistentStore::Set(Store& store, const std::string& name, float count) {
    if (!store) store.emplace();
    // Only the first match changes: setting "a" to 5 in [a=1, a=2] gives [a=5, a=2], and Get then
    // returns 5. New keys go to the end, which keeps the existing order.
    for (PeristentResource& entry : *store) {
        if (entry.Name() == name) {
            entry.SetCount(count);
            return;
        }
    }
    store->emplace_back(name, count);
}

void PersistentStore::Write(Nrbf::ObjectWriter& writer, std::string name, const Store& store) {
    // Left without a value for a null store, so a null list is written; an empty store gives an
    // empty list instead.
    std::optional<std::vector<Nrbf::NodePtr>> elements;
    if (store) {
        elements.emplace();
        elements->reserve(store->size());
        // The entry must be taken by reference: the element borrows its key text, and a loop copy
        // would be gone before the tree is serialized.
        for (const PeristentResource& entry : *store) {
            Nrbf::ObjectWriter element(kResourceClass, Nrbf::kEngineLibrary);
            element.BorrowedString("_name", entry.Name());
            element.Single("_count", entry.Count());
            elements->push_back(element.Node());
        }
    }
    writer.ObjectList(std::move(name), kResourceClass, Nrbf::kEngineLibrary, elements);
}

bool PersistentStore::Read(const Nrbf::ObjectView& object, const std::string& name, Store& store, std::string& error) {
    // Entries are collected here first, so a failed read leaves the caller's store as it was.
    std::vector<PeristentResource> entries;
    bool isNull = false;
    const bool read = object.ObjectList(
        name, kResourceClass, "Engine",
        [&entries](const Nrbf::ObjectView& element, std::string& elementError) {
            std::optional<std::string> key;
            float count = 0.0f;
            if (!element.ExpectMembers({"_name", "_count"}, elementError) ||
                !element.String("_name", key, elementError) || !element.Single("_count", count, elementError)) {
                return false;
            }
            // A null key is accepted and becomes an empty string, so it is written back as an
            // empty string rather than null.
            entries.emplace_back(std::move(key).value_or(std::string()), count);
            return true;
        },
        isNull, error);
    if (!read) return false;
    // An empty result alone would not show whether the file held null or an empty list, so the
    // flag decides.
    if (isNull) {
        store.reset();
    } else {
        store = std::move(entries);
    }
    return true;
}

std::string PersistentStore::Dump(const Store& store) {
    // A null store prints as null and an empty one as [], so the two stay distinguishable in the
    // text.
    if (!store) return "null";
    std::string text = "[";
    for (std::size_t i = 0; i < store->size(); ++i) {
        if (i > 0) text += ',';
        text += '[';
        text += DumpString((*store)[i].Name());
        text += ',';
        text += FormatRoundTripFloat((*store)[i].Count());
        text += ']';
    }
    text += ']';
    return text;
}

}  // namespace Tessel
