// FontLibrary: face cache and font file resolution.
#include "engine/ui/font_library.h"

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/font.h"
#include "engine/ui/font_face.h"

namespace Engine {

namespace {

// Hands out font faces from one process-wide map, making a face the first time its combination of
// file, pixel size and synthetic-bold flag is asked for. Face() picks the file from the font or
// the defaults, resolves a font's own path against the content root, and looks the result up. The
// map owns the faces, so the references Face() returns last until Clear().
struct Library {
    std::string defaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string defaultBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontFace>> faces;
};

Library& Get() {
    // The faces' atlas textures tell the drawing backends when they go, at exit too: the backend list must
    // be made before (so destroyed after) this cache.
    RenderBackend::PrepareRegistry();
    static Library library;
    return library;
}

// An empty name is returned as it is, because joined to the content root it would turn into the
// path of the root directory.
std::string Resolve(const std::string& file) {
    if (file.empty()) return file;
    const std::filesystem::path path(file);
    if (path.is_absolute()) return file;
    return (SpriteLibrary::ContentRoot() / path).string();
}

}  // namespace

FontFace& FontLibrary::Face(const Font* font, bool bold, int pixelSize) {
    Library& library = Get();
    std::string file;
    bool synthetic = false;
    if (font == nullptr || font->_file.empty()) {
        file = bold ? library.defaultBoldFile : library.defaultFile;
        // With no default bold file set, bold text falls back to the regular default, emboldened
        // by the face.
        if (file.empty()) {
            file = library.defaultFile;
            synthetic = bold;
        }
    } else if (bold && !font->_boldFile.empty()) {
        file = Resolve(font->_boldFile);
    } else {
        file = Resolve(font->_file);
        synthetic = bold;
    }
    // The synthetic flag is part of the key, since regular and emboldened glyphs of one file need
    // separate atlases.
    auto key = std::make_tuple(file, pixelSize, synthetic);
    auto it = library.faces.find(key);
    if (it == library.faces.end()) {
        it = library.faces.emplace(std::move(key), std::make_unique<FontFace>(file, pixelSize, synthetic)).first;
    }
    return *it->second;
}

void FontLibrary::SetDefaultFiles(std::string regular, std::string bold) {
    Get().defaultFile = std::move(regular);
    Get().defaultBoldFile = std::move(bold);
}

const std::string& FontLibrary::DefaultFile() { return Get().defaultFile; }
const std::string& FontLibrary::DefaultBoldFile() { return Get().defaultBoldFile; }

// Destroys the faces, so a FontFace reference obtained earlier must not be used afterwards.
void FontLibrary::Clear() { Get().faces.clear(); }

}  // namespace Engine
