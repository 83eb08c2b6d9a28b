// Helpers for the drawing tests.
#include "render_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/image.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture.h"

namespace EngineTest {

// Four steps up from this file pass render, engine and tests and reach the repository root. Moving
// the file to another depth changes the number needed.
std::filesystem::path ArtFolder() {
    return SourcePath(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content" / "art";
}

std::unique_ptr<Engine::Sprite> MakeSquareSprite(const std::string& name) {
    return Engine::Sprite::CreateFromImage(Engine::Image(4, 4, {1, 1, 1, 1}), {0.5f, 0.5f}, 4.0f, name);
}

// Hands the sprite on as a raw pointer, so the caller keeps ownership. The returned renderer lets
// a test go on to set colour, material or scale.
Engine::SpriteRenderer& AddSprite(const std::string& name, Engine::Sprite* sprite, Engine::Vec3 position,
                                  const std::string& layer, int order) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingLayerName(layer);
    renderer.SetSortingOrder(order);
    return renderer;
}

Engine::Camera& AddCamera(const std::string& name, Engine::Vec2 position, float orthographicSize, bool main) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    // Further cameras pass false, so a scene keeps a single tagged main camera.
    if (main) object.SetTag(Engine::Camera::kMainCameraTag);
    object.GetTransform().SetLocalPosition({position.x, position.y, -10});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(orthographicSize);
    return camera;
}

// The members are already constructed when this body runs. The screen size is set by hand because
// there is no window to supply it.
NullRenderFixture::NullRenderFixture() {
    Engine::SortingLayers::Set({"Background", "Default", "LevelObjects", "UI"});
    Engine::Screen::SetSize(800, 600);
    Engine::SpriteLibrary::Clear();
    Engine::SpriteLibrary::SetContentRoot(ArtFolder().parent_path());
}

NullRenderFixture::~NullRenderFixture() {
    // The destructor body runs before the members are destroyed, so the runtime shuts down while
    // the backend and render system still exist.
    runtime.Shutdown();
    Engine::SortingLayers::Set({"Default"});
    Engine::SpriteLibrary::Clear();
    Engine::SpriteLibrary::SetContentRoot({});
    Engine::SpriteLibrary::SetTargetPixelsPerUnit(100.0f);
}

// Returns a reference, not a copy; copy out any passes needed after another call.
const std::vector<Engine::RecordedPass>& NullRenderFixture::Frame() {
    runtime.Frame(1.0f / 60.0f);
    return backend.LastFrame();
}

void ExpectImageMatchesReference(const Engine::Image& actual, const std::filesystem::path& reference,
                                 const std::string& name) {
    std::string error;
    const char* update = std::getenv("VELORA_UPDATE_RENDER_REFERENCES");
    // Only the exact value "1" rewrites. This returns before the reference is loaded, so it can
    // also create one that does not exist yet.
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(Engine::ImageFile::SavePng(actual, reference, error)) << error;
        return;
    }
    Engine::Image expected;
    const bool loaded = Engine::ImageFile::Load(reference, expected, error);
    std::size_t differing = 0;
    int worst = 0;
    Engine::Image difference(actual.Width(), actual.Height(), {0, 0, 0, 1});
    // A failed load counts as a different size, which keeps the loop below from reading pixels
    // that are not there.
    const bool sameSize = loaded && expected.Width() == actual.Width() && expected.Height() == actual.Height();
    if (sameSize) {
        for (int y = 0; y < actual.Height(); ++y) {
            for (int x = 0; x < actual.Width(); ++x) {
                int d = 0;
                // The largest difference in any channel, alpha included, stands for the pixel.
                // Drawn (100, 50, 20) against stored (110, 50, 35) gives 15, which is above 12 and
                // counts.
                for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(actual.At(x, y)[c] - expected.At(x, y)[c]));
                worst = std::max(worst, d);
                if (d > 12) ++differing;
                std::uint8_t* px = difference.At(x, y);
                // Red shows the difference four times enlarged, full from 64 upwards, over a
                // dimmed copy of the drawn green and blue. The example above gives (60, 12, 5).
                px[0] = static_cast<std::uint8_t>(std::min(255, d * 4));
                px[1] = static_cast<std::uint8_t>(actual.At(x, y)[1] / 4);
                px[2] = static_cast<std::uint8_t>(actual.At(x, y)[2] / 4);
            }
        }
    }
    // Widened before multiplying so that the product is not computed in int. The division rounds
    // down, so a picture of fewer than 500 pixels allows no differing pixel.
    const std::size_t allowed = static_cast<std::size_t>(actual.Width()) * actual.Height() / 500;
    if (sameSize && differing <= allowed) return;
    const std::filesystem::path out = std::filesystem::current_path() / "render_test_output";
    std::filesystem::create_directories(out);
    std::string writeError;
    (void)Engine::ImageFile::SavePng(actual, out / (name + ".actual.png"), writeError);
    // Without equal sizes the difference picture was never filled in, so it is not written. Write
    // errors are ignored because the mismatch is reported either way.
    if (sameSize) (void)Engine::ImageFile::SavePng(difference, out / (name + ".diff.png"), writeError);
    ADD_FAILURE() << name << ": "
                  << (!loaded ? "no reference picture (" + error + ")"
                      : !sameSize
                          ? "the reference has another size"
                          : std::to_string(differing) + " pixels differ (worst by " + std::to_string(worst) + ")")
                  << "; the picture drawn is in " << (out / (name + ".actual.png")).string();
}

}  // namespace EngineTest
