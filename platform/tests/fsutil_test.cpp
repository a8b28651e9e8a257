#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/fsutil.h"
#include "platform/testsupport/testsupport.h"

using namespace platform;

namespace {

// A listening Unix socket at path (removed by the test folder).
int BindSocket(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return fd;
}

}  // namespace

// Whatever stands where a file is expected, reading it neither blocks nor reads from it.
TEST(ReadWholeFile, RefusesEverythingButRegularFiles)
{
    testsupport::TempDir dir;
    mkfifo((dir / "fifo").c_str(), 0600);
    mkdir((dir / "folder").c_str(), 0700);
    int sock = BindSocket(dir / "socket");
    symlink((dir / "fifo").c_str(), (dir / "link-to-fifo").c_str());
    struct Case {
        std::string path;
        int err;
    };
    for (const Case& c : {Case{dir / "fifo", EINVAL}, Case{dir / "link-to-fifo", EINVAL}, Case{dir / "folder", EISDIR},
                          Case{dir / "socket", ENXIO}, Case{"/dev/zero", EINVAL}, Case{dir / "missing", ENOENT}}) {
        std::optional<std::string> data;
        int err = 0;
        EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn(dir / "fifo", [&] {
            data = ReadWholeFile(c.path);
            err = errno;
        })) << c.path;
        EXPECT_FALSE(data) << c.path;
        EXPECT_EQ(err, c.err) << c.path;
    }
    close(sock);
}

TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimit)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "small", "twelve bytes");
    EXPECT_EQ(ReadWholeFile(dir / "small", 12).value(), "twelve bytes");
    EXPECT_FALSE(ReadWholeFile(dir / "small", 11));
    EXPECT_EQ(errno, EFBIG);
    // A huge sparse file is refused by its size, before anything is read.
    int fd = open((dir / "sparse").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_EQ(ftruncate(fd, off_t(2) << 30), 0);
    close(fd);
    EXPECT_FALSE(ReadWholeFile(dir / "sparse"));
    EXPECT_EQ(errno, EFBIG);
    // Files of the kernel report no size and are still read whole.
    EXPECT_NE(ReadWholeFile("/proc/self/status").value_or("").find("Umask:"), std::string::npos);
}
