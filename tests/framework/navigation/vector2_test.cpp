// Vector2Projection and Vector2Utils: segment projection (including the far-end rule), parameters, rotation.
#include <gtest/gtest.h>

#include "framework/navigation/vector2_projection.h"
#include "framework/navigation/vector2_utils.h"

namespace NavigationTest {
namespace {

using Engine::Vec2;
using Tessel::Vector2Projection;
using Tessel::Vector2Utils;

TEST(Vector2ProjectionTest, ProjectsOntoTheSegmentAndClampsToItsEnds) {
    struct Case {
        const char* name;
        Vec2 point, expected;
    };
    const Vec2 a{0, 0};
    const Vec2 b{10, 0};
    // The segment is 10 long, and the last two cases differ only in their distance from the first
    // end: √(81 + 25) is about 10.3 and exceeds the length, √(81 + 16) is about 9.8 and does not.
    const Case cases[] = {
        {"beside the middle", {4, 3}, {4, 0}},
        {"before the first end", {-2, 5}, {0, 0}},
        {"square angle at the first end", {0, 5}, {0, 0}},
        {"past the second end", {12, 1}, {10, 0}},
        // Beside the segment (projection at 9) but farther than 10 from the first end: the second end.
        {"beside the far half, farther than the length", {9, 5}, {10, 0}},
        {"beside the far half, within the length", {9, 4}, {9, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector2Projection::ProjectOnLineSegment(c.point, a, b), c.expected) << c.name;
}

TEST(Vector2UtilsTest, InverseLerpIsNotClampedAndRotateTurnsCounterClockwise) {
    // The offset across the segment does not count: 1 of 4 along x gives 0.25 although y is 7. A
    // point 4 before the start gives −1, and 6 of 4 along y gives 1.5.
    EXPECT_EQ(Vector2Utils::InverseLerp({0, 0}, {4, 0}, {1, 7}), 0.25f);
    EXPECT_EQ(Vector2Utils::InverseLerp({0, 0}, {4, 0}, {-4, 0}), -1.0f);
    EXPECT_EQ(Vector2Utils::InverseLerp({2, 2}, {2, 6}, {2, 8}), 1.5f);

    // The angle is in degrees. The tolerance is needed because a float cosine of 90° need not come
    // out as exactly 0.
    const Vec2 turned = Vector2Utils::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    const Vec2 back = Vector2Utils::Rotate({0, 2}, -45);
    EXPECT_NEAR(back.x, 1.41421356f, 1e-6f);
    EXPECT_NEAR(back.y, 1.41421356f, 1e-6f);
}

}  // namespace
}  // namespace NavigationTest
