// Thumbnail strips and their disk cache.
//
// CImageArray keeps cells of cellWidth x cellHeight in one 24-bit strip (columns cells wide)
// and, with kKeepMasks, their masks in a monochrome strip of the same layout. The strip
// operations that a worker and the window use at the same time (Reserve, Add, AddImage,
// CopyCell, DrawCell) hold the object's lock.
//
// CImageCache adds the index of image files (path, last-write time as FILETIME, cell) and reads
// and writes a folder's three cache files under the cache's cross-process lock. A strip read
// from disk is a read-only mapping of the ".NPI" file; the files are always written anew and
// renamed into place, so a process that has a strip mapped never sees it change.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "imaging/bitmaps.h"
#include "sources/cachefolder.h"
#include "sources/stripfiles.h"

class CLockable {
public:
    void Lock() { m_cs.lock(); }
    void Unlock() { m_cs.unlock(); }

protected:
    std::recursive_mutex m_cs;
};

class CImageArray : public CLockable {
public:
    enum : unsigned { kKeepMasks = 0x1 };

    CImageArray() = default;
    virtual ~CImageArray();
    virtual void Clear();

    bool Init(int cellWidth, int cellHeight, unsigned flags, int capacity, int columns);
    bool Reserve(int n);
    int Add();
    // Draws the picture (and its mask) into a new cell; the index or -1.
    int AddImage(const CImage& picture);
    // Copies a cell of another array into a new cell; the index or -1.
    int CopyCell(CImageArray& other, int index);
    bool DrawCell(CDC& dc, int index, int x, int y);
    std::optional<CRect> GetCellRect(int index) const;

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetColumns() const { return m_columns; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    bool HasStrip() const { return m_strip || m_mapped.IsOpen(); }
    const CBitmap* GetMaskStrip() const { return m_maskStrip.get(); }

protected:
    // The strip's pixels and description, whether made in memory or mapped from a file.
    const std::uint8_t* StripBits() const;
    BITMAPINFO StripInfo() const;
    // Copies a rectangle of this array's strip into a bitmap at (x, y).
    bool CopyStripRect(CBitmap& dst, int x, int y, const CRect& src) const;

    BitmapPtr m_strip;
    CMappedStrip m_mapped;  // the strip read from disk
    BitmapPtr m_maskStrip;
    int m_cellWidth = 80;
    int m_cellHeight = 60;
    int m_columns = 1;
    int m_capacity = 0;
    int m_count = 0;
    unsigned m_flags = 0;
};

class CImageCache : public CImageArray {
public:
    CImageCache();
    ~CImageCache() override;
    void Clear() override;

    bool AddFile(const std::string& path, int index);
    int AddImage(const std::string& path, const CImage& picture);
    int CopyFrom(CImageCache& other, const std::string& path);
    const CCacheEntry* Find(const std::string& path) const;
    bool IsUpToDate(const std::string& path) const;
    bool Load(const std::string& folder);
    bool Save(const std::string& folder);

    std::size_t GetEntryCount() const { return m_entries.size(); }
    CCacheMutex& GetMutex() { return m_mutex; }

    // Reading the three files from memory (the cache files' fuzz entry point).
    bool LoadBytes(std::string_view index, std::string_view strip, std::string_view mask);

private:
    bool AcceptEntries(std::vector<CCacheEntry> entries);

    std::map<std::string, CCacheEntry> m_entries;
    CCacheMutex m_mutex;
};

// The size as the cache settings show it: "%d.%d MB", one decimal, truncated.
std::string FormatCacheSize(std::uint32_t bytes);

int TrimCache(CImageCache& cache);
void ClearCache(CImageCache& cache);
void SetCacheLimit(CImageCache& cache, std::uint32_t bytes);
