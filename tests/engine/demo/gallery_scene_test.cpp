// The authored Gallery scene, loaded from the real content folder and run headless: its exhibits work together.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/demo/gallery_fade.h"
#include "engine/demo/gallery_pulse.h"
#include "engine/demo/gallery_typist.h"
#include "engine/headless/headless_driver.h"
#include "engine/input/injected_input.h"
#include "engine/input/screen.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace {

// The repository's content folder: this file is tests/engine/demo/, four levels below the root.
std::filesystem::path ContentFolder() {
    return EngineTest::SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

class GallerySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1280, 720);
        ASSERT_TRUE(content.Load(ContentFolder().string()));
        ASSERT_EQ(content.ErrorCount(), 0u);
        Engine::SceneManager::LoadScene("Gallery");
    }

    void TearDown() override {
        runtime.Shutdown();
        Engine::SortingLayers::Set({"Default"});
        Engine::SpriteLibrary::Clear();
        Engine::SpriteLibrary::SetContentRoot({});
        Engine::AudioClip::SetContentFolder({});
    }

    template <class T>
    static T* On(const std::string& objectName) {
        Engine::GameObject* object = Engine::FindGameObject(objectName);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // The rectangle an element covers in its canvas's world space (screen pixels for the overlay canvas).
    static Engine::Rect Bounds(const Engine::RectTransform& element) {
        const auto corners = element.WorldCorners();
        Engine::Vec2 low{corners[0].x, corners[0].y};
        Engine::Vec2 high = low;
        for (const Engine::Vec3& c : corners) {
            low = {std::min(low.x, c.x), std::min(low.y, c.y)};
            high = {std::max(high.x, c.x), std::max(high.y, c.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The overlay quads of this frame's draw list whose centre lies inside `area` (screen pixels).
    static std::vector<Engine::UiQuad> QuadsIn(const Engine::Rect& area) {
        std::vector<Engine::UiQuad> found;
        Engine::UiSystem* ui = Engine::UiSystem::Find();
        if (ui == nullptr) return found;
        for (const Engine::UiQuad& q : ui->DrawList().quads) {
            const Engine::Vec2 centre = (q.position[0] + q.position[2]) * 0.5f;
            if (area.Contains(centre)) found.push_back(q);
        }
        return found;
    }

    // The area of a quad drawn as the triangles (0,1,2) and (0,2,3).
    static float Area(const Engine::UiQuad& q) {
        const auto cross = [](Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c) {
            return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        };
        return cross(q.position[0], q.position[1], q.position[2]) + cross(q.position[0], q.position[2], q.position[3]);
    }

    static bool Inside(const Engine::UiQuad& q, const Engine::Rect& area, float slack = 0.5f) {
        return std::all_of(q.position.begin(), q.position.end(), [&](Engine::Vec2 p) {
            return p.x >= area.x - slack && p.x <= area.XMax() + slack && p.y >= area.y - slack &&
                   p.y <= area.YMax() + slack;
        });
    }

    static constexpr const char* kShelf = "UI/Canvas/Shelf";

    Engine::Runtime runtime;
    Engine::NullRenderBackend backend;
    Engine::RenderSystem renderSystem{runtime, backend};
    Engine::AudioSystem audio{runtime};
    Engine::ContentDatabase content{runtime};
    Engine::HeadlessDriver driver{runtime, 1.0f / 60.0f};
};

TEST_F(GallerySceneTest, ExhibitsRunAndTheChimeButtonPlaysItsSound) {
    driver.RunFrames(120);
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Gallery");

    // The picture's cast: the main camera, the masked pit worker, the tweened sinker, the walker.
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    ASSERT_NE(On<Engine::SpriteMask>("Pit/Pit Mask"), nullptr);
    auto* sinker = On<Engine::SpriteRenderer>("Pit/Sinking Worker");
    ASSERT_NE(sinker, nullptr);
    EXPECT_EQ(sinker->GetMaskInteraction(), Engine::SpriteRenderer::MaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(On<Engine::GalleryPulse>("Pit/Sinking Worker")->Sequence().IsPlaying());

    // The walker idles for one clip length, then walks along its path for good.
    auto* animator = On<Engine::Animator>("Walker");
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("walk"));
    const float x = Engine::FindGameObject("Walker")->GetTransform().LocalPosition().x;
    driver.RunFrames(30);
    EXPECT_GT(Engine::FindGameObject("Walker")->GetTransform().LocalPosition().x, x + 0.3f);

    auto* sparks = On<Engine::ParticleEmitter>("Spark Fountain");
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->IsEmitting());
    EXPECT_GT(sparks->ParticleCount(), 20u);

    // A click at the centre of the button's screen rectangle plays the chime through its UiCall.
    auto* chime = On<Engine::AudioSource>("Sounds/Chime");
    auto* button = On<Engine::RectTransform>("UI/Canvas/Panel/Chime Button");
    ASSERT_NE(chime, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(chime->IsPlaying());
    const auto corners = button->WorldCorners();
    const Engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::InjectedInput::Click(centre.x, centre.y);
    driver.RunFrames(2);
    EXPECT_TRUE(chime->IsPlaying());
    EXPECT_TRUE(On<Engine::AudioSource>("Sounds/Music")->IsPlaying());
}

// At any window size the camera keeps the authored 12.8 x 7.2 composition in view, the captions stay on
// their exhibits (world-space canvases), and the panel stays beside the world art it describes.
TEST_F(GallerySceneTest, TheCompositionHoldsTogetherAtEveryWindowSize) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{2560, 1080}, Size{800, 1200}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Engine::Screen::SetSize(size.width, size.height);
        driver.RunFrames(2);
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Engine::Rect view = camera->WorldView();
        EXPECT_LE(view.x, -6.4f + 1e-3f);
        EXPECT_GE(view.XMax(), 6.4f - 1e-3f);
        EXPECT_LE(view.y, -3.6f + 1e-3f);
        EXPECT_GE(view.YMax(), 3.6f - 1e-3f);
        EXPECT_TRUE(std::fabs(view.width - 12.8f) < 1e-3f || std::fabs(view.height - 7.2f) < 1e-3f)
            << "the composition fills the window along one axis";

        // The tint tree's caption is centred below the tree, in world units, whatever the screen.
        auto* caption = On<Engine::Canvas>("Captions/Tint Caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetRenderMode(), Engine::Canvas::RenderMode::WorldSpace);
        const Engine::Vec3 at = caption->GetTransform().Position();
        EXPECT_NEAR(at.x, -0.55f, 1e-3f);
        EXPECT_NEAR(at.y, -0.35f, 1e-3f);

        // The panel covers the same part of the composition: its lower-left corner at world (3.28, -3.4)
        // (pixel (968, 20) of the 1280 x 720 layout).
        auto* panel = On<Engine::RectTransform>("UI/Canvas/Panel");
        ASSERT_NE(panel, nullptr);
        const Engine::Rect r = panel->GetRect();
        const Engine::Vec2 corner = panel->LocalToScreenPoint({r.x, r.y});
        const Engine::Vec3 world = camera->ScreenToWorldPoint({corner.x, corner.y, 10});
        EXPECT_NEAR(world.x, 3.28f, 0.02f);
        EXPECT_NEAR(world.y, -3.4f, 0.02f);

        // The widget shelf lies under the exhibits, left of the panel, from world (-6.2, -3.4); every widget
        // on it keeps to the shelf and to its own place, and no exhibit caption runs into the shelf or the
        // panel.
        auto* shelf = On<Engine::RectTransform>(kShelf);
        ASSERT_NE(shelf, nullptr);
        const Engine::Rect shelfArea = Bounds(*shelf);
        const Engine::Rect panelArea = Bounds(*panel);
        EXPECT_FALSE(shelfArea.Overlaps(panelArea));
        const Engine::Vec3 shelfCorner = camera->ScreenToWorldPoint({shelfArea.x, shelfArea.y, 10});
        EXPECT_NEAR(shelfCorner.x, -6.2f, 0.02f);
        EXPECT_NEAR(shelfCorner.y, -3.4f, 0.02f);
        const std::string widgetNames[] = {
            "Input Fields/Name Field", "Input Fields/Greeting Field", "Tiled/Cobbles",
            "Fills/Horizontal Fill",   "Fills/Vertical Fill",         "Fills/Radial90 Fill",
            "Fills/Radial180 Fill",    "Fills/Radial360 Fill",        "Canvas Group/Fading Card",
        };
        std::vector<Engine::Rect> widgets;
        for (const std::string& widgetName : widgetNames) {
            auto* widget = On<Engine::RectTransform>(std::string(kShelf) + "/" + widgetName);
            ASSERT_NE(widget, nullptr) << widgetName;
            const Engine::Rect area = Bounds(*widget);
            EXPECT_TRUE(area.x >= shelfArea.x && area.XMax() <= shelfArea.XMax() && area.y >= shelfArea.y &&
                        area.YMax() <= shelfArea.YMax())
                << widgetName << " keeps to the shelf";
            for (std::size_t other = 0; other < widgets.size(); ++other) {
                EXPECT_FALSE(area.Overlaps(widgets[other])) << widgetName << " and " << widgetNames[other];
            }
            widgets.push_back(area);
        }
        const Engine::GameObject* captions = Engine::FindGameObject("Captions");
        ASSERT_NE(captions, nullptr);
        for (std::size_t c = 0; c < captions->ChildCount(); ++c) {
            const Engine::GameObject* captionObject = &captions->Child(c);
            const auto corners = captionObject->GetComponent<Engine::RectTransform>()->WorldCorners();
            const Engine::Vec3 low = camera->WorldToScreenPoint(corners[0]);
            const Engine::Vec3 high = camera->WorldToScreenPoint(corners[2]);
            const Engine::Rect captionArea{low.x, low.y, high.x - low.x, high.y - low.y};
            EXPECT_FALSE(captionArea.Overlaps(shelfArea)) << captionObject->Name();
            EXPECT_FALSE(captionArea.Overlaps(panelArea)) << captionObject->Name();
        }
    }
}

// The widget shelf under the exhibits: an empty field shows its placeholder, the typist's field is focused
// with its last word selected, and both draw inside their own rectangles.
TEST_F(GallerySceneTest, TheShelfShowsAnEmptyFieldAndATypedSelection) {
    driver.RunFrames(2);
    const std::string fields = std::string(kShelf) + "/Input Fields/";
    auto* name = On<Engine::InputField>(fields + "Name Field");
    auto* greeting = On<Engine::InputField>(fields + "Greeting Field");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(greeting, nullptr);
    auto* namePlaceholder = On<Engine::Text>(fields + "Name Field/Placeholder");
    auto* greetingPlaceholder = On<Engine::Text>(fields + "Greeting Field/Placeholder");
    ASSERT_NE(namePlaceholder, nullptr);
    ASSERT_NE(greetingPlaceholder, nullptr);

    EXPECT_EQ(name->GetText(), "");
    EXPECT_TRUE(namePlaceholder->IsActiveAndEnabled());
    const Engine::Rect nameArea = Bounds(*On<Engine::RectTransform>(fields + "Name Field"));
    const auto nameQuads = QuadsIn(nameArea);
    EXPECT_TRUE(std::any_of(nameQuads.begin(), nameQuads.end(), [](const Engine::UiQuad& q) {
        return q.source == Engine::UiQuadSource::Texture;
    })) << "the placeholder's glyphs are drawn";

    EXPECT_TRUE(greeting->IsFocused());
    EXPECT_EQ(greeting->GetText(), "Hello Velora");
    EXPECT_EQ(greeting->SelectedText(), "Velora");
    EXPECT_FALSE(greetingPlaceholder->IsActiveAndEnabled());
    // The selection band: a solid quad of the field's selection colour over the right part of the field.
    const Engine::Rect greetingArea = Bounds(*On<Engine::RectTransform>(fields + "Greeting Field"));
    const auto greetingQuads = QuadsIn(greetingArea);
    const auto band = std::find_if(greetingQuads.begin(), greetingQuads.end(), [&](const Engine::UiQuad& q) {
        return q.source == Engine::UiQuadSource::Color && q.color == greeting->_selectionColor;
    });
    ASSERT_NE(band, greetingQuads.end());
    EXPECT_TRUE(Inside(*band, greetingArea));
    EXPECT_GT(band->position[0].x, greetingArea.x + greetingArea.width * 0.3f);
}

// The typist empties its field (the placeholder shows), types the line again, and lets go for good once the
// player picks another field and types there.
TEST_F(GallerySceneTest, TheTypistRetypesItsLineAndYieldsToThePlayer) {
    const std::string fields = std::string(kShelf) + "/Input Fields/";
    driver.RunFrames(1);
    auto* greeting = On<Engine::InputField>(fields + "Greeting Field");
    auto* typist = On<Engine::GalleryTypist>(fields + "Greeting Field");
    auto* placeholder = On<Engine::Text>(fields + "Greeting Field/Placeholder");
    ASSERT_NE(greeting, nullptr);
    ASSERT_NE(typist, nullptr);
    ASSERT_NE(placeholder, nullptr);

    ASSERT_TRUE(driver.RunUntil([&] { return greeting->GetText().empty(); }, 600));
    EXPECT_TRUE(placeholder->IsActiveAndEnabled());
    EXPECT_FALSE(greeting->HasSelection());
    ASSERT_TRUE(driver.RunUntil([&] { return greeting->GetText() == "Hello"; }, 600));
    EXPECT_EQ(greeting->CaretPosition(), 5u);
    EXPECT_FALSE(placeholder->IsActiveAndEnabled());
    ASSERT_TRUE(driver.RunUntil([&] { return greeting->SelectedText() == "Velora"; }, 600));
    EXPECT_EQ(greeting->GetText(), "Hello Velora");

    // The player clicks into the other field and types: the typist stops and leaves both texts alone.
    const Engine::Rect nameArea = Bounds(*On<Engine::RectTransform>(fields + "Name Field"));
    Engine::InjectedInput::Click(nameArea.x + nameArea.width * 0.5f, nameArea.y + nameArea.height * 0.5f);
    driver.RunFrames(1);
    auto* name = On<Engine::InputField>(fields + "Name Field");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->IsFocused());
    EXPECT_FALSE(greeting->IsFocused());
    Engine::InjectedInput::TypeText("Ada");
    driver.RunSeconds(6.0);
    EXPECT_FALSE(typist->Demonstrating());
    EXPECT_EQ(name->GetText(), "Ada");
    EXPECT_FALSE(On<Engine::Text>(fields + "Name Field/Placeholder")->IsActiveAndEnabled());
    EXPECT_EQ(greeting->GetText(), "Hello Velora");
}

// The tiled strip repeats its cobblestone at native size and covers its rectangle exactly; each filled
// image sweeps from empty to full, drawing only inside its rectangle, the straight fills in proportion.
TEST_F(GallerySceneTest, TheTiledStripAndTheFillsDrawInsideTheirRectangles) {
    driver.RunFrames(2);
    const std::string cobblesName = std::string(kShelf) + "/Tiled/Cobbles";
    auto* cobbles = On<Engine::UiImage>(cobblesName);
    ASSERT_NE(cobbles, nullptr);
    EXPECT_EQ(cobbles->GetType(), Engine::UiImage::Type::Tiled);
    const Engine::Rect strip = Bounds(*On<Engine::RectTransform>(cobblesName));
    float covered = 0;
    std::size_t tiles = 0;
    for (const Engine::UiQuad& q : QuadsIn(strip)) {
        if (q.sprite != cobbles->GetSprite()) continue;
        EXPECT_TRUE(Inside(q, strip));
        covered += Area(q);
        ++tiles;
    }
    EXPECT_GE(tiles, 8u) << "a 130 x 48 strip of 32-unit tiles, the last row and column cut";
    EXPECT_NEAR(covered, strip.width * strip.height, strip.width * strip.height * 0.01f);

    struct FillCase {
        const char* name;
        Engine::ImageMesh::FillMethod method;
        bool proportional;
    };
    const FillCase cases[] = {
        {"Horizontal Fill", Engine::ImageMesh::FillMethod::Horizontal, true},
        {"Vertical Fill", Engine::ImageMesh::FillMethod::Vertical, true},
        {"Radial90 Fill", Engine::ImageMesh::FillMethod::Radial90, false},
        {"Radial180 Fill", Engine::ImageMesh::FillMethod::Radial180, false},
        {"Radial360 Fill", Engine::ImageMesh::FillMethod::Radial360, false},
    };
    struct Sample {
        float amount;
        float area;
    };
    std::vector<std::vector<Sample>> samples(std::size(cases));
    std::vector<Engine::UiImage*> images;
    for (const FillCase& c : cases) {
        auto* image = On<Engine::UiImage>(std::string(kShelf) + "/Fills/" + c.name + "/Fill");
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->GetType(), Engine::UiImage::Type::Filled) << c.name;
        EXPECT_EQ(image->_fillMethod, c.method) << c.name;
        images.push_back(image);
    }
    // One whole cycle of every sweep, frame by frame.
    for (int frame = 0; frame < 200; ++frame) {
        driver.RunFrames(1);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Engine::Rect box = Bounds(*images[i]->GetGameObject().GetComponent<Engine::RectTransform>());
            float area = 0;
            for (const Engine::UiQuad& q : QuadsIn(box)) {
                // The faint full picture behind is the track; the fill is drawn opaque.
                if (q.sprite != images[i]->GetSprite() || q.color.a < 0.5f) continue;
                EXPECT_TRUE(Inside(q, box)) << cases[i].name;
                area += Area(q);
            }
            samples[i].push_back({images[i]->FillAmount(), area / (box.width * box.height)});
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto& s = samples[i];
        const auto [low, high] = std::minmax_element(
            s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.amount < b.amount; });
        EXPECT_LT(low->amount, 0.05f);
        EXPECT_LT(low->area, 0.06f);
        EXPECT_FLOAT_EQ(high->amount, 1.0f);
        EXPECT_NEAR(high->area, 1.0f, 0.01f);
        std::sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.amount < b.amount; });
        for (std::size_t k = 1; k < s.size(); ++k) {
            EXPECT_GE(s[k].area + 1e-4f, s[k - 1].area) << "more fill never draws less, at " << s[k].amount;
            if (cases[i].proportional) {
                EXPECT_NEAR(s[k].area, s[k].amount, 0.01f);
            }
        }
    }
}

// The card's canvas group fades everything on it out and back in, over and over: its quads carry the
// group's alpha and vanish at 0, while the heading outside the group stays.
TEST_F(GallerySceneTest, TheCanvasGroupFadesItsCardOutAndBackIn) {
    driver.RunFrames(2);
    const std::string cardName = std::string(kShelf) + "/Canvas Group/Fading Card";
    auto* group = On<Engine::CanvasGroup>(cardName);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(On<Engine::GalleryFade>(cardName)->Sequence().IsPlaying());
    const Engine::Rect card = Bounds(*On<Engine::RectTransform>(cardName));
    // The empty frame behind the card is outside the group and stays.
    const Engine::Sprite* slot = On<Engine::UiImage>(std::string(kShelf) + "/Canvas Group/Slot")->GetSprite();
    const auto cardQuads = [&] {
        std::vector<Engine::UiQuad> quads = QuadsIn(card);
        quads.erase(
            std::remove_if(quads.begin(), quads.end(), [&](const Engine::UiQuad& q) { return q.sprite == slot; }),
            quads.end());
        return quads;
    };
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    ASSERT_FALSE(cardQuads().empty());
    for (const Engine::UiQuad& q : cardQuads()) EXPECT_FLOAT_EQ(q.color.a, 1.0f);

    // Halfway out: every quad of the card (plate, coin, label) is drawn at the group's alpha.
    ASSERT_TRUE(driver.RunUntil([&] { return group->Alpha() > 0.3f && group->Alpha() < 0.7f; }, 600));
    const float alpha = group->Alpha();
    ASSERT_FALSE(cardQuads().empty());
    for (const Engine::UiQuad& q : cardQuads()) EXPECT_NEAR(q.color.a, alpha, 1e-4f);
    driver.RunFrames(1);
    EXPECT_LT(group->Alpha(), alpha) << "fading out";

    ASSERT_TRUE(driver.RunUntil([&] { return group->Alpha() == 0.0f; }, 600));
    driver.RunFrames(1);
    EXPECT_TRUE(cardQuads().empty()) << "a group at alpha 0 draws nothing";
    EXPECT_FALSE(QuadsIn(card).empty()) << "the frame behind it";
    const Engine::Rect heading = Bounds(*On<Engine::RectTransform>(std::string(kShelf) + "/Canvas Group/Heading"));
    EXPECT_FALSE(QuadsIn(heading).empty());

    ASSERT_TRUE(driver.RunUntil([&] { return group->Alpha() == 1.0f; }, 600));
    ASSERT_TRUE(driver.RunUntil([&] { return group->Alpha() < 1.0f; }, 600)) << "the fade loops";
}

}  // namespace
