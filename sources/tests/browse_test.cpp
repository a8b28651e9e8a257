// The thumbnail worker over real folders, stopping it, and two programs sharing the cache.
#include <atomic>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/fsutil.h"
#include "sources/tests/cachetest.h"
#include "sources/tests/fixtures.h"
#include "sources/thumbnails.h"

// The process environment, handed to posix_spawn so that both browsing programs start with the
// same environment as this test.
extern char** environ;

namespace {

// Runs the worker over a folder to its end; the items announced.
int RunWorker(CFolder& folder)
{
    // The callback runs on the worker thread, so the count is atomic; it is read only after
    // IsRunning has turned false.
    std::atomic<int> announced{0};
    CThumbThread worker(folder, [&](CItem*) { ++announced; });
    worker.SetPriority(THREAD_PRIORITY_IDLE);
    EXPECT_TRUE(worker.Start());
    while (worker.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Once the pass has ended, this is the number of items the callback announced, one per call.
    return announced.load();
}

}  // namespace

class BrowseTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the cache folder and its settings exist before
    // the photo folder and are removed after it.
    CScopedCacheFolder cache;
    testsupport::TempDir photos;
};

TEST_F(BrowseTest, FolderOf300PhotosThenFromCache)
{
    fixtures::MakePhotoFolder(photos.Path(), 300);
    {
        CFolder folder(photos.Path());
        ASSERT_EQ(folder.GetItemCount(), 300);
        // The first pass over a new folder announces and decodes every one of the 300 photos.
        EXPECT_EQ(RunWorker(folder), 300);
        EXPECT_EQ(folder.GetManager().GetDecodeCount(), 300);
        for (int k = 0; k < 300; ++k) {
            CItem* item = folder.GetItem(k);
            ASSERT_GE(item->GetThumbnailIndex(), 0);
            // Item k must sit in a cache cell whose centre colour is close to the colour generated
            // for photo k, so no photo gets another one's cell.
            EXPECT_TRUE(fixtures::Near(fixtures::CellCenter(folder.GetManager().GetCache(), item->GetThumbnailIndex()),
                                       fixtures::PhotoColor(k)));
        }
    }
    // The index is checked only after the first CFolder has left its scope above.
    EXPECT_TRUE(platform::FileExists(CacheBaseName(photos.Path()) + ".IDX"));
    CFolder again(photos.Path());
    EXPECT_EQ(RunWorker(again), 300);
    // A second CFolder over the same photos takes every thumbnail from the cache: nothing is
    // decoded and the cache is not marked changed.
    EXPECT_EQ(again.GetManager().GetDecodeCount(), 0);
    EXPECT_FALSE(again.GetManager().IsChanged());
}

TEST_F(BrowseTest, StoppedPassWritesNoCache)
{
    fixtures::MakePhotoFolder(photos.Path(), 40);
    CFolder folder(photos.Path());
    std::atomic<int> ready{0};
    // Each announcement sleeps 20 ms, so 40 items take about 800 ms and the Stop below lands while
    // the pass is still running.
    CThumbThread worker(folder, [&](CItem*) {
        ++ready;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    ASSERT_TRUE(worker.Start());
    while (ready.load() == 0) std::this_thread::yield();
    // Stop waits without a time limit until the thread has ended.
    worker.Stop(INFINITE);
    EXPECT_LT(ready.load(), 40);
    // A pass stopped part way leaves no index behind.
    EXPECT_FALSE(platform::FileExists(CacheBaseName(photos.Path()) + ".IDX"));
    // A new pass after the stop makes the rest and writes the cache.
    ASSERT_TRUE(worker.Start());
    while (worker.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // After the restart, every item has a cell, not just the ones from the stopped pass.
    for (int k = 0; k < folder.GetItemCount(); ++k) EXPECT_GE(folder.GetItem(k)->GetThumbnailIndex(), 0);
    EXPECT_TRUE(platform::FileExists(CacheBaseName(photos.Path()) + ".IDX"));
}

TEST_F(BrowseTest, TwoProgramsShareTheCache)
{
    testsupport::TempDir a, b, c;
    for (const auto* d : {&a, &b, &c}) fixtures::MakePhotoFolder(d->Path(), 24);
    // The helper program built with the tests; it browses the folders and exits 1 on a wrong
    // thumbnail.
    const std::string program = testsupport::BinaryDir() + "/bin/sources_browser";
    ASSERT_TRUE(platform::FileExists(program)) << program;
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        // Arguments: 12 iterations, then the three folders; for the second child the first and
        // last folders swap, so it visits c, b, a while the first visits a, b, c.
        std::vector<std::string> args = {program, "12", a.Path(), b.Path(), c.Path()};
        if (i) std::swap(args[2], args[4]);
        std::vector<char*> argv;
        for (auto& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A status that is not a normal exit means the child was killed by a signal.
        EXPECT_TRUE(WIFEXITED(status)) << "the browsing program crashed";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the browsing program showed a wrong thumbnail";
    }
}
