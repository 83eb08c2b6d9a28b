// ProfileFormat: the class registry, file reading and writing, and the dump text.
#include "framework/profile/profile_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "framework/profile/nrbf/nrbf_reader.h"
#include "framework/profile/nrbf/object_view.h"
#include "framework/profile/nrbf/object_writer.h"

namespace Tessel {

namespace {

using Rule = Nrbf::TypeAllowList::LibraryRule;

// Turns the bytes of a profile file into objects and back, and renders the result as dump text.
// Two tables in one process-wide registry steer reading: the allow list is what the graph reader
// checks classes against, and the factory map decides which root class becomes a profile object.
// Read parses the graph, then lets the object made for the root fill itself through ReadMembers;
// Write lets the object fill a writer and serializes that. Registration has to come before the
// first file that needs it is read.
struct Registry {
    Nrbf::TypeAllowList allowed;
    std::map<std::string, ProfileFormat::Factory, std::less<>> profileClasses;

    Registry() {
        allowed.Allow(ProfileCollection::kSavedClassName, Rule::AnyLibrary);
        allowed.Allow("Tessel.Common.Profiles.PlayerProfile", Rule::AnyLibrary);
        allowed.Allow("Tessel.Common.Profiles.PeristentResource", Rule::AnyLibrary);
        allowed.Allow("System.Collections.Generic.List`1[[System.String, mscorlib]]", Rule::Platform);
        allowed.Allow("System.Collections.Generic.List`1[[Tessel.Common.Profiles.PeristentResource, Engine]]",
                      Rule::Platform);
        profileClasses.emplace("Tessel.Common.Profiles.PlayerProfile",
                               [] { return std::make_unique<PlayerProfile>(); });
    }
};

// A function-local static is built on first use, so static registration in other source files can
// call in before main, in whatever order those files start.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// Adds just the factory: the class must also be passed to AllowClass, because the graph is checked
// against the allow list before the factory map is consulted. Registering a name again replaces
// its factory. The factory must return an object, since Read uses the result directly.
void ProfileFormat::RegisterProfileClass(std::string savedClassName, Factory create) {
    TheRegistry().profileClasses.insert_or_assign(std::move(savedClassName), std::move(create));
}

void ProfileFormat::AllowClass(std::string canonicalName, Rule rule, std::string librarySimpleName) {
    TheRegistry().allowed.Allow(std::move(canonicalName), rule, std::move(librarySimpleName));
}

const Nrbf::TypeAllowList& ProfileFormat::AllowList() { return TheRegistry().allowed; }

Engine::Result<ProfileFileContent> ProfileFormat::Read(std::span<const std::uint8_t> bytes) {
    Engine::Result<Nrbf::Graph> graph = Nrbf::ReadGraph(bytes, AllowList());
    if (!graph) return Engine::Failure{graph.Error()};
    const std::optional<Nrbf::ObjectView> root = Nrbf::ObjectView::Root(graph.Value());
    ProfileFileContent content;
    if (!root) return content;
    std::string error;
    if (root->ClassName() == ProfileCollection::kSavedClassName) {
        ProfileCollection collection;
        if (!collection.ReadMembers(*root, error)) return Engine::Failure{error};
        content.collection = std::move(collection);
        return content;
    }
    const Registry& registry = TheRegistry();
    const auto found = registry.profileClasses.find(root->ClassName());
    // An allowed class without a factory is a success with both members empty, so callers test the
    // members as well as the result.
    if (found == registry.profileClasses.end()) return content;
    std::unique_ptr<PlayerProfile> profile = found->second();
    if (!profile->ReadMembers(*root, error)) return Engine::Failure{error};
    content.profile = std::move(profile);
    return content;
}

Engine::Bytes ProfileFormat::Write(const PlayerProfile& profile) {
    Nrbf::ObjectWriter writer(profile.SavedClassName(), profile.SavedLibrary());
    profile.WriteMembers(writer);
    return writer.Serialize();
}

Engine::Bytes ProfileFormat::Write(const ProfileCollection& collection) {
    Nrbf::ObjectWriter writer(ProfileCollection::kSavedClassName, Nrbf::kEngineLibrary);
    collection.WriteMembers(writer);
    return writer.Serialize();
}

std::string ProfileFormat::Dump(const ProfileFileContent& content) {
    if (content.collection) {
        std::string text = "class=ProfileCollection\n_activeProfileName=";
        text += DumpString(content.collection->ActiveProfileName());
        text += "\n_profileNames=[";
        const std::vector<std::string>& names = content.collection->ProfileNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) text += ',';
            text += DumpString(names[i]);
        }
        text += "]\n";
        return text;
    }
    if (content.profile) return content.profile->Dump();
    return "class=null\n";
}

std::string FormatRoundTripFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so it leaves here as "0" too.
    if (value == 0.0f) return "0";
    // Locale-independent conversions: the dump never depends on the process's locale.
    std::array<char, 48> buffer{};
    std::string text;
    // 0.1f passes at 7 digits as "0.1". 16777216.0f gives "1.677722e+07" at 7, which reads back as
    // 16777220, so the 9-digit pass runs and yields "16777216". Nine digits are enough for every
    // finite float.
    for (const int precision : {7, 9}) {
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
        text.assign(buffer.data(), written.ptr);
        float parsed = 0.0f;
        const auto read = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (read.ec == std::errc() && parsed == value) break;
    }
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// Null gives the bare word null, while a string holding those four letters comes out quoted, so
// the two stay distinct.
std::string DumpString(const std::optional<std::string>& text) {
    if (!text) return "null";
    std::string quoted = "\"";
    for (const char c : *text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace Tessel
