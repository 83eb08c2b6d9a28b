// TextureAtlas: packs many pictures into one texture page.
#pragma once

#include <vector>

#include "engine/render/image.h"

namespace Engine {

// Packs rectangles into a page with a shelf packer: pictures sorted by height (tallest first, then
// widest, then input order) fill rows left to right. The page is the smallest power-of-two square or
// 2:1 rectangle, up to `maxSize` on a side, that holds them all with `padding` transparent pixels
// around each picture, so that filtering never mixes neighbours.
class TextureAtlas {
public:
    struct Placement {
        int x = 0;  // top-left corner in the page, pixels from the top-left
        int y = 0;
    };

    // Positions for pictures of the given sizes (width, height pairs), and the page size; false when
    // they do not fit in maxSize × maxSize.
    static bool Pack(const std::vector<std::pair<int, int>>& sizes, int maxSize, int padding,
                     std::vector<Placement>& placements, int& pageWidth, int& pageHeight);

    // Packs and copies `pictures` into one page; false when they do not fit.
    static bool Build(const std::vector<const Image*>& pictures, int maxSize, int padding, Image& page,
                      std::vector<Placement>& placements);
};

}  // namespace Engine
