// FontLibrary: the process-wide cache of font faces by file, pixel size and style, and the default font files.
#pragma once

#include <string>

namespace Engine {

class Font;
class FontFace;

// Faces are made on first use and kept for the rest of the process (their glyph atlases with them), so
// every label of one font and size shares one atlas page. Relative font paths are read under the content
// root (SpriteLibrary::ContentRoot()); absolute ones as they are.
class FontLibrary {
public:
    FontLibrary() = delete;

    // The face for `font` (null: the default font), bold or regular, at `pixelSize` pixels per em. A bold
    // face without a bold file is the regular file drawn bold by the rasteriser.
    [[nodiscard]] static FontFace& Face(const Font* font, bool bold, int pixelSize);

    // The default font (DejaVu Sans from fonts-dejavu-core, where Debian installs it).
    static void SetDefaultFiles(std::string regular, std::string bold);
    [[nodiscard]] static const std::string& DefaultFile();
    [[nodiscard]] static const std::string& DefaultBoldFile();

    // Forgets every face (for tests that change the default files).
    static void Clear();
};

}  // namespace Engine
