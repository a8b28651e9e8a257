/*
 * Builds and navigates the calendar panel's mark strip. Load lists a folder, loads its pictures,
 * and paints them cell by cell into one white bitmap, keeping their file names in the same order.
 * CellRect gives a cell's place in that bitmap. HitTest, Select and Scroll move the selection and
 * the horizontal scroll offset against the owner's area. The strip, the names and the count are
 * rebuilt together on each Load.
 */
#include "ui/contentpanels/imageselectbox.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/devicebitmap.h"
#include "platform/gdi/dc.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The file names of a folder (no folders, no hidden files), sorted; false when it cannot be listed.
bool ListFiles(const std::string& folder, std::vector<std::string>& names)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return false;
    // A failed step of the iteration ends the listing with false.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        std::error_code typeError;
        std::string name = it->path().filename().string();
        // A failed type check just leaves that entry out.
        if (!name.starts_with('.') && it->is_regular_file(typeError)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return true;
}

// A colour picture with its pure blue pixels made white, so that the white strip shows there.
BitmapPtr BlueToWhite(CBitmap& picture)
{
    BitmapPtr copy = CreateCompatibleBitmap(picture.Width(), picture.Height());
    if (!copy) return nullptr;
    CDC src(&picture), dst(copy.get());
    dst.BitBlt(0, 0, picture.Width(), picture.Height(), src, 0, 0, SRCCOPY);
    for (int y = 0; y < copy->Height(); ++y)
        for (int x = 0; x < copy->Width(); ++x)
            if (dst.GetPixel(x, y) == kBlue) dst.SetPixel(x, y, kWhite);
    return copy;
}

}  // namespace

bool CImageSelectBox::Load(const std::string& folder)
{
    // Everything is cleared first, so a folder that cannot be listed, or has no pictures, leaves
    // an empty strip.
    m_strip.reset();
    m_names.clear();
    m_count = 0;
    std::vector<std::string> files;
    const bool listed = ListFiles(folder, files);
    std::vector<BitmapPtr> pictures;
    for (const std::string& name : files) {
        if (int(pictures.size()) >= kMaxPictures) break;
        if (name.size() > kMaxNameBytes) continue;
        if (BitmapPtr picture = LoadDeviceBitmap(folder + "/" + name, kMaxPictureSide)) {
            pictures.push_back(std::move(picture));
            m_names.push_back(name);
        }
    }
    m_count = int(pictures.size());
    // The strip has one more gap and one more cell than there are pictures. With 3 pictures, gap 5
    // and cell 30, the width is 5 * 5 + 4 * 30 = 145, and the last cell ends at 105, leaving 40
    // blank pixels. A cell height of 0 with a gap of 0 gives height 0 and no strip.
    const int width = (m_count + 2) * m_gapX + (m_count + 1) * m_cellWidth;
    const int height = m_cellHeight + 2 * m_gapY;
    m_strip = width > 0 && height > 0 ? CreateCompatibleBitmap(width, height) : nullptr;
    if (!m_strip) return listed;
    CDC dc(m_strip.get());
    dc.PatBlt(0, 0, width, height, WHITENESS);
    for (int i = 0; i < m_count; ++i) {
        CBitmap& picture = *pictures[std::size_t(i)];
        const CRect cell = CellRect(i + 1);
        if (picture.IsMonochromeDevice()) {
            CDC src(&picture);
            dc.SetStretchBltMode(BLACKONWHITE);
            // When a one-bit picture is blitted to colour, its black pixels take the text colour
            // and its white pixels take the background colour.
            dc.SetTextColor(m_oneBitColor);
            dc.SetBkColor(kWhite);
            dc.StretchBlt(cell.left, cell.top, cell.Width(), cell.Height(), src, 0, 0, picture.Width(), picture.Height(), SRCCOPY);
        } else if (BitmapPtr shown = BlueToWhite(picture)) {
            CDC src(shown.get());
            dc.SetStretchBltMode(HALFTONE);
            dc.StretchBlt(cell.left, cell.top, cell.Width(), cell.Height(), src, 0, 0, shown->Width(), shown->Height(), SRCCOPY);
        }
    }
    return listed;
}

CRect CImageSelectBox::CellRect(int number) const
{
    // Example: with gap 5 and cell 30, picture 1 spans 5..35 and picture 2 spans 40..70.
    const int x = (m_gapX + m_cellWidth) * (number - 1) + m_gapX;
    return CRect(x, m_gapY, x + m_cellWidth, m_gapY + m_cellHeight);
}

int CImageSelectBox::HitTest(CPoint point)
{
    if (!m_area.PtInRect(point)) {
        m_selection = 0;
        return 0;
    }
    const int pitch = m_cellWidth + m_gapX;
    // Each pitch holds a cell together with the gap before it. With an offset of 80 (point minus
    // area left plus scroll) and a pitch of 35, n is 2 and picture 3 is selected. Points past the
    // last cell select the last picture, and with no pictures the selection is 0.
    const int n = pitch > 0 ? (point.x - m_area.left + m_scrollX) / pitch : 0;
    m_selection = std::min(n + 1, m_count);
    return m_selection;
}

int CImageSelectBox::Select(int number)
{
    m_selection = m_count > 0 ? std::clamp(number, 1, m_count) : 0;
    if (m_selection < 1) return 0;
    const CRect cell = CellRect(m_selection);
    if (cell.left - m_gapX < m_scrollX) m_scrollX = std::max(0, cell.left - m_gapX);
    else if (cell.right + m_gapX > m_scrollX + m_area.Width()) m_scrollX = cell.right + m_gapX - m_area.Width();
    return m_selection;
}

const char* CImageSelectBox::GetSelectedName() const
{
    if (m_selection < 1 || m_selection > int(m_names.size())) return nullptr;
    // The pointer points into m_names and stays valid only until the next Load clears them.
    return m_names[std::size_t(m_selection - 1)].c_str();
}

void CImageSelectBox::Scroll(int dx, int dy)
{
    const int stripWidth = m_strip ? m_strip->Width() : 0;
    // dx is applied only while the area stays short of the strip's end. Example: strip 145, area
    // 100, steps of 15 go to 15 and then 30; at 30, 100 + 30 + 15 + 1 is not below 145, so the
    // offset stays. dy has no limit.
    if (m_area.Width() + m_scrollX + dx + 1 < stripWidth) m_scrollX += dx;
    if (m_scrollX < 0) m_scrollX = 0;
    m_scrollY += dy;
}
