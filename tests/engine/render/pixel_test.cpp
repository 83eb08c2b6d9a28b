// Pixel tests: small scenes drawn with OpenGL under SDL's offscreen driver, compared with checked-in pictures.
//
// The references are tests/engine/render/reference/*.png. A mismatch writes the picture drawn and a
// difference picture to render_test_output/ in the test's working folder (the build folder); setting
// VELORA_UPDATE_RENDER_REFERENCES=1 rewrites the references instead. Without any usable GL context
// the tests are skipped with the reason.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_texture.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_mask.h"
#include "engine/window/window.h"

#include "render_test_support.h"

namespace EngineTest {
namespace {

// Both sizes are part of each reference picture, because ExpectImageMatchesReference reports
// another size as a mismatch without comparing pixels. At 480 × 320 its allowance of one pixel in
// 500 comes to 307 pixels.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Resolved beside this source file and not in the working folder, so a rewrite run lands on the
// checked-in pictures.
std::filesystem::path ReferenceFolder() { return SourcePath(__FILE__).parent_path() / "reference"; }

// A hidden window under the offscreen driver (else whatever driver SDL finds, e.g. Xvfb's).
class PixelTest : public ::testing::Test {
public:
    // OpenGL ES 3.0 instead of desktop OpenGL (the ES test below).
    virtual bool WantsEs() const { return false; }

    // Tries the offscreen driver first and SDL's own choice second. If both fail, the test body is
    // skipped, and the message carries both errors.
    void SetUp() override {
        Engine::SortingLayers::Set({"Background", "Default", "LevelObjects", "UI"});
        Engine::SpriteLibrary::Clear();
        // The root is the parent of the art folder because Art() names its files "art/...".
        Engine::SpriteLibrary::SetContentRoot(ArtFolder().parent_path());
        std::string offscreenError;
        Engine::Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        options.videoDriver = "offscreen";
        // The virtual call works here because SetUp runs after the whole fixture is constructed.
        // In the PixelTest constructor it would not reach the override in PixelTestEs.
        options.openGlEs = WantsEs();
        if (window->Open(options, offscreenError)) return;
        // The second attempt gets a new window, so nothing set by the failed Open carries over.
        window = std::make_unique<Engine::Window>(runtime);
        options.videoDriver.clear();
        std::string error;
        if (!window->Open(options, error)) {
            // GoogleTest still calls TearDown after a skip in SetUp, where resetting an already
            // empty pointer does nothing.
            window.reset();
            GTEST_SKIP() << "No OpenGL 3.3 / ES 3.0 context for pixel tests (offscreen driver: " << offscreenError
                         << "; default driver: " << error << ")";
        }
    }
    void TearDown() override {
        // The runtime is shut down while the window still exists, so scene objects end before the
        // renderer they were drawn with goes away.
        runtime.Shutdown();
        window.reset();
        // These settings are static and outlive the fixture. Without putting them back, a later
        // test in the same process would inherit this test's layers, sprites and density.
        Engine::SortingLayers::Set({"Default"});
        Engine::SpriteLibrary::Clear();
        Engine::SpriteLibrary::SetContentRoot({});
        Engine::SpriteLibrary::SetTargetPixelsPerUnit(100.0f);
    }

    // Only describes the sprite; the picture is named here, not read. The default pivot is the
    // middle of the bottom edge, so a position is where a house or worker stands. The caller owns
    // the result and has to keep it until drawing is over, since renderers are handed the raw
    // pointer.
    std::unique_ptr<Engine::Sprite> Art(const std::string& name, Engine::Vec2 pivot = {0.5f, 0.0f}) {
        auto sprite = std::make_unique<Engine::Sprite>();
        sprite->SetName(name);
        sprite->_file = "art/" + name + ".svg";
        sprite->_pivot = pivot;
        sprite->_atlas = "pixel test";
        return sprite;
    }

    // Runs the given number of 1/60 s frames and reads back the last one. The count can change the
    // picture wherever something moves with time. EXPECT is used because the ASSERT macros need a
    // function returning void.
    Engine::Image Draw(int frames = 2) {
        for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
        Engine::Image image;
        EXPECT_TRUE(window->Renderer().Screenshot(image));
        return image;
    }

    void ExpectMatchesReference(const Engine::Image& actual, const std::string& name) {
        ExpectImageMatchesReference(actual, ReferenceFolder() / (name + ".png"), name);
    }

    // Declared before the window because the window's initialiser takes the runtime. Members are
    // destroyed in reverse order, so the runtime also outlives the window.
    Engine::Runtime runtime;
    std::unique_ptr<Engine::Window> window = std::make_unique<Engine::Window>(runtime);
};

// Sorting layers and orders, SVG art from one atlas, a sprite mask swallowing a worker, particles and
// an extra camera in a letter-boxed viewport.
TEST_F(PixelTest, VillageWithLayersMaskAndParticles) {
    auto& camera = AddCamera("Main Camera", {0, 0}, 1.6f);
    camera._backgroundColor = {0.58f, 0.80f, 0.95f, 1};
    auto ground = Art("ground", {0.5f, 0.5f});
    auto house = Art("house");
    auto tree = Art("tree");
    auto worker = Art("worker");
    auto hole = Art("hole", {0.5f, 0.5f});

    auto& g = AddSprite("Ground", ground.get(), {0, -0.75f, 0}, "Background");
    g.GetTransform().SetLocalScale({1.9f, 1.9f, 1});
    AddSprite("House", house.get(), {-1.35f, -0.55f, 0}, "LevelObjects", 10);
    // Added after the house but with order 5 against its 10, so the picture shows that the sorting
    // order decides and not the order of creation.
    AddSprite("Tree far", tree.get(), {-0.45f, -0.2f, 0}, "LevelObjects", 5).SetColor({0.85f, 0.9f, 0.85f, 1});
    AddSprite("Tree near", tree.get(), {1.55f, -0.75f, 0}, "LevelObjects", 20);
    AddSprite("Hole", hole.get(), {0.45f, -1.05f, 0}, "Background", 5);
    // The mask reuses the hole's picture at the same place, scaled to 0.84 × 0.78, so the masked
    // area stays a little smaller than the hole that is drawn.
    Engine::GameObject& maskObject = Engine::GameObject::Create("Hole Mask");
    maskObject.GetTransform().SetLocalPosition({0.45f, -1.05f, 0});
    maskObject.GetTransform().SetLocalScale({0.84f, 0.78f, 1});
    maskObject.AddComponent<Engine::SpriteMask>().SetSprite(hole.get());
    auto& falling = AddSprite("Falling worker", worker.get(), {0.45f, -1.25f, 0}, "LevelObjects", 30);
    // Hides the part of this worker that falls inside the mask. The other sprites leave the
    // setting alone and show that the mask does not affect them.
    falling.SetMaskInteraction(Engine::SpriteRenderer::MaskInteraction::VisibleOutsideMask);
    auto& walking = AddSprite("Walking worker", worker.get(), {-0.45f, -1.35f, 0}, "LevelObjects", 31);
    walking._flipX = true;
    AddSprite("Ghost worker", worker.get(), {-0.95f, -1.3f, 0}, "LevelObjects", 32).SetColor({1, 1, 1, 0.45f});

    Engine::GameObject& sparks = Engine::GameObject::Create("Sparks");
    sparks.GetTransform().SetLocalPosition({0.45f, -0.95f, 0});
    auto& emitter = sparks.AddComponent<Engine::ParticleEmitter>();
    // A fixed seed makes the particles repeat from run to run; without it no stored picture could
    // match.
    emitter._randomSeed = 7;
    // With no steady rate, the single burst of 40 at time 0 is the only source, so all sparks have
    // the same age.
    emitter._rateOverTime = 0;
    emitter._bursts = {{0.0f, 40}};
    emitter._startSpeed = 1.6f;
    emitter._spreadAngle = 70;
    emitter._gravity = {0, -2.5f};
    emitter._startLifetime = 2.0f;
    emitter._startSize = 0.12f;
    emitter._endSize = 0.05f;
    emitter._startColor = {1.0f, 0.85f, 0.3f, 1};
    emitter._endColor = {1.0f, 0.4f, 0.1f, 0.3f};
    emitter._sortingLayerName = "UI";
    emitter.Stop(true);
    emitter.Play();
    // Advances 0.35 s of the 2 s lifetime before the first frame. At speed 1.6 a spark has covered
    // up to 0.56 units before gravity is counted, so the sparks are spread out and not piled on
    // the emitter.
    emitter.Simulate(0.35f);

    // A second camera in the top-right corner showing the house up close, drawn over the first.
    auto& inset = AddCamera("Inset Camera", {-1.35f, 0.35f}, 0.45f, false);
    // Fractions of the screen: 0.26 × 480 by 0.3 × 320 is about 125 × 96 pixels, with 2 % left
    // free at the right and top edges.
    inset.SetViewportRect({0.72f, 0.68f, 0.26f, 0.3f});
    inset.SetDepth(1);
    inset._backgroundColor = {0.2f, 0.22f, 0.25f, 1};

    ExpectMatchesReference(Draw(), "village");
}

// Every material effect side by side, and a render texture shown on a sprite.
void DrawMaterialEffects(PixelTest& test);

TEST_F(PixelTest, MaterialEffects) { DrawMaterialEffects(*this); }

// The same shaders compiled as GLSL ES 3.00 on an OpenGL ES 3.0 context draw the same picture.
class PixelTestEs : public PixelTest {
protected:
    bool WantsEs() const override { return true; }
};

TEST_F(PixelTestEs, MaterialEffectsOnOpenGlEs3) {
    // Makes sure the context really is ES. On a desktop context the comparison would only repeat
    // the test above.
    ASSERT_TRUE(window->Backend().IsEs());
    DrawMaterialEffects(*this);
}

// A free function shared by both fixtures, which is why the fixture's helpers are public. Sprites,
// materials and the render target are locals here, so the drawing has to happen before it returns.
void DrawMaterialEffects(PixelTest& test) {
    auto& camera = AddCamera("Main Camera", {0, 0}, 1.6f);
    camera._backgroundColor = {0.25f, 0.28f, 0.33f, 1};
    auto tree = test.Art("tree");
    auto house = test.Art("house");
    auto worker = test.Art("worker");
    auto river = test.Art("river", {0.5f, 0.5f});
    auto frame = Engine::Sprite::CreateFromImage(Engine::Image(64, 64, {1, 1, 1, 1}), {0.5f, 0.5f}, 64.0f, "frame");

    // Properties are addressed by string, so each name must be spelt exactly as the shader spells
    // it.
    auto brightness = Engine::Material::Create(Engine::Shader::kBrightness);
    brightness->SetFloat("_Highlight", 1.26f);
    brightness->SetFloat("_hl_value", 0.12f);
    auto glint = Engine::Material::Create(Engine::Shader::kGradientGlint);
    glint->SetFloat("_Rotation", 35);
    glint->SetFloat("_Opacity", 0.85f);
    glint->SetVector("_Gradien_offset", {0, 1.0f, 0, 0});
    auto tint = Engine::Material::Create(Engine::Shader::kTreeTint);
    tint->SetColor("_multiplyColor", {1.0f, 0.75f, 0.35f, 1});
    tint->SetFloat("_multiplyOpacity", 0.9f);
    tint->SetColor("_screenColor", {0.35f, 0.1f, 0.0f, 1});
    tint->SetFloat("_screenOpacity", 0.6f);
    auto outline = Engine::Material::Create(Engine::Shader::kOutline);
    outline->SetFloat("_OutlineThinkness", 3.0f);
    outline->SetColor("_OutlineColor", {1.0f, 0.85f, 0.1f, 1});
    outline->SetFloat("_OutlineEnabled", 1.0f);
    auto flow = Engine::Material::Create(Engine::Shader::kRiverFlow);
    // Sets _Flow1 to _Flow4 to 0.2, 0.4, 0.6 and 0.8, so that the four values can be told apart.
    for (int i = 1; i <= 4; ++i) flow->SetFloat("_Flow" + std::to_string(i), 0.2f * static_cast<float>(i));

    auto placed = [](Engine::SpriteRenderer& r, Engine::Material* material, float scale) {
        r.SetSharedMaterial(material);
        r.GetTransform().SetLocalScale({scale, scale, 1});
    };
    // Three copies of one tree at one scale: the first has no material, so differences between
    // them come from the materials alone.
    placed(AddSprite("Plain tree", tree.get(), {-1.85f, -0.2f, 0}), nullptr, 0.85f);
    placed(AddSprite("Bright tree", tree.get(), {-0.9f, -0.2f, 0}), brightness.get(), 0.85f);
    placed(AddSprite("Autumn tree", tree.get(), {0.05f, -0.2f, 0}), tint.get(), 0.85f);
    placed(AddSprite("Glinting house", house.get(), {1.4f, -0.15f, 0}), glint.get(), 0.85f);
    AddSprite("Outlined worker", worker.get(), {-1.95f, -1.45f, 0}).SetSharedMaterial(outline.get());
    auto& riverRenderer = AddSprite("River", river.get(), {-0.15f, -1.0f, 0});
    riverRenderer.SetSharedMaterial(flow.get());
    riverRenderer.GetTransform().SetLocalScale({0.72f, 0.9f, 1});

    // A camera far away draws a worker into a render texture; a sprite shows it through its shape.
    auto target = Engine::RenderTexture::Create(128, 128, "unit view");
    // Placed 50 units away so that neither camera sees the other's sprites. The worker's picture
    // is 80 × 120; at 100 pixels per unit it stands 1.2 units high, and y = 0.6 is its middle.
    auto& offscreen = AddCamera("Render Camera", {50, 0.6f}, 0.75f, false);
    offscreen.SetTargetTexture(target.get());
    offscreen._backgroundColor = {0.95f, 0.9f, 0.75f, 1};
    AddSprite("Posed worker", worker.get(), {50, 0, 0});
    auto shown = Engine::Material::Create(Engine::Shader::kRenderTexture);
    shown->SetTexture("RenTexture2D", target->GetTexture());
    AddSprite("Portrait", frame.get(), {1.85f, -1.05f, 0}, "UI").SetSharedMaterial(shown.get());

    // The desktop and ES tests share this one reference. A rewrite run that includes both saves it
    // twice, and the later one stays.
    test.ExpectMatchesReference(test.Draw(), "materials");
}

TEST_F(PixelTest, ScreenshotsAreWrittenAsPng) {
    auto& camera = AddCamera("Main Camera", {0, 0}, 1.6f);
    camera._backgroundColor = {1, 0, 0, 1};
    camera.SetViewportRect({0, 0, 0.5f, 1});  // pillar-box: the right half is never drawn
    // One frame is enough for a still scene; the returned image is dropped because the test reads
    // the saved file instead.
    Draw(1);
    const auto file = std::filesystem::current_path() / "render_test_output" / "screenshot.png";
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot(file.string(), error)) << error;
    Engine::Image back;
    ASSERT_TRUE(Engine::ImageFile::Load(file, back, error)) << error;
    EXPECT_EQ(back.Width(), kWidth);
    EXPECT_EQ(back.Height(), kHeight);
    EXPECT_EQ(back.At(10, 10)[0], 255);
    EXPECT_EQ(back.At(10, 10)[1], 0);
    // The viewport ends at x = 240, so x = 470 lies in the undrawn half and must hold no red.
    EXPECT_EQ(back.At(kWidth - 10, 10)[0], 0);
    // This fixture never sets the screen size itself, so the value has to come from the window.
    EXPECT_EQ(Engine::Screen::Width(), kWidth);
}

}  // namespace
}  // namespace EngineTest
