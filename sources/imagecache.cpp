/*
 * Extends the image array with a map from file path to cache entry: path, last write time and cell
 * index. The cache lives on disk as three files sharing a base name. .NPI holds the strip, .NPM
 * the mask and .IDX the fixed-size entries. Save writes all three to temporary names under a
 * CCacheLock and renames them only once all are written. Load reads them back and keeps only
 * entries whose cell lies inside the strip; LoadBytes does the same from memory without the lock.
 * The cell size must be set before loading.
 */
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "sources/filesystem.h"
#include "sources/imagecache.h"

namespace {

constexpr std::size_t kMaxIndexFile = 64u << 20;

std::optional<std::uint64_t> LastWriteTime(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return sources::FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// A new file next to the target, renamed over it once all files of a set are written.
class CPendingFile {
public:
    explicit CPendingFile(std::string target) : m_target(std::move(target)), m_temp(m_target + ".XXXXXX")
    {
        // mkostemp replaces XXXXXX with a unique suffix and creates the file. It is closed at once
        // and written again later by name.
        int fd = mkostemp(m_temp.data(), O_CLOEXEC);
        if (fd < 0) m_temp.clear();
        else close(fd);
    }
    ~CPendingFile()
    {
        if (!m_temp.empty()) unlink(m_temp.c_str());
    }
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;
    bool IsValid() const { return !m_temp.empty(); }
    const std::string& Temp() const { return m_temp; }
    bool Commit()
    {
        // On success the temporary name is forgotten, so the destructor does not delete the
        // renamed file.
        if (m_temp.empty() || std::rename(m_temp.c_str(), m_target.c_str()) != 0) return false;
        m_temp.clear();
        return true;
    }

private:
    std::string m_target;
    std::string m_temp;
};

bool WriteIndexFile(const std::string& path, const std::map<std::string, CCacheEntry>& entries)
{
    // Entries go out in the map's path order, each in kCacheEntrySize bytes.
    std::string data(entries.size() * kCacheEntrySize, '\0');
    std::size_t pos = 0;
    for (const auto& [key, entry] : entries) {
        EncodeCacheEntry(entry, reinterpret_cast<std::uint8_t*>(data.data() + pos));
        pos += kCacheEntrySize;
    }
    std::FILE* f = std::fopen(path.c_str(), "wbe");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

// Reads the index file and marks it as read (access time now), whatever the mount's atime policy.
std::optional<std::string> ReadIndexFile(const std::string& path)
{
    auto data = platform::ReadWholeFile(path, kMaxIndexFile);
    // UTIME_NOW sets the access time and UTIME_OMIT keeps the modification time; nothing is
    // touched when the read failed.
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    if (data) utimensat(AT_FDCWD, path.c_str(), times, 0);
    return data;
}

}  // namespace

CImageCache::CImageCache() = default;

CImageCache::~CImageCache() = default;

void CImageCache::Clear()
{
    CImageArray::Clear();
    m_entries.clear();
}

bool CImageCache::AddFile(const std::string& path, int index)
{
    auto time = LastWriteTime(path);
    // The index file's path field holds 259 bytes.
    if (!time || index < 0 || path.size() >= kCachePathField) return false;
    m_entries[path] = CCacheEntry{path, *time, std::uint32_t(index)};
    return true;
}

int CImageCache::AddImage(const std::string& path, const CImage& picture)
{
    int index = CImageArray::AddImage(picture);
    // If AddFile fails, the index is still returned: the cell exists without an entry.
    if (index >= 0) AddFile(path, index);
    return index;
}

int CImageCache::CopyFrom(CImageCache& other, const std::string& path)
{
    const CCacheEntry* entry = other.Find(path);
    // The stored index is unsigned, so values above INT32_MAX are refused before the conversion to
    // int.
    if (!entry || entry->index > std::uint32_t(INT32_MAX)) return -1;
    int index = CopyCell(other, int(entry->index));
    if (index >= 0) AddFile(path, index);
    return index;
}

const CCacheEntry* CImageCache::Find(const std::string& path) const
{
    auto it = m_entries.find(path);
    return it == m_entries.end() ? nullptr : &it->second;
}

bool CImageCache::IsUpToDate(const std::string& path) const
{
    const CCacheEntry* entry = Find(path);
    if (!entry) return false;
    auto time = LastWriteTime(path);
    // Up to date only when the current time equals the stored one exactly; a missing file never
    // is.
    return time && *time == entry->lastWrite;
}

bool CImageCache::AcceptEntries(std::vector<CCacheEntry> entries)
{
    // Cells outside the strip would be read past its end: such entries are dropped.
    const std::int64_t cells =
        std::int64_t(StripInfo().bmiHeader.biHeight / m_cellHeight) * (StripInfo().bmiHeader.biWidth / m_cellWidth);
    std::int64_t count = 0;
    for (CCacheEntry& e : entries) {
        if (std::int64_t(e.index) >= cells) continue;
        // count becomes the highest kept index plus one, so gaps between indices still count as
        // cells.
        count = std::max<std::int64_t>(count, std::int64_t(e.index) + 1);
        std::string key = e.path;
        m_entries[key] = std::move(e);
    }
    m_count = m_capacity = int(count);
    return true;
}

bool CImageCache::Load(const std::string& folder)
{
    Clear();
    const std::string base = CacheBaseName(folder);
    CCacheLock lock(m_mutex);
    if (!lock.IsLocked()) return false;
    auto index = ReadIndexFile(base + ".IDX");
    if (!index) return false;
    // The strip is opened with the current cell size. Any failure clears what was already read.
    if (!m_mapped.Open(base + ".NPI", m_cellWidth, m_cellHeight)) {
        Clear();
        return false;
    }
    m_maskStrip = ReadMaskStrip(base + ".NPM", m_mapped.Width(), m_mapped.Height());
    if (!m_maskStrip) {
        Clear();
        return false;
    }
    m_columns = m_mapped.Width() / m_cellWidth;
    return AcceptEntries(ParseIndexFile(*index));
}

bool CImageCache::LoadBytes(std::string_view index, std::string_view strip, std::string_view mask)
{
    Clear();
    if (!m_mapped.OpenBytes(reinterpret_cast<const std::uint8_t*>(strip.data()), strip.size(), m_cellWidth,
                            m_cellHeight))
        return false;
    m_maskStrip = ReadMaskStripBytes(reinterpret_cast<const std::uint8_t*>(mask.data()), mask.size(),
                                     m_mapped.Width(), m_mapped.Height());
    if (!m_maskStrip) {
        Clear();
        return false;
    }
    m_columns = m_mapped.Width() / m_cellWidth;
    return AcceptEntries(ParseIndexFile(index));
}

bool CImageCache::Save(const std::string& folder)
{
    // The window may draw (and so mask) cells meanwhile: the strip is read under the lock.
    std::lock_guard guard(m_cs);
    // Nothing is written without a strip, a mask strip and at least one entry.
    if (!HasStrip() || !m_maskStrip || m_entries.empty()) return false;
    const std::string base = CacheBaseName(folder);
    CCacheLock lock(m_mutex);
    if (!lock.IsLocked()) return false;
    CPendingFile npi(base + ".NPI"), npm(base + ".NPM"), idx(base + ".IDX");
    if (!npi.IsValid() || !npm.IsValid() || !idx.IsValid()) return false;
    if (!WriteStripFile(npi.Temp(), StripBits(), StripInfo())) return false;
    if (!WriteBmpFile(npm.Temp(), *m_maskStrip, 1)) return false;
    if (!WriteIndexFile(idx.Temp(), m_entries)) return false;
    // Renames run in the order .NPI, .NPM, .IDX and stop at the first failure; uncommitted
    // temporaries are removed by their destructors.
    return npi.Commit() && npm.Commit() && idx.Commit();
}

std::string FormatCacheSize(std::uint32_t bytes)
{
    char text[32];
    // Whole megabytes plus one truncated decimal: 1,572,864 bytes give 1 and (524,288 × 10) >> 20
    // = 5, so "1.5 MB".
    std::snprintf(text, sizeof text, "%d.%d MB", int(bytes >> 20), int(((bytes & 0xFFFFF) * 10ull) >> 20));
    return text;
}

int TrimCache(CImageCache& cache) { return TrimCache(cache.GetMutex()); }
void ClearCache(CImageCache& cache) { ClearCache(cache.GetMutex()); }
void SetCacheLimit(CImageCache& cache, std::uint32_t bytes) { SetCacheLimit(cache.GetMutex(), bytes); }
