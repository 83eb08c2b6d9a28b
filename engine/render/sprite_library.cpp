// SpriteLibrary: picture loading, SVG rasterisation at the screen's density, and atlas pages.
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/content/content_database.h"
#include "engine/log/log.h"
#include "engine/object/ref.h"
#include "engine/platform/paths.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"

namespace Engine {

namespace {

// Sorts file-based sprites into groups, one per atlas name or picture path, and builds one shared
// texture for each. Resolve adds a sprite to its group, then either builds the group or just
// computes coordinates in the existing texture. Building loads the pictures, picks a raster scale
// for SVG art, creates the texture and hands it to the members through Assign. Refresh repeats
// this for SVG groups when the target density has moved too far. Replaced textures wait in the
// retired list until ReleaseReplacedTextures or Clear. All of it lives in one static state without
// a lock.
constexpr int kAtlasPadding = 2;
constexpr float kMinScale = 1.0f / 16.0f;
constexpr float kMaxScale = 8.0f;

struct Group {
    bool atlas = false;
    std::string name;  // the atlas name, or the picture path
    std::vector<Ref<Sprite>> members;
    bool hasSvg = false;
    // The scale that was asked for, which Refresh compares with the scale now needed; pictureScale
    // holds what the loaded pixels really have.
    float scale = 0.0f;  // raster scale of the SVG pictures in the current texture
    std::shared_ptr<Texture> texture;
    // File groups: the picture's own size and the loaded pixels' size.
    float ownWidth = 0;
    float ownHeight = 0;
    float pictureScale = 1.0f;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

struct LibraryState {
    std::filesystem::path root;
    bool rootSet = false;
    float targetPixelsPerUnit = 100.0f;
    int maxTextureSize = 4096;
    std::map<std::string, Group, std::less<>> groups;
    // Keys already reported: a full picture path, or "atlas:" and the atlas name. Clear empties
    // it, so the same problem can be logged again.
    std::set<std::string, std::less<>> reported;
    std::size_t builds = 0;
    // Textures replaced by a rebuild; kept until the frame that may still draw them is over.
    std::vector<std::shared_ptr<Texture>> retired;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

void Retire(std::shared_ptr<Texture> texture) {
    if (texture) State().retired.push_back(std::move(texture));
}

void Assign(Sprite& sprite, std::shared_ptr<Texture> texture, Vec2 uvBottomLeft, Vec2 uvTopRight) {
    std::shared_ptr<Texture> previous = sprite.SetDrawingData(std::move(texture), uvBottomLeft, uvTopRight);
    // The sprite may be given the texture it already has, and then nothing was replaced.
    // GetTexture does not start a resolve here, because the texture has just been set.
    if (previous.get() != sprite.GetTexture()) Retire(std::move(previous));
}

// A picture as loaded for one build: its pixels at `scale` and its own size in its own pixels.
struct Picture {
    Image pixels;
    float ownWidth = 0;
    float ownHeight = 0;
    float scale = 1.0f;
};

std::filesystem::path FullPath(const std::string& file) {
    std::filesystem::path path(file);
    return path.is_absolute() ? path : SpriteLibrary::ContentRoot() / path;
}

void ReportOnce(const std::string& key, const std::string& message) {
    if (State().reported.insert(key).second) Log::Error(message);
}

// Returns something drawable even on failure: reading, sizing, rasterising and decoding share one
// ok flag, and any failure ends in the placeholder below.
Picture LoadPicture(const std::string& file, float svgScale) {
    Picture picture;
    const std::filesystem::path path = FullPath(file);
    std::string error;
    std::vector<std::uint8_t> bytes;
    bool ok = ImageFile::ReadBytes(path, bytes, error);
    if (ok && ImageFile::IsSvg(path)) {
        int w = 0;
        int h = 0;
        ok = ImageFile::SvgSize(bytes, w, h, error);
        if (ok) {
            const int maxSide = SpriteLibrary::MaxTextureSize();
            float scale = svgScale;
            // Limits the longer side and keeps the proportions: a 1000 × 500 SVG at scale 8 would
            // be 8000 wide, so with a limit of 4096 the scale becomes 4.096 and the result 4096 ×
            // 2048.
            if (static_cast<float>(std::max(w, h)) * scale > static_cast<float>(maxSide)) {
                scale = static_cast<float>(maxSide) / static_cast<float>(std::max(w, h));
            }
            // Rounding could give 0 for a thin picture at a small scale, so each side keeps at
            // least one pixel.
            const int rw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
            const int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
            ok = ImageFile::RasteriseSvg(bytes, rw, rh, picture.pixels, error);
            picture.ownWidth = static_cast<float>(w);
            picture.ownHeight = static_cast<float>(h);
            // Taken from the real pixel width, not the requested scale, so that crops follow the
            // rounding: a width of 33 at 1.189 gives 39 pixels, a scale of about 1.182.
            picture.scale = static_cast<float>(picture.pixels.Width()) / static_cast<float>(w);
        }
    } else if (ok) {
        ok = ImageFile::Decode(bytes, picture.pixels, error);
        picture.ownWidth = static_cast<float>(picture.pixels.Width());
        picture.ownHeight = static_cast<float>(picture.pixels.Height());
    }
    if (!ok || picture.pixels.Empty()) {
        ReportOnce(path.string(),
                   "The picture " + path.string() + " cannot be read (" + error + "); its sprites show a placeholder");
        // The own size and scale are replaced along with the pixels, so that regions and sizes are
        // worked out against the placeholder.
        picture.pixels = ImageFile::Placeholder();
        picture.ownWidth = static_cast<float>(picture.pixels.Width());
        picture.ownHeight = static_cast<float>(picture.pixels.Height());
        picture.scale = 1.0f;
    }
    return picture;
}

float Quantize(float scale) {
    const float clamped = std::clamp(scale, kMinScale, kMaxScale);
    // Rounds up to the next power of 2^(1/4): 1.1 becomes about 1.189. The small subtraction keeps
    // a scale already on a step, such as 1 or 2, from being pushed one step higher by float error.
    return std::exp2(std::ceil(std::log2(clamped) * 4.0f - 1e-4f) / 4.0f);
}

// The raster scale the group's SVG pictures need for the current target.
float NeededScale(const Group& group) {
    // The most demanding member decides: at a target of 200, sprites with 100 and 50 pixels per
    // unit need 2 and 4, so the group gets 4. Members with no positive pixels per unit are passed
    // over.
    float needed = kMinScale;
    for (const auto& member : group.members) {
        if (const Sprite* s = member.Get(); s != nullptr && s->_pixelsPerUnit > 0) {
            needed = std::max(needed, State().targetPixelsPerUnit / s->_pixelsPerUnit);
        }
    }
    return Quantize(needed);
}

// The sprite's region in its picture's own pixels, from the bottom-left (the whole picture when empty).
Rect RegionOf(const Sprite& sprite, const Picture& picture) {
    Rect r = sprite._rect;
    if (r.width <= 0 || r.height <= 0) r = {0, 0, picture.ownWidth, picture.ownHeight};
    return r;
}

// The region in the loaded pixels, as a top-left crop rectangle.
void CropBox(const Rect& region, const Picture& picture, int& x, int& y, int& w, int& h) {
    const float s = picture.scale;
    x = static_cast<int>(std::lround(region.x * s));
    w = std::max(1, static_cast<int>(std::lround(region.width * s)));
    h = std::max(1, static_cast<int>(std::lround(region.height * s)));
    const int bottom = static_cast<int>(std::lround(region.y * s));
    // Turns the bottom-left origin into a top-left one: with 100 pixel rows, scale 2 and a region
    // at y = 10 of height 20, bottom is 20, h is 40 and y becomes 40.
    y = picture.pixels.Height() - (bottom + h);
}

void FillSize(Sprite& sprite, const Rect& region) {
    // An authored size is kept. The region is in the picture's own pixels, so the filled size does
    // not depend on the raster scale.
    if (sprite._pixelSize.x <= 0 && sprite._pixelSize.y <= 0) sprite._pixelSize = {region.width, region.height};
}

// Gives a sprite of a file group its coordinates in the group's texture.
void PlaceInFileTexture(const Group& group, Sprite& sprite) {
    Picture shape;  // the picture's sizes only
    shape.ownWidth = group.ownWidth;
    shape.ownHeight = group.ownHeight;
    shape.scale = group.pictureScale;
    // CropBox reads only the height of the pixels, so an image of zero width stands in for the
    // real ones, which are not kept after the build.
    shape.pixels = Image(0, group.pixelHeight);
    const Rect region = RegionOf(sprite, shape);
    FillSize(sprite, region);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    CropBox(region, shape, x, y, w, h);
    const auto tw = static_cast<float>(group.pixelWidth);
    const auto th = static_cast<float>(group.pixelHeight);
    // Image rows run downwards, so the bottom edge has the larger v: y = 40 and h = 40 in 100 rows
    // give 0.8 at the bottom and 0.4 at the top.
    Assign(sprite, group.texture, {static_cast<float>(x) / tw, static_cast<float>(y + h) / th},
           {static_cast<float>(x + w) / tw, static_cast<float>(y) / th});
}

void BuildFileGroup(Group& group) {
    const float scale = group.hasSvg ? NeededScale(group) : 1.0f;
    Picture picture = LoadPicture(group.name, scale);
    // Stores the requested scale even if LoadPicture had to lower it. With the lowered value,
    // Refresh would find the need unmet on each call and rebuild the group every time.
    group.scale = scale;
    Retire(std::move(group.texture));
    group.texture = Texture::FromImage(picture.pixels, group.name);
    group.texture->SetRasterScale(picture.scale);
    // These sizes must be set before the loop below, which places the members by them; sprites
    // resolved later use them too.
    group.ownWidth = picture.ownWidth;
    group.ownHeight = picture.ownHeight;
    group.pictureScale = picture.scale;
    group.pixelWidth = picture.pixels.Width();
    group.pixelHeight = picture.pixels.Height();
    ++State().builds;
    for (const auto& member : group.members) {
        if (Sprite* sprite = member.Get()) PlaceInFileTexture(group, *sprite);
    }
}

void BuildAtlasGroup(Group& group) {
    float scale = group.hasSvg ? NeededScale(group) : 1.0f;
    std::vector<Sprite*> sprites;
    for (const auto& member : group.members) {
        if (Sprite* s = member.Get()) sprites.push_back(s);
    }
    // Each attempt loads, crops and packs everything at one scale. If the page overflows, the SVG
    // art is tried again at 0.7 of that scale, for eight attempts at most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Sprites cut from the same file share one loaded picture within an attempt; the next
        // attempt needs new ones, as the scale has changed.
        std::map<std::string, Picture, std::less<>> pictures;
        std::vector<Image> crops;
        crops.reserve(sprites.size());
        float rasterScale = 1.0f;
        for (Sprite* sprite : sprites) {
            auto it = pictures.find(sprite->_file);
            if (it == pictures.end()) it = pictures.emplace(sprite->_file, LoadPicture(sprite->_file, scale)).first;
            const Picture& picture = it->second;
            rasterScale = std::max(rasterScale, picture.scale);
            const Rect region = RegionOf(*sprite, picture);
            FillSize(*sprite, region);
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            CropBox(region, picture, x, y, w, h);
            crops.push_back(picture.pixels.Crop(x, y, w, h));
        }
        std::vector<const Image*> views;
        for (const Image& crop : crops) views.push_back(&crop);
        Image page;
        std::vector<TextureAtlas::Placement> placements;
        // Crops, views and placements all follow the order of sprites, so one index serves them
        // all below.
        if (TextureAtlas::Build(views, State().maxTextureSize, kAtlasPadding, page, placements)) {
            group.scale = scale;
            Retire(std::move(group.texture));
            group.texture = Texture::FromImage(page, "atlas " + group.name);
            group.texture->SetRasterScale(rasterScale);
            ++State().builds;
            const float pw = static_cast<float>(page.Width());
            const float ph = static_cast<float>(page.Height());
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                const auto& p = placements[i];
                const auto w = static_cast<float>(crops[i].Width());
                const auto h = static_cast<float>(crops[i].Height());
                // A 30 × 40 crop placed at (10, 20) on a 100 × 200 page gets (0.1, 0.3) at the
                // bottom-left and (0.4, 0.1) at the top-right.
                Assign(*sprites[i], group.texture, {static_cast<float>(p.x) / pw, (static_cast<float>(p.y) + h) / ph},
                       {(static_cast<float>(p.x) + w) / pw, static_cast<float>(p.y) / ph});
            }
            return;
        }
        // Scale has no effect on PNG and JPG pictures, so without SVG art another attempt would
        // fail in the same way.
        if (!group.hasSvg) break;
        scale *= 0.7f;
    }
    ReportOnce("atlas:" + group.name, "The sprites of atlas '" + group.name + "' do not fit in one " +
                                          std::to_string(State().maxTextureSize) + "-pixel page");
    for (Sprite* sprite : sprites) {
        // Each member gets a placeholder texture of its own, shown whole.
        Assign(*sprite, Texture::FromImage(ImageFile::Placeholder(), "placeholder"), {0, 1}, {1, 0});
    }
}

void Build(Group& group) {
    // Members whose sprite is gone must be removed first, because the SVG test below dereferences
    // each reference.
    std::erase_if(group.members, [](const Ref<Sprite>& s) { return !s; });
    group.hasSvg = std::any_of(group.members.begin(), group.members.end(),
                               [](const Ref<Sprite>& s) { return ImageFile::IsSvg(s->_file); });
    if (group.atlas) {
        BuildAtlasGroup(group);
    } else {
        BuildFileGroup(group);
    }
}

bool Contains(const Group& group, const Sprite* sprite) {
    return std::any_of(group.members.begin(), group.members.end(),
                       [sprite](const Ref<Sprite>& s) { return s.Get() == sprite; });
}

}  // namespace

void SpriteLibrary::SetContentRoot(const std::filesystem::path& folder) {
    State().root = folder;
    // An empty folder switches back to the installed data folder.
    State().rootSet = !folder.empty();
}

std::filesystem::path SpriteLibrary::ContentRoot() {
    return State().rootSet ? State().root : Paths::InstalledDataFolder();
}

void SpriteLibrary::SetTargetPixelsPerUnit(float pixelsPerUnit) {
    // Zero, negative, infinite and NaN values are ignored and the old target stays. Textures
    // already built change only when Refresh runs.
    if (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) State().targetPixelsPerUnit = pixelsPerUnit;
}

float SpriteLibrary::TargetPixelsPerUnit() { return State().targetPixelsPerUnit; }

void SpriteLibrary::SetMaxTextureSize(int pixels) { State().maxTextureSize = std::clamp(pixels, 64, 16384); }

int SpriteLibrary::MaxTextureSize() { return State().maxTextureSize; }

void SpriteLibrary::Resolve(Sprite& sprite) {
    if (sprite._file.empty()) return;
    const bool atlas = !sprite._atlas.empty();
    // The path is made full and normalised, so "art/a.png" and "art/./a.png" share one texture.
    // The prefixes keep an atlas from colliding with a file of the same name.
    const std::string key =
        atlas ? "atlas:" + sprite._atlas : "file:" + FullPath(sprite._file).lexically_normal().string();
    Group& group = State().groups[key];
    group.atlas = atlas;
    group.name = atlas ? sprite._atlas : sprite._file;
    const bool known = Contains(group, &sprite);
    // Joins the group before any building or placing, so that this build and later rebuilds reach
    // the sprite.
    if (!known) group.members.emplace_back(&sprite);
    if (atlas) {
        if (const ContentDatabase* content = ContentDatabase::TryCurrent()) {
            // Collecting the whole atlas now means one build serves all these sprites; otherwise
            // each would force a new page when first drawn.
            for (Sprite* other : content->FindAssets<Sprite>()) {
                if (other->_atlas == sprite._atlas && !other->_file.empty() && !Contains(group, other)) {
                    group.members.emplace_back(other);
                }
            }
        }
        // An atlas is packed again on every Resolve, even if it has a page, since a new member
        // changes the layout.
        Build(group);
        return;
    }
    if (!group.texture) {
        Build(group);
        return;
    }
    // Another region of a picture that already has its texture: only its coordinates are new.
    PlaceInFileTexture(group, sprite);
}

// Goes from cheap to costly: the authored region, then the size known from a loaded file group,
// and only then the file itself.
bool SpriteLibrary::MeasureRegion(const Sprite& sprite, Vec2& pixelSize) {
    if (sprite._rect.width > 0 && sprite._rect.height > 0) {
        pixelSize = {sprite._rect.width, sprite._rect.height};
        return true;
    }
    const std::filesystem::path path = FullPath(sprite._file);
    if (const auto it = State().groups.find("file:" + path.lexically_normal().string());
        it != State().groups.end() && it->second.texture) {
        pixelSize = {it->second.ownWidth, it->second.ownHeight};
        return true;
    }
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (!ImageFile::ReadBytes(path, bytes, error)) return false;
    int w = 0;
    int h = 0;
    if (ImageFile::IsSvg(path)) {
        if (!ImageFile::SvgSize(bytes, w, h, error)) return false;
    } else {
        // Pictures other than SVG are decoded in full just to learn their size, and the pixels are
        // then dropped.
        Image pixels;
        if (!ImageFile::Decode(bytes, pixels, error)) return false;
        w = pixels.Width();
        h = pixels.Height();
    }
    pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    return w > 0 && h > 0;
}

void SpriteLibrary::PrepareAll() {
    const ContentDatabase* content = ContentDatabase::TryCurrent();
    if (content == nullptr) return;
    for (Sprite* sprite : content->FindAssets<Sprite>()) {
        // The first sprite of an atlas gives its siblings their texture too, so they are skipped
        // here and the page is not built again for each.
        if (!sprite->_file.empty() && !sprite->HasDrawingData()) Resolve(*sprite);
    }
}

std::size_t SpriteLibrary::Refresh() {
    std::size_t rebuilt = 0;
    for (auto& [key, group] : State().groups) {
        if (!group.hasSvg || !group.texture) continue;
        const float needed = NeededScale(group);
        // The margins prevent needless rebuilds. A group at scale 2 is kept while the need is 1,
        // as 1 is above 0.98, but is rebuilt at the next step down, about 0.84, or the next step
        // up, about 2.38.
        if (needed > group.scale * 1.01f || needed < group.scale * 0.49f) {
            Build(group);
            ++rebuilt;
        }
    }
    return rebuilt;
}

void SpriteLibrary::Clear() {
    // The content root, target density, size limit and build count survive; only groups, reports
    // and retired textures go.
    State().groups.clear();
    State().reported.clear();
    State().retired.clear();
}

void SpriteLibrary::ReleaseReplacedTextures() { State().retired.clear(); }

std::size_t SpriteLibrary::BuildCount() { return State().builds; }

}  // namespace Engine
