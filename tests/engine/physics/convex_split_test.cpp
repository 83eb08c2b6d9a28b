// Cutting polygon outlines into convex pieces: coverage, piece limits, winding and clean-up.
#include "engine/physics/convex_split.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::ConvexSplit;
using Engine::Vec2;

// Cuts outlines with ConvexSplit::Of and checks the pieces by independent geometry, without
// repeating the algorithm. The helpers give signed area, two inside tests and generated outlines.
// Each case must produce convex counter-clockwise pieces within the corner limit, whose areas add
// up to the outline and which cover the same sample points. The last test covers outlines with no
// usable area and one that crosses itself.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Half the sum of the cross products of neighbouring corners: positive for counter-clockwise
// outlines, negative for clockwise ones. The unit square gives (0 + 1 + 1 + 0) / 2 = 1.
float SignedArea(const std::vector<Vec2>& p) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) sum += Cross(p[i], p[(i + 1) % p.size()]);
    return sum * 0.5f;
}

// Even-odd test against the original outline.
bool InsideOutline(const std::vector<Vec2>& p, Vec2 q) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Only an edge with one end above q and the other not above it gets as far as the
        // division, so the divisor cannot be zero. Each such edge to the right of q flips the
        // answer.
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

bool InsideConvex(const std::vector<Vec2>& piece, Vec2 q) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        // Needs a counter-clockwise piece, where inside points lie to the left of each edge. A
        // point exactly on an edge gives 0 and counts as inside.
        if (Cross(piece[(i + 1) % piece.size()] - piece[i], q - piece[i]) < 0.0f) return false;
    }
    return true;
}

std::vector<Vec2> RegularPolygon(int corners, float radius) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> Star(int arms, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < arms * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // There are two corners per arm, so half a turn divided by the number of arms is the step:
        // 36 degrees for five arms, with outer and inner corners taking turns.
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(arms);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

struct SplitCase {
    std::string name;
    std::vector<Vec2> outline;
    std::size_t expectedPieces;
};

TEST(ConvexSplitTest, PiecesAreConvexSmallCounterClockwiseAndCoverExactlyTheOutline) {
    // The counts are exact. Here a concave outline of n corners is expected as n - 2 triangles: 6
    // corners give 4, the comb's 12 give 10. The 20-gon is convex but over the limit; as a fan, a
    // piece of 8 corners covers 6 of its 18 triangles, which makes 3 pieces. Repeated and straight
    // points are removed first, so that square is one piece.
    const std::vector<SplitCase> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"octagon", RegularPolygon(8, 1), 1},
        {"convex 20-gon (fan)", RegularPolygon(20, 2), 3},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"five-armed star", Star(5, 2, 0.7f), 8},
        {"clockwise star",
         [] {
             auto s = Star(6, 3, 1);
             return std::vector<Vec2>(s.rbegin(), s.rend());
         }(),
         10},
        {"square with repeated and straight points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}}, 1},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 10},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ConvexSplit split = ConvexSplit::Of(c.outline, 8);
        EXPECT_TRUE(split.complete);
        EXPECT_EQ(split.pieces.size(), c.expectedPieces);
        float area = 0.0f;
        for (const auto& piece : split.pieces) {
            ASSERT_GE(piece.size(), 3u);
            ASSERT_LE(piece.size(), 8u);
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const Vec2 a = piece[i];
                const Vec2 b = piece[(i + 1) % piece.size()];
                const Vec2 d = piece[(i + 2) % piece.size()];
                // A strict comparison, so a straight or repeated corner left in a piece fails as
                // well.
                EXPECT_GT(Cross(b - a, d - b), 0.0f) << "piece corner " << i << " is not convex and counter-clockwise";
            }
            area += SignedArea(piece);
        }
        // Pieces are always counter-clockwise, so their sum is positive even for a clockwise
        // outline, hence the absolute value. Overlapping pieces would make the sum too large.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-4);
        // Every sample point is in the outline exactly when it is in one of the pieces.
        for (float x = -3.05f; x < 5.1f; x += 0.1f) {
            for (float y = -3.05f; y < 3.1f; y += 0.1f) {
                bool inPiece = false;
                for (const auto& piece : split.pieces) inPiece = inPiece || InsideConvex(piece, {x, y});
                ASSERT_EQ(inPiece, InsideOutline(c.outline, {x, y})) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(ConvexSplitTest, DegenerateOutlinesGiveNoPiecesAndCrossingOnesSaySo) {
    EXPECT_TRUE(ConvexSplit::Of(std::vector<Vec2>{{0, 0}, {1, 1}}, 8).pieces.empty());
    EXPECT_TRUE(ConvexSplit::Of(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).pieces.empty());
    EXPECT_TRUE(ConvexSplit::Of(std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}}, 8).pieces.empty());
    EXPECT_TRUE(ConvexSplit::Of(std::vector<Vec2>{{0, 0}, {NAN, 0}, {1, 1}}, 8).pieces.empty());

    // The edges (0,0)-(1,1) and (1,0)-(0,1) meet at (0.5, 0.5). Only the flag is checked; which
    // pieces come out is left open.
    const ConvexSplit bowTie = ConvexSplit::Of(std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 8);
    EXPECT_FALSE(bowTie.complete);
}

}  // namespace
}  // namespace EngineTest
