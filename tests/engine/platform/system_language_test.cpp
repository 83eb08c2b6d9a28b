// Tests of the system language: tag parsing and the order in which the environment is consulted.
#include "engine/platform/system_language.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/platform_info.h"
#include "tests/engine/platform/velora_home_fixture.h"

namespace Engine {
namespace {

using Testing::ScopedEnvironment;

// Checks how a locale name becomes a language tag and which environment variable supplies that
// name. The parsing test is a plain table and does not touch the environment. The fixture for the
// lookup first unsets the five variables involved, and its tests then set them again in nested
// scopes to show which one wins.
TEST(LanguageTagTest, ParsesPosixNamesAndBcp47Tags) {
    struct Case {
        const char* text;
        LanguageTag expected;
    };
    // The expected parts are language, script and region, written as "de", "Hant" and "DE"
    // whatever the input's letter case. An encoding after the dot and a modifier after the at sign
    // are dropped, so "sr_RS@latin" gets no script. A region may be three digits, as in "es-419".
    // Names without a language, such as "C" or "1234", give an empty tag.
    const std::vector<Case> cases = {
        {"de_DE", {"de", "", "DE"}},
        {"de_DE.UTF-8", {"de", "", "DE"}},
        {"ca_ES.UTF-8@valencia", {"ca", "", "ES"}},
        {"de_AT@euro", {"de", "", "AT"}},
        {"pt-BR", {"pt", "", "BR"}},
        {"EN-us", {"en", "", "US"}},
        {"fr", {"fr", "", ""}},
        {"zh-Hant-TW", {"zh", "Hant", "TW"}},
        {"zh_hans", {"zh", "Hans", ""}},
        {"sr_RS@latin", {"sr", "", "RS"}},
        {"es-419", {"es", "", "419"}},
        {"fil_PH", {"fil", "", "PH"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
        {"1234", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLanguageTag(c.text), c.expected) << '"' << c.text << '"';
    }
}

class SystemLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (PlatformInfo::CurrentPlatform() != PlatformKind::Linux) {
            GTEST_SKIP() << "POSIX environment rules";
        }
    }

    // The language settings of the machine running the tests must not leak in, so every variable
    // starts out unset here and each test sets just what it needs.
    ScopedEnvironment _override{"VELORA_LANGUAGE", nullptr};
    ScopedEnvironment _language{"LANGUAGE", nullptr};
    ScopedEnvironment _all{"LC_ALL", nullptr};
    ScopedEnvironment _messages{"LC_MESSAGES", nullptr};
    ScopedEnvironment _lang{"LANG", nullptr};
};

TEST_F(SystemLanguageTest, OverrideWinsOverTheEnvironment) {
    const ScopedEnvironment lang("LANG", "fr_FR.UTF-8");
    const ScopedEnvironment forced("VELORA_LANGUAGE", "ja_JP");
    EXPECT_EQ(SystemLanguage(), (LanguageTag{"ja", "", "JP"}));
}

TEST_F(SystemLanguageTest, EnvironmentIsReadInPosixOrder) {
    // With nothing set the result is an empty tag, not a built-in default language.
    EXPECT_EQ(SystemLanguage(), LanguageTag{});
    const ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(SystemLanguage(), (LanguageTag{"de", "", "DE"}));
    {
        // From here each new variable outranks those set before it, which stay set: LC_MESSAGES
        // beats LANG, LC_ALL beats LC_MESSAGES, and LANGUAGE beats LC_ALL.
        const ScopedEnvironment messages("LC_MESSAGES", "fr_CA.UTF-8");
        EXPECT_EQ(SystemLanguage(), (LanguageTag{"fr", "", "CA"}));
        const ScopedEnvironment all("LC_ALL", "it_IT");
        EXPECT_EQ(SystemLanguage(), (LanguageTag{"it", "", "IT"}));
        // LANGUAGE is a list separated by colons. The "C" entry yields no language and is passed
        // over, so "pt_BR" is taken and "en" is not reached.
        const ScopedEnvironment language("LANGUAGE", "C:pt_BR:en");
        EXPECT_EQ(SystemLanguage(), (LanguageTag{"pt", "", "BR"}));
    }
    // LANG still holds "de_DE.UTF-8" at this point, so falling through to it would give German
    // instead of the empty tag.
    const ScopedEnvironment all("LC_ALL", "C");  // "C" set first means no particular language
    EXPECT_EQ(SystemLanguage(), LanguageTag{});
}

}  // namespace
}  // namespace Engine
