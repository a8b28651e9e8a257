#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/atomicfile.h"
#include "platform/testsupport/testsupport.h"

using namespace platform;
using testsupport::ReadFile;

TEST(AtomicFile, CommitReplacesAndDiscardKeepsTheOldFile)
{
    testsupport::TempDir dir;
    std::string path = dir / "doc.kju";
    testsupport::WriteFile(path, "old");
    chmod(path.c_str(), 0640);
    {
        AtomicFile f(path);
        ASSERT_TRUE(f.IsOpen());
        f.Write("half");
    }  // destroyed without commit
    EXPECT_EQ(ReadFile(path), "old");
    {
        AtomicFile f(path);
        f.Write("new contents");
        ASSERT_TRUE(f.Commit());
    }
    EXPECT_EQ(ReadFile(path), "new contents");
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "mode of the replaced file is kept";
    // No temporary files are left behind.
    EXPECT_EQ(system(("test $(ls -A " + dir.Path() + " | wc -l) -eq 1").c_str()), 0);
}

TEST(AtomicFile, MissingFolderFails)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir / "no/such/folder/file", "x"));
}
