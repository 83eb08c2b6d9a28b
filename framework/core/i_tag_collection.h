// ITagCollection: the set queries by which objects are selected through their tags.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel {

// Tags are exact, case-sensitive strings. Each query takes a sequence of tags: anything contiguous of
// std::string (a vector, an array, another collection's Tags()), or tags written in place.
class ITagCollection {
public:
    virtual ~ITagCollection() = default;

    // True when every one of `tags` is in this collection (so true for no tags).
    [[nodiscard]] virtual bool Contains(std::span<const std::string> tags) const = 0;
    // True when at least one of `tags` is in this collection (so false for no tags).
    [[nodiscard]] virtual bool HasIntersection(std::span<const std::string> tags) const = 0;
    // The tags of this collection that are also in `tags`, each once, in this collection's order.
    [[nodiscard]] virtual std::vector<std::string> GetIntersection(std::span<const std::string> tags) const = 0;
    // The tags of this collection, then those of `tags` not yet seen, each once.
    [[nodiscard]] virtual std::vector<std::string> GetUnion(std::span<const std::string> tags) const = 0;

    [[nodiscard]] bool Contains(std::initializer_list<std::string_view> tags) const { return Contains(Strings(tags)); }
    [[nodiscard]] bool HasIntersection(std::initializer_list<std::string_view> tags) const {
        return HasIntersection(Strings(tags));
    }
    [[nodiscard]] std::vector<std::string> GetIntersection(std::initializer_list<std::string_view> tags) const {
        return GetIntersection(Strings(tags));
    }
    [[nodiscard]] std::vector<std::string> GetUnion(std::initializer_list<std::string_view> tags) const {
        return GetUnion(Strings(tags));
    }

protected:
    ITagCollection() = default;
    ITagCollection(const ITagCollection&) = default;
    ITagCollection(ITagCollection&&) = default;
    ITagCollection& operator=(const ITagCollection&) = default;
    ITagCollection& operator=(ITagCollection&&) = default;

private:
    static std::vector<std::string> Strings(std::initializer_list<std::string_view> tags) {
        return {tags.begin(), tags.end()};
    }
};

}  // namespace Tessel
