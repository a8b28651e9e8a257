/*
 * Draws a placeholder for an object: its sheet rectangle is mapped into the view, grown by one
 * pixel, clipped to the view, then filled with the object's blank colour and outlined in a darker
 * shade. A non-empty caption is centred in the box, in a font sized from the view and the box.
 * Every brush, pen, font, text colour and background mode selected is put back before returning.
 */
#include "app/mapping.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/dc.h"
#include "resources/strings.h"

namespace {
constexpr unsigned kBlankFace = 2609, kBlankVerticalFace = 2610;
}

void DrawBlank(const CObj& obj, CDC* dc, const CRect& place, const CRect& sheet, const CRect& view)
{
    if (!dc) return;
    const COLORREF blank = obj.GetBlankColor();
    const std::string& caption = obj.GetCaption();
    CRect r = MapSheetRect(place, sheet, view);
    r.InflateRect(1, 1);
    CRect clipped;
    // The view is treated as inclusive, hence the +1 on right and bottom; a box wholly outside it
    // draws nothing.
    if (!clipped.IntersectRect(r, CRect(view.left, view.top, view.right + 1, view.bottom + 1))) return;
    r = clipped;

    const CBrush oldBrush = dc->SelectBrush(CBrush::Solid(blank));
    const CPen oldPen =
        dc->SelectPen(CPen{PS_SOLID, 1, RGB(GetRValue(blank) / 2, GetGValue(blank) / 2, GetBValue(blank) / 2)});
    dc->Rectangle(r);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
    if (caption.empty()) return;

    LOGFONT font = dc->GetFont();
    const int viewW = view.right - view.left + 1, viewH = view.bottom - view.top + 1;
    // A tenth of the view height, capped at the box height: a view 600 high and a box 40 high give
    // 40.
    font.lfHeight = std::min(viewH / 10, r.Height());
    font.lfWidth = 0;
    font.lfStrikeOut = false;
    font.lfEscapement = 0;
    // The caption is turned only for a box no wider than tall whose first byte is 0x80 or above.
    const bool vertical = r.Width() <= r.Height() && static_cast<unsigned char>(caption[0]) >= 0x80;
    if (vertical) {
        font.lfFaceName = LoadString(kBlankVerticalFace);
        // 2700 tenths of a degree turns the text a quarter turn; its height then comes from the
        // view and box widths.
        font.lfEscapement = 2700;
        font.lfHeight = std::min(viewW / 10, r.Width());
    } else {
        font.lfFaceName = LoadString(kBlankFace);
    }
    // A view or box too small gives no height, so no caption is drawn.
    if (font.lfHeight <= 0) return;
    const LOGFONT oldFont = dc->SelectFont(font);
    if (!vertical) {
        const int textW = dc->GetTextExtent(caption).cx;
        if (textW > r.Width() && textW > 0) {
            // The height is shrunk by box width over text width, with at least 1: height 30, text
            // 300 wide and box 200 give 20.
            font.lfHeight = std::max(1, int(std::int64_t(font.lfHeight) * r.Width() / textW));
            dc->SelectFont(font);
        }
    }
    const COLORREF oldColor = dc->SetTextColor(obj.GetCaptionColor());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect box = r;
    dc->DrawText(caption, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectFont(oldFont);
}
