// Broken and hostile definition files open or fail with message 61697; nothing crashes or hangs.
#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

#include "app/document.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/tests/fakes.h"

namespace {

class BadInput : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestKinds(); }

    // Opens text as a document: true when it opened; otherwise the failure must be 61697.
    bool Open(const std::string& text)
    {
        std::string path = dir / "doc.KJU";
        testsupport::WriteFile(path, text);
        shell.messages.clear();
        bool ok = doc.OnOpenDocument(path);
        if (!ok) {
            EXPECT_EQ(shell.messages, std::vector<unsigned>{sid::kFailedToOpen});
        }
        return ok;
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    FakeShell shell;
    CKolajuDoc doc{shell};
};

}  // namespace

TEST_F(BadInput, MissingOrEmptySections)
{
    EXPECT_FALSE(Open(""));
    EXPECT_FALSE(Open("[Step]\nStep=S1\n[S1]\nCommand=select\n"));  // no sheet
    EXPECT_FALSE(Open("[Sheet]\n\n"));                                // sheet without pairs
    EXPECT_TRUE(Open("[Sheet]\nSheet=garbage\n"));                    // no steps: the template step
    EXPECT_EQ(doc.GetSheet().GetRect(), CRect());
    EXPECT_EQ(doc.GetSteps().size(), 1u);
    // Lists naming sections the file does not hold: the file was cut short or damaged.
    EXPECT_FALSE(Open("[Sheet]\nSheet=0,0,9,9\nPlace=P1,P2,,P4\n[P1]\nObject=None\n"));
    EXPECT_FALSE(Open("[Sheet]\nSheet=0,0,9,9\nPlace=P1\n[P1]\nObject=None\n"));
    EXPECT_FALSE(Open("[Sheet]\nSheet=0,0,9,9\n[Step]\nStep=S1\n"));
    // "0" names no section: a place without object, as when the list is absent.
    EXPECT_TRUE(Open("[Sheet]\nSheet=0,0,9,9\nPlace=0\n"));
    EXPECT_EQ(doc.GetSheet().size(), 1u);
    // Sections the file holds but cannot use give empty places.
    EXPECT_TRUE(Open("[Sheet]\nSheet=0,0,9,9\nPlace=P1,P2\n[P1]\nObject=None\n[P2]\n[None]\nType=Bogus\n"));
    EXPECT_EQ(doc.GetSheet().size(), 2u);
}

TEST_F(BadInput, HugeLinesAndBinaryJunk)
{
    std::string huge(100 * 1024, 'x');
    EXPECT_TRUE(Open("[Sheet]\nSheet=0,0,9,9," + huge + "\nCaption=" + huge + "\n[" + huge + "]\n"));
    EXPECT_FALSE(Open(huge));
    EXPECT_FALSE(Open(std::string(100 * 1024, '[')));
    EXPECT_FALSE(Open("[" + std::string(100 * 1024, ']') + "\n"));

    std::mt19937 rng(12345);
    for (int round = 0; round < 50; ++round) {
        std::string junk(4096, '\0');
        for (char& c : junk) c = char(rng());
        // Every other round the junk follows a usable sheet, so the loaders run on it.
        if (round % 2) junk = "[Sheet]\nSheet=0,0,99,99\nPlace=P1\n[P1]\nObject=" + junk;
        Open(junk);
    }
}

TEST_F(BadInput, CyclicAndSelfLinksAndStepsNamingThemselves)
{
    ASSERT_TRUE(Open("[Sheet]\nSheet=0,0,99,99\nPlace=A\n[A]\nType=Text\nObject=A\nViewport=0,0,9,9\nLink=B\n"
                     "[B]\nType=Text\nLink=C\n[C]\nType=Text\nLink=A\n"
                     "[Step]\nStep=Step,S1,S1\nCurrent=S1\n[S1]\nCommand=property\nObject=C\n"));
    CObjManager& objects = doc.GetObjects();
    ASSERT_EQ(objects.size(), 3u);
    // The chain ends: walking it terminates.
    int length = 0;
    for (CObj* o = objects.Find("A"); o && length < 10; o = o->GetLink()) ++length;
    EXPECT_EQ(length, 3);
    EXPECT_EQ(doc.GetSteps().size(), 4u);  // template step + "Step" (empty) + S1 twice
    EXPECT_EQ(doc.GetSteps().GetCurrentIndex(), 2);
}

TEST_F(BadInput, TenThousandPlacesAndObjects)
{
    std::string text = "[Sheet]\nSheet=0,0,1375,1023\nPlace=";
    // Place lists longer than a line are split; the rest of the list is lost, not misread.
    for (int i = 1; i <= 10000; ++i) text += (i > 1 ? "," : "") + std::string("P") + std::to_string(i);
    text += "\n";
    for (int i = 1; i <= 10000; ++i)
        text += "[P" + std::to_string(i) + "]\nObject=O" + std::to_string(i % 5000) + "\nViewport=0,0,10,10\n";
    for (int i = 0; i < 5000; ++i)
        text += "[O" + std::to_string(i) + "]\nType=Text\nLink=O" + std::to_string((i + 1) % 5000) + "\n";
    ASSERT_TRUE(Open(text));
    EXPECT_GT(doc.GetSheet().size(), 100u);
    // Following the links loaded the whole ring of objects once.
    EXPECT_EQ(doc.GetObjects().size(), 5000u);

    // Ten thousand places given on separate place lines are not possible, but ten thousand
    // objects in one chain are: the chain is followed without recursion.
    std::string chain = "[Sheet]\nSheet=0,0,9,9\nPlace=P1\n[P1]\nObject=O0\n";
    for (int i = 0; i < 10000; ++i)
        chain += "[O" + std::to_string(i) + "]\nType=Image\nLink=O" + std::to_string(i + 1) + "\n";
    ASSERT_TRUE(Open(chain));
    EXPECT_EQ(doc.GetObjects().size(), 10000u);

    std::string path = dir / "big.KJU";
    EXPECT_TRUE(doc.OnSaveDocument(path));
    CKolajuDoc again(shell);
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.GetObjects().size(), 10000u);
}

// A FIFO or a folder named like a document fails at once, as a missing file does.
TEST_F(BadInput, OnlyRegularFilesAreOpened)
{
    const std::string fifo = dir / "fifo.KJU", folder = dir / "folder.KJU";
    mkfifo(fifo.c_str(), 0600);
    mkdir(folder.c_str(), 0700);
    for (const std::string& path : {fifo, folder, dir / "missing.KJU"}) {
        shell.messages.clear();
        EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn(fifo, [&] { EXPECT_FALSE(doc.OnOpenDocument(path)); })) << path;
        EXPECT_EQ(shell.messages, std::vector<unsigned>{sid::kFailedToOpen}) << path;
    }
}
