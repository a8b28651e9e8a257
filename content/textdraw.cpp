// Text layout of the text object: horizontal lines, vertical columns and ruled lines.
#include <algorithm>
#include <vector>

#include "content/textobj.h"
#include "imaging/bitmaps.h"
#include "platform/gdi/dc.h"

namespace {

// Lines split at CR, LF or CR LF.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    // The loop runs to i == size, so the last segment is always pushed: "a\r\nb\n" gives "a", "b"
    // and "" (the CR LF is skipped as one break), and empty text gives one empty line. The views
    // point into text, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace

int DrawVerticalText(CDC& dc, std::string_view text, int length, const CRect& rect, unsigned flags)
{
    // A negative length, or one at least the text size, keeps the whole text; otherwise the text
    // is cut to length bytes.
    if (length >= 0 && std::size_t(length) < text.size()) text = text.substr(0, std::size_t(length));
    int right = rect.right;
    int total = 0;
    for (std::string_view line : SplitLines(text)) {
        // An empty line is measured as "AAA", so it still takes a column of the font's thickness,
        // but with length 0 and no drawing.
        const CSize extent = dc.GetTextExtent(line.empty() ? std::string_view("AAA") : line);
        const int along = line.empty() ? 0 : extent.cx, thickness = extent.cy;
        int colRight = right;
        // With both flags, the column is centred across the rect instead of following right: width
        // 300 and thickness 40 give colRight 170, a column from 130 to 170.
        if ((flags & DT_CENTER) && (flags & DT_SINGLELINE)) colRight = rect.left + (rect.Width() + thickness) / 2;
        int top = rect.top;
        if (flags & DT_BOTTOM) top = rect.bottom - along;
        else if (flags & DT_VCENTER) top = rect.top + (rect.Height() - along) / 2;
        CRect column(colRight - thickness, top, colRight, top + along);
        // The rotation comes from the font the caller selected; DT_NOCLIP is passed on only when
        // the caller gave it.
        if (!line.empty()) dc.DrawText(line, column, DT_SINGLELINE | DT_NOPREFIX | (flags & DT_NOCLIP));
        right -= thickness;
        total += thickness;
    }
    // The returned total is the width every column used together, even when it runs past
    // rect.left.
    return total;
}

void DrawRuledLines(CDC& dc, std::string_view text, const CRect& rect, unsigned flags, int penStyle, int penWidth,
                    COLORREF color)
{
    // The pitch is the height of the given text; a zero or negative pitch draws nothing and
    // selects no pen.
    const int pitch = dc.GetTextExtent(text).cy;
    if (pitch <= 0) return;
    // On baselines every line moves back by the descent: pitch 30 and descent 7 give y = top + 23,
    // 53, 83, and the loop stops once k × pitch − descent reaches the height.
    const int descent = (flags & kRuleOnBaseline) ? dc.GetTextMetrics().tmDescent : 0;
    const CPen old = dc.SelectPen(CPen{penStyle, penWidth, color});
    if (flags & kRuleVertical) {
        for (int k = 1; k * pitch - descent < rect.Width(); ++k) {
            const int x = rect.right - k * pitch + descent;
            dc.MoveTo({x, rect.top});
            dc.LineTo({x, rect.bottom});
        }
    } else {
        for (int k = 1; k * pitch - descent < rect.Height(); ++k) {
            const int y = rect.top + k * pitch - descent;
            dc.MoveTo({rect.left, y});
            dc.LineTo({rect.right, y});
        }
    }
    dc.SelectPen(old);
}

LOGFONT CTextObj::MakeFont(int pixelHeight, bool vertical) const
{
    LOGFONT f;
    f.lfHeight = pixelHeight;
    // LOGFONT escapement is in tenths of a degree, so 2700 turns the text by 270 degrees for
    // vertical columns; bit 0 of m_style makes it bold and bit 1 italic.
    f.lfEscapement = vertical ? 2700 : 0;
    f.lfWeight = (m_style & 1) ? FW_BOLD : FW_NORMAL;
    f.lfItalic = (m_style & 2) != 0;
    f.lfOutPrecision = 2;   // character precision
    f.lfClipPrecision = 1;  // character clipping
    f.lfFaceName = m_fontName;
    return f;
}

void CTextObj::DrawTextLayout(CDC& dc, std::string_view text, const CRect& rect, int pixelHeight, int format,
                              bool vertical, COLORREF color) const
{
    // The font and colours stay selected on dc after return; with a transparent background only
    // the glyphs mark the bitmap. The area widens the inclusive rect by one to its exclusive
    // edges.
    dc.SelectFont(MakeFont(pixelHeight, vertical));
    dc.SetTextColor(color);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    CRect area(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    if (vertical) {
        // Format 1 centres, format 2 goes to the end (bottom or right), and any other value keeps
        // the start; horizontal text is drawn without DT_SINGLELINE, so each line is aligned on
        // its own.
        DrawVerticalText(dc, text, -1, area, format == 1 ? DT_VCENTER : format == 2 ? DT_BOTTOM : DT_TOP);
        return;
    }
    dc.DrawText(text, area, DT_NOPREFIX | (format == 1 ? DT_CENTER : format == 2 ? DT_RIGHT : DT_LEFT));
}

CSize CTextObj::MeasureLayout(CDC& dc, int pixelHeight) const
{
    dc.SelectFont(MakeFont(pixelHeight, m_vertical));
    if (!m_vertical) {
        CRect r(0, 0, 0, 0);
        dc.DrawText(m_text, r, DT_CALCRECT | DT_NOPREFIX);
        return {r.Width(), r.Height()};
    }
    // Columns side by side: their thicknesses add up, the longest sets the height.
    int across = 0, down = 0;
    for (std::string_view line : SplitLines(m_text)) {
        const CSize extent = dc.GetTextExtent(line.empty() ? std::string_view("AAA") : line);
        across += extent.cy;
        if (!line.empty()) down = std::max(down, extent.cx);
    }
    return {across, down};
}

CTextObj::Fit CTextObj::FitText(int w, int h) const
{
    // Each step reports fits only if the last measured size fits.
    Fit fit{PixelHeight(m_fontSize), true};
    // Size 0 is the face's default size, left as it is; so is a text without place.
    if (m_text.empty() || fit.pixelHeight <= 0 || w <= 0 || h <= 0) return fit;
    BitmapPtr probe = CreateMonoBitmap(1, 1, false);
    if (!probe) return fit;
    CDC dc(probe.get());
    auto fitsAt = [&](int px) {
        const CSize size = MeasureLayout(dc, px);
        return size.cx <= w && size.cy <= h;
    };
    // From here the size only shrinks: least is at most the font's own height, and no size above
    // pixelHeight − 1 is tried.
    if (fitsAt(fit.pixelHeight)) return fit;
    const int least = std::min(fit.pixelHeight, PixelHeight(kMinFitPoints));
    // Text grows with its height: start from the size the overflow suggests, then step down.
    const CSize full = MeasureLayout(dc, fit.pixelHeight);
    const double ratio = std::min(double(w) / std::max(1, full.cx), double(h) / std::max(1, full.cy));
    // A 200 × 51 layout in a width of 100 gives ratio 0.5, so the search starts at 25 pixels
    // rather than stepping down from 51.
    int px = std::clamp(int(fit.pixelHeight * ratio), least, fit.pixelHeight - 1);
    while (px > least && !fitsAt(px)) px = std::max(least, std::min(px - 1, px * 19 / 20));
    fit.pixelHeight = px;
    fit.fits = fitsAt(px);
    return fit;
}

CRect CTextObj::LayoutRect(CDC& dc, int w, int h, int pixelHeight) const
{
    CRect r(0, 0, w - 1, h - 1);
    // Block align 0 keeps the whole place; 1 puts half the free space before the block; any other
    // value puts all of it before.
    if (m_blockAlign == 0) return r;
    const CSize size = MeasureLayout(dc, pixelHeight);
    // The block's free space across its lines: half of it (centred) or all (end) goes before.
    if (!m_vertical) {
        const int free = std::max(0, h - size.cy);
        // With h = 100 and a 40-pixel tall block, free is 60: centred text starts at top 30,
        // end-aligned text at 60; an overflowing block gets free 0.
        r.top += m_blockAlign == 1 ? free / 2 : free;
    } else {
        const int free = std::max(0, w - size.cx);
        // Vertical columns run from the right, so the free space is taken from the right edge,
        // which moves the block left.
        r.right -= m_blockAlign == 1 ? free / 2 : free;
    }
    return r;
}
