// Device context over a memory bitmap: the drawing state (colours, modes, brush, pen, font,
// clip region) and every drawing operation the system uses. Coordinates are pixels of the
// selected bitmap, y downward from its top row; rectangles are ordinary (right and bottom
// exclusive). A context does not own the bitmap selected into it.
//
// Pixel moves (PatBlt, BitBlt, StretchBlt, StretchDIBits, fills, regions, lines) are done by
// our own blit engine with any ternary raster operation; text goes through QPainter (a
// QGuiApplication must exist). Fonts are LOGFONT descriptions mapped to QFont faces through
// fontconfig; "@face" means the face laid out vertically (font.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gditypes.h"
#include "platform/gdi/region.h"

constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5;
constexpr int PS_SOLID = 0, PS_NULL = 5;

class CBrush {
public:
    enum class Style { Null, Solid, MonoPattern, ColorPattern, Hatch };
    CBrush() = default;  // the null brush
    static CBrush Solid(COLORREF c);
    // Pattern from the top-left 8 x 8 pixels of a bitmap: a monochrome bitmap gives a
    // monochrome pattern (bit 0 drawn in the text colour, bit 1 in the background colour),
    // any other bitmap a colour pattern.
    static CBrush Pattern(const CBitmap& bitmap);
    static CBrush MonoPattern(const std::array<std::uint8_t, 8>& rowsTopDown);
    static CBrush Hatch(int style, COLORREF c);

    Style GetStyle() const { return m_style; }
    COLORREF Color() const { return m_color; }
    const std::array<std::uint8_t, 8>& Mono() const { return m_mono; }
    const std::array<COLORREF, 64>& Colors() const { return m_colors; }
    int HatchStyle() const { return m_hatch; }

private:
    Style m_style = Style::Null;
    COLORREF m_color = 0;
    int m_hatch = 0;
    std::array<std::uint8_t, 8> m_mono{};
    std::array<COLORREF, 64> m_colors{};
};

struct CPen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

class CDC {
public:
    CDC() = default;
    explicit CDC(CBitmap* bitmap) : m_bitmap(bitmap) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Selects a bitmap (or none) and returns the previous one.
    CBitmap* SelectBitmap(CBitmap* bitmap);
    CBitmap* GetBitmap() const { return m_bitmap; }

    COLORREF SetTextColor(COLORREF c) { return Swap(m_textColor, c); }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF c) { return Swap(m_bkColor, c); }
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode) { return Swap(m_bkMode, mode); }
    int GetBkMode() const { return m_bkMode; }
    int SetROP2(int mode) { return Swap(m_rop2, mode); }
    int GetROP2() const { return m_rop2; }
    int SetStretchBltMode(int mode) { return Swap(m_stretchMode, mode); }
    int GetStretchBltMode() const { return m_stretchMode; }
    CBrush SelectBrush(const CBrush& b) { return Swap(m_brush, b); }
    const CBrush& GetBrush() const { return m_brush; }
    CPen SelectPen(const CPen& p) { return Swap(m_pen, p); }
    const CPen& GetPen() const { return m_pen; }
    LOGFONT SelectFont(const LOGFONT& f) { return Swap(m_font, f); }
    const LOGFONT& GetFont() const { return m_font; }

    // Clipping: null removes the clip. Returns the kind of the new clip region.
    int SelectClipRgn(const CRgn* rgn);
    int IntersectClipRect(const CRect& r);
    // Bounding box of what may be drawn (the bitmap's area when nothing clips).
    CRect GetClipBox() const;

    bool PatBlt(int x, int y, int w, int h, std::uint32_t rop);
    bool BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, std::uint32_t rop);
    bool StretchBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, int sw, int sh, std::uint32_t rop);
    // Draws rows of a device-independent bitmap (sy counted from the top of the picture).
    // Returns the number of rows drawn (the source height) or 0.
    int StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                      const BITMAPINFO& info, std::uint32_t rop);

    void FillSolidRect(const CRect& r, COLORREF c);
    bool FillRect(const CRect& r, const CBrush& b);
    // Outline with the pen (ROP2 mode), inside with the brush.
    bool Rectangle(const CRect& r);
    bool Polygon(const CPoint* points, int count);
    CPoint MoveTo(CPoint p) { return Swap(m_pos, p); }
    bool LineTo(CPoint p);  // the end point itself is not drawn
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF c);

    bool FillRgn(const CRgn& rgn, const CBrush& b);
    bool PaintRgn(const CRgn& rgn) { return FillRgn(rgn, m_brush); }
    bool FrameRgn(const CRgn& rgn, const CBrush& b, int w, int h);
    bool InvertRgn(const CRgn& rgn);

    // Text (text.cpp). With a vertical font the text runs downward in columns from right to
    // left; TextOut's point is then the top-right corner of the column.
    bool TextOut(int x, int y, std::string_view text);
    int DrawText(std::string_view text, CRect& rect, unsigned format);
    // Extent of one line: along the writing direction (cx) and across it (cy).
    CSize GetTextExtent(std::string_view text) const;
    TEXTMETRIC GetTextMetrics() const;

    // Internal: the destination clip as rectangles (null when nothing clips).
    const std::vector<CRect>* ClipRects() const { return m_hasClip ? &m_clipRects : nullptr; }

private:
    template <class T, class U>
    static T Swap(T& field, const U& value) { T old = field; field = value; return old; }
    bool PatternBlt(const CRect& r, const CBrush& b, std::uint32_t rop);
    void FillPenSpan(int x0, int x1, int y);

    CBitmap* m_bitmap = nullptr;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_rop2 = R2_COPYPEN;
    int m_stretchMode = BLACKONWHITE;
    CBrush m_brush = CBrush::Solid(0xFFFFFF);
    CPen m_pen;
    LOGFONT m_font;
    CPoint m_pos;
    bool m_hasClip = false;
    CRgn m_clip;
    std::vector<CRect> m_clipRects;
};
