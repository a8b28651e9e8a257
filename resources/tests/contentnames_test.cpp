/*
 * Tests for the content name lookup. The first test parses names text given inline and checks that
 * an item's name comes from the asked language, then from English, or else is absent. The second
 * test reads a names.ini file from a temporary folder in the program's language, set to German
 * here, and looks up image files and the folder's own display name. The second test calls
 * ResetStrings at its end, so that the German set by SetLanguage does not carry into later tests.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"
#include "resources/contentnames.h"
#include "resources/strings.h"

namespace {

using resources::ContentNames;

TEST(ContentNames, TheLanguageThenEnglishThenNothing)
{
    // The text mixes a byte order mark, CR LF and bare LF line ends, padded keys and values, '#'
    // and ';' comment lines, an empty French name, a line outside any known key and a section
    // header with no closing bracket.
    const ContentNames names = ContentNames::FromText(
        "\xEF\xBB\xBF# names\r\n[.]\r\nen=Stickers\r\nja=シール\r\n"
        "[HeartWindow]\nen = Heart window \nde=Herzfenster\n; only English below\n[Gold]\nen=Gold\nfr=\n"
        "stray=line\n[Broken\nen=never\n");
    struct Case {
        const char* item;
        const char* language;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {".", "ja", "シール"},
        {".", "fr", "Stickers"},
        {"heartwindow", "de", "Herzfenster"},  // items without regard to case
        {"HeartWindow", "es", "Heart window"},
        {"Gold", "fr", "Gold"},                // an empty name does not count
        {"Silver", "en", std::nullopt},
        {"Broken", "en", std::nullopt},
    };
    // The streamed item and language name the failing case, since all cases share one EXPECT.
    for (const Case& c : cases) EXPECT_EQ(names.Find(c.item, c.language), c.name) << c.item << " " << c.language;
}

TEST(ContentNames, FilesByNameWithoutExtensionInTheProgramsLanguage)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "names.ini", "[.]\nen=Frames\nde=Rahmen\n[Mr.Smith]\nen=Mister\n[Oval]\nen=Oval\nde=Oval\n");
    resources::SetLanguage("de");
    const ContentNames names(dir.Path());
    EXPECT_EQ(names.FindFile("Oval.bmp"), "Oval");
    // Only the last extension is dropped: "Mr.Smith.bmp" is looked up as the section "Mr.Smith".
    EXPECT_EQ(names.FindFile("Mr.Smith.bmp"), "Mister");
    EXPECT_EQ(names.FindFile("Round.bmp"), std::nullopt);
    // The folder's own name is the "[.]" section, read in the language set above.
    EXPECT_EQ(resources::FolderDisplayName(dir.Path()), "Rahmen");
    EXPECT_EQ(resources::FolderDisplayName(dir / "missing"), std::nullopt);
    EXPECT_TRUE(ContentNames(dir / "missing").empty());
    resources::ResetStrings();
}

}  // namespace
