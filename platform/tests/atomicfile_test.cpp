#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// A save killed half-way leaves its temporary file; the next save into that folder removes it,
// and nothing else: not a look-alike of the user's, not one a running save still holds.
TEST(AtomicFile, NextSaveRemovesLeftoversOfKilledSaves)
{
    testsupport::TempDir dir;
    const std::string leftover = dir / ".photo.png.kolaju-tmp-a1B2c3";
    const std::string held = dir / ".card.jpg.kolaju-tmp-Zz9yX8";
    const std::string fresh = dir / ".card.jpg.kolaju-tmp-Qq1wE2";
    const std::vector<std::string> users = {
        dir / ".photo.png.kolaju-tmp-a1B2",    // too short
        dir / ".photo.png.kolaju-tmp-a1B2c3~", // more after it
        dir / "photo.png.kolaju-tmp-a1B2c3",   // not hidden
        dir / ".photo.png.a1B2c3",             // another program's form
        dir / ".photo.png.kolaju-tmp-a1B2c3.bak"};
    for (const std::string& path : users) testsupport::WriteFile(path, "user's");
    for (const std::string& path : {leftover, held, fresh}) testsupport::WriteFile(path, std::string(4096, 'x'));
    // An hour old, except the one a save has only just made.
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const std::string& path : users) utimensat(AT_FDCWD, path.c_str(), old, 0);
    utimensat(AT_FDCWD, leftover.c_str(), old, 0);
    utimensat(AT_FDCWD, held.c_str(), old, 0);
    const std::string link = dir / ".x.kolaju-tmp-Sym123";  // ours in name, but a link
    symlink(users[0].c_str(), link.c_str());
    const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(dir / "photo.png", "picture"));
    EXPECT_NE(access(leftover.c_str(), F_OK), 0) << "leftover removed";
    for (const std::string& path : users) EXPECT_EQ(ReadFile(path), "user's") << path;
    EXPECT_EQ(access(held.c_str(), F_OK), 0) << "a running save keeps its file";
    EXPECT_EQ(ReadFile(link), "user's");
    EXPECT_EQ(access(fresh.c_str(), F_OK), 0) << "a save that has just begun keeps its file";
    close(holder);
}
