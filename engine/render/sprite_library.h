// SpriteLibrary: loads the pictures of sprite assets, rasterises SVG art and builds atlas pages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/math/vector.h"

namespace Engine {

class Sprite;

// Sprites that name a picture file get their texture here, on first use:
//   - sprites with an "_atlas" are packed, with every other sprite of that atlas known to the current
//     content database, into one texture page (TextureAtlas);
//   - other sprites of one picture file share one texture of the whole picture.
// PNG and JPG pictures are used at their own size. SVG pictures are rasterised so that one world unit
// gets as many texels as the screen shows pixels for it (the target pixels per unit, set by the render
// system from the cameras), i.e. at target ÷ the sprite's "_pixelsPerUnit" times the SVG's own size,
// rounded up to a quarter octave; a group is rasterised again when the screen needs more texels than
// it has, or fewer than half. So art stays crisp at any window size and on high-DPI screens. A picture
// that cannot be read is reported once and shows a placeholder checker board.
class SpriteLibrary {
public:
    SpriteLibrary() = delete;

    // The folder sprite files are relative to (the content folder); absolute "_file" paths are used as
    // they are. Default: the installed data folder (Paths::InstalledDataFolder()).
    static void SetContentRoot(const std::filesystem::path& folder);
    [[nodiscard]] static std::filesystem::path ContentRoot();

    // Screen pixels per world unit that SVG art is rasterised for (default 100).
    static void SetTargetPixelsPerUnit(float pixelsPerUnit);
    [[nodiscard]] static float TargetPixelsPerUnit();

    // Gives `sprite` (which names a file) its texture and texture coordinates.
    static void Resolve(Sprite& sprite);
    // The size of `sprite`'s region in its picture's own pixels without making a texture (an SVG is not
    // rasterised for it): its rect when it has one, else the whole picture. False when the picture cannot
    // be read (drawing it then shows the placeholder).
    static bool MeasureRegion(const Sprite& sprite, Vec2& pixelSize);
    // Resolves every sprite asset of the current content database (atlases are built "at load").
    static void PrepareAll();
    // Rasterises again the SVG groups whose texel density no longer suits the target; returns how many.
    static std::size_t Refresh();

    // Largest side of an atlas page or rasterised picture (default 4096; backends lower it to what the
    // device allows).
    static void SetMaxTextureSize(int pixels);
    [[nodiscard]] static int MaxTextureSize();

    // Textures replaced by a rebuild stay alive until this is called (the render system calls it after
    // each frame), because quads collected earlier in the frame may still point at them.
    static void ReleaseReplacedTextures();

    // Forgets every group (their sprites keep the textures they have until resolved again); for tests.
    static void Clear();
    // Number of textures the library has built, for tests and statistics.
    [[nodiscard]] static std::size_t BuildCount();
};

}  // namespace Engine
