// The thumbnail cache folder shared by every program of the suite: one set of three files per
// image folder ("%s/%08X" + ".IDX", ".NPI", ".NPM"), the size limit and its eviction, and the
// cross-process lock, which is an advisory lock (flock) on the file
// "0f40d3a0-ebc4-11d1-a204-00c04fd5e7bd" in the cache folder.
//
// Linux form: the folder is the machine setting Folders\DefaultRoot of the cache root, by
// default $XDG_CACHE_HOME/kolaju/thumbnails, which is created on first use. Reading an index
// file marks it as read (its access time is set), so that eviction finds the folders least
// recently read whatever the mount's atime policy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kCacheMutexName = "0f40d3a0-ebc4-11d1-a204-00c04fd5e7bd";
inline constexpr std::uint32_t kDefaultCacheLimit = 0x1000000;  // 16 MB
inline constexpr std::size_t kCacheEntrySize = 272;
inline constexpr std::size_t kCachePathField = 260;

// The cache's cross-process lock. Lock waits without time limit; it fails only when the lock
// file cannot be opened (for instance when the cache folder is missing).
class CCacheMutex {
public:
    CCacheMutex();
    ~CCacheMutex();
    CCacheMutex(const CCacheMutex&) = delete;
    CCacheMutex& operator=(const CCacheMutex&) = delete;
    bool Lock();
    void Unlock();

private:
    int m_fd = -1;
};

class CCacheLock {
public:
    explicit CCacheLock(CCacheMutex& mutex) : m_mutex(mutex), m_locked(mutex.Lock()) {}
    ~CCacheLock()
    {
        if (m_locked) m_mutex.Unlock();
    }
    CCacheLock(const CCacheLock&) = delete;
    CCacheLock& operator=(const CCacheLock&) = delete;
    bool IsLocked() const { return m_locked; }

private:
    CCacheMutex& m_mutex;
    bool m_locked;
};

// One record of an index file: the image file's path, its last-write time (FILETIME) and the
// cell of its thumbnail.
struct CCacheEntry {
    std::string path;
    std::uint64_t lastWrite = 0;
    std::uint32_t index = 0;
};

void EncodeCacheEntry(const CCacheEntry& entry, std::uint8_t* record);
// Null when the path field holds no terminated path.
std::optional<CCacheEntry> DecodeCacheEntry(const std::uint8_t* record);
// The complete records of an index file; a trailing partial record is ignored.
std::vector<CCacheEntry> ParseIndexFile(std::string_view data);

std::uint32_t FolderHash(std::string_view folderPath);

std::string GetCacheFolder();
// Forgets the remembered cache folder (tests switch folders).
void ResetCacheFolder();
// The cache folder joined with the folder hash: "<cache>/XXXXXXXX".
std::string CacheBaseName(std::string_view folderPath);

std::uint32_t GetCacheSize();
int GetCacheEntryCount();
std::uint32_t GetCacheLimit();

// Eviction under the mutex: removes the least recently read folders until the ".NPI" files
// take less than 90 % of the limit (at most 5 s); returns the number of folders removed.
int TrimCache(CCacheMutex& mutex);
void ClearCache(CCacheMutex& mutex);
void SetCacheLimit(CCacheMutex& mutex, std::uint32_t bytes);
