// Shelf packing of pictures into atlas pages.
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <numeric>

namespace Engine {

namespace {

// Tries one page size; fills `placements` when everything fits.
bool PackInto(const std::vector<std::pair<int, int>>& sizes, const std::vector<std::size_t>& order, int width,
              int height, int padding, std::vector<TextureAtlas::Placement>& placements) {
    // The cursor (x, y) is the next free cell's corner and `shelf` the tallest cell in the current
    // row. With padding 1 and width 8, pictures 3 × 4 and 2 × 2 take cells 5 × 6 and 4 × 4; the
    // second does not fit beside the first, starts a row at y = 6 and is placed at (1, 7).
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (std::size_t index : order) {
        const int w = sizes[index].first + 2 * padding;
        const int h = sizes[index].second + 2 * padding;
        if (w > width) return false;
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        if (y + h > height) return false;
        // Written by input index, so results follow the caller's order and not the sorted one. A
        // failed try may leave some entries filled; the next try overwrites them.
        placements[index] = {x + padding, y + padding};
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

}  // namespace

bool TextureAtlas::Pack(const std::vector<std::pair<int, int>>& sizes, int maxSize, int padding,
                        std::vector<Placement>& placements, int& pageWidth, int& pageHeight) {
    placements.assign(sizes.size(), {});
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // With the tallest first, the first picture of a row sets its height and later ones cannot
    // raise it.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    long long area = 0;
    int widest = 1;
    for (const auto& [w, h] : sizes) {
        // Widened before multiplying, so that large pictures do not overflow int.
        area += static_cast<long long>(w + 2 * padding) * (h + 2 * padding);
        widest = std::max(widest, w + 2 * padding);
    }
    // Starts at the smallest power of two that could hold the total area and the widest cell: area
    // 5000 and widest 60 give 128, so 128 × 64 is tried before 128 × 128.
    int side = 1;
    while (static_cast<long long>(side) * side < area || side < widest) side *= 2;
    for (; side <= maxSize; side *= 2) {
        // Try the half-height page first: it wastes less when the pictures are wide.
        for (const int height : {side / 2, side}) {
            // Side 1 has no half-height page. An empty list therefore gets a 1 × 1 page if
            // `maxSize` allows it.
            if (height <= 0) continue;
            if (PackInto(sizes, order, side, height, padding, placements)) {
                pageWidth = side;
                pageHeight = height;
                return true;
            }
        }
    }
    return false;
}

bool TextureAtlas::Build(const std::vector<const Image*>& pictures, int maxSize, int padding, Image& page,
                         std::vector<Placement>& placements) {
    std::vector<std::pair<int, int>> sizes;
    sizes.reserve(pictures.size());
    for (const Image* picture : pictures) sizes.emplace_back(picture->Width(), picture->Height());
    int width = 0;
    int height = 0;
    if (!Pack(sizes, maxSize, padding, placements, width, height)) return false;
    page = Image(width, height);
    for (std::size_t i = 0; i < pictures.size(); ++i) page.Blit(*pictures[i], placements[i].x, placements[i].y);
    return true;
}

}  // namespace Engine
