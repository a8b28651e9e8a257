/*
 * Lists a folder's picture files and makes their thumbnails. CFolder scans the directory into
 * CItems keyed by full path, and keeps an index-ordered pointer list for the window. CThumbThread
 * walks that list on a worker. Each item asks the shared CThumbnailManager, which copies a cell
 * from the folder's previous disk cache when the entry is still up to date and decodes the file
 * otherwise. BeginFolder must come before GetThumbnail and EndFolder after it. Between the two the
 * manager holds the loaded previous cache and a changed flag, and EndFolder uses them to decide
 * whether to save.
 */
#include "sources/thumbnails.h"

#include <dirent.h>
#include <sys/stat.h>

#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "platform/picturefiles.h"
#include "resources/contentnames.h"

namespace {

// The thumbnail cell size: cache cells, fitted decoding and the centring of the broken-picture
// mark all use it.
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 60;

}  // namespace

bool IsPictureFileName(std::string_view name) { return FindPictureFileType(name) != nullptr; }

std::string CItem::GetDisplayName()
{
    // An empty or missing name falls back to the path's tail: "/a/b.jpg" gives "b.jpg", and a path
    // without a slash or ending in one gives "(unknown)". The result is stored, so the fallback is
    // computed only once.
    if (!m_name || m_name->empty()) {
        auto slash = m_path.rfind('/');
        std::string tail = slash == std::string::npos ? std::string() : m_path.substr(slash + 1);
        m_name = tail.empty() ? "(unknown)" : tail;
    }
    return *m_name;
}

bool CItem::LoadThumbnail()
{
    int index = m_manager->GetThumbnail(m_path);
    // The release store pairs with the acquire load in GetThumbnailIndex, so the window thread
    // sees the index only after the cell it names was added.
    m_index.store(index, std::memory_order_release);
    return index >= 0;
}

void CItem::DrawThumbnail(CDC& dc, CPoint point)
{
    int index = GetThumbnailIndex();
    // Index -1 (no cell yet) draws nothing and leaves the tile background showing.
    if (index >= 0) m_manager->GetCache().DrawCell(dc, index, point.x, point.y);
    else if (index == kUnreadable) DrawBrokenPicture(dc, point);
}

void DrawBrokenPicture(CDC& dc, CPoint cell)
{
    // A grey picture with a hill, torn by a red cross, in the middle of the cell.
    const CRect frame(cell.x + kCellWidth / 2 - 16, cell.y + kCellHeight / 2 - 13, cell.x + kCellWidth / 2 + 16,
                      cell.y + kCellHeight / 2 + 13);
    // The frame is 32 x 26 pixels. For a cell at (0,0) it spans x 24 to 56 and y 17 to 43.
    dc.FillSolidRect(frame, RGB(210, 210, 210));
    const CRect inside(frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2);
    dc.FillSolidRect(inside, RGB(110, 110, 110));
    const CPoint hill[] = {{inside.left, inside.bottom - 1}, {inside.left + 10, inside.top + 8}, {inside.left + 20, inside.bottom - 1}};
    // SelectBrush and SelectPen return what was selected before. Both are put back at the end, so
    // the device context leaves as it came.
    const CBrush brush = dc.SelectBrush(CBrush::Solid(RGB(210, 210, 210)));
    const CPen pen = dc.SelectPen({PS_SOLID, 1, RGB(210, 210, 210)});
    dc.Polygon(hill, 3);
    dc.SelectPen({PS_SOLID, 3, RGB(220, 30, 30)});
    dc.MoveTo({frame.left + 4, frame.top + 4});
    dc.LineTo({frame.right - 4, frame.bottom - 4});
    dc.MoveTo({frame.right - 4, frame.top + 4});
    dc.LineTo({frame.left + 4, frame.bottom - 4});
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

CThumbnailManager::CThumbnailManager() { m_cache.Init(kCellWidth, kCellHeight, CImageArray::kKeepMasks, 0, 8); }

CThumbnailManager::~CThumbnailManager() = default;

bool CThumbnailManager::BeginFolder(const std::string& folder)
{
    // Once a previous cache is loaded, later calls keep it until EndFolder. A run that was stopped
    // and started again therefore goes on with the same loaded cache.
    if (m_previous) return true;
    m_previous = std::make_unique<CImageCache>();
    return m_previous->Load(folder);
}

int CThumbnailManager::GetThumbnail(const std::string& path)
{
    // Only an up-to-date entry is copied. If the copy still fails (index below 0), the file is
    // decoded as if there were no entry.
    if (m_previous && m_previous->IsUpToDate(path)) {
        int index = m_cache.CopyFrom(*m_previous, path);
        if (index >= 0) return index;
    }
    // The flag is set before decoding, so an unreadable file also makes EndFolder save.
    m_changed = true;
    ++m_decoded;
    CImagePtr picture = LoadImageFitted(path, kCellWidth, kCellHeight, nullptr);
    // An unreadable file gets no cell; the item keeps -2, and the worker does not try it again
    // while that item stays in the list.
    if (!picture) return kUnreadable;
    return m_cache.AddImage(path, *picture);
}

bool CThumbnailManager::EndFolder(const std::string& folder)
{
    // The previous cache is dropped first, so the next BeginFolder loads the disk cache afresh.
    m_previous.reset();
    if (!m_changed) return false;
    std::string marker = folder;
    if (marker.empty() || marker.back() != '/') marker += '/';
    // A ".nocache" file in the folder skips saving but still reports true; the changed flag stays
    // set.
    if (platform::FileExists(marker + ".nocache")) return true;
    bool saved = m_cache.Save(folder);
    TrimCache(m_cache);
    return saved;
}

// The constructor scans at once, so a new folder already holds its items.
CFolder::CFolder(const std::string& path) : m_path(path), m_manager(std::make_unique<CThumbnailManager>()) { Scan(); }

CFolder::~CFolder() = default;

void CFolder::Scan()
{
    // Mark and sweep: every known item is marked unseen, and those found again are unmarked. New
    // items start unmarked, and the erase at the end drops the rest, so kept items keep their
    // thumbnail indices across rescans.
    for (auto& [path, item] : m_items) item->m_unseen = true;
    std::string prefix = m_path;
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    const resources::ContentNames names(m_path);
    if (DIR* dir = opendir(prefix.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string_view name = e->d_name;
            if (!IsPictureFileName(name)) continue;
            struct stat st {};
            // Flag 0 follows links, so a link to a file counts. A directory with a picture name,
            // or any entry that cannot be stat-ed, is skipped.
            if (fstatat(dirfd(dir), e->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode)) continue;
            std::string full = prefix + std::string(name);
            auto it = m_items.find(full);
            if (it != m_items.end()) {
                it->second->m_unseen = false;
            } else {
                // A name from the folder's names file wins over the file name, and the item
                // remembers where its name came from.
                auto shown = names.FindFile(name);
                m_items.emplace(full, std::make_unique<CItem>(full, shown.value_or(std::string(name)), m_manager.get(),
                                                              shown.has_value()));
            }
        }
        closedir(dir);
    }
    std::erase_if(m_items, [](const auto& entry) { return entry.second->m_unseen; });
    m_order.clear();
    // The list is rebuilt from the map, so items come in byte order of their full paths; the map
    // owns the items.
    for (auto& [path, item] : m_items) m_order.push_back(item.get());
}

// A linear search by pointer. It returns -1 for an item no longer listed, and never dereferences
// the pointer.
int CFolder::IndexOf(const CItem* item) const
{
    for (std::size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i] == item) return int(i);
    return -1;
}

std::uint32_t CThumbThread::Run()
{
    CThumbnailManager& manager = m_folder.GetManager();
    // The cache is reserved only when there are items to hold.
    if (m_folder.GetItemCount() > 0) manager.Reserve(m_folder.GetItemCount());
    manager.BeginFolder(m_folder.GetPath());
    for (int i = 0; i < m_folder.GetItemCount(); ++i) {
        CItem* item = m_folder.GetItem(i);
        // A file that cannot be read is announced too: its tile shows the broken-picture mark.
        if (item->GetThumbnailIndex() == -1) {
            item->LoadThumbnail();
            if (item->GetThumbnailIndex() != -1 && m_ready) m_ready(item);
        }
        // Stop is checked after each item. A stopped run skips EndFolder, so nothing is saved and
        // the previous cache stays loaded for the next run.
        if (IsStopRequested()) break;
    }
    if (!IsStopRequested()) manager.EndFolder(m_folder.GetPath());
    return 0;
}
