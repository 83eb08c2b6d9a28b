// LocalizationKey and LocalizationImageName: authored fields that name a text or a picture of the language tables.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/asset/field_codec.h"

namespace Tessel {

// A text key or a picture key (a file name such as "top logo.png") held by authored data. Authored as a plain string;
// the distinct type lets `velora-tool locale check` find every key that content uses (see
// LocalizationKeyRecorder) and keeps keys apart from texts.
template <class Tag>
class BasicLocalizationKey {
public:
    BasicLocalizationKey() = default;
    explicit BasicLocalizationKey(std::string key) : _key(std::move(key)) {}

    [[nodiscard]] const std::string& Key() const { return _key; }
    [[nodiscard]] bool Empty() const { return _key.empty(); }

    friend bool operator==(const BasicLocalizationKey&, const BasicLocalizationKey&) = default;

private:
    std::string _key;
};

struct TextKeyTag {};
struct ImageKeyTag {};
using LocalizationKey = BasicLocalizationKey<TextKeyTag>;
using LocalizationImageName = BasicLocalizationKey<ImageKeyTag>;

// Code that asks for a fixed key passes the string literal through one of these: the check tool reads such
// literals out of the source (outside comments), so every key the code uses is known. They return the key
// unchanged.
[[nodiscard]] constexpr std::string_view TextKey(std::string_view key) { return key; }
[[nodiscard]] constexpr std::string_view ImageKey(std::string_view key) { return key; }

// One key read from authored data, and where: the content file and the JSON pointer of the field.
struct RecordedLocalizationKey {
    enum class Kind : std::uint8_t { Text, Image };
    Kind kind = Kind::Text;
    std::string key;
    std::string file;
    std::string pointer;

    friend auto operator<=>(const RecordedLocalizationKey&, const RecordedLocalizationKey&) = default;
};

// While alive, records every non-empty key that field loading reads (assets, templates, scenes). The check
// tool loads the content folder inside one. Recorders do not nest: the newest one records. Main thread only.
class LocalizationKeyRecorder {
public:
    LocalizationKeyRecorder();
    LocalizationKeyRecorder(const LocalizationKeyRecorder&) = delete;
    LocalizationKeyRecorder& operator=(const LocalizationKeyRecorder&) = delete;
    ~LocalizationKeyRecorder();

    [[nodiscard]] const std::set<RecordedLocalizationKey>& Keys() const { return _keys; }

    // Called by the field codecs.
    static void Record(RecordedLocalizationKey::Kind kind, const std::string& key, Engine::LoadContext& context);

private:
    std::set<RecordedLocalizationKey> _keys;
    LocalizationKeyRecorder* _previous = nullptr;
};

}  // namespace Tessel

namespace Engine {

template <class Tag>
struct FieldCodec<Tessel::BasicLocalizationKey<Tag>> {
    using Key = Tessel::BasicLocalizationKey<Tag>;
    static constexpr bool kImage = std::is_same_v<Tag, Tessel::ImageKeyTag>;

    static std::string TypeName() { return kImage ? "LocalizationImageName" : "LocalizationKey"; }
    static void Load(const nlohmann::json& in, Key& out, LoadContext& ctx) {
        if (!in.is_string()) {
            ctx.Error("expected a localization key (a string), found " + detail::JsonKindName(in));
            return;
        }
        out = Key(in.get<std::string>());
        if (!out.Empty()) {
            Tessel::LocalizationKeyRecorder::Record(
                kImage ? Tessel::RecordedLocalizationKey::Kind::Image : Tessel::RecordedLocalizationKey::Kind::Text,
                out.Key(), ctx);
        }
    }
    static void Copy(const Key& from, Key& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Key& value) { return value.Key(); }
};

}  // namespace Engine
