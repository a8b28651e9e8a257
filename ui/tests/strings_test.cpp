/*
 * Checks the UI string tables. Every translation file must carry exactly the ids of the English
 * file, and LoadString must answer in whichever language SetLanguage last chose.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "ui/uiids.h"

namespace {

std::set<unsigned> IdsOf(const std::string& lang)
{
    // A missing file yields an empty set, which the equality check below then reports as every id
    // missing.
    std::ifstream in(testsupport::SourceDir() + "/resources/strings/ui." + lang);
    std::set<unsigned> ids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        // A line with no tab, or nothing after it, is skipped, so an id whose text is empty counts
        // as missing from that language.
        if (tab == std::string::npos || tab + 1 == line.size()) continue;
        ids.insert(unsigned(std::stoul(line.substr(0, tab))));
    }
    return ids;
}

TEST(WindowTexts, EveryLanguageHasEveryText)
{
    std::set<unsigned> english = IdsOf("en");
    // Keeps an unread or near-empty English file from passing, since an empty translation would
    // otherwise compare equal to it.
    ASSERT_GT(english.size(), 100u);
    for (const char* lang : {"ja", "de", "es", "fr"}) EXPECT_EQ(IdsOf(lang), english) << lang;
    // Texts the windows look up by computed numbers.
    for (unsigned id : {sid::kStartButtons + 1, sid::kStartButtons + 11, sid::kStartButtons + 10, 61463u, 61492u})
        EXPECT_TRUE(english.count(id)) << id;
}

TEST(WindowTexts, TheLanguageFollowsTheSetting)
{
    resources::SetLanguage("ja");
    EXPECT_EQ(LoadString(sid::kStartButtons + 1), "シールを作る");
    resources::SetLanguage("es");
    EXPECT_EQ(LoadString(sid::kButtonCancel), "Cancelar");
    resources::SetLanguage("en");
    EXPECT_EQ(LoadString(sid::kGroupOk), "If OK, press [Next]");
    resources::ResetStrings();
}

}  // namespace
