#include "platform/hivestore.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/fsutil.h"

namespace platform {

namespace {

struct Signature {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeNs = 0;
    bool operator==(const Signature&) const = default;
};

// What a read of the file gave. read is false when the file is there but its contents are not
// known: it must then not be replaced.
struct Loaded {
    std::shared_ptr<const RegDocument> doc;
    bool read = true;
};

struct CacheEntry {
    Signature sig;
    Loaded loaded;
};

using Notices = std::vector<HiveNotice>;

std::mutex g_mutex;  // guards the three maps below
std::map<std::string, CacheEntry> g_cache;
std::map<std::string, std::shared_ptr<const RegDocument>> g_unsaved;  // changes not written

std::mutex g_noticeMutex;  // guards the notice state below
std::function<void(const HiveNotice&)> g_handler;
Notices g_kept;  // waiting for a handler
std::set<std::string> g_reportedUnsaved;

std::shared_ptr<const RegDocument> Empty() { return std::make_shared<RegDocument>(); }

std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The signature, nullopt when there is no file; errno tells why.
std::optional<Signature> SignatureOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return Signature{st.st_dev, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

class FileLock {
public:
    explicit FileLock(const std::string& path)
    {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0) close(m_fd);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Renames from to to unless to exists.
bool RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link never replaces either.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

// Moves the file read with signature sig aside under the first free ".corrupt" name; the
// name, or nothing when the file changed meanwhile or cannot be moved.
std::optional<std::string> MoveAside(const std::string& path, const Signature& sig, bool lockHeld)
{
    std::optional<FileLock> lock;
    if (!lockHeld) {
        lock.emplace(path + ".lock");
        if (!lock->Held()) return std::nullopt;
    }
    // Another program may have set the file right since we read it.
    if (SignatureOf(path) != sig) return std::nullopt;
    for (int n = 0; n < 1000; ++n) {
        std::string aside = path + ".corrupt" + (n ? "." + std::to_string(n) : std::string());
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

Loaded Load(const std::string& path, const Signature& sig, bool lockHeld, Notices& notices)
{
    auto text = ReadWholeFile(path, HiveStore::kMaxFileBytes);
    if (!text && errno == ENOENT) return {Empty(), true};
    if (text) {
        if (auto doc = RegDocument::Parse(*text)) return {std::make_shared<RegDocument>(std::move(*doc)), true};
    }
    // Not a hive, or far larger than one: keep it under another name and start afresh.
    if (text || errno == EFBIG) {
        if (auto aside = MoveAside(path, sig, lockHeld)) {
            notices.push_back({HiveNotice::Kind::MovedAside, path, *aside});
            return {Empty(), true};
        }
    }
    std::fprintf(stderr, "kolaju: settings file %s could not be read; it is left as it is\n", path.c_str());
    return {Empty(), false};
}

Loaded CachedRead(const std::string& path, bool lockHeld, Notices& notices)
{
    auto sig = SignatureOf(path);
    if (!sig) {
        // Only a missing file is known to be empty.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        g_cache.erase(path);
        return {Empty(), missing};
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.sig == *sig) return it->second.loaded;
    Loaded loaded = Load(path, *sig, lockHeld, notices);
    // The file may have been moved aside; cache only what is still there.
    if (SignatureOf(path) == sig) g_cache[path] = {*sig, loaded};
    else g_cache.erase(path);
    return loaded;
}

void Deliver(const Notices& notices)
{
    for (const HiveNotice& n : notices) {
        if (n.kind == HiveNotice::Kind::MovedAside)
            std::fprintf(stderr, "kolaju: settings file %s could not be read; moved aside to %s\n", n.path.c_str(), n.aside.c_str());
        else
            std::fprintf(stderr, "kolaju: settings cannot be saved to %s; changes are kept until the program ends\n", n.path.c_str());
        std::function<void(const HiveNotice&)> handler;
        {
            std::lock_guard guard(g_noticeMutex);
            if (!g_handler) {
                g_kept.push_back(n);
                continue;
            }
            handler = g_handler;
        }
        handler(n);
    }
}

}  // namespace

std::shared_ptr<const RegDocument> HiveStore::Read(const std::string& path)
{
    Notices notices;
    std::shared_ptr<const RegDocument> doc;
    {
        std::lock_guard guard(g_mutex);
        if (auto it = g_unsaved.find(path); it != g_unsaved.end()) doc = it->second;
        else doc = CachedRead(path, false, notices).doc;
    }
    Deliver(notices);
    return doc;
}

bool HiveStore::Update(const std::string& path, const std::function<void(RegDocument&)>& change)
{
    Notices notices;
    bool written = false;
    {
        std::lock_guard guard(g_mutex);
        std::optional<FileLock> lock;
        if (MakeFolders(FolderOf(path))) lock.emplace(path + ".lock");
        const bool locked = lock && lock->Held();
        const Loaded current = CachedRead(path, locked, notices);
        auto unsaved = g_unsaved.find(path);
        RegDocument doc = unsaved != g_unsaved.end() ? *unsaved->second : *current.doc;
        change(doc);
        written = locked && current.read && WriteFileAtomically(path, doc.Serialize());
        if (written) {
            g_unsaved.erase(path);
            g_cache.erase(path);
        } else {
            g_unsaved[path] = std::make_shared<RegDocument>(std::move(doc));
        }
    }
    Deliver(notices);
    return written;
}

void HiveStore::SetNoticeHandler(std::function<void(const HiveNotice&)> handler)
{
    Notices kept;
    {
        std::lock_guard guard(g_noticeMutex);
        g_handler = std::move(handler);
        if (!g_handler) return;
        kept.swap(g_kept);
        handler = g_handler;
    }
    for (const HiveNotice& n : kept) handler(n);
}

void HiveStore::ReportUnsaved(const std::string& path)
{
    {
        std::lock_guard guard(g_noticeMutex);
        if (!g_reportedUnsaved.insert(path).second) return;
    }
    Deliver({{HiveNotice::Kind::CannotSave, path, {}}});
}

}  // namespace platform
