#include <gtest/gtest.h>

#include <optional>

#include "app/definitionfile.h"
#include "app/properties.h"
#include "app/tests/fakes.h"

namespace {

CDefinitionReader Reader(std::string_view text)
{
    CDefinitionReader r;
    r.SetContent(text);
    return r;
}

// Writes one section with the pairs and reads it back.
CProperties RoundTrip(const CProperties& props)
{
    CDefinitionWriter w;
    props.Write(w, "Obj");
    return CProperties(Reader(w.Bytes()), "Obj");
}

}  // namespace

TEST(Properties, ValuesSurviveWritingAndReading)
{
    const std::string values[] = {
        "a=b=c",                   // everything after the first "=" is the value
        "line one\nline two\tend", // control characters are escaped
        "100% off %41",            // "%" is escaped
        "",                        // empty value
        " blank around ",          // nothing is trimmed
        "日本語のキャプション",    // UTF-8 passes through
        "\x7f",
    };
    CProperties props;
    for (std::size_t i = 0; i < std::size(values); ++i) props.AddString("K" + std::to_string(i), values[i]);
    CProperties back = RoundTrip(props);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.GetString("K" + std::to_string(i)), values[i]) << i;
}

TEST(Properties, EscapesOnDiskAndCrLfLineEnds)
{
    CProperties props;
    props.AddString("Caption", "a\nb%");
    props.AddHex("Color", 0x00AA5F2A);
    props.AddRect("Viewport", CRect(1, -2, 3, 4));
    CDefinitionWriter w;
    props.Write(w, "X");
    EXPECT_EQ(w.Bytes(), "[X]\r\nCaption=a%0Ab%25\r\nColor=0x00AA5F2A\r\nViewport=1,-2,3,4\r\n\r\n");
}

TEST(Properties, SectionsAndKeysMatchWithoutRegardToCaseFirstWins)
{
    auto file = Reader("# comment line\r\n\r\n[sheet]\r\nSHEET=0,0,9,9\r\nsheet=1,1,1,1\r\n\r\n[Sheet]\r\nSheet=5,5,5,5\r\n");
    CProperties s(file, "Sheet");
    CRect r;
    EXPECT_TRUE(s.GetRect("Sheet", r));
    EXPECT_EQ(r, CRect(0, 0, 9, 9));
    EXPECT_EQ(s.Pairs().size(), 2u);  // the comment and the blank line make no pairs
}

TEST(Properties, SectionRulesTable)
{
    struct Case {
        const char* text;
        const char* section;
        std::vector<std::pair<std::string, std::string>> pairs;
    } cases[] = {
        {"[A]junk after\nk=v\n", "A", {{"k", "v"}}},
        {"[A]\nk = v\n", "A", {{"k ", " v"}}},             // no trimming
        {"[A]\n=v\nno equals\n#c=1\n", "A", {{"", "v"}, {"#c", "1"}}},
        {"[A]\nk=v\n[B]\nx=y\n", "A", {{"k", "v"}}},        // ends at the next header
        {"[AB]\nk=v\n[A]\nx=y\n", "A", {{"x", "y"}}},       // a longer name is another section
        {"[A\nk=v\n", "A", {}},                             // header without "]"
        {"[a]b]\nk=v\n", "a]b", {{"k", "v"}}},              // names may hold "]"
        {"[0]\nType=Text\n", "0", {{"Type", "Text"}}},
        {"x=1\n", "A", {}},                                 // missing section
        {"[A]\r\nk=v\rw\r\n", "A", {{"k", "v\rw"}}},        // a lone CR stays in the value
        {"[A]\nk=%4\n", "A", {{"k", "@"}}},                 // one digit at the end: digit * 16
        {"[A]\nk=ab%\n", "A", {{"k", "ab"}}},               // "%" at the end ends the value
        {"[A]\nk=a%00b\n", "A", {{"k", "a"}}},              // a decoded NUL ends the value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CProperties p(Reader(c.text), c.section);
        EXPECT_EQ(p.Pairs(), c.pairs);
    }
}

TEST(Properties, NumbersRectanglesAndColours)
{
    // A value that is not wholly one number of the type (junk after it, no digits, beyond 32
    // bits) is refused: the getter answers false and leaves its output alone, as for a missing
    // key, so every caller falls back to its default.
    struct Case { const char* text; std::optional<std::int32_t> asInt; std::optional<std::uint32_t> asUInt; };
    const Case cases[] = {
        {"0x00FF7F7F", std::nullopt, 0x00FF7F7Fu},
        {"16777215", 16777215, 16777215u},
        {"010", 10, 8u},  // a leading zero reads as octal for colours
        {"-12", -12, std::nullopt},
        {"  42 ", 42, 42u},
        {"+7", 7, 7u},
        {"2147483647", 2147483647, 2147483647u},
        {"-2147483648", std::int32_t(-2147483647 - 1), std::nullopt},
        {"2147483648", std::nullopt, 2147483648u},
        {"0xFFFFFFFF", std::nullopt, 0xFFFFFFFFu},
        {"4294967296", std::nullopt, std::nullopt},
        {"0x100000000", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, std::nullopt},
        {"-12abc", std::nullopt, std::nullopt},
        {"1e30", std::nullopt, std::nullopt},
        {"4 2", std::nullopt, std::nullopt},
        {"08", 8, std::nullopt},
        {"0x", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CProperties p(Reader(std::string("[A]\nk=") + c.text + "\n"), "A");
        std::int32_t i = 7;
        std::uint32_t u = 7;
        EXPECT_EQ(p.GetInt("k", i), c.asInt.has_value());
        EXPECT_EQ(i, c.asInt.value_or(7));
        EXPECT_EQ(p.GetUInt("k", u), c.asUInt.has_value());
        EXPECT_EQ(u, c.asUInt.value_or(7));
    }

    auto file = Reader("[A]\nthree=1,2,3\nfive=1,2,3,4,5\nspaced= 1, 2, 3, 4\nhuge=0,0,1e30,1e30\nwide=0,0,99999999999,9\n");
    CProperties p(file, "A");
    std::int32_t i = 7;
    EXPECT_FALSE(p.GetInt("missing", i));
    EXPECT_EQ(i, 7);  // unchanged when absent

    CRect r(9, 9, 9, 9);
    EXPECT_FALSE(p.GetRect("three", r));
    EXPECT_EQ(r, CRect());
    EXPECT_TRUE(p.GetRect("five", r));
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    EXPECT_TRUE(p.GetRect("spaced", r));
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    for (const char* key : {"missing", "huge", "wide"}) {
        r = CRect(9, 9, 9, 9);
        EXPECT_FALSE(p.GetRect(key, r)) << key;
        EXPECT_EQ(r, CRect()) << key;
    }

    EXPECT_EQ(p.GetStringOrZero("Place"), "0");
    EXPECT_EQ(p.GetString("Place"), "0");  // added to the list, not to the file
}

TEST(Properties, ListItems)
{
    struct Case {
        const char* list;
        std::size_t size;
        std::vector<std::string> items;
    } cases[] = {
        {"P1,P2,P3", 256, {"P1", "P2", "P3"}},
        {"P1,,P3", 256, {"P1", "", "P3"}},
        {"P1,", 256, {"P1"}},
        {"", 256, {}},
        {"abcdef,g", 4, {"abc", "def", "g"}},  // a long item is cut; the rest is the next item
        {"ああ,x", 5, {"あ", "あ", "x"}},      // never cut inside a character
    };
    for (const Case& c : cases) {
        std::string_view rest = c.list;
        std::string item;
        std::vector<std::string> got;
        while (CProperties::NextListItem(item, rest, c.size)) got.push_back(item);
        EXPECT_EQ(got, c.items) << c.list;
    }
}

TEST(Properties, LongLinesAreSplitAt2047Bytes)
{
    std::string value(3000, 'v');
    auto file = Reader("[A]\nk=" + value + "\nn=1\n");
    CProperties p(file, "A");
    EXPECT_EQ(p.GetString("k")->size(), 2045u);  // 2047 bytes with "k="
    EXPECT_EQ(p.GetString("n"), "1");
    EXPECT_EQ(p.Pairs().size(), 2u);  // the tail has no "=" and is ignored

    // A split never cuts a UTF-8 character: 2046 bytes of "k=a" + "あ..." end before the character.
    std::string utf = "k=" + std::string(2044, 'a') + "あい=x";
    CProperties q(Reader("[A]\n" + utf + "\n"), "A");
    EXPECT_EQ(q.GetString("k")->size(), 2044u);
    EXPECT_EQ(q.GetString("あい"), "x");  // the tail starts with the whole character
}

TEST(Properties, WrittenLinesStopAtTheLimitWithoutCuttingCharacters)
{
    std::string escaped = CProperties::EncodeLine("a" + std::string(2000, '%'));
    EXPECT_EQ(escaped.size(), 1021u);  // the escape begun at 1018 is completed
    std::string text = std::string(1019, 'a') + "漢字";
    std::string out = CProperties::EncodeLine(text);
    EXPECT_EQ(out, std::string(1019, 'a') + "漢");

    CProperties props;
    props.AddString("Text", std::string(1500, 'x'));
    CProperties back = RoundTrip(props);
    EXPECT_EQ(back.GetString("Text")->size(), 1020u - 5u);  // "Text=" counts
}

TEST(Properties, LegacyCodePageFilesAreDecoded)
{
    testsupport::ScopedSettings settings;
    // "[Obj]\r\nCaption=カード\r\n" in Shift-JIS.
    std::string sjis = "[Obj]\r\nCaption=\x83\x4A\x81\x5B\x83\x68\r\n";
    CProperties p(Reader(sjis), "Obj");
    EXPECT_EQ(p.GetString("Caption"), "カード");
}

TEST(Properties, CopyLimitedToCount)
{
    CProperties p;
    p.AddString("Command", "select-and-more");
    EXPECT_EQ(p.GetStringCopy("Command", 6), "select");
    p.AddString("Jp", "漢字");
    EXPECT_EQ(p.GetStringCopy("Jp", 4), "漢");
    EXPECT_FALSE(p.GetStringCopy("none", 4));
}
