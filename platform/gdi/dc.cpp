/*
 * Implements the context's drawing on top of gdi::Blit. StateFor copies the context's colours,
 * stretch mode, clip rectangles and realised brush into a BlitState. PatternBlt runs a source-less
 * blit of one rectangle with a given brush, and fills, lines, rectangles, polygons, pixels and
 * regions are broken into rectangles sent through it. Pen drawing turns the ROP2 mode into a
 * ternary operation by shifting its index into bits 16 to 23. Clipping keeps m_hasClip, m_clip and
 * the cached m_clipRects in step, and Blit reads the cached rectangles through ClipRects.
 */
#include "platform/gdi/dc.h"

#include <cstdlib>

#include "platform/gdi/pixelview.h"
#include "platform/gdi/rop.h"

namespace {

// Realises a brush for a blit on `dc`.
void SetPattern(gdi::BlitState& st, const CBrush& b, const CDC& dc)
{
    // A null brush sets nothing, so the caller has to clear hasPattern and patternMono first, as
    // PatternBlt does.
    switch (b.GetStyle()) {
    case CBrush::Style::Null: break;
    case CBrush::Style::Solid:
        st.hasPattern = true;
        // A solid brush fills all 64 pattern cells with its colour.
        for (COLORREF& c : st.colorPattern) c = b.Color();
        break;
    case CBrush::Style::MonoPattern:
        st.hasPattern = true;
        st.patternMono = true;
        for (int i = 0; i < 8; ++i) st.monoPattern[i] = b.Mono()[std::size_t(i)];
        break;
    case CBrush::Style::ColorPattern:
        st.hasPattern = true;
        std::copy(b.Colors().begin(), b.Colors().end(), st.colorPattern);
        break;
    case CBrush::Style::Hatch:
        st.hasPattern = true;
        // Hatch lines sit on row 7, column 7 or a diagonal; HS_BDIAGONAL lights x 7 in row 0.
        // HS_DIAGCROSS and any unknown style draw both diagonals. Cells off the line take the
        // context's background colour, and the background mode is not consulted.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool on = false;
                switch (b.HatchStyle()) {
                case HS_HORIZONTAL: on = y == 7; break;
                case HS_VERTICAL: on = x == 7; break;
                case HS_FDIAGONAL: on = x == y; break;
                case HS_BDIAGONAL: on = x == 7 - y; break;
                case HS_CROSS: on = x == 7 || y == 7; break;
                default: on = x == y || x == 7 - y; break;
                }
                st.colorPattern[y * 8 + x] = on ? b.Color() : dc.GetBkColor();
            }
        break;
    }
}

gdi::BlitState StateFor(const CDC& dst, const CDC* src)
{
    gdi::BlitState st;
    st.textColor = dst.GetTextColor();
    st.bkColor = dst.GetBkColor();
    // Without a source context, the source background is white; it is used when colour pixels are
    // reduced to monochrome.
    st.srcBkColor = src ? src->GetBkColor() : 0xFFFFFF;
    st.stretchMode = dst.GetStretchBltMode();
    // The pointer refers to the destination's cached rectangles and stays valid while that
    // context's clip is unchanged.
    st.clip = dst.ClipRects();
    SetPattern(st, dst.GetBrush(), dst);
    return st;
}

}  // namespace

CBrush CBrush::Solid(COLORREF c)
{
    CBrush b;
    b.m_style = Style::Solid;
    b.m_color = c;
    return b;
}

CBrush CBrush::Pattern(const CBitmap& bitmap)
{
    CBrush b;
    const gdi::PixelView v = gdi::ViewOf(bitmap);
    if (bitmap.IsMonochromeDevice()) {
        b.m_style = Style::MonoPattern;
        // Coordinates wrap by the bitmap size, so a smaller bitmap repeats: a 2 × 2 bitmap appears
        // four times across and four times down. Pixel x sets 0x80 >> x, which puts the leftmost
        // pixel in the top bit.
        for (int y = 0; y < 8; ++y) {
            std::uint8_t row = 0;
            for (int x = 0; x < 8; ++x)
                if (GetBit(v.RowFromTop(y % v.height), x % v.width)) row = std::uint8_t(row | (0x80 >> x));
            b.m_mono[std::size_t(y)] = row;
        }
    } else {
        b.m_style = Style::ColorPattern;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b.m_colors[std::size_t(y * 8 + x)] = gdi::PixelColor(v, x % v.width, y % v.height);
    }
    return b;
}

CBrush CBrush::MonoPattern(const std::array<std::uint8_t, 8>& rows)
{
    CBrush b;
    b.m_style = Style::MonoPattern;
    b.m_mono = rows;
    return b;
}

CBrush CBrush::Hatch(int style, COLORREF c)
{
    CBrush b;
    b.m_style = Style::Hatch;
    b.m_hatch = style;
    b.m_color = c;
    return b;
}

CBitmap* CDC::SelectBitmap(CBitmap* bitmap)
{
    CBitmap* old = m_bitmap;
    m_bitmap = bitmap;
    return old;
}

int CDC::SelectClipRgn(const CRgn* rgn)
{
    // A null region removes clipping and reports SIMPLEREGION.
    if (!rgn) {
        m_hasClip = false;
        m_clip = CRgn();
        m_clipRects.clear();
        return SIMPLEREGION;
    }
    m_hasClip = true;
    m_clip = *rgn;
    // The rectangles are cached here, so each blit reads them without asking the region.
    m_clipRects = m_clip.GetRects();
    return m_clip.Kind();
}

int CDC::IntersectClipRect(const CRect& r)
{
    CRgn rect(r);
    // Without a clip, the intersection starts from the whole bitmap selected now (an empty
    // rectangle when none is selected). The clip therefore does not grow with a bitmap selected
    // later.
    if (!m_hasClip) {
        CRgn all(m_bitmap ? CRect(0, 0, m_bitmap->Width(), m_bitmap->Height()) : CRect());
        m_clip.CombineRgn(all, rect, RGN_AND);
    } else {
        // CombineRgn writes into m_clip, so the old region is copied first to serve as an operand.
        CRgn old = m_clip;
        m_clip.CombineRgn(old, rect, RGN_AND);
    }
    m_hasClip = true;
    m_clipRects = m_clip.GetRects();
    return m_clip.Kind();
}

CRect CDC::GetClipBox() const
{
    const CRect all = m_bitmap ? CRect(0, 0, m_bitmap->Width(), m_bitmap->Height()) : CRect();
    if (!m_hasClip) return all;
    CRect r;
    r.IntersectRect(all, m_clip.GetRgnBox());
    return r;
}

bool CDC::PatternBlt(const CRect& r, const CBrush& b, std::uint32_t rop)
{
    if (!m_bitmap) return false;
    gdi::BlitState st = StateFor(*this, nullptr);
    // SetPattern only sets flags, so they are cleared before b is realised; a null brush then
    // blits with zero pattern units. An operation that reads a source fails in Blit, because no
    // source is given.
    st.hasPattern = false;
    st.patternMono = false;
    SetPattern(st, b, *this);
    return gdi::Blit(gdi::ViewOf(*m_bitmap), r, nullptr, CRect(), rop, st);
}

bool CDC::PatBlt(int x, int y, int w, int h, std::uint32_t rop)
{
    // Negative sizes are flipped: x 10 with w -4 becomes x 6, w 4, covering columns 6 to 9.
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    return PatternBlt(CRect(x, y, x + w, y + h), m_brush, rop);
}

bool CDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, std::uint32_t rop)
{
    // Equal sizes make MapAxis map each coordinate one to one.
    return StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

bool CDC::StretchBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, int sw, int sh, std::uint32_t rop)
{
    // Negative destination sizes are refused. Source sizes are passed unchanged, and Blit refuses
    // empty or negative ones.
    if (!m_bitmap || w < 0 || h < 0) return false;
    const std::uint8_t f = gdi::RopIndex(rop);
    const bool usesS = gdi::RopUsesSource(f);
    if (usesS && !src.m_bitmap) return false;
    // The source view is built only when the raster operation reads it. Passing &src makes its
    // background colour the one used for reduction to monochrome.
    const gdi::PixelView sv = usesS ? gdi::ViewOf(*src.m_bitmap) : gdi::PixelView{};
    return gdi::Blit(gdi::ViewOf(*m_bitmap), CRect(x, y, x + w, y + h), usesS ? &sv : nullptr,
                     CRect(sx, sy, sx + sw, sy + sh), rop, StateFor(*this, &src));
}

int CDC::StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                       const BITMAPINFO& info, std::uint32_t rop)
{
    if (!m_bitmap || w < 0 || h < 0) return 0;
    // The source is the DIB's pixels as described by info, not a context, so the source background
    // is white. Success returns the source height, whatever part was drawn.
    const gdi::PixelView sv = gdi::ViewOfDib(info, bits);
    if (!sv.Valid()) return 0;
    if (!gdi::Blit(gdi::ViewOf(*m_bitmap), CRect(x, y, x + w, y + h), &sv, CRect(sx, sy, sx + sw, sy + sh), rop,
                   StateFor(*this, nullptr)))
        return 0;
    return sv.height;
}

void CDC::FillSolidRect(const CRect& r, COLORREF c) { PatternBlt(r, CBrush::Solid(c), PATCOPY); }

bool CDC::FillRect(const CRect& r, const CBrush& b) { return PatternBlt(r, b, PATCOPY); }

void CDC::FillPenSpan(int x0, int x1, int y)
{
    // Moves the ROP2 index into bits 16 to 23, where ternary raster codes such as PATCOPY carry
    // their operation index.
    const std::uint32_t rop = std::uint32_t(gdi::Rop2Index(m_rop2)) << 16;
    const int w = std::max(1, m_pen.width);
    // The span widens by the pen width around its row and ends. Width 3 adds one pixel on each
    // side; width 4 adds one on the left and top and two on the right and bottom.
    PatternBlt(CRect(x0 - (w - 1) / 2, y - (w - 1) / 2, x1 + w / 2, y + w / 2 + 1), CBrush::Solid(m_pen.color), rop);
}

bool CDC::LineTo(CPoint p)
{
    // Without a bitmap the position stays; otherwise it moves to p even for a null pen.
    if (!m_bitmap) return false;
    const CPoint a = m_pos;
    m_pos = p;
    if (m_pen.style == PS_NULL) return true;
    if (m_pen.width > 1) {
        // Wide pens: one region, so that overlapping stamps are drawn once.
        std::vector<CRect> stamps;
        // Bresenham stepping with err = dx + dy (dy negative) visits every point except p, and
        // each point gets a w × w square; width 3 spans x - 1 to x + 1.
        const int w = m_pen.width;
        int x = a.x, y = a.y;
        const int dx = std::abs(p.x - a.x), dy = -std::abs(p.y - a.y);
        const int stepX = a.x < p.x ? 1 : -1, stepY = a.y < p.y ? 1 : -1;
        int err = dx + dy;
        while (x != p.x || y != p.y) {
            stamps.push_back(CRect(x - (w - 1) / 2, y - (w - 1) / 2, x + w / 2 + 1, y + w / 2 + 1));
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x += stepX; }
            if (e2 <= dx) { err += dx; y += stepY; }
        }
        // Merging the squares into one region keeps overlapping pixels from being drawn twice,
        // which matters for modes such as R2_XORPEN.
        const CRgn rgn = CRgn::FromRects(stamps);
        const std::uint32_t rop = std::uint32_t(gdi::Rop2Index(m_rop2)) << 16;
        for (const CRect& r : rgn.GetRects()) PatternBlt(r, CBrush::Solid(m_pen.color), rop);
        return true;
    }
    // One-pixel pens: Bresenham, drawn as horizontal runs; the end point is left out.
    int x = a.x, y = a.y;
    const int dx = std::abs(p.x - a.x), dy = -std::abs(p.y - a.y);
    const int stepX = a.x < p.x ? 1 : -1, stepY = a.y < p.y ? 1 : -1;
    int err = dx + dy;
    // A run is flushed when the next point changes row or is the end point. The line (0,0) to
    // (3,0) fills columns 0 to 2 in one span; (0,0) to (0,2) fills (0,0) and (0,1) as two
    // one-pixel spans. min and max let lines run right to left, and a equal to p draws nothing.
    int runStart = x;
    while (x != p.x || y != p.y) {
        const int e2 = 2 * err;
        int nx = x, ny = y;
        if (e2 >= dy) { err += dy; nx += stepX; }
        if (e2 <= dx) { err += dx; ny += stepY; }
        if (ny != y || (nx == p.x && ny == p.y)) {
            FillPenSpan(std::min(runStart, x), std::max(runStart, x) + 1, y);
            runStart = nx;
        }
        x = nx;
        y = ny;
    }
    return true;
}

bool CDC::Rectangle(const CRect& r)
{
    if (!m_bitmap || r.IsRectEmpty()) return false;
    const std::uint32_t rop = std::uint32_t(gdi::Rop2Index(m_rop2)) << 16;
    const bool pen = m_pen.style != PS_NULL;
    const int w = pen ? std::max(1, m_pen.width) : 0;
    // The brush fills inside the pen's band with the same ROP2 mode; with a null pen it covers the
    // whole rectangle.
    CRect inner(r.left + w, r.top + w, r.right - w, r.bottom - w);
    if (m_brush.GetStyle() != CBrush::Style::Null && !inner.IsRectEmpty()) PatternBlt(inner, m_brush, rop);
    if (pen) {
        const CBrush b = CBrush::Solid(m_pen.color);
        // The top strip comes first, then bottom, left and right only when there is room between
        // them. The side strips leave out the top and bottom rows, so no pixel is drawn twice. For
        // (0,0,10,10) and width 1: row 0, row 9, and columns 0 and 9 for rows 1 to 8.
        PatternBlt(CRect(r.left, r.top, r.right, std::min(r.bottom, r.top + w)), b, rop);
        if (r.bottom - w > r.top + w) {
            PatternBlt(CRect(r.left, r.bottom - w, r.right, r.bottom), b, rop);
            PatternBlt(CRect(r.left, r.top + w, std::min(r.right, r.left + w), r.bottom - w), b, rop);
            if (r.right - w > r.left + w) PatternBlt(CRect(r.right - w, r.top + w, r.right, r.bottom - w), b, rop);
        }
    }
    return true;
}

bool CDC::Polygon(const CPoint* points, int count)
{
    if (!m_bitmap || !points || count < 2) return false;
    if (m_brush.GetStyle() != CBrush::Style::Null) {
        const std::uint32_t rop = std::uint32_t(gdi::Rop2Index(m_rop2)) << 16;
        // The interior is filled from the polygon region, then the outline is drawn on top.
        const CRgn inside = CRgn::FromPolygon(points, count);
        for (const CRect& r : inside.GetRects()) PatternBlt(r, m_brush, rop);
    }
    const CPoint saved = m_pos;
    // Starting from the last point closes the outline. Since LineTo skips end points, each vertex
    // is drawn once, as the start of the next edge; the current position is restored afterwards.
    m_pos = points[count - 1];
    for (int i = 0; i < count; ++i) LineTo(points[i]);
    m_pos = saved;
    return true;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Coordinates outside the bitmap give kNoColor.
    if (!m_bitmap || x < 0 || y < 0 || x >= m_bitmap->Width() || y >= m_bitmap->Height()) return kNoColor;
    return gdi::PixelColor(gdi::ViewOf(*m_bitmap), x, y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    if (!m_bitmap) return kNoColor;
    // Reading back returns the colour actually stored after nearest-colour realisation, or
    // kNoColor outside the bitmap.
    PatternBlt(CRect(x, y, x + 1, y + 1), CBrush::Solid(c), PATCOPY);
    return GetPixel(x, y);
}

bool CDC::FillRgn(const CRgn& rgn, const CBrush& b)
{
    if (!m_bitmap) return false;
    // Always uses PATCOPY, whatever the ROP2 mode.
    for (const CRect& r : rgn.GetRects()) PatternBlt(r, b, PATCOPY);
    return true;
}

bool CDC::FrameRgn(const CRgn& rgn, const CBrush& b, int w, int h)
{
    if (!m_bitmap) return false;
    CRgn inner = rgn, moved, tmp;
    // inner keeps the points whose neighbours w to the left and right and h above and below also
    // lie in the region. The difference leaves a band w wide at the sides and h high at top and
    // bottom; a 10 × 10 square with w = h = 1 gives a one-pixel ring.
    const int offsets[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
    for (const auto& o : offsets) {
        moved = rgn;
        moved.OffsetRgn(o[0], o[1]);
        // CombineRgn writes into inner, so its current value is copied first to serve as an
        // operand.
        tmp = inner;
        inner.CombineRgn(tmp, moved, RGN_AND);
    }
    CRgn frame;
    frame.CombineRgn(rgn, inner, RGN_DIFF);
    return FillRgn(frame, b);
}

bool CDC::InvertRgn(const CRgn& rgn)
{
    if (!m_bitmap) return false;
    // DSTINVERT reads neither source nor pattern, so the null brush is enough.
    for (const CRect& r : rgn.GetRects()) PatternBlt(r, CBrush(), DSTINVERT);
    return true;
}
