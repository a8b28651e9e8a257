// Fonts and text of the device context, drawn through QPainter.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pixelview.h"

namespace gdi {
namespace {

// Every measuring and drawing member below returns early or returns an empty value when no
// application exists.
bool HaveGui() { return QGuiApplication::instance() != nullptr; }

// Code points in these ranges count as full-width and take one whole cell in a column; 0x303F is
// left out of its range.
bool IsFullWidth(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE10 && c <= 0xFE19) ||
           (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// Vertical presentation forms of punctuation.
char32_t VerticalForm(char32_t c)
{
    // A result of 0 means there is no vertical form; TurnsInVertical and LayoutVertical test for
    // that.
    switch (c) {
    case 0x3001: return 0xFE11;  // 、
    case 0x3002: return 0xFE12;  // 。
    case 0xFF0C: return 0xFE10;  // ，
    case 0xFF1A: return 0xFE13;
    case 0xFF1B: return 0xFE14;
    case 0xFF01: return 0xFE15;
    case 0xFF1F: return 0xFE16;
    case 0x3016: return 0xFE17;
    case 0x3017: return 0xFE18;
    case 0x2026: return 0xFE19;  // …
    case 0x2025: return 0xFE30;  // ‥
    case 0x2014: return 0xFE31;
    case 0xFF08: return 0xFE35;  // （
    case 0xFF09: return 0xFE36;
    case 0xFF5B: return 0xFE37;
    case 0xFF5D: return 0xFE38;
    case 0x3014: return 0xFE39;
    case 0x3015: return 0xFE3A;
    case 0x3010: return 0xFE3B;  // 【
    case 0x3011: return 0xFE3C;
    case 0x300A: return 0xFE3D;
    case 0x300B: return 0xFE3E;
    case 0x3008: return 0xFE3F;
    case 0x3009: return 0xFE40;
    case 0x300C: return 0xFE41;  // 「
    case 0x300D: return 0xFE42;
    case 0x300E: return 0xFE43;
    case 0x300F: return 0xFE44;
    case 0xFF3B: return 0xFE47;
    case 0xFF3D: return 0xFE48;
    default: return 0;
    }
}

// These marks, when no vertical form glyph is used, are drawn upright but moved toward the
// top-right of their cell.
bool IsSmallMark(char32_t c) { return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E; }
// Characters in this list are drawn rotated a quarter turn when their vertical form glyph is not
// used.
bool TurnsInVertical(char32_t c)
{
    return VerticalForm(c) != 0 || c == 0x30FC || c == 0x301C || c == 0xFF5E || c == 0xFF0D || c == 0x2015 ||
           c == 0xFF1D || c == 0xFF1C || c == 0xFF1E || c == 0x2010;
}

struct FaceAlias { const char* name; const char* ipa; };
// The aliases are consulted only when the requested family is not installed; both the full-width
// and the ASCII spellings map to the same IPA family.
const FaceAlias kAliases[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"MS PMincho", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"}, {"MS Mincho", "IPAMincho"}, {"ＭＳ ＵＩ Ｇｏｔｈｉｃ", "IPAPGothic"},
    {"MS UI Gothic", "IPAPGothic"},
};

// Cell height / em size of a face, measured once.
double CellRatio(const QFont& f)
{
    // The cache is keyed by family, weight and italic, without the size, because the ratio is
    // measured at a fixed 200 px; the mutex serialises callers.
    static std::mutex mutex;
    static std::map<QString, double> cache;
    const QString key = f.family() + QLatin1Char('/') + QString::number(f.weight()) + (f.italic() ? "i" : "");
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont probe(f);
    probe.setPixelSize(200);
    QFontMetricsF m(probe);
    // Example: if a face at 200 px has ascent 186 and descent 46, the cell is 232 and the ratio is
    // 1.16.
    const double cell = m.ascent() + m.descent();
    // A zero cell falls back to 1.0, so MakeQFont never divides by zero.
    const double ratio = cell > 0 ? cell / 200.0 : 1.0;
    cache.emplace(key, ratio);
    return ratio;
}

}  // namespace

bool IsVerticalFont(const LOGFONT& f)
{
    // Either an "@" name or an escapement of 2700 makes the font vertical; callers separately take
    // "@" alone as the signal for upright full-width glyphs.
    return (!f.lfFaceName.empty() && f.lfFaceName[0] == '@') || f.lfEscapement == 2700;
}

QString ResolveFamily(const std::string& face)
{
    // The vertical "@" marker is not part of the family name, and an empty name falls back to
    // DejaVu Sans.
    std::string name = !face.empty() && face[0] == '@' ? face.substr(1) : face;
    if (name.empty()) return QStringLiteral("DejaVu Sans");
    const QString q = QString::fromUtf8(name.data(), qsizetype(name.size()));
    // An installed family wins over any alias; an unknown name is returned as it is.
    if (QFontDatabase::hasFamily(q)) return q;
    for (const FaceAlias& a : kAliases)
        if (name == a.name) return QString::fromLatin1(a.ipa);
    return q;  // fontconfig substitutes
}

QFont MakeQFont(const LOGFONT& lf, bool antialias)
{
    QFont f(ResolveFamily(lf.lfFaceName));
    // The weight maps as follows: 600 and above is Bold, 1 to 349 is Light, and 0 or 350 to 599 is
    // Normal.
    f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : lf.lfWeight > 0 && lf.lfWeight < 350 ? QFont::Light : QFont::Normal);
    f.setItalic(lf.lfItalic);
    f.setUnderline(lf.lfUnderline);
    f.setStrikeOut(lf.lfStrikeOut);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy((antialias ? QFont::PreferAntialias : QFont::NoAntialias) | QFont::PreferOutline));
    // Kerning and hinting are turned off so that advances do not depend on neighbouring glyphs or
    // on hinting.
    f.setHintingPreference(QFont::PreferNoHinting);
    int px = 16;
    // A negative lfHeight is the em size in pixels (-24 gives 24 px); a positive one is the cell
    // height, so with a ratio of 1.16 a height of 30 gives 30 / 1.16 ≈ 25.9, or 26 px; 0 keeps 16.
    if (lf.lfHeight < 0) px = -lf.lfHeight;
    else if (lf.lfHeight > 0) px = std::max(1, int(std::lround(lf.lfHeight / CellRatio(f))));
    f.setPixelSize(std::max(1, px));
    return f;
}

// Walks the code points, building pieces whose offsets accumulate along the column. Full-width
// characters take one cell each, digits pair into upright across pieces, and other characters
// collect into turned runs whose length is their horizontal advance.
VerticalLine LayoutVertical(const QString& line, const QFont& font, bool uprightCjk)
{
    VerticalLine out;
    QFontMetricsF m(font);
    // Thickness is the rounded cell height, and every full-width piece advances by exactly this
    // value.
    out.thickness = int(std::lround(m.ascent() + m.descent()));
    const double cell = out.thickness;
    QString run;
    // A run's advance is generally not a whole cell; DrawColumn relies on advance != thickness to
    // tell a run from a single turned full-width character.
    auto flushRun = [&] {
        if (run.isEmpty()) return;
        VerticalPiece p;
        p.text = run;
        p.turned = true;
        p.offset = out.length;
        p.advance = m.horizontalAdvance(run);
        out.length += p.advance;
        out.pieces.push_back(p);
        run.clear();
    };
    // Working on UCS-4 keeps characters beyond the BMP as single code points.
    const QList<uint> ucs = line.toUcs4();
    for (qsizetype i = 0; i < ucs.size(); ++i) {
        const char32_t c = char32_t(ucs[i]);
        const QString s = QString::fromUcs4(&c, 1);
        if (uprightCjk && c >= '0' && c <= '9') {
            // Half-width digits stand upright, two to a cell, as Japanese columns set them.
            flushRun();
            VerticalPiece p;
            p.text = s;
            // At most two digits share a cell; ++i consumes the second one, so "123" gives "12"
            // and then "3".
            if (i + 1 < ucs.size() && ucs[i + 1] >= '0' && ucs[i + 1] <= '9') p.text += QChar(char16_t(ucs[++i]));
            p.across = true;
            p.offset = out.length;
            p.advance = cell;
            out.length += cell;
            out.pieces.push_back(p);
            continue;
        }
        // Without upright layout, every character joins the turned run, so the whole line becomes
        // runs.
        if (!uprightCjk || !IsFullWidth(c)) { run += s; continue; }
        flushRun();
        VerticalPiece p;
        p.offset = out.length;
        p.advance = cell;
        const char32_t form = VerticalForm(c);
        // The presentation form is preferred only when the font has the glyph; otherwise small
        // marks are shifted, listed characters are turned, and the rest stand as they are.
        if (form && m.inFontUcs4(form)) p.text = QString::fromUcs4(&form, 1);
        else if (IsSmallMark(c)) { p.text = s; p.shifted = true; }
        else if (TurnsInVertical(c)) { p.text = s; p.turned = true; }
        else p.text = s;
        out.length += cell;
        out.pieces.push_back(p);
    }
    flushRun();
    return out;
}

}  // namespace gdi

namespace {

// The byte string is read as UTF-8.
QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QStringList SplitLines(const QString& text)
{
    QString t = text;
    // CRLF is replaced first so it makes one break rather than two; a lone CR also breaks, so
    // "a\r\nb\rc" gives three lines.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// "&x" keeps only x, so "&&" gives "&" and "&File" gives "File"; a trailing "&" is dropped.
QString StripPrefix(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) ++i;
        else if (s[i] == QLatin1Char('&')) continue;
        out += s[i];
    }
    return out;
}

// A missing bitmap or one under 24 bits per pixel gets text without antialiasing.
bool Antialias(const CBitmap* b) { return b && b->BitCount() >= 24; }

// Paints with QPainter into the part `area` of the context's bitmap: the pixels are taken into
// a 32-bit image, painted, and the changed ones written back inside the clip.
template <class Fn>
void PaintArea(CDC& dc, const CRect& want, Fn&& paint)
{
    CBitmap* bmp = dc.GetBitmap();
    if (!bmp) return;
    CRect area;
    // Nothing is painted when there is no bitmap or when the wanted area misses the clip box.
    if (!area.IntersectRect(want, dc.GetClipBox())) return;
    const gdi::PixelView v = gdi::ViewOf(*bmp);
    QImage img(area.Width(), area.Height(), QImage::Format_RGB32);
    for (int y = 0; y < area.Height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < area.Width(); ++x) {
            const COLORREF c = gdi::PixelColor(v, area.left + x, area.top + y);
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    // Comparing with this copy means only pixels the painter changed are written back, so
    // untouched pixels are never converted.
    const QImage before = img.copy();
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, Antialias(bmp));
        // Only text antialiasing depends on the target; shape antialiasing stays off, so opaque
        // background fills have hard edges.
        p.setRenderHint(QPainter::Antialiasing, false);
        // The translation lets the paint callback work in bitmap coordinates.
        p.translate(-area.left, -area.top);
        paint(p);
    }
    std::vector<CRect> pieces;
    // Without a clip rectangle list the whole area is written; with one, only its parts that fall
    // inside the area.
    if (const auto* clip = dc.ClipRects()) {
        for (const CRect& c : *clip) {
            CRect r;
            if (r.IntersectRect(c, area)) pieces.push_back(r);
        }
    } else {
        pieces.push_back(area);
    }
    const COLORREF savedText = dc.GetTextColor();
    for (const CRect& r : pieces)
        for (int y = r.top; y < r.bottom; ++y) {
            const QRgb* now = reinterpret_cast<const QRgb*>(img.constScanLine(y - area.top));
            const QRgb* was = reinterpret_cast<const QRgb*>(before.constScanLine(y - area.top));
            std::uint8_t* row = v.RowFromTop(y);
            for (int x = r.left; x < r.right; ++x) {
                const QRgb c = now[x - area.left];
                if (c == was[x - area.left]) continue;
                // 24-bit and 32-bit pixels take B, G and R bytes directly; 1-bit monochrome
                // devices take a bit set where grey is at least 128; other formats go through
                // SetPixel.
                if (v.bitCount == 24 || v.bitCount == 32) {
                    std::uint8_t* px = row + std::size_t(x) * (v.bitCount / 8);
                    px[0] = std::uint8_t(qBlue(c)); px[1] = std::uint8_t(qGreen(c)); px[2] = std::uint8_t(qRed(c));
                } else if (v.bitCount == 1 && v.monoDevice) {
                    SetBit(row, x, qGray(c) >= 128);
                } else {
                    dc.SetPixel(x, y, RGB(qRed(c), qGreen(c), qBlue(c)));
                }
            }
        }
    // The text colour saved before the write-back is put back after it, whatever the per-pixel
    // SetPixel path did.
    dc.SetTextColor(savedText);
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Draws one vertical column whose top-right corner is (right, top).
void DrawColumn(QPainter& p, const gdi::VerticalLine& col, const QFont& font, double right, double top)
{
    QFontMetricsF m(font);
    // The column spans right - thickness to right, and cx is its middle.
    const double left = right - col.thickness;
    const double cx = left + col.thickness / 2.0;
    for (const gdi::VerticalPiece& piece : col.pieces) {
        const double y = top + piece.offset;
        const double aw = m.horizontalAdvance(piece.text);
        p.save();
        if (piece.across) {
            // Squeezed across when two digits are wider than the column.
            const double room = col.thickness * 0.95;
            const double squeeze = aw > room ? room / aw : 1.0;
            p.translate(cx, y + m.ascent());
            p.scale(squeeze, 1.0);
            p.drawText(QPointF(-aw / 2.0, 0), piece.text);
        } else if (piece.turned && piece.advance != col.thickness) {
            // A run of half-width glyphs: baseline turned downward, centred across the column.
            p.translate(cx - (m.ascent() - m.descent()) / 2.0, y);
            p.rotate(90);
            p.drawText(QPointF(0, 0), piece.text);
        } else if (piece.turned) {
            // A single turned full-width character is rotated about the middle of its own cell.
            p.translate(cx, y + piece.advance / 2.0);
            p.rotate(90);
            p.drawText(QPointF(-aw / 2.0, (m.ascent() - m.descent()) / 2.0), piece.text);
        } else {
            double x = left + (col.thickness - aw) / 2.0;
            double base = y + m.ascent();
            // Shifted marks move half their advance right and half a cell up, toward the top-right
            // of the cell.
            if (piece.shifted) { x += aw / 2.0; base -= col.thickness / 2.0; }
            p.drawText(QPointF(x, base), piece.text);
        }
        p.restore();
    }
}

}  // namespace

CSize CDC::GetTextExtent(std::string_view text) const
{
    // Without an application the extent is an empty size.
    if (!gdi::HaveGui()) return {};
    const QFont f = gdi::MakeQFont(m_font, Antialias(m_bitmap));
    const QString s = ToQString(text);
    if (gdi::IsVerticalFont(m_font)) {
        const bool upright = !m_font.lfFaceName.empty() && m_font.lfFaceName[0] == '@';
        // For vertical fonts cx is the length along the column and cy is the column width.
        const gdi::VerticalLine l = gdi::LayoutVertical(s, f, upright);
        return {int(std::ceil(l.length)), l.thickness};
    }
    QFontMetricsF m(f);
    // The height is the rounded ascent + descent, the same value as tmHeight.
    return {int(std::ceil(m.horizontalAdvance(s))), int(std::lround(m.ascent() + m.descent()))};
}

TEXTMETRIC CDC::GetTextMetrics() const
{
    TEXTMETRIC tm;
    if (!gdi::HaveGui()) return tm;
    const QFont f = gdi::MakeQFont(m_font, Antialias(m_bitmap));
    QFontMetricsF m(f);
    tm.tmAscent = int(std::lround(m.ascent()));
    tm.tmDescent = int(std::lround(m.descent()));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // Internal leading is the cell minus the em pixel size, never below zero.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - f.pixelSize());
    tm.tmExternalLeading = int(std::lround(m.leading()));
    tm.tmAveCharWidth = int(std::lround(m.averageCharWidth()));
    tm.tmMaxCharWidth = int(std::lround(m.maxWidth()));
    return tm;
}

bool CDC::TextOut(int x, int y, std::string_view text)
{
    if (!m_bitmap || !gdi::HaveGui()) return false;
    const QFont f = gdi::MakeQFont(m_font, Antialias(m_bitmap));
    const QString s = ToQString(text);
    QFontMetricsF m(f);
    CRect box;
    if (gdi::IsVerticalFont(m_font)) {
        const bool upright = m_font.lfFaceName[0] == '@';
        const gdi::VerticalLine l = gdi::LayoutVertical(s, f, upright);
        // The column's right edge is at x and its top at y.
        box = CRect(x - l.thickness, y, x, y + int(std::ceil(l.length)));
        if (m_bkMode == OPAQUE) FillSolidRect(box, m_bkColor);
        // A 2 px margin lets glyph ink that reaches beyond the box still be written back.
        box.InflateRect(2, 2);
        PaintArea(*this, box, [&](QPainter& p) {
            p.setFont(f);
            p.setPen(ToQColor(m_textColor));
            DrawColumn(p, l, f, x, y);
        });
        return true;
    }
    const int w = int(std::ceil(m.horizontalAdvance(s)));
    const int h = int(std::lround(m.ascent() + m.descent()));
    box = CRect(x, y, x + w, y + h);
    if (m_bkMode == OPAQUE) FillSolidRect(box, m_bkColor);
    // The margin is a cell height sideways and 2 px up and down, for ink outside the advance box.
    box.InflateRect(h, 2);
    PaintArea(*this, box, [&](QPainter& p) {
        p.setFont(f);
        p.setPen(ToQColor(m_textColor));
        p.drawText(QPointF(x, y + m.ascent()), s);
    });
    return true;
}

int CDC::DrawText(std::string_view text, CRect& rect, unsigned format)
{
    if (!gdi::HaveGui()) return 0;
    const QFont f = gdi::MakeQFont(m_font, Antialias(m_bitmap));
    QString s = ToQString(text);
    // Unless DT_NOPREFIX is set, "&" markers are removed before layout.
    if (!(format & DT_NOPREFIX)) s = StripPrefix(s);
    QStringList lines = SplitLines(s);
    // A single line joins the split lines with no separator.
    if (format & DT_SINGLELINE) lines = QStringList{lines.join(QString())};
    QFontMetricsF m(f);

    if (gdi::IsVerticalFont(m_font)) {
        const bool upright = !m_font.lfFaceName.empty() && m_font.lfFaceName[0] == '@';
        std::vector<gdi::VerticalLine> cols;
        int total = 0;
        double longest = 0;
        for (const QString& line : lines) {
            // An empty line is laid out with placeholder text only to get a thickness; its pieces
            // and length are then cleared, so it still takes one column width.
            cols.push_back(gdi::LayoutVertical(line.isEmpty() ? QStringLiteral("AAA") : line, f, upright));
            if (line.isEmpty()) cols.back().pieces.clear(), cols.back().length = 0;
            total += cols.back().thickness;
            longest = std::max(longest, cols.back().length);
        }
        int right = rect.right;
        // Columns run from right to left; centring places the block of width total in the middle,
        // so with left 0, width 200 and total 60, right becomes 130.
        if (format & DT_CENTER) right = rect.left + (rect.Width() + total) / 2;
        if (format & DT_CALCRECT) {
            // DT_CALCRECT only reports the block and draws nothing; the return value is the total
            // width.
            rect = CRect(right - total, rect.top, right, rect.top + int(std::ceil(longest)));
            return total;
        }
        if (!m_bitmap) return 0;
        CRect clip = rect;
        PaintArea(*this, (format & DT_NOCLIP) ? CRect(rect.left - total, rect.top - 4, rect.right + total, rect.bottom + int(longest) + 4) : rect,
                  [&](QPainter& p) {
                      p.setFont(f);
                      p.setPen(ToQColor(m_textColor));
                      if (!(format & DT_NOCLIP)) p.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
                      int r = right;
                      for (const gdi::VerticalLine& col : cols) {
                          double top = rect.top;
                          // Each column is aligned on its own, by its own length.
                          if (format & DT_BOTTOM) top = rect.bottom - col.length;
                          else if (format & DT_VCENTER) top = rect.top + std::floor((rect.Height() - col.length) / 2.0);
                          if (m_bkMode == OPAQUE)
                              p.fillRect(QRectF(r - col.thickness, top, col.thickness, col.length), ToQColor(m_bkColor));
                          DrawColumn(p, col, f, r, top);
                          // The next column lies one thickness further left.
                          r -= col.thickness;
                      }
                  });
        return total;
    }

    const int pitch = int(std::lround(m.ascent() + m.descent()));
    // Each line is one pitch tall, and the return value is the total height.
    const int total = pitch * int(lines.size());
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const QString& line : lines) widest = std::max(widest, m.horizontalAdvance(line));
        // DT_CALCRECT sizes the rect to the widest line and the total height without drawing.
        rect.right = rect.left + int(std::ceil(widest));
        rect.bottom = rect.top + total;
        return total;
    }
    if (!m_bitmap) return 0;
    int top = rect.top;
    // Bottom and vertical centring apply only to a single line; for example a height of 60 and a
    // pitch of 30 give top 15; multiple lines start at rect.top.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM) top = rect.bottom - pitch;
        else if (format & DT_VCENTER) top = rect.top + (rect.Height() - pitch) / 2;
    }
    CRect area = rect;
    if (format & DT_NOCLIP) {
        double widest = 0;
        for (const QString& line : lines) widest = std::max(widest, m.horizontalAdvance(line));
        // With DT_NOCLIP the painted area grows to hold the widest line and every line, plus a
        // pitch sideways and 2 px up and down.
        area = CRect(std::min(rect.left, rect.right - int(widest)) - pitch, std::min(top, rect.top) - 2,
                     std::max(rect.right, rect.left + int(widest)) + pitch, std::max(rect.bottom, top + total) + 2);
    }
    const CRect clip = rect;
    PaintArea(*this, area, [&](QPainter& p) {
        p.setFont(f);
        if (!(format & DT_NOCLIP)) p.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
        int y = top;
        for (const QString& line : lines) {
            const double w = m.horizontalAdvance(line);
            double x = rect.left;
            // Centring floors the offset, so a width of 200 with w of 40 gives x = 80.
            if (format & DT_CENTER) x = rect.left + std::floor((rect.Width() - w) / 2.0);
            else if (format & DT_RIGHT) x = rect.right - w;
            if (m_bkMode == OPAQUE) p.fillRect(QRectF(x, y, w, pitch), ToQColor(m_bkColor));
            p.setPen(ToQColor(m_textColor));
            p.drawText(QPointF(x, y + m.ascent()), line);
            y += pitch;
        }
    });
    return total;
}
