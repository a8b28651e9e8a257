/*
 * Resolves the user folders from the environment, with fallbacks below the home folder, and
 * creates chains of folders. It also opens and reads files from outside without blocking on
 * special files. ReadWholeFile builds on OpenForReading, which hands back only regular files, and
 * it bounds what it reads by maxBytes both before and during reading.
 */
#include "platform/fsutil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    // Only an absolute value counts: an unset, empty or relative variable gives the fallback, so
    // XDG_CONFIG_HOME=cfg uses $HOME/.config.
    return (v && *v == '/') ? std::string(v) : fallback;
}
}  // namespace

std::string HomeFolder()
{
    // A non-empty $HOME wins; otherwise the password entry of the real user is used, and "/" is
    // the last resort.
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string XdgConfigHome() { return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"); }
std::string XdgCacheHome() { return EnvOr("XDG_CACHE_HOME", HomeFolder() + "/.cache"); }
std::string XdgDataHome() { return EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"); }

std::string ExpandUserPath(std::string_view path)
{
    // Only the "~/" prefix is expanded: "~/pics" becomes home + "/pics", while "~" alone or
    // "~user/x" stays as given.
    if (path.size() >= 2 && path[0] == '~' && path[1] == '/') return HomeFolder() + std::string(path.substr(1));
    return std::string(path);
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool MakeFolders(const std::string& path)
{
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 walks the path one slash at a time: for "/a/b" the prefixes are
        // "/a", then "/a/b" once find returns npos. Existing prefixes fail with EEXIST and are
        // passed over.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    // A prefix that exists as a plain file also yields EEXIST, so this final check decides the
    // result.
    return IsFolder(path);
}

int OpenForReading(const std::string& path)
{
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    int fd;
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    do fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat itself failed, st is still zeroed, so the error reported is EINVAL.
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = err;
        return -1;
    }
    // Reads of a regular file then behave as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    int fd = OpenForReading(path);
    if (fd < 0) return std::nullopt;
    // errno is set after close, which could otherwise overwrite it; the argument is evaluated
    // before the lambda runs.
    auto fail = [fd](int err) {
        close(fd);
        errno = err;
        return std::nullopt;
    };
    struct stat st {};
    if (fstat(fd, &st) != 0) return fail(errno);
    // Files under /proc and /sys report no size, so the size only refuses early.
    if (std::uint64_t(st.st_size) > maxBytes) return fail(EFBIG);
    std::string data;
    data.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) break;
        // The limit is checked again while reading, because such files report size 0 and a file
        // may grow after fstat.
        if (data.size() + std::size_t(n) > maxBytes) return fail(EFBIG);
        data.append(buf, std::size_t(n));
    }
    close(fd);
    return data;
}

std::string ProgramFolder()
{
    char buf[PATH_MAX];
    // readlink does not add a terminator, and one byte of the buffer stays spare; on failure, the
    // current folder is returned.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, std::size_t(n));
    auto slash = exe.rfind('/');
    // For a program in the root folder, the result is "/" rather than an empty string.
    return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace platform
