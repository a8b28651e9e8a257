/*
 * Stores, loads and draws the text object. LoadProperties reads each field with a default, clamps
 * the block alignment and, for a name or address left empty, takes the text from the user's
 * settings. SaveProperties writes the fields back and stores the name or address again. Draw fills
 * the optional band, then has DrawLayer draw the text and, when asked, the ruled lines. DrawLayer
 * renders a white-on-black coverage bitmap and blends it in the ink colour, falling back to a mask
 * when that blend cannot be made. Print output goes to the target's DIB and screen output to its
 * device context.
 */
#include "content/textobj.h"

#include <algorithm>

#include "app/mapping.h"
#include "content/panellist.h"
#include "app/paths.h"
#include "app/properties.h"
#include "content/contentids.h"
#include "content/placedpicture.h"
#include "imaging/bitmaps.h"
#include "imaging/packeddib.h"
#include "imaging/resample.h"
#include "imaging/sheetdraw.h"
#include "platform/registry.h"
#include "platform/textcodec.h"
#include "resources/strings.h"

// Gives the name used both in the saved Attribute property and as the settings value name;
// anything other than Address or Name gives "text".
const char* AttributeName(TextAttribute attribute)
{
    switch (attribute) {
    case TextAttribute::Address: return "address";
    case TextAttribute::Name: return "name";
    default: return "text";
    }
}

namespace {

// On screen as at print: the layout's coverage (white on black at the place's size), resized to
// the shown size and blended into the page in the ink colour. False where the page cannot take
// it (no colour page, a clip, or a part too large to blend at each redraw).
bool BlendOnPage(CDC& dc, const CRect& dst, const CBitmap& coverage, COLORREF color)
{
    // 2 << 20 is 2,097,152 pixels, about 1448 x 1448; a larger shown size returns false, and
    // DrawLayer then takes its mask path.
    constexpr std::int64_t kMaxScreenPart = std::int64_t(2) << 20;
    CBitmap* page = BlendablePage(dc);
    const int w = dst.Width(), h = dst.Height();
    // A null page means the context cannot take a blend. The 64-bit product keeps w * h from
    // overflowing int.
    if (!page || w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxScreenPart) return false;
    CPackedDIB sized;
    // The coverage is made at the place's size and resampled here from its full size to the shown
    // size.
    if (!ResizePart(coverage, CRect(0, 0, coverage.Width(), coverage.Height()), w, h, sized)) return false;
    BlendIntoPage(*page, dst, nullptr, color, sized);
    return true;
}

}  // namespace

std::string ReadStoredAttribute(TextAttribute attribute)
{
    // The plain text attribute has no stored value, so it reads as empty without touching the
    // registry.
    if (attribute == TextAttribute::Text) return {};
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The read limit is one byte past kMaxAttributeBytes; a missing value gives an empty string.
    return ReadRegistryString("Attrib", AttributeName(attribute), "", CTextObj::kMaxAttributeBytes + 1).value_or("");
}

void WriteStoredAttribute(TextAttribute attribute, std::string_view text)
{
    if (attribute == TextAttribute::Text) return;
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The text is cut to a UTF-8 prefix of at most kMaxAttributeBytes bytes before it is stored.
    WriteRegistryString("Attrib", AttributeName(attribute), platform::Utf8Prefix(text, CTextObj::kMaxAttributeBytes));
}

CTextObj::CTextObj(CKolajuDoc* doc) : CObj(doc) { m_caption = LoadString(sid::kCaptionText); }

// Text longer than kMaxTextBytes is cut to a UTF-8 prefix of at most that many bytes; SetFontName
// does the same with kMaxFontNameBytes.
void CTextObj::SetText(std::string_view text) { m_text = std::string(platform::Utf8Prefix(text, kMaxTextBytes)); }

void CTextObj::SetFontName(std::string_view face) { m_fontName = std::string(platform::Utf8Prefix(face, kMaxFontNameBytes)); }

CPanelList* CTextObj::GetPanels() { return SinglePanelList<CTextObj>("property", sid::kPanelTextPreference, "CTextDlg"); }

int CTextObj::GetStepImage(std::string_view)
{
    switch (m_attribute) {
    case TextAttribute::Address: return 7;
    case TextAttribute::Name: return 8;
    default: return 5;
    }
}

bool CTextObj::LoadProperties(CProperties& props)
{
    // The base properties come first; if they fail, no text field is read.
    if (!CObj::LoadProperties(props)) return false;
    SetText(props.GetString("Text").value_or(""));
    std::uint32_t color = 0;
    props.GetUInt("Color", color);
    m_color = color;
    // These are zeroed before the GetInt calls, so a missing key leaves 0 rather than an earlier
    // value.
    m_format = m_style = m_fontSize = m_ruledLine = 0;
    props.GetInt("Format", m_format);
    // The text is vertical when Orientation begins with "@"; a missing key gives an empty string
    // and so horizontal text.
    m_vertical = props.GetString("Orientation").value_or("").starts_with("@");
    props.GetInt("Style", m_style);
    props.GetInt("FontSize", m_fontSize);
    SetFontName(props.GetString("FontName").value_or(""));
    props.GetInt("RuledLine", m_ruledLine);
    const std::string attribute = props.GetString("Attribute").value_or("");
    // Case is ignored, so "Address" and "NAME" both match; any other or missing value makes the
    // object plain text.
    m_attribute = EqualsNoCase(attribute, "address") ? TextAttribute::Address
                : EqualsNoCase(attribute, "name")    ? TextAttribute::Name
                                                     : TextAttribute::Text;
    // A name or address left empty by the file is the one the user typed last time; an undo
    // back to the empty text keeps it empty.
    if (m_text.empty() && !IsRestoring()) SetText(ReadStoredAttribute(m_attribute));
    // A missing BackColor keeps kNoColor, which Draw takes as no band.
    std::uint32_t back = kNoColor;
    props.GetUInt("BackColor", back);
    m_backColor = back;
    m_blockAlign = 0;
    props.GetInt("BlockAlign", m_blockAlign);
    // Values outside 0 to 2, for example 3 or -1, fall back to 0.
    if (m_blockAlign < 0 || m_blockAlign > 2) m_blockAlign = 0;
    return true;
}

bool CTextObj::SaveProperties(CProperties& props)
{
    props.AddString("Type", "Text");
    if (!CObj::SaveProperties(props)) return false;
    // An empty text is not written, so on load it reads as empty and a name or address picks up
    // the stored value.
    if (!m_text.empty()) props.AddString("Text", m_text);
    props.AddHex("Color", m_color);
    props.AddInt("Format", m_format);
    props.AddString("Orientation", m_vertical ? "@" : "");
    props.AddInt("Style", m_style);
    props.AddInt("FontSize", m_fontSize);
    props.AddString("FontName", m_fontName);
    props.AddInt("RuledLine", m_ruledLine);
    props.AddString("Attribute", AttributeName(m_attribute));
    // Band and block alignment are written only when they differ from the defaults that
    // LoadProperties assumes.
    if (m_backColor != kNoColor) props.AddHex("BackColor", m_backColor);
    if (m_blockAlign != 0) props.AddInt("BlockAlign", m_blockAlign);
    // Each save also stores the text as the user's name or address; for the Text attribute the
    // call returns at once.
    WriteStoredAttribute(m_attribute, m_text);
    return true;
}

void CTextObj::Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect*,
                    bool, bool, bool print)
{
    // An empty text draws only a placeholder on screen and nothing at print.
    if (m_text.empty()) {
        if (!print && target.dc) DrawBlank(*this, target.dc, place, sheet, view);
        return;
    }
    const CRect object = ObjectRect(place, sheet);
    // The band is filled before the text so that the text lies on top of it.
    if (m_backColor != kNoColor) {
        // The template's band under the text.
        if (print && target.dib) target.dib->FillRect(MapInclusive(object, sheet, view), m_backColor);
        else if (!print && target.dc) target.dc->FillSolidRect(MapSheetRect(object, sheet, view), m_backColor);
    }
    // The text is drawn first in the ink colour. Ruled lines, for modes 1 and 2 only, are drawn
    // over it in kRuleColor.
    DrawLayer(target, object, sheet, view, print, false, m_color);
    if (m_ruledLine == 1 || m_ruledLine == 2) DrawLayer(target, ObjectRect(place, sheet), sheet, view, print, true, kRuleColor);
}

void CTextObj::DrawLayer(const DrawTarget& target, const CRect& object, const CRect& sheet, const CRect& view,
                         bool print, bool rules, COLORREF color) const
{
    // Object rectangles are inclusive, so a rectangle from 0 to 99 is 100 wide. The 64-bit
    // arithmetic keeps the subtraction from overflowing.
    const std::int64_t w64 = std::int64_t(object.right) - object.left + 1, h64 = std::int64_t(object.bottom) - object.top + 1;
    // The layout is made at the place's size; a place far beyond any sheet is not drawn.
    if (w64 <= 0 || h64 <= 0 || w64 > kMaxLayoutSide || h64 > kMaxLayoutSide) return;
    const int w = int(w64), h = int(h64);
    // Text and ruled lines use the same fitted height, so the rules follow the pitch of the drawn
    // lines.
    const int pixelHeight = FitText(w, h).pixelHeight;
    // Draws the shape into the context it is given. It is called once for the coverage bitmap and
    // again for the mask if blending fails.
    auto drawShape = [&](CDC& dc, COLORREF ink) {
        if (rules) {
            dc.SelectFont(MakeFont(pixelHeight, m_vertical));
            // Mode 2 puts the rules on the baselines; vertical text gets vertical rules.
            const unsigned flags = (m_ruledLine == 2 ? kRuleOnBaseline : 0) | (m_vertical ? kRuleVertical : 0);
            DrawRuledLines(dc, m_text, CRect(0, 0, w, h), flags, PS_SOLID, 2, ink);
        } else {
            DrawTextLayout(dc, m_text, LayoutRect(dc, w, h, pixelHeight), pixelHeight, m_format, m_vertical, ink);
        }
    };
    // Print needs the DIB and screen needs the context; without the one required, nothing is
    // drawn.
    if (print ? !target.dib : !target.dc) return;
    // Anti-aliased: the layout drawn white on black says how much of each pixel it covers.
    if (BitmapPtr coverage = CreateDIB(w, h)) {
        CDC coverageDC(coverage.get());
        drawShape(coverageDC, RGB(255, 255, 255));
        // A successful blend is final. A failed blend, or a failed CreateDIB, falls through to the
        // mask path.
        if (print ? BlendColorByCoverage(*target.dib, MapInclusive(object, sheet, view), *coverage, color)
                  : BlendOnPage(*target.dc, MapSheetRect(object, sheet, view), *coverage, color))
            return;
    }
    BitmapPtr mask = CreateMonoBitmap(w, h, false);
    if (!mask) return;
    CDC maskDC(mask.get());
    drawShape(maskDC, 0);
    if (print) {  // too large to blend: drawn in the colour where the mask shows the text
        CPackedDIB bits;
        // If the mask cannot be packed, nothing is printed.
        if (bits.FromBitmap(*mask, 1))
            target.dib->Compose(MapInclusive(object, sheet, view), nullptr, CRect(0, 0, w - 1, h - 1), color, ComposeMode::FillOutsideMask, &bits);
        return;
    }
    const CRect dst = MapSheetRect(object, sheet, view);
    const int W = dst.Width(), H = dst.Height();
    // On screen the mask is stretched to the shown size; a shown size of zero or above
    // kMaxLayoutSide draws nothing.
    BitmapPtr shape = W > 0 && H > 0 && W <= kMaxLayoutSide && H <= kMaxLayoutSide ? CreateBitmap(W, H) : nullptr;
    BitmapPtr paint = shape ? CreateCompatibleBitmap(W, H) : nullptr;
    if (!paint) return;
    CDC shapeDC(shape.get()), paintDC(paint.get());
    shapeDC.StretchBlt(0, 0, W, H, maskDC, 0, 0, w, h, SRCCOPY);
    // GDI uses the text and background colours set here when a monochrome source is copied into a
    // colour bitmap.
    paintDC.SetTextColor(color);
    paintDC.SetBkColor(RGB(255, 255, 255));
    paintDC.BitBlt(0, 0, W, H, shapeDC, 0, 0, SRCCOPY);
    // The shape is inverted only after the copy, so the paint bitmap keeps the uninverted colours
    // while DrawTransparent receives the inverted shape.
    shapeDC.PatBlt(0, 0, W, H, DSTINVERT);
    DrawTransparent(*target.dc, *paint, *shape, dst, CRect(0, 0, W, H));
}
