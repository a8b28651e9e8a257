/*
 * Tests the UTF-8 helpers: validity over well-formed, overlong, surrogate and truncated sequences,
 * and prefixes that stop before a split character. It also checks that text which is not UTF-8 is
 * decoded through the legacy code page, CP932 when no setting is stored.
 */
#include <gtest/gtest.h>

#include "platform/textcodec.h"
#include "platform/testsupport/testsupport.h"

using namespace platform;

TEST(TextCodec, Utf8Validity)
{
    struct Case { std::string text; bool valid; };
    for (const auto& c : std::vector<Case>{{"plain", true},
                                           {"\xE5\xB1\xB1", true},              // 山
                                           {"\xF0\x9F\x98\x80", true},          // emoji
                                           {"\x82\xA0", false},                 // Shift-JIS あ
                                           {"\xC0\xAF", false},                 // overlong
                                           {"\xED\xA0\x80", false},             // surrogate
                                           {"\xE5\xB1", false},                 // truncated
                                           {std::string("a\0b", 3), true}})
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(TextCodec, PrefixNeverCutsACharacter)
{
    std::string s = "a山b";  // 1 + 3 + 1 bytes
    EXPECT_EQ(Utf8Prefix(s, 10), s);
    EXPECT_EQ(Utf8Prefix(s, 4), "a山");
    // A limit of 3 ends inside the 3-byte character, so the prefix falls back to the single a.
    EXPECT_EQ(Utf8Prefix(s, 3), "a");
    EXPECT_EQ(Utf8Prefix(s, 1), "a");
    EXPECT_EQ(Utf8Prefix(s, 0), "");
}

TEST(TextCodec, LegacyTextIsDecodedFromTheCodePageSetting)
{
    // ScopedSettings gives an empty user hive, so DecodeText reads no stored code page and uses
    // CP932.
    testsupport::ScopedSettings settings;
    EXPECT_EQ(DecodeText("\x82\xA0\x8E\x52"), "あ山");  // Shift-JIS
    EXPECT_EQ(DecodeText("already UTF-8 山"), "already UTF-8 山");
    // A byte that does not convert is replaced, the rest survives.
    EXPECT_EQ(ConvertToUtf8("a\xFF" "b", "CP932"), "a\xEF\xBF\xBD" "b");
}
