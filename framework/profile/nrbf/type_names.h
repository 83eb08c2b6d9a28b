// TypeNames: library identities, canonical class names and the allow-list of classes a file may hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessel::Nrbf {

// The identities written into files.
inline constexpr std::string_view kEngineLibrary = "Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kPlatformLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "Engine" for "Engine, Version=0.0.0.0, ...".
[[nodiscard]] std::string LibrarySimpleName(std::string_view identity);

// The class name with every ", Version=", ", Culture=" and ", PublicKeyToken=" part removed from its
// generic arguments, so that names written by any version of a library compare equal.
[[nodiscard]] std::string CanonicalTypeName(std::string_view name);

// "[[<type>, <library>]]" argument lists of the platform's generic classes.
[[nodiscard]] std::string GenericName(std::string_view genericClass, const std::vector<std::string>& arguments);
// "<type>, <library identity>" as one generic argument.
[[nodiscard]] std::string QualifiedName(std::string_view type, std::string_view library);

// The classes a file may name. Nothing else is accepted, and nothing is ever looked up by a name read
// from a file: a name either equals an entry or the file is refused.
class TypeAllowList {
public:
    enum class LibraryRule {
        Platform,     // the platform's own classes, written without a library
        AnyLibrary,   // framework classes: bound by name whatever library the file names
        NamedLibrary  // game classes: the file must name this library (any version)
    };

    void Allow(std::string canonicalName, LibraryRule rule, std::string librarySimpleName = {});

    // Whether the class `canonicalName` (or an array of it, "X[]") may appear with the library whose simple
    // name is `librarySimpleName` (empty: written as a platform class).
    [[nodiscard]] bool Allows(std::string_view canonicalName, std::string_view librarySimpleName) const;

private:
    struct Entry {
        std::string name;
        LibraryRule rule;
        std::string library;
    };
    std::vector<Entry> _entries;
};

}  // namespace Tessel::Nrbf
