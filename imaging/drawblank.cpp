// The empty panel of an object: the place filled with the blank colour, framed, with the
// caption in the middle (in a vertical column for a Japanese caption in a tall place).
#include "app/mapping.h"
#include "app/obj.h"
#include "platform/gdi/dc.h"
#include "resources/strings.h"

namespace {
constexpr unsigned kBlankFace = 2609, kBlankVerticalFace = 2610;
}

void CObj::DrawBlank(CDC* dc, const CRect& place, const CRect& sheet, const CRect& view)
{
    if (!dc) return;
    CRect r = MapSheetRect(place, sheet, view);
    r.InflateRect(1, 1);
    CRect clipped;
    if (!clipped.IntersectRect(r, CRect(view.left, view.top, view.right + 1, view.bottom + 1))) return;
    r = clipped;

    const CBrush oldBrush = dc->SelectBrush(CBrush::Solid(m_blankColor));
    const CPen oldPen = dc->SelectPen(CPen{PS_SOLID, 1, RGB(GetRValue(m_blankColor) / 2, GetGValue(m_blankColor) / 2,
                                                      GetBValue(m_blankColor) / 2)});
    dc->Rectangle(r);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
    if (m_caption.empty()) return;

    LOGFONT font = dc->GetFont();
    const int viewW = view.right - view.left + 1, viewH = view.bottom - view.top + 1;
    font.lfHeight = std::min(viewH / 10, r.Height());
    font.lfWidth = 0;
    font.lfStrikeOut = false;
    font.lfEscapement = 0;
    const bool vertical = r.Width() <= r.Height() && static_cast<unsigned char>(m_caption[0]) >= 0x80;
    if (vertical) {
        font.lfFaceName = LoadString(kBlankVerticalFace);
        font.lfEscapement = 2700;
        font.lfHeight = std::min(viewW / 10, r.Width());
    } else {
        font.lfFaceName = LoadString(kBlankFace);
    }
    if (font.lfHeight <= 0) return;
    const LOGFONT oldFont = dc->SelectFont(font);
    if (!vertical) {
        const int textW = dc->GetTextExtent(m_caption).cx;
        if (textW > r.Width() && textW > 0) {
            font.lfHeight = std::max(1, int(std::int64_t(font.lfHeight) * r.Width() / textW));
            dc->SelectFont(font);
        }
    }
    const COLORREF oldColor = dc->SetTextColor(m_captionColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect box = r;
    dc->DrawText(m_caption, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectFont(oldFont);
}
