// Locale: one loaded language — its texts by key and its pictures by file name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "framework/localization/language.h"

namespace Tessel {

// `Images` starts empty and fills as the language's pictures arrive; the locale owns them, so references to
// them read empty once the locale is replaced.
class Locale {
public:
    // `keys` lists the keys of `strings` in table order.
    Locale(Language language, std::unordered_map<std::string, std::string> strings, std::vector<std::string> keys)
        : _language(language), _strings(std::move(strings)), _keys(std::move(keys)) {}

    // The language actually loaded (Unknown for the default table).
    [[nodiscard]] Language GetLanguage() const { return _language; }
    [[nodiscard]] const std::unordered_map<std::string, std::string>& Strings() const { return _strings; }
    [[nodiscard]] const std::vector<std::string>& Keys() const { return _keys; }
    [[nodiscard]] const std::map<std::string, std::unique_ptr<Engine::Sprite>>& Images() const { return _images; }

    // The text of `key`, or null.
    [[nodiscard]] const std::string* FindString(const std::string& key) const {
        auto it = _strings.find(key);
        return it != _strings.end() ? &it->second : nullptr;
    }
    // The picture stored under `name` (with its extension), or null.
    [[nodiscard]] Engine::Sprite* FindImage(const std::string& name) const {
        auto it = _images.find(name);
        return it != _images.end() ? it->second.get() : nullptr;
    }
    [[nodiscard]] bool HasImage(const std::string& name) const { return _images.contains(name); }
    // Stores `sprite` under `name` unless a picture is stored there already; returns whether it was stored.
    bool AddImage(const std::string& name, std::unique_ptr<Engine::Sprite> sprite) {
        return _images.try_emplace(name, std::move(sprite)).second;
    }

private:
    Language _language;
    std::unordered_map<std::string, std::string> _strings;
    std::vector<std::string> _keys;
    std::map<std::string, std::unique_ptr<Engine::Sprite>> _images;
};

}  // namespace Tessel
