// Image: a decoded picture in memory (RGBA, 8 bits per channel), with PNG/JPG/SVG reading and PNG writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// Pixels are stored row by row from the top row down, four bytes per pixel (r, g, b, a), alpha not
// premultiplied. An image of size 0 × 0 is empty.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] bool Empty() const { return _width <= 0 || _height <= 0; }
    [[nodiscard]] std::span<std::uint8_t> Pixels() { return _pixels; }
    [[nodiscard]] std::span<const std::uint8_t> Pixels() const { return _pixels; }
    // The four bytes of pixel (x, y), y counted from the top row.
    [[nodiscard]] std::uint8_t* At(int x, int y) { return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4]; }
    [[nodiscard]] const std::uint8_t* At(int x, int y) const {
        return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    }

    // Copies `source`'s pixels into this image with their top-left corner at (x, y); parts outside are cut.
    void Blit(const Image& source, int x, int y);
    // The part of this image at (x, y) (from the top-left) of the given size, clipped to the image.
    [[nodiscard]] Image Crop(int x, int y, int width, int height) const;
    // The same picture upside down.
    void FlipVertically();

    friend bool operator==(const Image&, const Image&) = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

// Reading and writing pictures through SDL2_image. Failures return false and say why in `error`.
class ImageFile {
public:
    ImageFile() = delete;

    // PNG, JPG (and the other raster formats SDL2_image reads) at the file's own size.
    static bool Load(const std::filesystem::path& file, Image& out, std::string& error);
    // The same from bytes in memory.
    static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error);
    // An SVG picture's own size in pixels (its width and height attributes, else its view box).
    static bool SvgSize(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& error);
    // An SVG picture rasterised at `width` × `height` pixels (one of them 0: keep the aspect).
    static bool RasteriseSvg(std::span<const std::uint8_t> bytes, int width, int height, Image& out,
                             std::string& error);
    static bool SavePng(const Image& image, const std::filesystem::path& file, std::string& error);

    // Whether the path names an SVG file (by its suffix, in any case).
    [[nodiscard]] static bool IsSvg(const std::filesystem::path& file);
    // The whole file as bytes; false when it cannot be read.
    static bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::string& error);

    // A 16 × 16 magenta and black checker board: what a picture that cannot be read shows instead.
    [[nodiscard]] static Image Placeholder();
};

}  // namespace Engine
