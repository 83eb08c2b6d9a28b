// Text: parsing and sprite lookup, cached layouts, best fit, layout sizes and glyph quads.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/font_face.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

namespace {

// Turns a label's string and style fields into textured quads, and answers size queries from
// layout groups. EnsureParsed refreshes the parsed elements and sprites, LayoutInto runs
// TextLayout over them with faces of a suitable pixel size, and PopulateMesh converts the placed
// glyphs. Results are kept in separate caches for drawing, preferred width, preferred height and
// best-fit probing. Each cache is checked against a key that includes a parse version, so parsing
// has to come before the key is built. Setters only mark the layout dirty; the work happens on the
// next query.
constexpr int kMaxPixelSize = 512;
// Absorbs floating-point error, so text that exactly fills the rectangle still counts as fitting.
constexpr float kFitSlack = 1e-3f;

// Whole pixel size at which a face is made, such as 28 for size 14 at scale 2. The rounding and
// the upper limit do not alter the drawn size, since LayoutInto scales by fontSize / pixelSize:
// size 400 at scale 2 is capped at 512 and scaled by 400 / 512.
int PixelSizeFor(float fontSize, float renderScale) {
    return std::clamp(static_cast<int>(std::lround(fontSize * renderScale)), 1, kMaxPixelSize);
}

}  // namespace

void Text::Changed() { UiSystem::MarkLayoutDirty(*this); }

void Text::SetText(std::string text) {
    // Setting the same string again leaves the layout clean, unlike the other setters, which mark
    // it dirty on every call.
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Text::SetFont(Font* font) {
    _font = font;
    Changed();
}

void Text::SetFontSize(float size) {
    _fontSize = size;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    Changed();
}

void Text::SetWrap(bool wrap) {
    _wrap = wrap;
    Changed();
}

void Text::SetRichText(bool richText) {
    _richText = richText;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Changed();
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize) {
    _bestFit = bestFit;
    _minSize = minSize;
    _maxSize = maxSize;
    Changed();
}

void Text::EnsureParsed() {
    if (_parsedOnce && _parsedRich == _richText && _parsedText == _text) {
        // Sprites destroyed since the lookup stop being drawn.
        for (std::size_t i = 0; i < _sprites.size(); ++i) {
            // The Ref tells that the sprite is gone while the raw pointer would dangle. Clearing
            // the pointer makes this happen once per sprite, and the new version invalidates every
            // layout that measured or placed it.
            if (_spritePointers[i] != nullptr && !_sprites[i]) {
                _spritePointers[i] = nullptr;
                ++_parseVersion;
            }
        }
        return;
    }
    _parsedOnce = true;
    _parsedText = _text;
    _parsedRich = _richText;
    RichTextParser::Parse(_text, _richText, _parsed);
    // Lets LayoutInto skip requesting a bold face for text that has no bold element.
    _hasBold =
        std::any_of(_parsed.elements.begin(), _parsed.elements.end(), [](const RichTextElement& e) { return e.bold; });
    _sprites.clear();
    _spritePointers.clear();
    UiSystem* ui = UiSystem::Find();
    for (const RichTextSprite& tag : _parsed.sprites) {
        Sprite* sprite =
            ui != nullptr ? ui->ResolveSprite(tag.name, tag.index) : UiSystem::DefaultSpriteLookup(tag.name, tag.index);
        if (sprite == nullptr) {
            Log::Warning(Log::Format("no sprite named \"{}\" for the label's sprite tag", tag.name), this);
        }
        // Null results are stored too, because elements refer to sprites by index and both vectors
        // must stay parallel to the parsed tags.
        _sprites.emplace_back(sprite);
        _spritePointers.push_back(sprite);
    }
    ++_parseVersion;
}

const RichText& Text::Parsed() {
    EnsureParsed();
    return _parsed;
}

const std::vector<const Sprite*>& Text::ResolvedSprites() {
    EnsureParsed();
    return _spritePointers;
}

float Text::RenderScale() const {
    const Canvas* canvas = GetCanvas();
    const float pixels = canvas != nullptr ? canvas->PixelsPerCanvasUnit() : 1.0f;
    // Eighths of an octave (at most 4.5 % off), so that a slowly changing scale does not make a new face every
    // frame and only a few faces are ever made per font size.
    const float quantized = std::exp2(std::round(std::log2(std::max(pixels, 1e-3f)) * 8.0f) / 8.0f);
    return std::clamp(quantized, 0.25f, 8.0f);
}

Rect Text::CurrentBox() const {
    const RectTransform* rt = GetRectTransform();
    return rt != nullptr ? rt->GetRect() : Rect{};
}

// The key does not include `place`, so a given cache must be used with one value of it: `_drawn`
// with true, the measuring caches with false. The returned reference points into the cache and its
// contents change at the next differing layout.
const TextLayoutResult& Text::LayoutInto(CachedLayout& cache, const Rect& box, float fontSize, bool wrap, bool place) {
    // Must precede the key, which reads `_parseVersion`.
    EnsureParsed();
    const float renderScale = RenderScale();
    const LayoutKey key{box, fontSize, renderScale, _lineSpacing, _font.Get(), _parseVersion, _alignment, wrap};
    if (cache.valid && cache.key == key) return cache.result;
    const int pixelSize = PixelSizeFor(fontSize, renderScale);
    TextFaces faces;
    faces.regular = &FontLibrary::Face(_font.Get(), false, pixelSize);
    faces.bold = _hasBold ? &FontLibrary::Face(_font.Get(), true, pixelSize) : nullptr;
    TextLayoutSettings settings;
    settings.box = box;
    settings.alignment = _alignment;
    settings.wrap = wrap;
    settings.lineSpacing = _lineSpacing;
    // Converts face pixels back to canvas units: size 14 drawn from a 28-pixel face uses 0.5.
    settings.scale = fontSize / static_cast<float>(pixelSize);
    settings.pixelsPerUnit = renderScale;
    TextLayout::Layout(_parsed, _spritePointers, faces, settings, place, cache.result);
    cache.key = key;
    cache.valid = true;
    return cache.result;
}

bool Text::Fits(float fontSize, const Rect& box) {
    const TextLayoutResult& r = LayoutInto(_fitProbe, box, fontSize, _wrap, false);
    // Width is only tested without wrapping, since wrapped lines are already broken to the box.
    return r.size.y <= box.height + kFitSlack && (_wrap || r.size.x <= box.width + kFitSlack);
}

float Text::ResolvedFontSize() {
    if (!_bestFit) return _fontSize;
    EnsureParsed();
    const Rect box = CurrentBox();
    // The font size in the key is left at 0 because the search result does not depend on
    // `_fontSize`. The two size limits are not part of the key and are compared separately.
    const LayoutKey key{box, 0, RenderScale(), _lineSpacing, _font.Get(), _parseVersion, _alignment, _wrap};
    if (_bestFitValid && key == _bestFitKey && _bestFitMin == _minSize && _bestFitMax == _maxSize) return _bestFitSize;
    // Limits are rounded inwards to whole sizes, so 10.2 to 40.7 searches 11 to 40. `hi` is raised
    // to `lo` if the limits cross.
    const int lo = std::max(1, static_cast<int>(std::ceil(_minSize)));
    const int hi = std::max(lo, static_cast<int>(std::floor(_maxSize)));
    // Remains the answer when no size fits, so the text then overflows at the smallest size.
    int best = lo;
    if (Fits(static_cast<float>(hi), box)) {
        best = hi;
    } else {
        int a = lo;
        int b = hi - 1;
        // Binary search that relies on larger sizes not fitting once a smaller one fails. With 10
        // to 40 and 22 as the largest fit, it tries 24, 16, 20, 22 and 23, and keeps 22.
        while (a <= b) {
            const int mid = a + (b - a) / 2;
            if (Fits(static_cast<float>(mid), box)) {
                best = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
    }
    _bestFitKey = key;
    _bestFitMin = _minSize;
    _bestFitMax = _maxSize;
    _bestFitSize = static_cast<float>(best);
    _bestFitValid = true;
    return _bestFitSize;
}

const TextLayoutResult& Text::CurrentLayout() {
    return LayoutInto(_drawn, CurrentBox(), ResolvedFontSize(), _wrap, true);
}

Rect Text::CaretRect(std::size_t index, float width) {
    const TextLayoutResult& layout = CurrentLayout();
    // A layout holds one caret more than it has elements, so even empty text has an entry to clamp
    // to.
    const std::size_t i = std::min(index, layout.caretX.size() - 1);
    const TextLine& line = layout.lines[static_cast<std::size_t>(layout.caretLine[i])];
    return {layout.caretX[i], line.baseline + layout.descent, width, layout.ascent - layout.descent};
}

// The layout sizes are asked through const ILayoutElement getters; measuring caches in this object.
float Text::PreferredWidth() const {
    auto& self = const_cast<Text&>(*this);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    // The empty box keeps this cache valid when the rectangle is resized, as unwrapped width does
    // not depend on it.
    return self.LayoutInto(self._preferredWidth, Rect{}, _fontSize, false, false).size.x;
}

float Text::PreferredHeight() const {
    auto& self = const_cast<Text&>(*this);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    const Rect box = self.CurrentBox();
    // Only the width is passed on, so a change of the rectangle's height or position does not
    // force a new measurement.
    return self.LayoutInto(self._preferredHeight, {0, 0, box.width, 0}, _fontSize, _wrap, false).size.y;
}

void Text::PopulateMesh(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
    const TextLayoutResult& layout = CurrentLayout();
    const Color label = DrawnColor();
    for (const PlacedGlyph& g : layout.glyphs) {
        UiQuad q;
        const float x0 = g.box.x;
        const float y0 = g.box.y;
        const float x1 = g.box.XMax();
        const float y1 = g.box.YMax();
        // Corners run bottom-left, top-left, top-right, bottom-right; the uv arrays below must use
        // the same order.
        q.position = {Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}};
        const RichTextElement& e = _parsed.elements[static_cast<std::size_t>(g.element)];
        if (g.sprite != nullptr) {
            q.source = UiQuadSource::Sprite;
            q.sprite = g.sprite;
            q.uv = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
            q.color = {1, 1, 1, label.a};
        } else {
            q.source = UiQuadSource::Texture;
            q.texture = g.face->AtlasTexture();
            const auto w = static_cast<float>(g.face->AtlasWidth());
            const auto h = static_cast<float>(g.face->AtlasHeight());
            // Cached glyphs hold atlas positions in pixels, so they are divided by the atlas size
            // as it is at this call.
            const float u0 = static_cast<float>(g.atlasX) / w;
            const float v0 = static_cast<float>(g.atlasY) / h;
            const float u1 = static_cast<float>(g.atlasX + g.atlasWidth) / w;
            const float v1 = static_cast<float>(g.atlasY + g.atlasHeight) / h;
            // The atlas's first row is the top of the glyph.
            q.uv = {Vec2{u0, v1}, Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}};
            q.color = e.hasColor ? Color{e.color.r, e.color.g, e.color.b, e.color.a * label.a} : label;
        }
        out.push_back(q);
    }
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Text)
