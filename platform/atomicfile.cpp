/*
 * Implements AtomicFile. The constructor first sweeps stale temporary files from the target's
 * folder, then creates a uniquely named, locked temporary file beside the target, with the mode
 * the finished file should have. Write appends to that file and records any error in m_failed, so
 * Commit can refuse the whole save. Commit flushes, closes and renames the temporary file over the
 * target, then syncs the folder. Discard, also run by the destructor, closes and deletes whatever
 * temporary file is still held, which is why Commit clears m_temp after a successful rename.
 */
#include "platform/atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string FolderOf(const std::string& path)
{
    // A path without a slash lies in the current folder, and "/x" gives "/" rather than an empty
    // string; for example, "/a/b.txt" gives "/a".
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The process umask, read without changing it (umask() would race with other threads).
mode_t CurrentUmask()
{
    // Scans for the "Umask:" line; when the file cannot be opened or no line matches, 022 is
    // assumed.
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 022;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
        std::fclose(f);
        return mode_t(mask);
    }
    return 022;
}

constexpr std::string_view kTempMark = ".kolaju-tmp-";
constexpr int kRandomChars = 6;  // mkostemp's XXXXXX
// A writer keeps its temporary file locked; the age only covers the moments between making
// the file and locking it, and between closing and renaming it.
constexpr time_t kLeftoverAgeSeconds = 30;

bool IsTempName(std::string_view name)
{
    // Requires a dot, at least one name character, the mark, then exactly six letters or digits at
    // the end, the shape mkostemp gives the constructor's pattern.
    const std::size_t tail = kTempMark.size() + kRandomChars;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    if (name.substr(name.size() - tail, kTempMark.size()) != kTempMark) return false;
    for (char c : name.substr(name.size() - kRandomChars))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes temporary files that writers killed while saving left in folder.
void RemoveLeftovers(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const int dfd = dirfd(dir);
    const time_t now = std::time(nullptr);
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (!IsTempName(name)) continue;
        struct stat st {};
        // Without following links, skips anything that is not a regular file owned by this user,
        // so a symbolic link or another user's file with a matching name is never opened.
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        // A file changed under 30 seconds ago may belong to a writer that has not locked it yet or
        // is about to rename it.
        if (now - st.st_mtim.tv_sec < kLeftoverAgeSeconds) continue;
        // O_NOFOLLOW and the inode comparisons below make sure the file locked and removed is the
        // one just examined; O_NONBLOCK keeps the open from waiting.
        int fd = openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, again {};
        // Unlocked means its writer is gone; the name must still be that file.
        if (fstat(fd, &opened) == 0 && SameFile(opened, st) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dfd, e->d_name, &again, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(again, st))
            unlinkat(dfd, e->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target))
{
    auto slash = m_target.rfind('/');
    std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    const std::string folder = FolderOf(m_target);
    RemoveLeftovers(folder);
    m_temp = folder + "/." + name + std::string(kTempMark) + std::string(kRandomChars, 'X');
    // mkostemp replaces the six X's in place and creates the file exclusively; on failure m_temp
    // is cleared so that Discard deletes nothing.
    m_fd = mkostemp(m_temp.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_temp.clear();
        return;
    }
    // Locking first makes another process's RemoveLeftovers see this file as in use.
    flock(m_fd, LOCK_EX);
    // Keep the mode of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat st {};
    // Masking with 07777 keeps permission, setuid/setgid and sticky bits but drops the file type;
    // for example, with umask 027 a new file gets 0640.
    mode_t mode = stat(m_target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    fchmod(m_fd, mode);
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(const void* data, std::size_t size)
{
    // After one failed write, every later Write and Commit fails, so a partial file is never
    // renamed over the target.
    if (m_fd < 0 || m_failed) return false;
    auto p = static_cast<const char*>(data);
    while (size > 0) {
        // write may store fewer bytes than asked; the loop advances past what was written and
        // retries the rest, and also retries an interrupted call.
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_failed = true;
            return false;
        }
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file; close still runs when fsync failed.
    bool ok = fsync(m_fd) == 0;
    ok = (close(m_fd) == 0) && ok;
    m_fd = -1;
    // The temporary file lives in the target's folder, so rename replaces the target in one step.
    if (ok) ok = std::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok) {
        unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    m_temp.clear();
    // Make the rename itself durable.
    int dir = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the folder cannot be opened or synced, the commit still succeeds, since the new file is
    // already in place.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

void AtomicFile::Discard()
{
    // Both the descriptor and the name are reset once released, so repeated calls, including the
    // destructor's after Commit, do nothing more.
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view data)
{
    AtomicFile file(path);
    // A failed Write skips Commit, and the destructor then deletes the temporary file.
    return file.Write(data) && file.Commit();
}

}  // namespace platform
