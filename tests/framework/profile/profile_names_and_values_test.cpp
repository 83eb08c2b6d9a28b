// Profile helpers: player names that may reach paths, the saturating conversion, volumes, float text.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "framework/profile/nrbf/type_names.h"
#include "framework/profile/profile_file_name.h"
#include "framework/profile/profile_format.h"
#include "framework/profile/saturating.h"

namespace FrameworkTest {

TEST(ProfileFileNameTest, OnlyNamesThatStayOneFileInTheFolderReachAPath) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Refused are path separators, names of one or two dots alone, control characters, reserved
    // Windows device names in either case, and : and ?, which Windows does not allow in file
    // names. The empty name passes, and the length limit lies at 200 bytes. The explicit length 3
    // keeps the null byte inside the string, where a plain literal would end.
    const Case cases[] = {
        {"", true},
        {"Anna", true},
        {"Zo\xC3\xAB \xE6\x97\xA5", true},
        {"Anna.", true},
        {"a b", true},
        {"/etc/passwd", false},
        {"../Anna", false},
        {"a\\b", false},
        {".", false},
        {"..", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"CON", false},
        {"lpt1", false},
        {"a:b", false},
        {"a?", false},
        {std::string(200, 'x'), true},
        {std::string(201, 'x'), false},
    };
    const std::filesystem::path folder = "/profiles";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tessel::IsSafePlayerName(c.name), c.safe);
        const std::optional<std::filesystem::path> path = Tessel::ProfileFilePath(folder, c.name);
        ASSERT_EQ(path.has_value(), c.safe);
        if (path) {
            // An accepted name may add exactly one component below the folder.
            EXPECT_EQ(path->parent_path(), folder);
        }
    }
}

// Converting NaN or a double outside the integer's range is undefined in C++, so the range has to
// be settled before the conversion.
TEST(SaturatingTest, ValuesFromFilesBecomeIntegersAndVolumesWithoutUndefinedConversions) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut towards zero, values too large stop at the ends of the range and NaN
    // becomes 0. The lowest value is written as a subtraction because 2147483648 itself does not
    // fit an int.
    const std::pair<double, std::int32_t> integers[] = {{2.7, 2},
                                                        {-2.7, -2},
                                                        {nan, 0},
                                                        {inf, 2147483647},
                                                        {-inf, -2147483647 - 1},
                                                        {3e9, 2147483647},
                                                        {-3e9, -2147483647 - 1},
                                                        {2147483647.0, 2147483647},
                                                        {-0.0, 0}};
    for (const auto& [value, expected] : integers) EXPECT_EQ(Tessel::SaturatingInt32(value), expected) << value;
    // Volumes are held between 0 and 1, and NaN gives 0.
    const std::pair<float, float> volumes[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [value, expected] : volumes) EXPECT_EQ(Tessel::ClampedVolume(value), expected) << value;
}

// Seven digits are enough when they read back as the same float, otherwise up to nine are used. In
// seven digits 16777216 would be 1.677722E+07, a different float, so it prints in full, while 1e7
// is exact and prints as 1E+07. Negative zero loses its sign.
TEST(RoundTripFloatTest, FloatsPrintAsThePlatformsRoundTripFormat) {
    // Texts the platform prints for these floats.
    const std::pair<float, const char*> cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {1e-5f, "1E-05"},
        {1e-4f, "0.0001"},
        {123456789.0f, "123456792"},
        {16777216.0f, "16777216"},
        {0.1f, "0.1"},
        {std::numeric_limits<float>::max(), "3.40282347E+38"},
        {1e-45f, "1.401298E-45"},
        {12345678.0f, "12345678"},
        {2.7f, "2.7"},
        {1e7f, "1E+07"},
        {9999999.0f, "9999999"},
        {-1.5f, "-1.5"},
        {1.17549435e-38f, "1.17549435E-38"},
        {0.000123456789f, "0.00012345679"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Tessel::FormatRoundTripFloat(value), text);
}

TEST(TypeNamesTest, LibraryVersionsDropOutOfClassNamesAndOnlyAllowedNamesPass) {
    // Version, Culture and PublicKeyToken go from each type argument, while the argument count,
    // the brackets and the library's simple name stay, so names that differ only in library
    // versions compare equal.
    EXPECT_EQ(Tessel::Nrbf::CanonicalTypeName(
                  "System.Collections.Generic.Dictionary`2[[EquipPart, Assembly-CSharp, Version=1.2.3.4, "
                  "Culture=neutral, PublicKeyToken=null],[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
                  "PublicKeyToken=b77a5c561934e089]]"),
              "System.Collections.Generic.Dictionary`2[[EquipPart, Assembly-CSharp],[System.String, mscorlib]]");
    EXPECT_EQ(Tessel::Nrbf::LibrarySimpleName("Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
              "Engine");

    using Rule = Tessel::Nrbf::TypeAllowList::LibraryRule;
    Tessel::Nrbf::TypeAllowList allowed;
    // AnyLibrary still needs a library name, as the empty one is refused. Platform passes the
    // empty name and refuses Game.
    allowed.Allow("Framework.Class", Rule::AnyLibrary);
    allowed.Allow("GameClass", Rule::NamedLibrary, "Game");
    allowed.Allow("System.Thing", Rule::Platform);
    struct Case {
        const char* name;
        const char* library;
        bool allowed;
    };
    // Matching is case-sensitive, a class name not on the list is refused, and an array passes by
    // its element class.
    const Case cases[] = {
        {"Framework.Class", "Engine", true}, {"Framework.Class", "Old", true}, {"Framework.Class[]", "Engine", true},
        {"Framework.Class", "", false},      {"GameClass", "Game", true},      {"GameClass", "Other", false},
        {"System.Thing", "", true},          {"System.Thing", "Game", false},  {"System.Other", "", false},
        {"framework.class", "Engine", false}};
    for (const Case& c : cases)
        EXPECT_EQ(allowed.Allows(c.name, c.library), c.allowed) << c.name << " in " << c.library;
}

}  // namespace FrameworkTest
