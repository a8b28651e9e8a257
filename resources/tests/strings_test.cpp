#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"

TEST(Strings, LanguageFollowsSettingThenLocaleWithEnglishFallback)
{
    testsupport::ScopedSettings settings;
    resources::ResetStrings();
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(resources::CurrentLanguage(), "de");
    EXPECT_EQ(LoadString(57344), "Orvo Printer Utility") << "missing German text falls back to English";

    resources::ResetStrings();
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "Language", "ja");
    EXPECT_EQ(resources::CurrentLanguage(), "ja");
    unsetenv("LC_ALL");
    resources::ResetStrings();
}

TEST(Strings, UserLanguageFileComesFirst)
{
    testsupport::ScopedSettings settings;
    testsupport::TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    mkdir((data / "kolaju").c_str(), 0777);
    testsupport::WriteFile(data / "kolaju/kolajulc.en", "# mine\n57344\tMy Title\\nTwo\n");
    resources::ResetStrings();
    resources::SetLanguage("en");
    EXPECT_EQ(LoadString(57344), "My Title\nTwo");
    EXPECT_EQ(LoadString(999999), "");
    resources::ResetStrings();
}

TEST(Strings, Placeholders)
{
    EXPECT_EQ(FormatText("Cannot save frame (%1 ).", {"/a/b.bmp"}), "Cannot save frame (/a/b.bmp ).");
    EXPECT_EQ(FormatText("%2 and %1, %3 stays, 100%", {"a", "b"}), "b and a, %3 stays, 100%");
}

TEST(Strings, SeparateModulesKeepTheirOwnNumbers)
{
    resources::ResetStrings();
    resources::SetLanguage("en");
    // Both deliverables use 103 for their own caption, and neither leaks into the global table.
    EXPECT_EQ(LoadString("capture", 103), "Kolaju for R80");
    EXPECT_EQ(LoadString("frametool", 103), "Kolaju");
    EXPECT_EQ(LoadString(103), "");
    resources::SetLanguage("de");
    EXPECT_FALSE(LoadString("frametool", 113).empty());
    resources::ResetStrings();
}

// The modules looked up by LoadString(id) share one table: no number may be taken twice.
TEST(Strings, SharedNumbersAreTakenOnce)
{
    const std::string folder = testsupport::SourceDir() + "/resources/strings";
    for (const char* lang : {"en", "ja", "de", "es", "fr"}) {
        std::map<unsigned, std::string> owner;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != std::string(".") + lang) continue;
            if (name.rfind("capture.", 0) == 0 || name.rfind("frametool.", 0) == 0) continue;
            std::istringstream lines(testsupport::ReadFile(entry.path().string()));
            for (std::string line; std::getline(lines, line);) {
                if (line.empty() || line[0] == '#' || line.find('\t') == std::string::npos) continue;
                const unsigned id = unsigned(std::stoul(line.substr(0, line.find('\t'))));
                auto [it, added] = owner.emplace(id, name);
                EXPECT_TRUE(added) << id << " in " << name << " and " << it->second;
            }
        }
        EXPECT_GT(owner.size(), 300u) << lang;
    }
}
