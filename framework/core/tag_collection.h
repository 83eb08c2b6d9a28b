// TagCollection: an authored list of tag strings, read as a set by the tag queries.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/field_codec.h"
#include "framework/core/i_tag_collection.h"

namespace Tessel {

// The list keeps its authored order and duplicates: the queries treat it as a set, but Count (and so
// Equals) counts duplicates. Lists are short, so the queries scan them linearly.
//
// Equality is "same Count, and this collection Contains the other", which is not symmetric when a
// collection holds duplicates: [a, b] equals [a, a], but [a, a] does not equal [a, b].
class TagCollection : public ITagCollection {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    TagCollection() = default;
    TagCollection(std::initializer_list<std::string> tags) : _tags(tags) {}
    explicit TagCollection(std::vector<std::string> tags) : _tags(std::move(tags)) {}
    explicit TagCollection(std::span<const std::string> tags) : _tags(tags.begin(), tags.end()) {}

    using ITagCollection::Contains;
    using ITagCollection::GetIntersection;
    using ITagCollection::GetUnion;
    using ITagCollection::HasIntersection;

    [[nodiscard]] bool Contains(std::span<const std::string> tags) const override;
    [[nodiscard]] bool HasIntersection(std::span<const std::string> tags) const override;
    [[nodiscard]] std::vector<std::string> GetIntersection(std::span<const std::string> tags) const override;
    [[nodiscard]] std::vector<std::string> GetUnion(std::span<const std::string> tags) const override;

    // The tags of `a` that are also in `b`, each once, in the order of `a`.
    [[nodiscard]] static std::vector<std::string> GetIntersection(std::span<const std::string> a,
                                                                  std::span<const std::string> b);

    // Number of entries, duplicates included.
    [[nodiscard]] std::size_t Count() const noexcept { return _tags.size(); }
    [[nodiscard]] const std::vector<std::string>& Tags() const noexcept { return _tags; }
    [[nodiscard]] const_iterator begin() const noexcept { return _tags.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return _tags.end(); }

    // `other` is present, has the same Count, and this collection Contains it.
    [[nodiscard]] bool Equals(const TagCollection* other) const;
    // False for none; true for this very object; otherwise the collection equality above when `object`
    // is of exactly the same class as this one, else false.
    [[nodiscard]] virtual bool Equals(const ITagCollection* object) const;
    [[nodiscard]] bool Equals(std::nullptr_t) const noexcept { return false; }

    // Equality of references that may be empty: two empty ones are equal, one empty one equals nothing.
    [[nodiscard]] static bool Equals(const TagCollection* a, const TagCollection* b);

    [[nodiscard]] bool operator==(const TagCollection& other) const { return Equals(&other); }

private:
    std::vector<std::string> _tags;
};

}  // namespace Tessel

// Authored as a list of tag strings: "_targetTags": ["Tree", "Big"].
template <>
struct Engine::FieldCodec<Tessel::TagCollection> {
    static std::string TypeName() { return "tags"; }
    static void Load(const nlohmann::json& in, Tessel::TagCollection& out, LoadContext& ctx) {
        std::vector<std::string> tags = out.Tags();
        FieldCodec<std::vector<std::string>>::Load(in, tags, ctx);
        out = Tessel::TagCollection(std::move(tags));
    }
    static void Copy(const Tessel::TagCollection& from, Tessel::TagCollection& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Tessel::TagCollection& value) {
        return FieldCodec<std::vector<std::string>>::Save(value.Tags());
    }
};
