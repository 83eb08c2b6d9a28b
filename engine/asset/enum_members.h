// EnumMembers: member names of enumerations that authored data may write by name ("StateChanged").
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The names and values of one enumeration's members, in declaration order. Built once per enumeration
// from the member list written in VELORA_ENUM_MEMBERS.
template <class E>
class EnumMemberList {
public:
    // `names` is the comma-separated member list as written ("Any, TriggerOwner"); `values` are the same
    // members in the same order.
    EnumMemberList(std::string_view names, std::initializer_list<E> values) {
        std::size_t index = 0;
        auto valueIt = values.begin();
        while (index <= names.size() && valueIt != values.end()) {
            std::size_t comma = names.find(',', index);
            if (comma == std::string_view::npos) comma = names.size();
            _members.emplace_back(std::string(Trim(names.substr(index, comma - index))), *valueIt);
            ++valueIt;
            index = comma + 1;
        }
    }

    [[nodiscard]] std::optional<E> Find(std::string_view name) const {
        for (const auto& [memberName, value] : _members) {
            if (memberName == name) return value;
        }
        return std::nullopt;
    }
    // The name of `value`, or empty when no member has that value.
    [[nodiscard]] std::string_view NameOf(E value) const {
        for (const auto& [memberName, memberValue] : _members) {
            if (memberValue == value) return memberName;
        }
        return {};
    }
    // "A, B, C", for messages.
    [[nodiscard]] std::string Joined() const {
        std::string text;
        for (const auto& [memberName, value] : _members) {
            if (!text.empty()) text += ", ";
            text += memberName;
        }
        return text;
    }
    [[nodiscard]] const std::vector<std::pair<std::string, E>>& Members() const { return _members; }

private:
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t')) {
            text.remove_prefix(1);
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t')) {
            text.remove_suffix(1);
        }
        return text;
    }

    std::vector<std::pair<std::string, E>> _members;
};

}  // namespace Engine

// At namespace scope, in the enumeration's own namespace, right after it: lists its members so that authored
// data may name them ("_eventType": "StateChanged"); numbers stay accepted. The field codec finds the list
// by argument-dependent lookup, so the enumeration's header is all a field declaration needs to include.
//
//     enum class LevelObjectEventType : std::int32_t { Enabled = 0, Disabled = 1 };
//     VELORA_ENUM_MEMBERS(LevelObjectEventType, Enabled, Disabled)
//
// Nested enumerations are listed at namespace scope with their qualified name.
#define VELORA_ENUM_MEMBERS(Enum, ...)                                                              \
    [[maybe_unused]] inline const ::Engine::EnumMemberList<Enum>& VeloraEnumMembers(Enum /*tag*/) { \
        using enum Enum;                                                                            \
        static const ::Engine::EnumMemberList<Enum> members(#__VA_ARGS__, {__VA_ARGS__});           \
        return members;                                                                             \
    }
