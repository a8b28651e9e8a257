// Folder browsing: the picture files of one folder (CFolder, CItem; a content folder's names
// file gives its pictures their display names, resources/contentnames.h), the thumbnails of this
// visit (CThumbnailManager: copied from the folder's disk cache while still valid, decoded
// otherwise) and the worker that makes them (CThumbThread).
//
// Threads: the user-interface thread scans, draws and selects; one worker per window makes
// thumbnails. The item list only changes while no worker runs. Thumbnail indices are atomic;
// cell operations are serialised by the cache's lock. The worker tells the window about a
// finished thumbnail only through the callback it was given, which posts a queued call.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sources/imagecache.h"
#include "sources/thread.h"

class CThumbnailManager;

// Whether a file name ends in a picture extension (.bmp .jpg .jpe .gif .pmp .jpeg, any case).
bool IsPictureFileName(std::string_view name);

// The thumbnail index of a file that cannot be read.
constexpr int kUnreadable = -2;
// The mark drawn in the thumbnail cell at `cell` (its top-left corner) of such a file.
void DrawBrokenPicture(CDC& dc, CPoint cell);

class CItem {
public:
    CItem(std::string path, std::string name, CThumbnailManager* manager, bool contentName = false)
        : m_path(std::move(path)), m_name(std::move(name)), m_manager(manager), m_contentName(contentName)
    {
    }
    virtual ~CItem() = default;

    const std::string& GetPath() const { return m_path; }
    std::string GetDisplayName();
    // Whether the display name comes from the folder's names file rather than the file name.
    bool HasContentName() const { return m_contentName; }
    bool LoadThumbnail();
    void DrawThumbnail(CDC& dc, CPoint point);
    int GetThumbnailIndex() const { return m_index.load(std::memory_order_acquire); }

private:
    friend class CFolder;
    std::string m_path;
    std::optional<std::string> m_name;
    CThumbnailManager* m_manager;
    std::atomic<int> m_index{-1};
    bool m_unseen = false;
    bool m_contentName = false;
};

class CThumbnailManager {
public:
    CThumbnailManager();
    virtual ~CThumbnailManager();

    bool Reserve(int n) { return m_cache.Reserve(n); }
    bool BeginFolder(const std::string& folder);
    // The cell of the file's thumbnail, -2 when the file cannot be read, -1 without a cell.
    int GetThumbnail(const std::string& path);
    bool EndFolder(const std::string& folder);

    CImageCache& GetCache() { return m_cache; }
    bool IsChanged() const { return m_changed; }
    // Pictures decoded during this visit (not copied from the disk cache).
    int GetDecodeCount() const { return m_decoded.load(); }

private:
    CImageCache m_cache;
    std::unique_ptr<CImageCache> m_previous;
    bool m_changed = false;
    std::atomic<int> m_decoded{0};
};

class CFolder {
public:
    explicit CFolder(const std::string& path);
    virtual ~CFolder();
    CFolder(const CFolder&) = delete;
    CFolder& operator=(const CFolder&) = delete;

    void Scan();
    const std::string& GetPath() const { return m_path; }
    int GetItemCount() const { return int(m_order.size()); }
    // Items in item order (byte order of the full paths).
    CItem* GetItem(int index) const { return index >= 0 && index < GetItemCount() ? m_order[std::size_t(index)] : nullptr; }
    int IndexOf(const CItem* item) const;
    CThumbnailManager& GetManager() { return *m_manager; }

private:
    std::string m_path;
    std::unique_ptr<CThumbnailManager> m_manager;
    std::map<std::string, std::unique_ptr<CItem>> m_items;
    std::vector<CItem*> m_order;
};

class CThumbThread : public CThread {
public:
    // ready is called on the worker thread for each finished thumbnail; it must only post.
    CThumbThread(CFolder& folder, std::function<void(CItem*)> ready) : m_folder(folder), m_ready(std::move(ready)) {}
    ~CThumbThread() override { Stop(INFINITE); }

protected:
    std::uint32_t Run() override;

private:
    CFolder& m_folder;
    std::function<void(CItem*)> m_ready;
};
