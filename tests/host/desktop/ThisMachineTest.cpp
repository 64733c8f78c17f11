/*
 * Feeds made-up environments to the lookup of the message locale and checks the name that comes
 * back, with no change to the real environment.
 */
#include "host/desktop/ThisMachine.h"

#include <gtest/gtest.h>
#include <map>

namespace engine {
namespace {

TEST(ThisMachine, TheLocaleOfMessagesComesFromTheEnvironmentAsEveryProgramReadsIt)
{
    using Environment = std::map<std::string, std::string>;
    // LC_ALL goes before LC_MESSAGES and that before LANG, an empty value counts as unset, and the
    // encoding or an @ part is cut off. LANGUAGE then puts in its first entry that is not empty:
    // ":pt_BR.UTF-8:en" gives pt_BR.
    const std::pair<Environment, std::string> kCases[]{
        {{{"LANG", "ja_JP.UTF-8"}}, "ja_JP"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "ja"}}, "ja"},
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "ru:en"}}, "ru"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ":pt_BR.UTF-8:en"}}, "pt_BR"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.KOI8-R"}}, "ru_RU"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "sr_RS@latin"}}, "sr_RS"},
        {{{"LANG", ""}, {"LC_MESSAGES", "de_AT"}}, "de_AT"},
        // The C locale shows untranslated messages, whatever LANGUAGE prefers.
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ja"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, ""},
        {{{"LANGUAGE", "ja"}}, ""},
        {{}, ""},
    };
    for (const auto& [environment, expected] : kCases) {
        // Answers as getenv does, with null for a name that is not set.
        const auto variable = [&environment](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(MessagesLocale(variable), expected) << shown;
    }
}

}  // namespace
}  // namespace engine
