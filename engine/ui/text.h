// Text: a rich-text label drawn with SDL2_ttf glyphs — tags, inline sprites, wrapping, alignment, best fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_geometry.h"

namespace Engine {

class Sprite;

// `_text` is parsed as rich text (see RichTextParser) unless `_richText` is off. Inline sprites are looked
// up by name through UiSystem's sprite lookup when the text is set; a name that finds nothing takes no
// space (a warning is logged). Lines wrap at the rectangle's width when `_wrap` is on (see TextLayout) and
// are aligned in the rectangle by `_alignment`; text may overflow the rectangle. `_fontSize` is in canvas
// units (the em size); glyphs are rasterised at the canvas's pixel density (rounded to eighths of an octave) so
// that they are crisp on any screen. With `_bestFit` the largest whole size from `_minSize` to `_maxSize` at
// which the text fits the rectangle is used (at least `_minSize`).
//
// Colours: untagged characters take the label's colour (`_color` × transition tint); characters inside a
// colour tag take the tag's colour with its alpha times the label's alpha; sprites are drawn untinted with
// the label's alpha. As a layout element the text prefers the width of its longest line unwrapped, and the
// height of its lines wrapped at the current width (both at `_fontSize`).
class Text : public Graphic, public ILayoutElement {
    VELORA_CLASS(Text, Graphic)

public:
    std::string _text;
    Ref<Font> _font;
    float _fontSize = 14.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    float _minSize = 10.0f;
    float _maxSize = 40.0f;

    static void DeclareFields(Fields<Text>& f) {
        f.Add("_text", &Text::_text)
            .Add("_font", &Text::_font)
            .Add("_fontSize", &Text::_fontSize)
            .Add("_alignment", &Text::_alignment)
            .Add("_wrap", &Text::_wrap)
            .Add("_richText", &Text::_richText)
            .Add("_lineSpacing", &Text::_lineSpacing)
            .Add("_bestFit", &Text::_bestFit)
            .Add("_minSize", &Text::_minSize)
            .Add("_maxSize", &Text::_maxSize);
    }

    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    [[nodiscard]] Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font);
    [[nodiscard]] float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    [[nodiscard]] TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    void SetWrap(bool wrap);
    void SetRichText(bool richText);
    void SetLineSpacing(float spacing);
    void SetBestFit(bool bestFit, float minSize, float maxSize);

    // The text as parsed, and the sprites its sprite tags found (null where none was found).
    [[nodiscard]] const RichText& Parsed();
    [[nodiscard]] const std::vector<const Sprite*>& ResolvedSprites();
    // The font size drawn (the best-fit size when best fit is on).
    [[nodiscard]] float ResolvedFontSize();
    // The layout at the current rectangle, glyphs placed (cached until something changes).
    [[nodiscard]] const TextLayoutResult& CurrentLayout();
    // The caret before element `index` (clamped): x, the line's bottom (baseline + descent) and height.
    [[nodiscard]] Rect CaretRect(std::size_t index, float width);
    // Screen pixels per canvas unit the glyphs are rasterised for.
    [[nodiscard]] float RenderScale() const;

    [[nodiscard]] float MinWidth() const override { return 0.0f; }
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float FlexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float MinHeight() const override { return 0.0f; }
    [[nodiscard]] float PreferredHeight() const override;
    [[nodiscard]] float FlexibleHeight() const override { return -1.0f; }

    void PopulateMesh(std::vector<UiQuad>& out, float pixelsPerUnit) override;

private:
    struct LayoutKey {
        Rect box{};
        float fontSize = 0;
        float renderScale = 0;
        float lineSpacing = 0;
        const Font* font = nullptr;
        std::uint64_t parseVersion = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    struct CachedLayout {
        LayoutKey key;
        bool valid = false;
        TextLayoutResult result;
    };

    void Changed();
    // Parses `_text` again when it (or `_richText`) differs from what was parsed, so that direct writes to
    // the fields are seen too.
    void EnsureParsed();
    // Lays out at `fontSize` in `box` into `cache` unless it already holds that layout.
    const TextLayoutResult& LayoutInto(CachedLayout& cache, const Rect& box, float fontSize, bool wrap, bool place);
    [[nodiscard]] Rect CurrentBox() const;
    [[nodiscard]] bool Fits(float fontSize, const Rect& box);

    std::string _parsedText;
    bool _parsedRich = false;
    bool _parsedOnce = false;
    bool _hasBold = false;
    std::uint64_t _parseVersion = 0;
    RichText _parsed;
    std::vector<Ref<Sprite>> _sprites;
    std::vector<const Sprite*> _spritePointers;
    CachedLayout _drawn;
    CachedLayout _preferredWidth;
    CachedLayout _preferredHeight;
    CachedLayout _fitProbe;
    LayoutKey _bestFitKey;
    float _bestFitMin = 0;
    float _bestFitMax = 0;
    float _bestFitSize = 0;
    bool _bestFitValid = false;
};

}  // namespace Engine
