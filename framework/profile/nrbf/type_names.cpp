// TypeNames: canonical names of classes and libraries, and the allow-list check.
#include "framework/profile/nrbf/type_names.h"

#include <array>

namespace Tessel::Nrbf {

// Reduces class and library names to comparable forms, composes generic names, and checks names
// against a list of permitted classes. LibrarySimpleName keeps the text before the first comma,
// trimmed of spaces, or the whole text when there is no comma. Allows compares by exact equality
// with what Allow stored unchanged, so entries must be registered in these reduced forms.
std::string LibrarySimpleName(std::string_view identity) {
    const std::size_t comma = identity.find(',');
    std::string_view name = identity.substr(0, comma);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    return std::string(name);
}

std::string CanonicalTypeName(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kDropped = {", Version=", ", Culture=", ", PublicKeyToken="};
    std::string result;
    result.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        bool dropped = false;
        for (const std::string_view part : kDropped) {
            if (name.substr(i, part.size()) == part) {
                // The value ends before the next ',' or ']', which is left in place so the next
                // marker can match at that comma: "[[X, Engine, Version=1, Culture=neutral]]"
                // becomes "[[X, Engine]]".
                std::size_t end = i + part.size();
                while (end < name.size() && name[end] != ',' && name[end] != ']') ++end;
                i = end;
                dropped = true;
                break;
            }
        }
        if (!dropped) result.push_back(name[i++]);
    }
    return result;
}

std::string QualifiedName(std::string_view type, std::string_view library) {
    std::string result(type);
    result += ", ";
    result += library;
    return result;
}

std::string GenericName(std::string_view genericClass, const std::vector<std::string>& arguments) {
    std::string result(genericClass);
    result += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) result += ',';
        result += '[';
        result += arguments[i];
        result += ']';
    }
    result += ']';
    return result;
}

void TypeAllowList::Allow(std::string canonicalName, LibraryRule rule, std::string librarySimpleName) {
    _entries.push_back(Entry{std::move(canonicalName), rule, std::move(librarySimpleName)});
}

bool TypeAllowList::Allows(std::string_view canonicalName, std::string_view librarySimpleName) const {
    std::string_view element = canonicalName;
    // Only one array suffix is removed: "X[]" is looked up as "X", but "X[][]" as "X[]", which
    // needs an entry of its own.
    if (element.ends_with("[]")) element.remove_suffix(2);
    for (const Entry& entry : _entries) {
        if (entry.name != element) continue;
        // A rule that does not hold leaves only the switch, so a later entry with the same name
        // can still accept the class.
        switch (entry.rule) {
            case LibraryRule::Platform:
                if (librarySimpleName.empty()) return true;
                break;
            case LibraryRule::AnyLibrary:
                if (!librarySimpleName.empty()) return true;
                break;
            case LibraryRule::NamedLibrary:
                if (librarySimpleName == entry.library) return true;
                break;
        }
    }
    return false;
}

}  // namespace Tessel::Nrbf
