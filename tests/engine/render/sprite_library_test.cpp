// Sprite pictures: SVG art rasterised for the screen's density, atlas pages, regions, and unreadable files.
#include "engine/render/sprite_library.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/log/log_capture.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"

#include "render_test_support.h"

namespace EngineTest {
namespace {

// Describes a sprite without reading its picture; that waits until its size or texture is asked
// for. An empty atlas name leaves the sprite out of any shared page.
std::unique_ptr<Engine::Sprite> FileSprite(const std::string& file, float pixelsPerUnit = 100.0f,
                                           const std::string& atlas = {}) {
    auto sprite = std::make_unique<Engine::Sprite>();
    sprite->SetName(file);
    sprite->_file = file;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    sprite->_atlas = atlas;
    return sprite;
}

TEST(SpriteLibraryTest, SvgArtIsRasterisedForTheTargetDensityAndKeepsItsWorldSize) {
    NullRenderFixture f;
    auto tree = FileSprite("art/tree.svg");  // 160 × 200 at 100 pixels per unit
    // Set before the first GetTexture, because the density decides how large the picture is
    // rasterised. At 100 against the sprite's own 100 the scale is 1, giving the 160 texels
    // checked below.
    Engine::SpriteLibrary::SetTargetPixelsPerUnit(100.0f);
    ASSERT_NE(tree->GetTexture(), nullptr);
    EXPECT_EQ(tree->_pixelSize, (Engine::Vec2{160, 200}));
    EXPECT_NEAR(tree->WorldSize().x, 1.6f, 1e-6f);
    EXPECT_EQ(tree->GetTexture()->Width(), 160);

    // A screen showing 250 pixels per unit needs 2.5 texels per picture pixel (rounded up to 2^(5/4)·2).
    Engine::SpriteLibrary::SetTargetPixelsPerUnit(250.0f);
    // The result counts the textures made again, here the tree's alone.
    EXPECT_EQ(Engine::SpriteLibrary::Refresh(), 1u);
    const Engine::Texture* sharp = tree->GetTexture();
    // 2.5 × 160 = 400 texels is the least that gives full sharpness; 480, three times the
    // picture's width, limits what rounding up may add.
    EXPECT_GE(sharp->Width(), 400);
    EXPECT_LE(sharp->Width(), 480);
    EXPECT_NEAR(sharp->RasterScale(), static_cast<float>(sharp->Width()) / 160.0f, 1e-4f);
    // The world size depends on the picture's own pixels and not on the texture's, so a sharper
    // texture must not enlarge the sprite.
    EXPECT_NEAR(tree->WorldSize().x, 1.6f, 1e-6f);
    // A small change within the same step, or a drop of less than half, rasterises nothing again.
    Engine::SpriteLibrary::SetTargetPixelsPerUnit(240.0f);
    EXPECT_EQ(Engine::SpriteLibrary::Refresh(), 0u);
    Engine::SpriteLibrary::SetTargetPixelsPerUnit(150.0f);
    // 150 is 0.6 of the earlier 250, so the sharper texture is kept.
    EXPECT_EQ(Engine::SpriteLibrary::Refresh(), 0u);
    Engine::SpriteLibrary::SetTargetPixelsPerUnit(50.0f);
    EXPECT_EQ(Engine::SpriteLibrary::Refresh(), 1u);
    // 50 is a fifth of 250, so the texture is replaced. The scale may go below 1: 160 × 50 / 100 =
    // 80.
    EXPECT_EQ(tree->GetTexture()->Width(), 80);
}

// A level run without drawing asks only for sizes (colliders that take their sprite's rectangle): those come
// from the picture's header and must equal what drawing the picture would give, whatever the header says.
TEST(SpriteLibraryTest, AnSvgSpritesSizeIsKnownWithoutRasterisingItAndMatchesTheDrawnOne) {
    NullRenderFixture f;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velora-sprite-size-test";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* file;
        const char* header;
    };
    // Each header states its size differently: plain numbers, single quotes with px and loose
    // spacing, fractions, millimetres, or a viewBox alone. In the last one, stroke-width must not
    // be taken for a width.
    const Case cases[] = {
        {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)"},
        {"px.svg", R"(<svg xmlns='http://www.w3.org/2000/svg' height='32px'  width = '64px'>)"},
        {"fraction.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="90.6" height="40.2">)"},
        {"millimetres.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="10mm" viewBox="0 0 20 10">)"},
        {"viewbox.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 40">)"},
        {"stroke-width.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" viewBox="0 0 30 20">)"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is closed at the end of the statement and
        // complete before a sprite reads it.
        std::ofstream(folder / c.file) << c.header
                                       << R"(<rect x="1" y="1" width="8" height="8" fill="#c24f36"/></svg>)";
    }
    Engine::SpriteLibrary::SetContentRoot(folder);
    for (const Case& c : cases) {
        auto measured = FileSprite(c.file);
        // Taken just before measuring, so that a texture built by WorldSize would show up as a
        // higher count.
        const std::size_t builds = Engine::SpriteLibrary::BuildCount();
        const Engine::Vec2 size = measured->WorldSize();
        EXPECT_EQ(Engine::SpriteLibrary::BuildCount(), builds) << c.file << ": measuring made a texture";
        EXPECT_FALSE(measured->HasDrawingData()) << c.file;
        // A second sprite of the same file is drawn, so the first one's size still comes from
        // measuring alone when the two are compared.
        auto drawn = FileSprite(c.file);
        ASSERT_NE(drawn->GetTexture(), nullptr) << c.file;
        EXPECT_EQ(measured->_pixelSize, drawn->_pixelSize) << c.file;
        // Exact equality is intended: a fractional size such as 90.6 × 40.2 must come out the same
        // by both routes.
        EXPECT_EQ(size, drawn->WorldSize()) << c.file;
        // Two sizes of zero would also be equal, so this rules out that both routes failed alike.
        EXPECT_GT(size.x, 0.0f) << c.file;
    }
    // The root is moved back before its temporary folder is deleted.
    Engine::SpriteLibrary::SetContentRoot(ArtFolder().parent_path());
    std::filesystem::remove_all(folder);
}

TEST(SpriteLibraryTest, SpritesOfOneAtlasShareOnePageWithoutOverlapping) {
    NullRenderFixture f;
    auto tree = FileSprite("art/tree.svg", 100, "level");
    auto house = FileSprite("art/house.svg", 100, "level");
    auto worker = FileSprite("art/worker.svg", 100, "level");
    // The worker's file again but with no atlas, to show that the atlas name, and not the file,
    // puts a sprite on the shared page.
    auto alone = FileSprite("art/worker.svg");
    const Engine::Texture* page = tree->GetTexture();
    ASSERT_NE(page, nullptr);
    // The first use built the page for the sprites known then; later members rebuild it.
    (void)house->GetTexture();
    (void)worker->GetTexture();
    // Asked for again because the rebuild may have replaced the texture that the earlier pointer
    // referred to.
    page = tree->GetTexture();
    EXPECT_EQ(house->GetTexture(), page);
    EXPECT_EQ(worker->GetTexture(), page);
    EXPECT_NE(alone->GetTexture(), page);

    // Each region, in page pixels, has its sprite's size and none overlaps another.
    std::vector<std::tuple<float, float, float, float>> boxes;
    for (const Engine::Sprite* s : {tree.get(), house.get(), worker.get()}) {
        // Scales the corners from the 0 to 1 range to page pixels. As v grows downwards, the
        // sprite's bottom has the larger value and the height is bottom minus top.
        const Engine::Vec2 bl = s->UvBottomLeft();
        const Engine::Vec2 tr = s->UvTopRight();
        const float x0 = bl.x * static_cast<float>(page->Width());
        const float x1 = tr.x * static_cast<float>(page->Width());
        const float top = tr.y * static_cast<float>(page->Height());  // pictures run top-down
        const float bottom = bl.y * static_cast<float>(page->Height());
        // Page pixels equal picture pixels only at a raster scale of 1, which holds for these 100
        // pixels per unit sprites at the target density of 100 that the fixtures restore.
        EXPECT_NEAR(x1 - x0, s->_pixelSize.x, 1.0f);
        EXPECT_NEAR(bottom - top, s->_pixelSize.y, 1.0f);
        for (const auto& [ox0, ox1, otop, obottom] : boxes) {
            // Two boxes are apart if one ends before the other starts on either axis; touching
            // edges are allowed.
            EXPECT_TRUE(x1 <= ox0 || ox1 <= x0 || bottom <= otop || obottom <= top);
        }
        boxes.emplace_back(x0, x1, top, bottom);
    }
}

TEST(SpriteLibraryTest, AtlasSpritesOfTheContentDatabaseArePackedTogetherAtLoad) {
    NullRenderFixture f;
    Engine::ContentDatabase content(f.runtime);
    Engine::ContentSources sources;
    for (const char* name : {"tree", "house", "worker"}) {
        // Each asset is a small JSON text put together around the name, and all three name the
        // atlas "village".
        sources.assets.push_back({std::string("sprites/") + name,
                                  std::string("content/assets/sprites/") + name,
                                  std::string(R"({"class": "Sprite", "_file": "art/)") + name +
                                      R"(.svg", "_atlas": "village", "_pivot": [0.5, 0]})",
                                  {}});
    }
    ASSERT_TRUE(content.LoadSources(sources));
    // Read after loading, so the difference below counts only what PrepareAll builds.
    const std::size_t before = Engine::SpriteLibrary::BuildCount();
    Engine::SpriteLibrary::PrepareAll();
    EXPECT_EQ(Engine::SpriteLibrary::BuildCount(), before + 1);  // one page for all three
    auto* tree = content.AssetAt<Engine::Sprite>("sprites/tree");
    auto* worker = content.AssetAt<Engine::Sprite>("sprites/worker");
    ASSERT_TRUE(tree != nullptr && worker != nullptr);
    EXPECT_EQ(tree->GetTexture(), worker->GetTexture());
    EXPECT_EQ(worker->_pixelSize, (Engine::Vec2{80, 120}));
}

TEST(SpriteLibraryTest, ARegionOfAPictureAndAnUnreadablePicture) {
    NullRenderFixture f;
    // The bottom-left quarter of the ground picture (256 × 128).
    auto corner = FileSprite("art/ground.svg");
    // The rectangle is measured in picture pixels from the bottom-left corner.
    corner->_rect = {0, 0, 128, 64};
    auto whole = FileSprite("art/ground.svg");
    // Neither sprite has an atlas, yet both use one texture because they name the same file; the
    // region only changes the coordinates.
    EXPECT_EQ(corner->GetTexture(), whole->GetTexture());
    EXPECT_EQ(corner->_pixelSize, (Engine::Vec2{128, 64}));
    EXPECT_NEAR(corner->UvBottomLeft().x, 0.0f, 1e-6f);
    // The bottom edge is v = 1. The region spans 128 of 256 pixels across and 64 of 128 up, so its
    // top-right corner is at (0.5, 0.5).
    EXPECT_NEAR(corner->UvBottomLeft().y, 1.0f, 1e-6f);
    EXPECT_NEAR(corner->UvTopRight().x, 0.5f, 1e-6f);
    EXPECT_NEAR(corner->UvTopRight().y, 0.5f, 1e-6f);

    // Capturing starts before the first use of the missing picture, since that is when the error
    // is logged.
    Engine::LogCapture log;
    auto missing = FileSprite("art/no_such_picture.png");
    auto again = FileSprite("art/no_such_picture.png");
    ASSERT_NE(missing->GetTexture(), nullptr);  // the placeholder
    EXPECT_EQ(missing->GetTexture()->Width(), 16);
    (void)again->GetTexture();
    // Two sprites name the missing file, but it is reported once.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no_such_picture.png"));
}

// Uses no fixture: a sprite made from an image in memory needs neither a content root nor a
// runtime.
TEST(SpriteLibraryTest, RunTimeSpritesFromADecodedPicture) {
    Engine::Image picture(300, 150, {0.2f, 0.4f, 0.6f, 1});
    auto sprite = Engine::Sprite::CreateFromImage(picture, {0, 0}, 100.0f, "splash");
    EXPECT_EQ(sprite->Name(), "splash");
    EXPECT_NEAR(sprite->WorldSize().x, 3.0f, 1e-6f);
    EXPECT_EQ(sprite->_pivot, (Engine::Vec2{0, 0}));
    ASSERT_NE(sprite->GetTexture(), nullptr);
    // Index 2 is blue: 0.6 × 255 = 153.
    EXPECT_EQ(sprite->GetTexture()->Pixels().At(10, 10)[2], 153);
    // Nothing decoded: the placeholder, not a crash.
    auto empty = Engine::Sprite::CreateFromImage(Engine::Image(), {0.5f, 0.5f}, 100.0f);
    EXPECT_EQ(empty->GetTexture()->Width(), 16);
}

TEST(TextureAtlasTest, PacksWithoutOverlapsInsideThePage) {
    // A single box, mixed shapes, long strips in both directions among squares, and 200 equal
    // boxes that need many rows.
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{10, 10}},
        {{100, 20}, {20, 100}, {50, 50}, {50, 50}, {1, 1}},
        {{300, 10}, {10, 300}, {64, 64}, {64, 64}, {64, 64}, {64, 64}, {33, 17}},
        std::vector<std::pair<int, int>>(200, {12, 7}),
    };
    for (const auto& sizes : cases) {
        std::vector<Engine::TextureAtlas::Placement> at;
        int w = 0;
        int h = 0;
        // The page may grow to 1024 with a padding of 2; the placements and the page size actually
        // used come back through the last three arguments.
        ASSERT_TRUE(Engine::TextureAtlas::Pack(sizes, 1024, 2, at, w, h));
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // The padding also applies at the page's edges, so no box starts before 2 or ends
            // within 2 of the far side.
            EXPECT_GE(at[i].x, 2);
            EXPECT_GE(at[i].y, 2);
            EXPECT_LE(at[i].x + sizes[i].first + 2, w);
            EXPECT_LE(at[i].y + sizes[i].second + 2, h);
            for (std::size_t j = 0; j < i; ++j) {
                // The -2 + 2 cancels out, so the gap between two boxes must be at least 2: a box
                // 10 wide at x = 2 lets its right-hand neighbour start at 14. Being apart on one
                // axis is enough.
                const bool apart = at[i].x + sizes[i].first + 2 <= at[j].x - 2 + 2 ||
                                   at[j].x + sizes[j].first + 2 <= at[i].x - 2 + 2 ||
                                   at[i].y + sizes[i].second + 2 <= at[j].y - 2 + 2 ||
                                   at[j].y + sizes[j].second + 2 <= at[i].y - 2 + 2;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
    }
    std::vector<Engine::TextureAtlas::Placement> at;
    int w = 0;
    int h = 0;
    // Two boxes of 600 need at least 1200 in one direction however they are placed, more than
    // 1024, so Pack has to return false.
    EXPECT_FALSE(Engine::TextureAtlas::Pack({{600, 600}, {600, 600}}, 1024, 2, at, w, h));
}

}  // namespace
}  // namespace EngineTest
