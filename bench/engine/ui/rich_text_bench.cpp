// Rich-text layout of a 200-character label with colour and sprite tags, against the same text untagged.
//
// One iteration parses the label (tags, sprite lookup by name) and lays it out wrapped in a 400-unit box
// with DejaVu Sans at 24 pixels: line breaking, alignment and glyph placement (TextLayout, as Text does when
// its text changes). The glyphs are rasterised into the atlas before timing begins, so the figure is the
// cost of the layout itself. A third run lays out an already parsed label, the cost when only its
// rectangle changed.
#include "engine/ui/rich_text.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"
#include "engine/render/sprite.h"
#include "engine/ui/font_face.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"

namespace VeloraBench {
namespace {

// 200 characters as shown (sprites count as one), with four colour tags, bold, and three inline sprites.
const std::string kRichLabel =
    "Build the <color=#FFD700>golden bridge</color> before nightfall: it needs 12 <sprite=\"wood\" index=0> "
    "wood, 8 <sprite=\"stone\" index=0> stone and <b>3</b> <sprite=\"gold\" index=0> gold.\n"
    "<color=#FF4040>Hurry!</color> The river rises with every single hour, and the workers of the eastern "
    "camp need <color=#40C0FF>fresh water</color> too, and soon.";

// The same shown characters without tags (the sprites replaced by a letter each).
std::string PlainLabel() {
    Engine::RichText parsed;
    Engine::RichTextParser::Parse(kRichLabel, true, parsed);
    std::string out;
    for (const Engine::RichTextElement& e : parsed.elements) {
        if (e.kind == Engine::RichTextElement::Kind::LineBreak) {
            out += '\n';
        } else if (e.kind == Engine::RichTextElement::Kind::Sprite) {
            out += 'W';
        } else {
            Engine::RichTextParser::AppendUtf8(e.code, out);
        }
    }
    return out;
}

struct Fixture {
    Fixture() {
        for (const char* name : {"wood", "stone", "gold"}) {
            auto sprite = Engine::Sprite::Create(nullptr, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, name);
            sprite->_pixelSize = {64, 64};
            byName[name] = sprite.get();
            sprites.push_back(std::move(sprite));
        }
        faces.regular = &Engine::FontLibrary::Face(nullptr, false, 24);
        faces.bold = &Engine::FontLibrary::Face(nullptr, true, 24);
        settings.box = {-200, -150, 400, 300};
        settings.alignment = Engine::TextAnchor::UpperLeft;
        settings.wrap = true;
        settings.pixelsPerUnit = 1;
        // Warm the glyph caches (and the kerning pairs) of both labels.
        Engine::RichText parsed;
        Engine::TextLayoutResult result;
        for (const std::string& text : {kRichLabel, PlainLabel()}) {
            Engine::RichTextParser::Parse(text, true, parsed);
            Engine::TextLayout::Layout(parsed, Resolve(parsed), faces, settings, true, result);
        }
    }

    std::vector<const Engine::Sprite*> Resolve(const Engine::RichText& parsed) {
        std::vector<const Engine::Sprite*> out;
        out.reserve(parsed.sprites.size());
        for (const Engine::RichTextSprite& s : parsed.sprites) {
            const auto it = byName.find(s.name);
            out.push_back(it != byName.end() ? it->second : nullptr);
        }
        return out;
    }

    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::unordered_map<std::string, const Engine::Sprite*> byName;
    Engine::TextFaces faces;
    Engine::TextLayoutSettings settings;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void ParseAndLayOut(benchmark::State& state, const std::string& text) {
    Fixture& f = Shared();
    Engine::RichText parsed;
    Engine::TextLayoutResult result;
    std::vector<const Engine::Sprite*> resolved;
    for (auto _ : state) {
        Engine::RichTextParser::Parse(text, true, parsed);
        resolved = f.Resolve(parsed);
        Engine::TextLayout::Layout(parsed, resolved, f.faces, f.settings, true, result);
        benchmark::DoNotOptimize(result.glyphs.data());
    }
    state.counters["glyphs"] = static_cast<double>(result.glyphs.size());
    state.counters["lines"] = static_cast<double>(result.lines.size());
}

void RichTextLayout(benchmark::State& state) { ParseAndLayOut(state, kRichLabel); }
void PlainTextLayout(benchmark::State& state) { ParseAndLayOut(state, PlainLabel()); }

void RichTextRelayout(benchmark::State& state) {
    Fixture& f = Shared();
    Engine::RichText parsed;
    Engine::RichTextParser::Parse(kRichLabel, true, parsed);
    const std::vector<const Engine::Sprite*> resolved = f.Resolve(parsed);
    Engine::TextLayoutResult result;
    for (auto _ : state) {
        Engine::TextLayout::Layout(parsed, resolved, f.faces, f.settings, true, result);
        benchmark::DoNotOptimize(result.glyphs.data());
    }
}

BENCHMARK(RichTextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainTextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(RichTextRelayout)->Unit(benchmark::kMicrosecond);

// Parsing and laying out the label is to take at most 20 µs once its glyphs are cached.
constexpr double kLayoutBudgetMilliseconds = 0.020;

[[maybe_unused]] const bool kDeclared =
    BenchSummary::AddTime("rich-text label, 200 characters: parse and lay out", "RichTextLayout",
                          kLayoutBudgetMilliseconds) &&
    BenchSummary::AddTime("rich-text label, 200 characters: lay out again", "RichTextRelayout") &&
    BenchSummary::AddRatio("rich text / the same characters untagged", "RichTextLayout", "PlainTextLayout");

}  // namespace
}  // namespace VeloraBench
