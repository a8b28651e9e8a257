/*
 * Manages the thumbnail cache folder: where it lives, the fixed 272-byte index records, the folder
 * hash that names each image folder's file set, and eviction. GetCacheFolder decides the folder
 * once per process, and every other function builds on it. CCacheMutex holds a flock file
 * descriptor on the lock file. TrimCache and SetCacheLimit take that lock through CCacheLock
 * before deleting. Eviction compares the summed size of the ".NPI" files with the limit from the
 * machine settings. It removes whole .IDX/.NPI/.NPM sets, chosen from the index files' access and
 * write times.
 */
#include "sources/cachefolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fsutil.h"
#include "platform/registry.h"
#include "sources/filesystem.h"

namespace {

// Guards g_folder, which holds the folder once decided; it stays empty until the first
// GetCacheFolder or after ResetCacheFolder.
std::mutex g_folderMutex;
std::optional<std::string> g_folder;

void PutLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t GetLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

struct CacheFile {
    std::string name;
    std::uint64_t size = 0;
    // Both times are converted from the file's stat times by FileTimeFromUnix.
    std::uint64_t lastAccess = 0;  // FILETIME
    std::uint64_t lastWrite = 0;
};

// Files of the cache folder whose names end in the extension (letter case ignored).
std::vector<CacheFile> ListCacheFiles(const std::string& folder, std::string_view extension)
{
    std::vector<CacheFile> files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* e = readdir(dir)) {
        std::string_view name = e->d_name;
        // A name no longer than the extension is skipped, so a file named just ".IDX" is not
        // listed.
        if (name.size() <= extension.size() ||
            !sources::MatchesPattern(name.substr(name.size() - extension.size()), extension))
            continue;
        struct stat st {};
        // fstatat with flag 0 follows symbolic links; only entries that end up as regular files
        // are kept.
        if (fstatat(dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        files.push_back({std::string(name), std::uint64_t(st.st_size),
                         sources::FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec),
                         sources::FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec)});
    }
    closedir(dir);
    return files;
}

void DeleteSet(const std::string& folder, const std::string& indexName)
{
    // The index name ends in the four characters ".IDX"; dropping them gives the "XXXXXXXX" base
    // that the three files share.
    std::string base = folder + "/" + indexName.substr(0, indexName.size() - 4);
    for (const char* ext : {".IDX", ".NPI", ".NPM"}) unlink((base + ext).c_str());
}

}  // namespace

CCacheMutex::CCacheMutex()
{
    std::string folder = GetCacheFolder();
    if (!folder.empty())
        m_fd = open((folder + "/" + kCacheMutexName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

CCacheMutex::~CCacheMutex()
{
    if (m_fd >= 0) close(m_fd);
}

bool CCacheMutex::Lock()
{
    if (m_fd < 0) return false;
    // flock blocks until the lock is free and is retried when a signal interrupts it.
    while (flock(m_fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

void CCacheMutex::Unlock()
{
    if (m_fd >= 0) flock(m_fd, LOCK_UN);
}

void EncodeCacheEntry(const CCacheEntry& entry, std::uint8_t* record)
{
    // Record layout: bytes 0 to 259 hold the path, NUL-padded; 260 to 267 hold lastWrite, low half
    // first; 268 to 271 hold the cell index, all little-endian.
    std::fill(record, record + kCacheEntrySize, 0);
    // At most 259 path bytes are kept, so the zeroed byte after them always ends the path.
    std::size_t n = std::min(entry.path.size(), kCachePathField - 1);
    std::copy(entry.path.begin(), entry.path.begin() + std::ptrdiff_t(n), record);
    PutLe32(record + 260, std::uint32_t(entry.lastWrite));
    PutLe32(record + 264, std::uint32_t(entry.lastWrite >> 32));
    PutLe32(record + 268, entry.index);
}

std::optional<CCacheEntry> DecodeCacheEntry(const std::uint8_t* record)
{
    const std::uint8_t* end = std::find(record, record + kCachePathField, 0);
    // Without a NUL inside the 260-byte field the record holds no path and is rejected.
    if (end == record + kCachePathField) return std::nullopt;
    CCacheEntry entry;
    entry.path.assign(reinterpret_cast<const char*>(record), std::size_t(end - record));
    entry.lastWrite = std::uint64_t(GetLe32(record + 260)) | std::uint64_t(GetLe32(record + 264)) << 32;
    entry.index = GetLe32(record + 268);
    return entry;
}

std::vector<CCacheEntry> ParseIndexFile(std::string_view data)
{
    std::vector<CCacheEntry> entries;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    // Example: 600 bytes hold two full records (544 bytes), and the last 56 are never read;
    // records with an unterminated path are skipped.
    for (std::size_t pos = 0; pos + kCacheEntrySize <= data.size(); pos += kCacheEntrySize)
        if (auto e = DecodeCacheEntry(bytes + pos)) entries.push_back(std::move(*e));
    return entries;
}

std::uint32_t FolderHash(std::string_view folderPath)
{
    std::uint32_t h = 0;
    for (char c : folderPath) {
        // Bytes are sign-extended first, so 0xE3 enters as 0xFFFFFFE3 and non-ASCII paths hash as
        // signed chars.
        std::uint32_t b = std::uint32_t(std::int32_t(static_cast<signed char>(c)));
        // Example: "ab" gives 0xC2 after 'a', then (0x62 ^ 0xC2) << 1 = 0x140, which is the
        // result.
        std::uint32_t t = (b ^ h) << 1;
        h = t ^ (t >> 16);
    }
    return h;
}

std::string GetCacheFolder()
{
    std::lock_guard guard(g_folderMutex);
    if (!g_folder) {
        // The default is written back in its "~/" form, so that the machine's settings name
        // every user's own cache folder.
        const std::string fallback = platform::XdgCacheHome() + "/kolaju/thumbnails";
        // The "~/" default is offered only when the XDG cache folder is the usual one under the
        // home folder; otherwise the stored value or the XDG path is used.
        const bool usual = fallback == platform::HomeFolder() + "/.cache/kolaju/thumbnails";
        RegistryRootGuard root(Hive::LocalMachine, kCacheRoot);
        auto stored = ReadRegistryString("Folders", "DefaultRoot", usual ? "~/.cache/kolaju/thumbnails" : nullptr, 4096);
        std::string folder = stored && !stored->empty() ? platform::ExpandUserPath(*stored) : fallback;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // Only the default folder is created; a folder named in the settings must already exist.
        if (folder == fallback) platform::MakeFolders(folder);
        g_folder = folder;
    }
    return *g_folder;
}

void ResetCacheFolder()
{
    std::lock_guard guard(g_folderMutex);
    g_folder.reset();
}

std::string CacheBaseName(std::string_view folderPath)
{
    char hex[16];
    // Eight upper-case hex digits, so "ab" gives "<cache>/00000140".
    std::snprintf(hex, sizeof hex, "%08X", FolderHash(folderPath));
    return GetCacheFolder() + "/" + hex;
}

std::uint32_t GetCacheSize()
{
    std::uint32_t total = 0;
    for (const CacheFile& f : ListCacheFiles(GetCacheFolder(), ".NPI")) total += std::uint32_t(f.size);
    return total;
}

int GetCacheEntryCount() { return int(ListCacheFiles(GetCacheFolder(), ".IDX").size()); }

std::uint32_t GetCacheLimit()
{
    RegistryRootGuard root(Hive::LocalMachine, kCacheRoot);
    return ReadRegistryDword("", "Limit", kDefaultCacheLimit);
}

int TrimCache(CCacheMutex& mutex)
{
    const std::uint32_t limit = GetCacheLimit();
    // This check runs before the lock is taken, so a cache under the limit is never locked.
    if (GetCacheSize() < limit) return 0;
    // Trimming aims 10 % below the limit: the default 16777216 bytes gives a target of 15099495.
    const std::uint32_t target = limit - limit / 10;
    CCacheLock lock(mutex);
    if (!lock.IsLocked()) return 0;
    const auto start = std::chrono::steady_clock::now();
    const std::string folder = GetCacheFolder();
    int removed = 0;
    for (;;) {
        // The folder is listed again each round, because the previous round deleted a set.
        auto indexes = ListCacheFiles(folder, ".IDX");
        if (indexes.empty()) break;
        const CacheFile* oldest = nullptr;
        std::uint64_t bestAccess = ~std::uint64_t(0), bestWrite = ~std::uint64_t(0);
        for (const CacheFile& f : indexes) {
            if ((f.lastAccess != 0 && f.lastAccess < bestAccess) || f.lastWrite < bestWrite) {
                oldest = &f;
                bestAccess = f.lastAccess;
                bestWrite = f.lastWrite;
            }
        }
        if (!oldest) break;
        DeleteSet(folder, oldest->name);
        ++removed;
        // The size is measured again after every deletion, and the loop also stops once 5 s have
        // passed since the lock was taken.
        if (GetCacheSize() < target) break;
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(5000)) break;
    }
    return removed;
}

void ClearCache(CCacheMutex& mutex)
{
    CCacheLock lock(mutex);
    const std::string folder = GetCacheFolder();
    for (const char* ext : {".IDX", ".NPI", ".NPM"})
        for (const CacheFile& f : ListCacheFiles(folder, ext)) unlink((folder + "/" + f.name).c_str());
}

void SetCacheLimit(CCacheMutex& mutex, std::uint32_t bytes)
{
    {
        RegistryRootGuard root(Hive::LocalMachine, kCacheRoot);
        WriteRegistryDword("", "Limit", bytes);
    }
    TrimCache(mutex);
}
