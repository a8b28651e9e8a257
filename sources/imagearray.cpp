/*
 * Keeps equally sized pictures as cells of one strip bitmap, row by row with m_columns cells per
 * row, plus a mask strip when kKeepMasks is set. The strip is either one of its own (m_strip) or a
 * read-only mapped one (m_mapped); StripBits and StripInfo prefer the own strip. Every added cell
 * passes through Reserve, the only place a mapped strip is copied into an own one. Nested calls
 * such as AddImage → Add → Reserve take m_cs again, so it must allow repeated locking by one
 * thread.
 */
#include "sources/imagecache.h"

CImageArray::~CImageArray() = default;

// Cell size, flags and column count stay, so the array can be refilled without calling Init again.
void CImageArray::Clear()
{
    std::lock_guard guard(m_cs);
    m_strip.reset();
    m_mapped.Close();
    m_maskStrip.reset();
    m_capacity = 0;
    m_count = 0;
}

bool CImageArray::Init(int cellWidth, int cellHeight, unsigned flags, int capacity, int columns)
{
    if (cellWidth <= 0 || cellHeight <= 0) return false;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_flags = flags;
    // At least one column, so the index arithmetic never divides by zero.
    m_columns = std::max(1, columns);
    return Reserve(capacity);
}

const std::uint8_t* CImageArray::StripBits() const { return m_strip ? m_strip->Bits() : m_mapped.Bits(); }

BITMAPINFO CImageArray::StripInfo() const
{
    if (!m_strip) return m_mapped.Info();
    BITMAPINFO info;
    info.bmiHeader.biWidth = m_strip->Width();
    info.bmiHeader.biHeight = m_strip->Height();
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biSizeImage = std::uint32_t(m_strip->ImageSize());
    return info;
}

bool CImageArray::CopyStripRect(CBitmap& dst, int x, int y, const CRect& src) const
{
    if (!HasStrip()) return false;
    CDC dc(&dst);
    return dc.StretchDIBits(x, y, src.Width(), src.Height(), src.left, src.top, src.Width(), src.Height(),
                            StripBits(), StripInfo(), SRCCOPY) != 0;
}

bool CImageArray::Reserve(int n)
{
    std::lock_guard guard(m_cs);
    // A strip mapped from a file is read-only: writing needs a strip of our own.
    if (m_strip && n <= m_capacity) return true;
    if (n < 0) return false;
    // Always one row more than needed: 8 cells in 4 columns give 3 rows and a capacity of 12.
    const std::int64_t rows = std::int64_t(n) / m_columns + 1;
    const std::int64_t height = rows * m_cellHeight, width = std::int64_t(m_cellWidth) * m_columns;
    if (height > (1 << 24) || width > (1 << 16)) return false;
    BitmapPtr strip = CreateDIB(int(width), int(height));
    BitmapPtr mask = (m_flags & kKeepMasks) ? CreateMonoBitmap(int(width), int(height), true) : nullptr;
    // On failure the old strip, mask and capacity are left as they were.
    if (!strip || ((m_flags & kKeepMasks) && !mask)) return false;
    if (HasStrip()) {
        const BITMAPINFO old = StripInfo();
        // Old cells keep their coordinates, because the strip only gains rows at the bottom.
        CopyStripRect(*strip, 0, 0, CRect(0, 0, old.bmiHeader.biWidth, old.bmiHeader.biHeight));
    }
    if (mask && m_maskStrip) DrawBitmap(*mask, 0, 0, *m_maskStrip, nullptr, SRCCOPY);
    m_strip = std::move(strip);
    m_mapped.Close();
    m_maskStrip = std::move(mask);
    m_capacity = int(rows * m_columns);
    return true;
}

int CImageArray::Add()
{
    std::lock_guard guard(m_cs);
    if (!Reserve(m_count + 1)) return -1;
    return m_count++;
}

int CImageArray::AddImage(const CImage& picture)
{
    std::lock_guard guard(m_cs);
    if (!picture.image) return -1;
    int index = Add();
    if (index < 0) return -1;
    const CRect cell = *GetCellRect(index);
    const CRect src(0, 0, m_cellWidth, m_cellHeight);
    // Only the top-left cell-sized part of the picture is copied; a larger picture is cut off.
    DrawBitmap(*m_strip, cell.left, cell.top, *picture.image, &src, SRCCOPY);
    if (m_maskStrip && picture.mask) DrawBitmap(*m_maskStrip, cell.left, cell.top, *picture.mask, &src, SRCCOPY);
    return index;
}

int CImageArray::CopyCell(CImageArray& other, int index)
{
    std::lock_guard guard(m_cs);
    auto src = other.GetCellRect(index);
    if (!src || other.m_cellWidth != m_cellWidth || other.m_cellHeight != m_cellHeight) return -1;
    int added = Add();
    if (added < 0) return -1;
    const CRect cell = *GetCellRect(added);
    other.CopyStripRect(*m_strip, cell.left, cell.top, *src);
    if (m_maskStrip && other.m_maskStrip) {
        DrawBitmap(*m_maskStrip, cell.left, cell.top, *other.m_maskStrip, &*src, SRCCOPY);
    } else if (m_maskStrip) {
        // If the source has no mask, the copied cell's mask is filled white.
        FillBitmapRect(*m_maskStrip, cell, WHITENESS);
    }
    return added;
}

bool CImageArray::DrawCell(CDC& dc, int index, int x, int y)
{
    std::lock_guard guard(m_cs);
    auto src = GetCellRect(index);
    if (!src || !HasStrip()) return false;
    const CRect dst(x, y, x + m_cellWidth, y + m_cellHeight);
    if ((m_flags & kKeepMasks) && m_maskStrip) {
        if (m_strip) return DrawTransparent(dc, *m_strip, *m_maskStrip, dst, *src);
        // A mapped strip cannot be changed: draw through copies of the cell.
        BitmapPtr cell = CreateDIB(m_cellWidth, m_cellHeight);
        BitmapPtr mask = CreateMonoBitmap(m_cellWidth, m_cellHeight, true);
        if (!cell || !mask) return false;
        CopyStripRect(*cell, 0, 0, *src);
        DrawBitmap(*mask, 0, 0, *m_maskStrip, &*src, SRCCOPY);
        return DrawTransparent(dc, *cell, *mask, dst, CRect(0, 0, m_cellWidth, m_cellHeight));
    }
    // Without masks, the cell is copied 1:1 from the strip bits.
    return dc.StretchDIBits(x, y, m_cellWidth, m_cellHeight, src->left, src->top, m_cellWidth, m_cellHeight,
                            StripBits(), StripInfo(), SRCCOPY) != 0;
}

std::optional<CRect> CImageArray::GetCellRect(int index) const
{
    if (index < 0 || index >= m_count || m_columns <= 0) return std::nullopt;
    // Index 5 with 4 columns and 32 × 24 cells is column 1, row 1, giving the rectangle (32,
    // 24)–(64, 48).
    const int column = index % m_columns, row = index / m_columns;
    return CRect(column * m_cellWidth, row * m_cellHeight, column * m_cellWidth + m_cellWidth,
                 row * m_cellHeight + m_cellHeight);
}
