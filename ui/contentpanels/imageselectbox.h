// The mark strip of the calendar panel: the pictures of one folder side by side on white, in
// cells of a fixed size with gaps, drawn by its owner into an area of the panel and scrolled
// sideways. One-bit pictures take the one-bit colour (their black pixels); in other pictures
// pure blue is transparent. The strip holds at most 128 pictures; a file whose name is longer
// than 31 bytes is left out, since a calendar day could not name it.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/geometry.h"

class CImageSelectBox {
public:
    static constexpr int kMaxPictures = 128;
    static constexpr std::size_t kMaxNameBytes = 31;
    // Pictures larger than this are not marks and are left out.
    static constexpr int kMaxPictureSide = 1024;

    CImageSelectBox() = default;
    CImageSelectBox(const CImageSelectBox&) = delete;
    CImageSelectBox& operator=(const CImageSelectBox&) = delete;

    // Where the owner shows the strip (right and bottom exclusive).
    void SetArea(const CRect& area) { m_area = area; }
    const CRect& GetArea() const { return m_area; }
    void SetCellSize(int width, int height) { m_cellWidth = width, m_cellHeight = height; }
    void SetGap(int x, int y) { m_gapX = x, m_gapY = y; }
    void SetOneBitColor(COLORREF color) { m_oneBitColor = color; }
    COLORREF GetOneBitColor() const { return m_oneBitColor; }

    // Builds the strip from the folder's pictures (sorted by name); false when the folder
    // cannot be listed (the strip is then empty).
    bool Load(const std::string& folder);
    // Selects the picture under a point of the area (the last one right of it); 0 outside.
    int HitTest(CPoint point);
    // The selected picture's file name, or null when none is selected.
    const char* GetSelectedName() const;
    // Selects picture number (kept within 1..count; 0 without pictures) and scrolls the strip
    // so that its cell shows whole in the area.
    int Select(int number);
    void Scroll(int dx, int dy);
    void SetScroll(int x, int y) { m_scrollX = x, m_scrollY = y; }

    int GetCount() const { return m_count; }
    int GetSelection() const { return m_selection; }
    int GetScrollX() const { return m_scrollX; }
    int GetScrollY() const { return m_scrollY; }
    const CBitmap* GetStrip() const { return m_strip.get(); }
    const std::string& GetName(int number) const { return m_names[std::size_t(number - 1)]; }
    // The cell of picture number (from 1) in strip coordinates.
    CRect CellRect(int number) const;

private:
    int m_count = 0;
    BitmapPtr m_strip;
    int m_cellWidth = 30;
    int m_cellHeight = 0;
    int m_gapX = 5;
    int m_gapY = 0;
    std::vector<std::string> m_names;
    CRect m_area;
    COLORREF m_oneBitColor = 0x00FF0000;
    int m_selection = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
};
