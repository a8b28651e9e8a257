/*
 * Implements the file-system interface on POSIX calls, turning errno values into the Windows-style
 * numbers through ErrorFromErrno. It also converts between Unix times and FILETIME counts. Writes
 * go through OpenForWriting, which refuses anything but a regular file, and then WriteData, which
 * writes every byte and runs fsync before checking the close. Copies read the whole source into
 * memory, up to 1 GiB, before writing it. MatchesPattern is a separate recursive wildcard matcher.
 */
#include "sources/filesystem.h"

#include <cerrno>
#include <cctype>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/fsutil.h"

namespace sources {

namespace {

// 11644473600 seconds lie between the two epochs; a FILETIME counts 10,000,000 units per second.
constexpr std::int64_t kEpochDifference = 11644473600;  // seconds from 1601 to 1970

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { if (m_fd >= 0) ::close(m_fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // Returns close's own result so errors shown only at close can be reported. Setting m_fd to -1
    // stops the destructor from closing again.
    int Close()
    {
        int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

int LastError() { return ErrorFromErrno(errno); }

// Creating a file whose folder is missing is "path not found".
int CreateError()
{
    int e = errno;
    return e == ENOENT ? kErrPathNotFound : ErrorFromErrno(e);
}

// Loops over partial writes and retries writes interrupted by a signal. Any other error returns
// false with errno left as write set it.
bool WriteAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

// Acts only on FAT (MSDOS_SUPER_MAGIC); elsewhere, or when an ioctl fails, nothing changes and
// nothing is reported. The attributes are read first so only the hidden bit is added.
void SetFatHidden(int fd)
{
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0 || fs.f_type != MSDOS_SUPER_MAGIC) return;
    std::uint32_t attr = 0;
    if (ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attr) != 0) return;
    attr |= ATTR_HIDDEN;
    ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attr);
}

// Opens a file on the disk for writing. A FIFO in its place must not make us wait for a
// reader, and nothing but a regular file is written to (EISDIR for a folder, EINVAL otherwise).
int OpenForWriting(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ENXIO) errno = EINVAL;  // a FIFO without a reader, or a socket
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat itself failed, st is still zeroed, so the error becomes EINVAL.
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = err;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int WriteData(const std::string& to, std::string_view data, bool failIfExists, bool hidden)
{
    // The size is cut only once the target is known to be a regular file.
    Fd fd(OpenForWriting(to, O_WRONLY | O_CREAT | (failIfExists ? O_EXCL : 0)));
    if (fd.Get() < 0) return CreateError();
    if (!failIfExists && ftruncate(fd.Get(), 0) != 0) return LastError();
    if (hidden) SetFatHidden(fd.Get());
    // Removable media: the bytes must be on the disk before the user takes it out.
    if (!WriteAll(fd.Get(), data.data(), data.size()) || fsync(fd.Get()) != 0) return LastError();
    return fd.Close() == 0 ? kErrNone : LastError();
}

}  // namespace

// EISDIR is treated as access denied, and any value not listed becomes kErrGenFailure.
int ErrorFromErrno(int err)
{
    switch (err) {
    case 0: return kErrNone;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return kErrAccessDenied;
    case EROFS: return kErrWriteProtect;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EEXIST: return kErrFileExists;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case EIO: return kErrNotReady;
    default: return kErrGenFailure;
    }
}

std::uint64_t FileTimeFromUnix(std::int64_t seconds, long nanoseconds)
{
    // Unix time 0 gives 11644473600 × 10,000,000 = 116444736000000000. Times before 1601 give 0,
    // and leftover nanoseconds below 100 are dropped.
    std::int64_t s = seconds + kEpochDifference;
    if (s < 0) return 0;
    return std::uint64_t(s) * 10000000u + std::uint64_t(nanoseconds / 100);
}

void UnixFromFileTime(std::uint64_t fileTime, std::int64_t& seconds, long& nanoseconds)
{
    // A FILETIME of 0 gives −11644473600 seconds; the nanoseconds are always whole hundreds.
    seconds = std::int64_t(fileTime / 10000000u) - kEpochDifference;
    nanoseconds = long(fileTime % 10000000u) * 100;
}

std::uint64_t CurrentFileTime()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FileTimeFromUnix(ts.tv_sec, ts.tv_nsec);
}

int CPosixFileSystem::Stat(const std::string& path, FileStat& out)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return LastError();
    out.isFolder = S_ISDIR(st.st_mode);
    out.size = std::uint64_t(st.st_size);
    out.lastWrite = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return kErrNone;
}

int CPosixFileSystem::List(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = opendir(folder.c_str());
    // A missing folder is path not found, not file not found.
    if (!dir) return errno == ENOENT ? kErrPathNotFound : LastError();
    while (dirent* e = readdir(dir)) {
        std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    closedir(dir);
    return kErrNone;
}

int CPosixFileSystem::ReadFile(const std::string& path, std::string& data, std::size_t maxBytes)
{
    data.clear();
    Fd fd(platform::OpenForReading(path));
    if (fd.Get() < 0) return LastError();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        // End of file: an empty file gives empty data and success.
        if (n == 0) return kErrNone;
        // A file over maxBytes fails with kErrGenFailure, leaving in data the chunks read before
        // the limit.
        if (data.size() + std::size_t(n) > maxBytes) return kErrGenFailure;
        data.append(buf, std::size_t(n));
    }
}

int CPosixFileSystem::GetFreeSpace(const std::string& root, DiskSpace& out)
{
    struct statvfs vfs {};
    if (statvfs(root.c_str(), &vfs) != 0) {
        // A mount point that has gone away means the disk was taken out.
        return errno == ENOENT || errno == ENOTDIR ? kErrNotReady : LastError();
    }
    // f_frsize is the unit of the block counts; f_bsize is used when it is 0.
    std::uint64_t cluster = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    if (cluster == 0) return kErrGenFailure;
    // The unit is split into 512-byte sectors: 4096 bytes give 512 × 8, while 256 bytes give 256 ×
    // 1.
    out.bytesPerSector = cluster >= 512 ? 512 : std::uint32_t(cluster);
    out.sectorsPerCluster = std::uint32_t(cluster / out.bytesPerSector);
    out.freeClusters = vfs.f_bavail;
    return kErrNone;
}

int CPosixFileSystem::CreateNew(const std::string& path)
{
    // A plain open with O_EXCL, so an existing file gives EEXIST and is reported as
    // kErrFileExists.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Get() < 0) return CreateError();
    return fd.Close() == 0 ? kErrNone : LastError();
}

int CPosixFileSystem::Touch(const std::string& path)
{
    // There is no O_TRUNC, so an existing file keeps its bytes; a folder or other non-regular file
    // fails.
    Fd fd(OpenForWriting(path, O_WRONLY | O_CREAT));
    if (fd.Get() < 0) return CreateError();
    return fd.Close() == 0 ? kErrNone : LastError();
}

int CPosixFileSystem::CopyFile(const std::string& from, const std::string& to, bool failIfExists, bool hidden)
{
    std::string data;
    if (int e = ReadFile(from, data, std::size_t(1) << 30)) return e;
    return WriteData(to, data, failIfExists, hidden);
}

int CPosixFileSystem::WriteFile(const std::string& path, std::string_view data, bool hidden)
{
    return WriteData(path, data, false, hidden);
}

int CPosixFileSystem::ReplaceFile(const std::string& from, const std::string& to)
{
    std::string data;
    if (int e = ReadFile(from, data, std::size_t(1) << 30)) return e;
    platform::AtomicFile file(to);
    if (!file.IsOpen()) return CreateError();
    // An atomic-file failure that leaves errno at 0 becomes kErrGenFailure.
    if (!file.Write(data) || !file.Commit()) return errno ? LastError() : kErrGenFailure;
    return kErrNone;
}

int CPosixFileSystem::SetLastWriteTime(const std::string& path, std::uint64_t fileTime)
{
    timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT keeps the access time; only the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    std::int64_t s;
    long ns;
    UnixFromFileTime(fileTime, s, ns);
    times[1].tv_sec = time_t(s);
    times[1].tv_nsec = ns;
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? kErrNone : LastError();
}

int CPosixFileSystem::ProbeWritable(const std::string& path)
{
    // Opens without O_CREAT or O_TRUNC, so a missing file fails as not found and an existing one
    // stays unchanged.
    Fd fd(OpenForWriting(path, O_WRONLY));
    if (fd.Get() < 0) return LastError();
    return kErrNone;
}

int CPosixFileSystem::Delete(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? kErrNone : LastError();
}

int CPosixFileSystem::MakeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0) return kErrNone;
    // ENOENT here means a parent folder is missing.
    return errno == ENOENT ? kErrPathNotFound : LastError();
}

IFileSystem& DefaultFileSystem()
{
    static CPosixFileSystem fs;
    return fs;
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern.empty()) return name.empty();
    char p = pattern[0];
    std::string_view restPattern = pattern.substr(1);
    // A star first matches nothing, then swallows one name character and tries again.
    if (p == '*') return MatchesPattern(name, restPattern) || (!name.empty() && MatchesPattern(name.substr(1), pattern));
    if (p == '?') {
        if (!name.empty() && MatchesPattern(name.substr(1), restPattern)) return true;
        return (name.empty() || name[0] == '.') && MatchesPattern(name, restPattern);
    }
    // A dot also matches the end of the name, so "ABC.*" matches "ABC".
    if (p == '.' && name.empty()) return MatchesPattern(name, restPattern);
    if (name.empty()) return false;
    if (std::tolower(static_cast<unsigned char>(p)) != std::tolower(static_cast<unsigned char>(name[0]))) return false;
    return MatchesPattern(name.substr(1), restPattern);
}

}  // namespace sources
