// Print orders: tokenizer, line order, reading records and building a new order.
#include <gmock/gmock.h>
#include <regex>
#include <unistd.h>

#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "sources/dpof.h"
#include "sources/dpoftokenizer.h"
#include "sources/tests/scriptedprompt.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

std::string Texts(const CDpofRecord& r)
{
    std::string out;
    // Each line's text is followed by "|", so a record with no lines gives "".
    for (const auto& line : r.GetLines()) out += line.GetText() + "|";
    return out;
}

// Renders the token stream as text: cX for a single character, w(...) for a word, #(...) for a
// comment and ! for an error, space-separated, with $ at the end; legacy selects the Shift-JIS
// byte rules.
std::string Tokens(std::string_view text, bool legacy = false)
{
    CDpofTokenizer tok(text, legacy);
    std::string out;
    for (;;) {
        // Only End leaves the loop; an Error token is recorded and reading goes on past the bad
        // byte.
        switch (tok.Next()) {
        case DpofToken::End: return out + "$";
        case DpofToken::Error: out += "!"; break;
        case DpofToken::Comment: out += "#(" + tok.Word() + ")"; break;
        case DpofToken::Char: out += std::string("c") + tok.Char(); break;
        case DpofToken::Word: out += "w(" + tok.Word() + ")"; break;
        }
        out += " ";
    }
}

}  // namespace

TEST(DpofTokenizer, SplitsLines)
{
    struct Case {
        std::string text;
        bool legacy;
        std::string tokens;
    } cases[] = {
        {"<IMG SRC=\"../A B.JPG\">", false, "c< w(IMG) w(SRC) c= w(../A B.JPG) c> $"},
        {"  PRT QTY = 2\r", false, "w(PRT) w(QTY) c= w(2) $"},
        {"GEN CRT=\"ORVO KmKolaJu\" -01.00", false, "w(GEN) w(CRT) c= w(ORVO KmKolaJu) c- w(01.00) $"},
        {"[JOB] ; note", false, "c[ w(JOB) c] #(; note) $"},
        {"A\x01" "B", false, "w(A) ! w(B) $"},
        {"\"a\\\"b\\\\c\"", false, "w(a\"b\\c) $"},
        {"\"unterminated", false, "w(unterminated) $"},
        {"*,", false, "c* c, $"},
        // Shift-JIS: the second byte 0x5C of a two-byte character is no escape.
        {"\"\x83\x5C.JPG\"", true, "w(\x83\x5C.JPG) $"},
        {"x\xFEy", true, "w(x) ! w(y) $"},
        // UTF-8: multibyte characters are taken whole.
        {"\"\xE3\x81\x82\" z", false, "w(\xE3\x81\x82) w(z) $"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text, c.legacy), c.tokens) << c.text;
}

TEST(DpofRecord, LinesKeepKeywordOrder)
{
    // A new line is placed by its keyword's rank, not by the order of the SetLine calls.
    CDpofRecord r(CDpofRecord::Job);
    r.SetLine("PRT", "QTY", "002", false);
    r.SetLine("IMG", "FMT", "JFIF", false);
    r.SetLine("PRT", "TYP", "STD", false);       // order 20 goes before QTY (30)
    // The last argument true writes the line in angle brackets, as the expected text shows.
    r.SetLine("IMG", "SRC", "\"a.jpg\"", true);  // equal order 50 stays after FMT
    r.SetLine("XYZ", "ABC", "1", false);         // unknown keywords go last
    r.SetLine("prt", "qty", "003", false);       // replaces in place, whatever the case
    EXPECT_EQ(Texts(r), "PRT TYP=STD|prt qty=003|IMG FMT=JFIF|<IMG SRC=\"a.jpg\">|XYZ ABC=1|");
    ASSERT_TRUE(r.FindLine("Img", "Src"));
    // The value keeps the closing ">" of the bracketed form, while GetImagePath below drops the
    // quotes and the bracket.
    EXPECT_EQ(r.FindLine("IMG", "SRC")->GetValue(), "\"a.jpg\">");
    EXPECT_EQ(r.GetImagePath().value_or("-"), "a.jpg");
}

TEST(DpofRecord, MakeJob)
{
    struct Case {
        int quantity;
        const char* description;
        const char* type;
        std::string lines;
    } cases[] = {
        {2, nullptr, "STD", "PRT TYP=STD|PRT QTY=002|IMG FMT=JFIF|<IMG SRC=\"../ZWD-003S.JPG\">|"},
        {0, nullptr, "STD", "PRT TYP=STD|IMG FMT=JFIF|<IMG SRC=\"../ZWD-003S.JPG\">|"},
        {12, "hi", "std", "PRT TYP=std|PRT QTY=012|IMG FMT=JFIF|CFG DSC=hi|<IMG SRC=\"../ZWD-003S.JPG\">|"},
        {1, nullptr, "IDX", "PRT TYP=IDX|PRT QTY=001|IMG FMT=JFIF|IMG SRC=\"../ZWD-003S.JPG\"|"},
    };
    // MakeJob writes the quantity as three digits (2 → 002, 12 → 012) and leaves the QTY line out
    // for 0; a description adds CFG DSC before the image; type "IDX" writes the SRC line without
    // angle brackets, while lower-case "std" still gets them.
    for (const Case& c : cases)
        EXPECT_EQ(Texts(*MakeJob("../ZWD-003S.JPG", c.quantity, c.description, c.type, "JFIF")), c.lines);
}

TEST(DpofRecord, ImagePath)
{
    struct Case {
        std::string line;
        std::optional<std::string> path;
    } cases[] = {
        {"<IMG SRC=\"../X.JPG\">", "../X.JPG"},
        {"IMG SRC = plain", "plain"},
        {"IMG SRC=", std::nullopt},
        {"IMG SRC=<\"x\">", std::nullopt},
        {"IMG FMT=JFIF", std::nullopt},
    };
    for (const Case& c : cases) {
        CDpofRecord r(CDpofRecord::Job);
        // Each of these lines is accepted; only a SRC line with a usable value yields a path.
        ASSERT_TRUE(r.AddReadLine(c.line)) << c.line;
        EXPECT_EQ(r.GetImagePath(), c.path) << c.line;
    }
    CDpofRecord r(CDpofRecord::Job);
    // Rejected: empty text, a comment, a keyword with no '=', a line with no keyword, a section
    // head, and extra text between keyword and '='.
    for (const char* bad : {"", "; comment", "IMG", "IMG SRC", "= x", "[JOB]", "IMG SRC x=1"})
        EXPECT_FALSE(r.AddReadLine(bad)) << bad;
}

class DpofFileTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string Path(const char* name) { return dir / name; }

    // Writes the text to a file and reads records until ReadRecord returns none.
    std::vector<std::unique_ptr<CDpofRecord>> ReadAll(const std::string& text)
    {
        WriteFile(Path("in.mrk"), text);
        CDpofFile f;
        EXPECT_TRUE(f.Open(Path("in.mrk"), "r"));
        std::vector<std::unique_ptr<CDpofRecord>> out;
        while (auto r = f.ReadRecord()) out.push_back(std::move(r));
        return out;
    }
};

TEST_F(DpofFileTest, ReadsSectionsAndIgnoresTheRest)
{
    auto records = ReadAll(
        "GEN REV=00.00\r\n"  // before any section: ignored
        "[hdr]\r\nGEN REV=01.00\r\n; a comment\r\n\r\n"
        "[JOB]\r\nPRT TYP=STD\r\n  PRT QTY = 2\r\nnot a line\r\n<IMG SRC=\"../A.JPG\">\r\n\r\n"
        "[HDR]\r\nGEN REV=99.99\r\n"  // a second header is ignored with its lines
        "[USR]\r\nUSR NAM=ann\r\n"    // unknown section: its lines reach no record
        "[job]\nXYZ ABC=keep me\n[JOB]\n[JOB]\nIMG SRC=\"b\"");
    // Five records: the first header, the first job, the lower-case "[job]", the empty job between
    // the two last "[JOB]" heads, and the last job, which has no line break at the end.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]->GetKind(), CDpofRecord::Header);
    EXPECT_EQ(Texts(*records[0]), "GEN REV=01.00|");
    EXPECT_EQ(records[1]->GetKind(), CDpofRecord::Job);
    // Accepted lines keep their original spacing; "not a line", blank lines and comments are
    // dropped.
    EXPECT_EQ(Texts(*records[1]), "PRT TYP=STD|  PRT QTY = 2|<IMG SRC=\"../A.JPG\">|");
    EXPECT_EQ(Texts(*records[2]), "XYZ ABC=keep me|");
    EXPECT_EQ(Texts(*records[3]), "");
    EXPECT_EQ(Texts(*records[4]), "IMG SRC=\"b\"|");
}

TEST_F(DpofFileTest, LongLinesAreReadInPieces)
{
    // A line is read 511 bytes at a time; the rest is read as a further line.
    std::string first = "AAA BBB=" + std::string(503, 'x');
    std::string exact = "EEE FFF=" + std::string(503, 'y');
    // "exact" is also 511 bytes but ends right at a line break, and no empty extra line follows
    // it.
    auto records = ReadAll("[JOB]\n" + first + "CCC DDD=1\n" + exact + "\nGGG HHH=2\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Texts(*records[0]), first + "|CCC DDD=1|" + exact + "|GGG HHH=2|");
}

TEST_F(DpofFileTest, WritesCrLfLines)
{
    CDpofFile f;
    ASSERT_TRUE(f.Open(Path("out.mrk"), "w"));
    CDpofRecord header(CDpofRecord::Header);
    // A header record with no lines still comes out with the program's REV, CRT and a DTM of the
    // current time, so the pattern accepts any digits there.
    ASSERT_TRUE(f.WriteRecord(header));
    ASSERT_TRUE(f.WriteRecord(*MakeJob("../ZWD-003S.JPG", 2, nullptr, "STD", "JFIF")));
    ASSERT_TRUE(f.Close());
    std::string text = ReadFile(Path("out.mrk"));
    std::regex expected(
        "\\[HDR\\]\r\nGEN REV=01\\.00\r\nGEN CRT=\"ORVO KmKolaJu\" -01\\.00\r\n"
        "GEN DTM=\\d{4}:\\d\\d:\\d\\d:\\d\\d:\\d\\d:\\d\\d\r\n\r\n"
        "\\[JOB\\]\r\nPRT TYP=STD\r\nPRT QTY=002\r\nIMG FMT=JFIF\r\n<IMG SRC=\"\\.\\./ZWD-003S\\.JPG\">\r\n\r\n");
    // Each line ends in CR LF and each record is followed by one blank line.
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

// Building the new order from the floppy's earlier one.
class UpdatePrintOrderTest : public ::testing::Test {
protected:
    testsupport::TempDir floppy;
    testsupport::TempDir temp;
    CScriptedPrompt prompt;
    // The root is passed with a trailing '/'.
    std::string root = floppy.Path() + "/";
    std::string order = floppy / "MISC/AUTPRINT.MRK";
    std::string result = temp / "new.mrk";

    void SetUp() override
    {
        ASSERT_EQ(sources::DefaultFileSystem().MakeFolder(floppy / "MISC"), 0);
        WriteFile(floppy / "ZWD-001S.JPG", "1");
        WriteFile(floppy / "ZWD-002S.JPG", "2");
        // A folder with a picture's name, so that a job naming it counts as dead.
        ASSERT_EQ(sources::DefaultFileSystem().MakeFolder(floppy / "FOLDER.JPG"), 0);
    }

    // Job sections of the written order, after its header.
    std::string Jobs()
    {
        std::string text = ReadFile(result);
        auto pos = text.find("[JOB]");
        // Everything from the first job head on, or "" when the order has no job, as in the cancel
        // case.
        return pos == std::string::npos ? "" : text.substr(pos);
    }
};

// Of these six jobs only the first and the last name a picture that exists inside the floppy; the
// other four are dropped without a question.
constexpr const char* kEarlier =
    "[HDR]\r\nGEN REV=01.00\r\nGEN CRT=\"Other Camera\" -02.00\r\n\r\n"
    "[JOB]\r\nPRT TYP=STD\r\n  PRT QTY = 2\r\nIMG FMT=JFIF\r\nVUQ XYZ=\"vendor\" ; own line\r\n"
    "<IMG SRC=\"../ZWD-001S.JPG\">\r\n\r\n"
    "[JOB]\r\nPRT TYP=STD\r\n<IMG SRC=\"../GONE.JPG\">\r\n\r\n"           // deleted by the user
    "[JOB]\r\nPRT TYP=STD\r\n<IMG SRC=\"../FOLDER.JPG\">\r\n\r\n"         // a folder
    "[JOB]\r\nPRT TYP=STD\r\n<IMG SRC=\"../../outside.jpg\">\r\n\r\n"     // leaves the floppy
    "[JOB]\r\nPRT TYP=STD\r\n\r\n"                                        // no picture
    "[JOB]\r\nPRT TYP=IDX\r\nIMG SRC=\"../ZWD-002S.JPG\"\r\n\r\n";

constexpr const char* kNewJob = "[JOB]\r\nPRT TYP=STD\r\nPRT QTY=003\r\nIMG FMT=JFIF\r\n<IMG SRC=\"../ZWD-003S.JPG\">\r\n\r\n";
constexpr const char* kKeptJobs =
    "[JOB]\r\nPRT TYP=STD\r\n  PRT QTY = 2\r\nIMG FMT=JFIF\r\nVUQ XYZ=\"vendor\" ; own line\r\n"
    "<IMG SRC=\"../ZWD-001S.JPG\">\r\n\r\n"
    "[JOB]\r\nPRT TYP=IDX\r\nIMG SRC=\"../ZWD-002S.JPG\"\r\n\r\n";

TEST_F(UpdatePrintOrderTest, EarlierJobsFollowTheAnswer)
{
    struct Case {
        const char* name;
        std::deque<int> answers;
        bool ok;
        std::string jobs;
    } cases[] = {
        {"keep", {sources::kJobsKeep}, true, std::string(kKeptJobs) + kNewJob},
        {"new order", {sources::kJobsNewOrder}, true, kNewJob},
        {"cancel", {sources::kJobsCancel}, false, ""},
        {"dialog cannot be shown", {}, true, std::string(kKeptJobs) + kNewJob},
    };
    WriteFile(order, kEarlier);
    for (const Case& c : cases) {
        std::remove(result.c_str());
        prompt = CScriptedPrompt();
        prompt.jobAnswers = c.answers;
        // The new picture is ordered 3 times, hence QTY=003 in kNewJob.
        EXPECT_EQ(UpdatePrintOrder(result, root, "ZWD-003S.JPG", 3, &order, prompt), c.ok) << c.name;
        // Living earlier jobs cause exactly one question per call, whatever the answer.
        EXPECT_EQ(prompt.queries, 1) << c.name;
        // No message is shown in any case; a cancel just returns false.
        EXPECT_TRUE(prompt.shown.empty()) << c.name;
        // With no scripted answer the result is the same as keeping the jobs; kept jobs come back
        // byte for byte before the new one.
        EXPECT_EQ(Jobs(), c.jobs) << c.name;
        // The earlier order on the floppy is only read, never changed.
        EXPECT_EQ(testsupport::ReadFile(order), kEarlier) << c.name;
    }
}

TEST_F(UpdatePrintOrderTest, NoQuestionWithoutLivingJobs)
{
    // A missing order file, no order at all, and an order whose only picture lies under a second
    // header all lead to no question.
    std::string missing = floppy / "MISC/NONE.MRK";
    EXPECT_TRUE(UpdatePrintOrder(result, root, "ZWD-003S.JPG", 3, &missing, prompt));
    EXPECT_TRUE(UpdatePrintOrder(result, root, "ZWD-003S.JPG", 3, nullptr, prompt));
    WriteFile(order, "[JOB]\r\n<IMG SRC=\"../GONE.JPG\">\r\n[HDR]\r\n[HDR]\r\n<IMG SRC=\"../ZWD-001S.JPG\">\r\n");
    EXPECT_TRUE(UpdatePrintOrder(result, root, "ZWD-003S.JPG", 3, &order, prompt));
    EXPECT_EQ(prompt.queries, 0);
    EXPECT_EQ(Jobs(), kNewJob);
    std::string text = ReadFile(result);
    // The header written is always the program's own, not the one from the earlier order.
    EXPECT_EQ(text.substr(0, text.find("GEN DTM")), "[HDR]\r\nGEN REV=01.00\r\nGEN CRT=\"ORVO KmKolaJu\" -01.00\r\n");
}

TEST_F(UpdatePrintOrderTest, LegacyCodePageJobsComeBackByteForByte)
{
    // "ソ" in Shift-JIS is 0x83 0x5C: its second byte is a backslash.
    const std::string sjisName = "\x83\x5C.JPG";
    // The picture is on the floppy under a UTF-8 name, and the job naming it in legacy bytes
    // counts as living.
    WriteFile(floppy / "\xE3\x82\xBD.JPG", "so");
    // The description's legacy bytes must also survive unchanged when the job is kept.
    std::string job = "[JOB]\r\nPRT TYP=STD\r\nCFG DSC=\"\x95\x5C\x8E\xA6\"\r\n<IMG SRC=\"../" + sjisName + "\">\r\n\r\n";
    WriteFile(order, "[HDR]\r\n\r\n" + job);
    prompt.jobAnswers = {sources::kJobsKeep};
    ASSERT_TRUE(UpdatePrintOrder(result, root, "ZWD-003S.JPG", 3, &order, prompt));
    EXPECT_EQ(prompt.queries, 1);
    EXPECT_EQ(Jobs(), job + kNewJob);
}

TEST_F(UpdatePrintOrderTest, UnwritableOrderShowsMessage)
{
    std::string bad = temp / "no/such/folder/new.mrk";
    // The folder of the result does not exist, so writing fails, the call returns false, and
    // exactly one message is shown.
    EXPECT_FALSE(UpdatePrintOrder(bad, root, "ZWD-003S.JPG", 1, nullptr, prompt));
    EXPECT_EQ(prompt.shown, std::vector<unsigned>{61520});
    EXPECT_EQ(prompt.texts[0], "Cannot write the print files on the floppy disk.");
}

TEST_F(UpdatePrintOrderTest, FullDiskShowsMessage)
{
    // Writes to /dev/full fail with no space left; the test is skipped where that device is
    // missing.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(UpdatePrintOrder("/dev/full", root, "ZWD-003S.JPG", 1, nullptr, prompt));
    EXPECT_EQ(prompt.shown, std::vector<unsigned>{61520});
}

TEST(SourcesStrings, EveryLanguageHasEveryText)
{
    std::vector<unsigned> ids;
    // 7 + 8 + 7 = 22 text ids, each checked in all five languages.
    for (unsigned id = 61517; id <= 61523; ++id) ids.push_back(id);
    for (unsigned id = 22001; id <= 22008; ++id) ids.push_back(id);
    for (unsigned id = 17001; id <= 17007; ++id) ids.push_back(id);
    for (const char* lang : {"ja", "de", "es", "fr", "en"}) {
        resources::SetLanguage(lang);
        for (unsigned id : ids) {
            std::string text = LoadString(id);
            EXPECT_FALSE(text.empty()) << lang << " " << id;
            if (id == 61517) {
                // This text must keep its %1 placeholder in every language.
                EXPECT_NE(text.find("%1"), std::string::npos) << lang;
            }
        }
    }
    // English is set again so that tests running after this one see English texts.
    resources::SetLanguage("en");
    EXPECT_EQ(LoadString(61521),
              "The disk holds a file named MISC where the print order's folder must go.\nDelete the file, or insert another disk.");
}
