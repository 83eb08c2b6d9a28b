// ProfileFormat: reads and writes profile and collection files, for exactly the registered classes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/files.h"
#include "engine/platform/result.h"
#include "framework/profile/nrbf/type_names.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_collection.h"

namespace Tessel {

// What one file held: a profile, the collection, or (both empty) an object of another allowed class.
struct ProfileFileContent {
    std::unique_ptr<PlayerProfile> profile;
    std::optional<ProfileCollection> collection;
};

// The classes profile files may hold. The framework's own are always there; the game adds its profile
// class and the classes and collections its fields need when it starts (static registration).
class ProfileFormat {
public:
    using Factory = std::function<std::unique_ptr<PlayerProfile>()>;

    ProfileFormat() = delete;

    // A profile class the reader may create for a root object of `savedClassName`.
    static void RegisterProfileClass(std::string savedClassName, Factory create);
    // Another class (or platform collection, by canonical name) that may appear in a file.
    static void AllowClass(std::string canonicalName, Nrbf::TypeAllowList::LibraryRule rule,
                           std::string librarySimpleName = {});
    [[nodiscard]] static const Nrbf::TypeAllowList& AllowList();

    // Fails with the reason when the file is not a well-formed file of the allowed classes.
    [[nodiscard]] static Engine::Result<ProfileFileContent> Read(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Engine::Bytes Write(const PlayerProfile& profile);
    [[nodiscard]] static Engine::Bytes Write(const ProfileCollection& collection);

    // The canonical text of a file's content (the profile tools' dump format).
    [[nodiscard]] static std::string Dump(const ProfileFileContent& content);
};

// The shortest text that reads back as the same float ("R" format: 7 significant digits, else 9;
// "NaN", "Infinity", "-Infinity"; negative zero as "0").
[[nodiscard]] std::string FormatRoundTripFloat(float value);
// A string in dump form: quoted with backslash and quote escaped, or null.
[[nodiscard]] std::string DumpString(const std::optional<std::string>& text);

}  // namespace Tessel
