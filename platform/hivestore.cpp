#include "platform/hivestore.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

struct CacheEntry {
    Signature sig;
    std::shared_ptr<const RegDocument> doc;
};

std::mutex g_mutex;
std::map<std::string, CacheEntry> g_cache;

std::optional<Signature> SignatureOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return Signature{st.st_dev, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// Parses the file; a file that is not a hive is moved aside and counts as empty.
std::shared_ptr<const RegDocument> Load(const std::string& path)
{
    auto text = ReadWholeFile(path, 64u << 20);
    if (!text) return std::make_shared<RegDocument>();
    if (auto doc = RegDocument::Parse(*text)) return std::make_shared<RegDocument>(std::move(*doc));
    std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        std::fprintf(stderr, "kolaju: settings file %s could not be read; moved aside to %s\n", path.c_str(), aside.c_str());
    return std::make_shared<RegDocument>();
}

std::shared_ptr<const RegDocument> CachedRead(const std::string& path)
{
    auto sig = SignatureOf(path);
    if (!sig) {
        g_cache.erase(path);
        return std::make_shared<RegDocument>();
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.sig == *sig) return it->second.doc;
    auto doc = Load(path);
    // The file may have been moved aside; cache only what is still there.
    if (auto now = SignatureOf(path); now && *now == *sig) g_cache[path] = {*sig, doc};
    else g_cache.erase(path);
    return doc;
}

class FileLock {
public:
    explicit FileLock(const std::string& path)
    {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0) close(m_fd);  // closing releases the lock
    }
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace

std::shared_ptr<const RegDocument> HiveStore::Read(const std::string& path)
{
    std::lock_guard guard(g_mutex);
    return CachedRead(path);
}

bool HiveStore::Update(const std::string& path, const std::function<void(RegDocument&)>& change)
{
    std::lock_guard guard(g_mutex);
    if (!MakeFolders(FolderOf(path))) return false;
    FileLock lock(path + ".lock");
    if (!lock.Held()) return false;
    RegDocument doc = *CachedRead(path);
    change(doc);
    if (!WriteFileAtomically(path, doc.Serialize())) return false;
    g_cache.erase(path);
    return true;
}

}  // namespace platform
