/*
 * Tests the string tables. Three tests check which language is chosen, the user's language file
 * and %n placeholders. Two tests check that separate modules keep their own ids. The last two read
 * every table file under the source tree's resources/strings. For each module they check that
 * every English id exists, not empty, in each other language with the same placeholders, access
 * keys, guide mark and two-part split. They also check that the tables shared by LoadString(id)
 * never use one id in two files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"

TEST(Strings, LanguageFollowsSettingThenLocaleWithEnglishFallback)
{
    testsupport::ScopedSettings settings;
    resources::ResetStrings();
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(resources::CurrentLanguage(), "de");
    EXPECT_EQ(LoadString(57344), "Kolaju");

    // The setting written next must win over LC_ALL, which still names German.
    resources::ResetStrings();
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "Language", "ja");
    EXPECT_EQ(resources::CurrentLanguage(), "ja");
    // LC_ALL is removed so that later tests fall back to the real locale.
    unsetenv("LC_ALL");
    resources::ResetStrings();
}

TEST(Strings, UserLanguageFileComesFirst)
{
    testsupport::ScopedSettings settings;
    testsupport::TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    mkdir((data / "kolaju").c_str(), 0777);
    // The id 57344 also exists in the built-in English table, so the lookup proves that the user
    // file is searched first; "\\n" in the file must come back as a real line feed.
    testsupport::WriteFile(data / "kolaju/kolajulc.en", "# mine\n57344\tMy Title\\nTwo\n");
    resources::ResetStrings();
    resources::SetLanguage("en");
    EXPECT_EQ(LoadString(57344), "My Title\nTwo");
    // An id found in no table gives an empty string.
    EXPECT_EQ(LoadString(999999), "");
    resources::ResetStrings();
}

TEST(Strings, Placeholders)
{
    EXPECT_EQ(FormatText("Cannot save frame (%1 ).", {"/a/b.bmp"}), "Cannot save frame (/a/b.bmp ).");
    // Only given arguments are filled: %3 has none of the two and stays as written, and a trailing
    // '%' with no digit is plain text.
    EXPECT_EQ(FormatText("%2 and %1, %3 stays, 100%", {"a", "b"}), "b and a, %3 stays, 100%");
}

TEST(Strings, SeparateModulesKeepTheirOwnNumbers)
{
    resources::ResetStrings();
    resources::SetLanguage("en");
    // Both deliverables use 103 for their own caption, and neither leaks into the global table.
    EXPECT_EQ(LoadString("capture", 103), "Kolaju");
    EXPECT_EQ(LoadString("frametool", 103), "QPXFrame");
    // 103 belongs only to the module tables, so the shared table has no text for it.
    EXPECT_EQ(LoadString(103), "");
    resources::SetLanguage("de");
    EXPECT_FALSE(LoadString("frametool", 113).empty());
    resources::ResetStrings();
}

namespace {

// One string table as written: id -> text (escapes as they stand).
std::map<unsigned, std::string> ReadTable(const std::string& path)
{
    std::map<unsigned, std::string> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A tab in the first column means an empty id, which is reported like a line with no tab.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            ADD_FAILURE() << path << ": a line without an id: " << line;
            continue;
        }
        const unsigned id = unsigned(std::stoul(line.substr(0, tab)));
        // emplace fails when the id was already read, which flags a duplicate within one file.
        EXPECT_TRUE(table.emplace(id, line.substr(tab + 1)).second) << path << ": " << id << " twice";
    }
    return table;
}

// What a text needs from its caller and its control: the placeholders it fills (%1, %2, ...),
// the number of status/tooltip parts and of lines, the guide bar's "$U" mark, and whether it
// gives its control an access key ("&F"; "&&" is a plain ampersand).
std::string Shape(const std::string& text)
{
    std::set<char> placeholders;
    int accessKeys = 0;
    // The loop stops one short of the end, so a '%' or '&' in the last position is never counted.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') placeholders.insert(text[i + 1]);
        if (text[i] == '&') {
            // "&&" is a literal ampersand and "& " gives no key; in both cases ++i skips the
            // second character, so "&&&F" counts exactly one key.
            if (text[i + 1] != '&' && text[i + 1] != ' ') ++accessKeys;
            ++i;
        }
    }
    std::string shape(placeholders.begin(), placeholders.end());
    if (accessKeys) shape += " access keys " + std::to_string(accessKeys);
    if (text.starts_with("$U")) shape += " guide";
    // Menus and command prompts split on the line break: "status text\ntooltip".
    int breaks = 0;
    // Escapes are kept as written by ReadTable, so a break is the two characters backslash and n,
    // not a real line feed.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) ++breaks;
    // Example: "&Save %1\\nSaves %2" gives "12 access keys 1 two parts". A single break counts as
    // two parts only when it is neither the first nor the last thing in the text.
    if (breaks == 1 && text.find("\\n") > 0 && !text.ends_with("\\n")) shape += " two parts";
    return shape;
}

}  // namespace

// Every text of every module exists in every language, not empty, and asks for the same
// placeholders and parts as the English one.
TEST(StringTables, EveryIdExistsInEveryLanguageWithTheSameShape)
{
    const std::string folder = testsupport::SourceDir() + "/resources/strings";
    std::vector<std::string> modules;
    // Every module is found through its English file, so a module with no .en table is not
    // checked.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".en") modules.push_back(entry.path().stem().string());
    // A lower bound on the module count, so that a wrong source folder cannot pass with an empty
    // listing.
    ASSERT_GE(modules.size(), 10u);
    for (const std::string& module : modules) {
        const auto english = ReadTable(folder + "/" + module + ".en");
        EXPECT_FALSE(english.empty()) << module;
        for (const char* language : {"ja", "de", "es", "fr"}) {
            SCOPED_TRACE(module + "." + language);
            const auto table = ReadTable(folder + "/" + module + "." + language);
            for (const auto& [id, text] : english) {
                auto it = table.find(id);
                if (it == table.end()) {
                    ADD_FAILURE() << id << " is missing";
                    continue;
                }
                EXPECT_FALSE(it->second.empty()) << id;
                EXPECT_EQ(Shape(it->second), Shape(text)) << id << ": " << it->second << " / " << text;
            }
            // The reverse check: a translation may not carry ids that English lacks.
            for (const auto& [id, text] : table) EXPECT_TRUE(english.count(id)) << id << " is not in English";
        }
    }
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
            // capture and frametool number their strings on their own, so their files are left out
            // of the shared check.
            if (name.rfind("capture.", 0) == 0 || name.rfind("frametool.", 0) == 0) continue;
            std::istringstream lines(testsupport::ReadFile(entry.path().string()));
            for (std::string line; std::getline(lines, line);) {
                if (line.empty() || line[0] == '#' || line.find('\t') == std::string::npos) continue;
                const unsigned id = unsigned(std::stoul(line.substr(0, line.find('\t'))));
                // owner remembers the first file that took each id, so a clash names both files.
                auto [it, added] = owner.emplace(id, name);
                EXPECT_TRUE(added) << id << " in " << name << " and " << it->second;
            }
        }
        // Over 300 ids per language shows that the tables were actually read.
        EXPECT_GT(owner.size(), 300u) << lang;
    }
}
