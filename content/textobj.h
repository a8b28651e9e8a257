// The text object: the user's text (a greeting, a name, an address) laid out at the sheet's
// own resolution (306 dots per inch) into a monochrome mask and painted in its colour, so that
// screen and paper break the lines alike. Text runs horizontally, or vertically in columns
// from right to left with an "@" face; ruled lines may lie under it. A text bound to the
// attribute "name" or "address" starts from the user's stored name or address (settings
// Attrib\name and Attrib\address) and stores it again when saved.
//
// Beyond the plain look a template may give a text a band colour (BackColor, the place filled
// under the text) and the block's place across its lines (BlockAlign: top, centred or bottom;
// for columns right, centred or left), so that the typed text keeps the look the template
// shows. Text too large for its place is drawn smaller, down to 6 points; FitText tells
// whether even that fits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/obj.h"
#include "platform/gdi/gditypes.h"

enum class TextAttribute { Text, Address, Name };

class CTextObj : public CObj {
public:
    static constexpr std::size_t kMaxTextBytes = 8191;
    static constexpr std::size_t kMaxFontNameBytes = 255;
    static constexpr std::size_t kMaxAttributeBytes = 255;
    static constexpr COLORREF kRuleColor = RGB(32, 32, 32);
    static constexpr int kMaxLayoutSide = 8192;
    static constexpr int kMinFitPoints = 6;  // the smallest size text is shrunk to

    // The pixel height the text is drawn at in a place of w x h sheet units, and whether the
    // text fits there at that height.
    struct Fit {
        int pixelHeight = 0;
        bool fits = true;
    };
    Fit FitText(int w, int h) const;
    // The same for the object's own place (its last place size).
    Fit FitInPlace() const { return FitText(GetWidth(), GetHeight()); }

    explicit CTextObj(CKolajuDoc* doc);

    void Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect* clip,
              bool allObjects, bool whiteUnderlay, bool print) override;
    CPanelList* GetPanels() override;
    int GetStepImage(std::string_view command) override;
    bool IsEmpty() override { return m_text.empty(); }
    bool LoadProperties(CProperties& props) override;
    bool SaveProperties(CProperties& props) override;
    std::string TypeName() const override { return "Text"; }

    // Lays the text out in the rectangle (inclusive) with the object's face and style, in
    // the given colour on the context's white.
    void DrawTextLayout(CDC& dc, std::string_view text, const CRect& rect, int pixelHeight, int format, bool vertical,
                        COLORREF color) const;
    // The object's font at a pixel height.
    LOGFONT MakeFont(int pixelHeight, bool vertical) const;
    // Pixel height of a font size in points at 306 dots per inch.
    static int PixelHeight(int fontSize) { return int(std::int64_t(fontSize) * 306 / 72); }

    // Fields edited by the text panel.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF c) { m_color = c; }
    int GetFormat() const { return m_format; }  // 0 left/top, 1 centred, 2 right/bottom
    void SetFormat(int f) { m_format = f; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    int GetStyle() const { return m_style; }  // 0 regular, 1 bold, 2 italic, 3 bold italic
    void SetStyle(int s) { m_style = s; }
    int GetFontSize() const { return m_fontSize; }  // points
    void SetFontSize(int points) { m_fontSize = points; }
    const std::string& GetFontName() const { return m_fontName; }
    void SetFontName(std::string_view face);
    int GetRuledLine() const { return m_ruledLine; }  // 0 none, 1 under the lines, 2 on the baselines
    void SetRuledLine(int r) { m_ruledLine = r; }
    TextAttribute GetAttribute() const { return m_attribute; }
    void SetAttribute(TextAttribute a) { m_attribute = a; }
    COLORREF GetBackColor() const { return m_backColor; }  // kNoColor: no band
    void SetBackColor(COLORREF c) { m_backColor = c; }
    int GetBlockAlign() const { return m_blockAlign; }  // 0 start, 1 centred, 2 end
    void SetBlockAlign(int a) { m_blockAlign = a; }

private:
    // Draws one layer (text or ruled lines) in a colour.
    void DrawLayer(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, bool print,
                   bool rules, COLORREF color) const;
    // The size of the laid-out text at a pixel height: across (width) and down (height).
    CSize MeasureLayout(CDC& dc, int pixelHeight) const;
    // The rectangle (inclusive) the layout is drawn in, in a place of w x h, moved for the
    // block alignment.
    CRect LayoutRect(CDC& dc, int w, int h, int pixelHeight) const;

    std::string m_text;
    COLORREF m_color = 0;
    int m_format = 0;
    bool m_vertical = false;
    int m_style = 0;
    int m_fontSize = 0;
    std::string m_fontName;
    int m_ruledLine = 0;
    TextAttribute m_attribute = TextAttribute::Text;
    COLORREF m_backColor = kNoColor;
    int m_blockAlign = 0;
};

// Draws the lines as vertical columns from right to left in the rectangle (ordinary, right and
// bottom exclusive) with the context's vertical font; each column at the top, centred
// (DT_VCENTER) or at the bottom (DT_BOTTOM); DT_CENTER with DT_SINGLELINE centres the columns
// across the rectangle; DT_NOCLIP does not clip. An empty line is as wide as "AAA". Returns the
// total width used. length -1: the whole text.
int DrawVerticalText(CDC& dc, std::string_view text, int length, const CRect& rect, unsigned flags);
// Ruled lines at the pitch of the context's font: flag 1 puts them on the baselines, flag
// 0x1000 makes them vertical (from the right edge).
void DrawRuledLines(CDC& dc, std::string_view text, const CRect& rect, unsigned flags, int penStyle, int penWidth,
                    COLORREF color);
inline constexpr unsigned kRuleOnBaseline = 0x1;
inline constexpr unsigned kRuleVertical = 0x1000;

// The user's stored name or address ("" when none; the text attribute has none).
std::string ReadStoredAttribute(TextAttribute attribute);
void WriteStoredAttribute(TextAttribute attribute, std::string_view text);
const char* AttributeName(TextAttribute attribute);
