// A process killed while saving never leaves a mixed or truncated document behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "app/document.h"
#include "app/tests/fakes.h"

namespace {

// A document whose saved form differs in size and content with n.
void Fill(CKolajuDoc& doc, int n)
{
    // Clearing first makes each fill depend only on n, whatever the document held before.
    doc.DeleteContents();
    doc.GetSheet().SetRect(CRect(0, 0, 1375, 1023));
    // n=0 gives 50 text objects captioned with 'a', n=1 gives 90 captioned with 'b', so the two
    // saved files differ in length and bytes.
    for (int i = 0; i < 50 + n * 40; ++i) {
        CObj* obj = doc.CreateObject("Text", "T" + std::to_string(i));
        obj->SetCaption(std::string(200, char('a' + n)));
        doc.GetSheet().AddPlace(CRect(i, i, i + 10, i + 10), obj);
    }
}

}  // namespace

TEST(CrashSafeSaving, KilledSaveLeavesOldOrNewDocument)
{
    RegisterTestKinds();
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    std::string path = dir / "doc.KJU";
    FakeShell shell;
    CKolajuDoc doc(shell);

    // The two documents the child alternates between.
    std::string versions[2];
    for (int n = 0; n < 2; ++n) {
        Fill(doc, n);
        ASSERT_TRUE(doc.SaveDefinition(path));
        versions[n] = testsupport::ReadFile(path);
    }
    ASSERT_NE(versions[0], versions[1]);

    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> delay(0, 4000);
    for (int round = 0; round < 200; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves the two versions alternately in an endless loop; only the parent's
        // SIGKILL ends it.
        if (child == 0) {
            CKolajuDoc own(shell);
            for (int i = 0;; ++i) {
                Fill(own, i % 2);
                own.SaveDefinition(path);
            }
        }
        // A random wait of 0 to 4000 microseconds lets the kill land at different points of a
        // save.
        usleep(useconds_t(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string now = testsupport::ReadFile(path);
        // Wherever the kill landed, the file must equal one whole version byte for byte.
        ASSERT_TRUE(now == versions[0] || now == versions[1]) << "round " << round << ": " << now.size() << " bytes";
    }
}
