// Image pixels and their conversion to and from SDL surfaces through SDL2_image.
#include "engine/render/image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

namespace {

// Turns encoded pictures and SVG drawings into RGBA images and back into PNG files, with a few
// pixel operations on the side. Loading runs from file bytes through an SDL surface to
// FromSurface, which converts any surface format to tightly packed rows of four bytes per pixel;
// rasterised SVGs end in the same step. Loaders hand over their result unchecked, because
// FromSurface also reports a failed load. An output image is replaced only once its decoding has
// succeeded.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies any SDL surface into `out` as RGBA bytes.
bool FromSurface(SDL_Surface* surface, Image& out, std::string& error) {
    // Null means the SDL_image call before this one failed, so its message is still the one to
    // report.
    if (surface == nullptr) {
        error = IMG_GetError();
        return false;
    }
    // Ownership passes here: the surface is freed on every return below, so callers must not free
    // it.
    SurfacePtr owned(surface);
    // On little-endian machines this packed format lies in memory as the bytes R, G, B, A.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width times 4.
        std::memcpy(image.At(0, y), src + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    out = std::move(image);
    return true;
}

// The stream reads the caller's bytes in place, so they must outlive it.
SDL_RWops* ReadOnly(std::span<const std::uint8_t> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

// Negative sizes become 0 and give an empty image. The pixel count is built from the clamped
// members, so _width and _height must be declared before _pixels.
Image::Image(int width, int height, Color fill)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4) {
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
}

// Overwrites pixels, alpha included, without blending, and clips to this image. A source 4 wide at
// x = -1 fills columns 0 to 2 from its own columns 1 to 3.
void Image::Blit(const Image& source, int x, int y) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(_width, x + source._width);
    const int y1 = std::min(_height, y + source._height);
    // A negative width would turn into a huge byte count in the copy. Height needs no such check,
    // since the loop then does not run.
    if (x1 <= x0) return;
    for (int row = y0; row < y1; ++row) {
        std::memcpy(At(x0, row), source.At(x0 - x, row - y), static_cast<std::size_t>(x1 - x0) * 4);
    }
}

// The result holds just the part inside the image, so it can be smaller than asked: x = 8 with
// width 5 on an image 10 wide gives 2 columns.
Image Image::Crop(int x, int y, int width, int height) const {
    const int x0 = std::clamp(x, 0, _width);
    const int y0 = std::clamp(y, 0, _height);
    const int x1 = std::clamp(x + width, x0, _width);
    const int y1 = std::clamp(y + height, y0, _height);
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row) {
        std::memcpy(out.At(0, row - y0), At(x0, row), static_cast<std::size_t>(x1 - x0) * 4);
    }
    return out;
}

void Image::FlipVertically() {
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in; with 5 rows it swaps 0 with 4 and 1 with 3, and row 2 stays.
    // An empty image starts with bottom at -1 and is left alone.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), At(0, top), rowBytes);
        std::memcpy(At(0, top), At(0, bottom), rowBytes);
        std::memcpy(At(0, bottom), row.data(), rowBytes);
    }
}

// An empty file succeeds here with no bytes; Decode is what turns it down.
bool ImageFile::ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ImageFile::IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

bool ImageFile::Load(const std::filesystem::path& file, Image& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes, error)) return false;
    if (!Decode(bytes, out, error)) {
        // Decode knows no file name, so it is added here; the message from ReadBytes already has
        // it.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool ImageFile::Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return false;
    }
    // The 1 makes SDL_image close the stream, unlike the SVG loaders below, where the caller
    // closes it.
    return FromSurface(IMG_Load_RW(ReadOnly(bytes), 1), out, error);
}

namespace {

// The value of `name="…"` inside `tag` (the text of one start tag), as a number of pixels: a plain number or
// one ending in "px". Anything else (other units, percentages, a missing attribute) gives a negative value.
float PixelAttribute(std::string_view tag, std::string_view name) {
    // Goes on past matches inside longer names: in ` stroke-width="2" width="64px"` the first has
    // no space before it, so the result is 64.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool startsWord =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return -1.0f;
        const char quote = tag[i];
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return -1.0f;
        std::string_view value = tag.substr(i + 1, end - i - 1);
        if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
        float number = 0.0f;
        const auto [last, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must fill the whole value, so "50%" is refused. The negated comparison also
        // catches NaN.
        if (ec != std::errc() || last != value.data() + value.size() || !(number > 0.0f)) return -1.0f;
        return number;
    }
    return -1.0f;
}

// The root element's size when its width and height are plain pixel numbers (what the art writes); the SVG
// rasteriser reports the same size, truncated to whole pixels.
bool SvgHeaderSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    // Looks no further than the first 4096 bytes; a root tag that ends later makes SvgSize
    // rasterise instead.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(open + 4, close - open - 4);
    const float w = PixelAttribute(tag, "width");
    const float h = PixelAttribute(tag, "height");
    // Refuses the -1 of a missing attribute and sizes such as 0.5 that would truncate to 0. The
    // upper limit keeps the casts within int.
    if (!(w >= 1.0f) || !(h >= 1.0f) || w > 1e6f || h > 1e6f) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool ImageFile::SvgSize(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return false;
    }
    // Saves rasterising the whole drawing just to learn its size.
    if (SvgHeaderSize(bytes, width, height)) return true;
    SDL_RWops* rw = ReadOnly(bytes);
    SDL_Surface* surface = IMG_LoadSVG_RW(rw);
    // Closed before the result is checked, so a failed load does not leak the stream.
    SDL_RWclose(rw);
    if (surface == nullptr) {
        error = IMG_GetError();
        return false;
    }
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    return width > 0 && height > 0;
}

bool ImageFile::RasteriseSvg(std::span<const std::uint8_t> bytes, int width, int height, Image& out,
                             std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return false;
    }
    SDL_RWops* rw = ReadOnly(bytes);
    // Negative sizes are passed on as 0, which leaves that side for SDL_image to work out from the
    // drawing.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, std::max(0, width), std::max(0, height));
    SDL_RWclose(rw);
    return FromSurface(surface, out, error);
}

bool ImageFile::SavePng(const Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.Empty()) {
        error = "the picture is empty";
        return false;
    }
    // The surface borrows the image's pixels without copying them, so the image must outlive it;
    // freeing the surface leaves them alone. The cast is needed because SDL takes a non-const
    // pointer, and saving only reads.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Pixels().data()),
                                                          image.Width(), image.Height(), 32, image.Width() * 4,
                                                          SDL_PIXELFORMAT_ABGR8888));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

Image ImageFile::Placeholder() {
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Squares of 4 by 4 pixels alternate: (0, 0) and (4, 4) are magenta, (4, 0) is black.
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            std::uint8_t* p = image.At(x, y);
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace Engine
