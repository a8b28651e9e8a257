// Fonts: LOGFONT descriptions realised as QFont faces matched by fontconfig.
//
// - lfHeight > 0 is the cell height (ascent + descent) in pixels, < 0 the character height.
// - A face name beginning with "@" is the same face laid out vertically: columns run downward,
//   full-width (CJK) glyphs stand upright and advance by the line height, half-width glyphs
//   are turned a quarter clockwise and advance by their width; punctuation that changes shape
//   in vertical text uses its vertical presentation form when the face has it, otherwise small
//   marks (、。，．) move to the upper right of their cell and brackets, dashes and the long
//   vowel mark are turned. Escapement 2700 with a face without "@" turns the whole line.
// - The Japanese default faces ("ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ 明朝", ... and their
//   Latin names) map to the IPA fonts when the named face is not installed.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "platform/gdi/gditypes.h"

namespace gdi {

bool IsVerticalFont(const LOGFONT& f);
// The family actually asked of fontconfig for a face name (without "@").
QString ResolveFamily(const std::string& face);
QFont MakeQFont(const LOGFONT& f, bool antialias);

// One piece of a vertical column.
struct VerticalPiece {
    QString text;
    bool turned = false;     // drawn a quarter turn clockwise
    bool shifted = false;    // small mark moved to the upper right of its cell
    bool across = false;     // digits set upright side by side in one cell (tate-chu-yoko)
    double offset = 0;       // distance from the top of the column
    double advance = 0;      // length along the column
};
struct VerticalLine {
    std::vector<VerticalPiece> pieces;
    double length = 0;  // L: along the column
    int thickness = 0;  // T: width of the column
};
VerticalLine LayoutVertical(const QString& line, const QFont& font, bool uprightCjk);

}  // namespace gdi
