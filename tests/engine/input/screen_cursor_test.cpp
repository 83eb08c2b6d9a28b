// Screen size per run with its checks, and the recorded cursor: custom images, switching, the default.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/cursor.h"
#include "engine/input/input_device.h"
#include "engine/input/screen.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"

namespace EngineTest {
namespace {

using Engine::Cursor;
using Engine::LogLevel;
using Engine::Screen;

// Checks that screen settings belong to one run and that cursor images are validated before they
// are recorded. Both tests set good values first, then send bad ones under a log capture,
// expecting one warning per refusal and the last good value kept. A new Runtime brings the screen
// back to 1280x720 at density 1, while the cursor is tested through static calls without creating
// a Runtime.
TEST(ScreenTest, EachRunStartsAtTheDefaultAndBadSizesAreRefused) {
    {
        Engine::Runtime runtime;
        EXPECT_EQ(Screen::Width(), 1280);
        EXPECT_EQ(Screen::Height(), 720);
        Screen::SetSize(1920, 1080);
        Screen::SetPixelsPerPoint(2.0f);
        Engine::LogCapture log;
        Screen::SetSize(0, 600);
        Screen::SetSize(800, -1);
        Screen::SetPixelsPerPoint(0.0f);
        EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
        EXPECT_EQ(Screen::Width(), 1920);
        EXPECT_EQ(Screen::Height(), 1080);
        EXPECT_EQ(Screen::PixelsPerPoint(), 2.0f);
    }
    Engine::Runtime next;
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::PixelsPerPoint(), 1.0f);
}

TEST(CursorTest, CustomImagesAreCheckedRecordedAndSwitchedAndTheDefaultRestored) {
    ASSERT_TRUE(Engine::InputDevice::IsNull());
    const std::vector<std::uint8_t> arrow(4 * 4 * 4, 0xFF);
    const std::vector<std::uint8_t> hand(8 * 2 * 4, 0x80);
    // Compared as a difference at the end, so changes made earlier in the process do not matter.
    const std::uint64_t changes = Cursor::ChangeCount();

    EXPECT_TRUE(Cursor::SetCustom(arrow, 4, 4, 2, 2));
    ASSERT_TRUE(Cursor::IsCustom());
    EXPECT_EQ(Cursor::Custom()->hotX, 2);
    EXPECT_EQ(Cursor::Custom()->rgba, arrow);

    EXPECT_TRUE(Cursor::SetCustom(hand, 8, 2, 7, 1));
    EXPECT_EQ(Cursor::Custom()->width, 8);
    EXPECT_EQ(Cursor::Custom()->rgba, hand);

    {
        Engine::LogCapture log;
        EXPECT_FALSE(Cursor::SetCustom(arrow, 4, 3, 0, 0));  // byte count does not match
        EXPECT_FALSE(Cursor::SetCustom(arrow, 4, 4, 4, 0));  // hot spot outside
        EXPECT_FALSE(Cursor::SetCustom({}, 0, 0, 0, 0));
        // 65536 * 65536 is 2^32, more than a 32-bit int holds, so the size check must refuse this
        // without relying on a wrapped product.
        EXPECT_FALSE(Cursor::SetCustom(arrow, 1 << 16, 1 << 16, 0, 0));
        EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    }
    EXPECT_EQ(Cursor::Custom()->rgba, hand);

    Cursor::SetDefault();
    EXPECT_FALSE(Cursor::IsCustom());
    EXPECT_EQ(Cursor::Custom(), nullptr);
    // Two accepted images and the return to the default make three changes; the four refusals add
    // none.
    EXPECT_EQ(Cursor::ChangeCount(), changes + 3);
}

}  // namespace
}  // namespace EngineTest
