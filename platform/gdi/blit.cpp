// The blit engine. Every drawing operation that moves pixels comes here: the destination row is
// brought into "units" (one byte per pixel for 1, 4 and 8 bits, the pixel's own bytes for 24
// and 32), source and pattern are converted into the same units, and the raster operation is
// applied bytewise by the table of rop.cpp. Monochrome units are 0x00 or 0xFF.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi/pixelview.h"
#include "platform/gdi/rop.h"

namespace gdi {
namespace {

// Bytes per unit: 3 for 24-bit and 4 for 32-bit rows, 1 for every other depth, where the byte
// holds a palette index or a 0x00/0xFF monochrome value.
int UnitSize(int bitCount) { return bitCount == 24 ? 3 : bitCount == 32 ? 4 : 1; }

// Squared RGB distance to a table entry: RGB(255,0,0) against an entry with red 250 and no green
// or blue gives 25. The largest possible value, 3 × 255², stays far below the 1 << 30 start value
// of the search.
int Distance(COLORREF a, RGBQUAD q)
{
    const int dr = GetRValue(a) - q.rgbRed, dg = GetGValue(a) - q.rgbGreen, db = GetBValue(a) - q.rgbBlue;
    return dr * dr + dg * dg + db * db;
}

// Nearest colour-table entry, remembered in a small direct-mapped cache.
class NearestIndex {
public:
    NearestIndex(const RGBQUAD* table, int count) : m_table(table), m_count(count) {}
    int operator()(COLORREF c)
    {
        // Bits 20 to 31 of the multiplied colour choose one of 4096 slots, and a colour landing in
        // an occupied slot simply replaces it. Keys are stored as colour + 1, so a slot still
        // holding its initial key 0 never matches black.
        Slot& s = m_cache[((c * 2654435761u) >> 20) & 4095];
        if (s.key == c + 1) return s.index;
        // Linear search. On equal distances the earliest entry wins, because only a strictly
        // smaller distance replaces it, and an exact match ends the search.
        int best = 0, bestD = 1 << 30;
        for (int i = 0; i < m_count; ++i) {
            const int d = Distance(c, m_table[i]);
            if (d < bestD) { bestD = d; best = i; if (d == 0) break; }
        }
        s = {c + 1, best};
        return best;
    }

private:
    struct Slot { std::uint32_t key = 0; int index = 0; };
    const RGBQUAD* m_table;
    int m_count;
    // The cache lives inside the object, so each instance carries 4096 key and index pairs.
    Slot m_cache[4096];
};

// Table used when the destination is a monochrome device or has no colour table: index 0 is black,
// index 1 is white.
const RGBQUAD kBlackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

// Turns colours into destination units.
class Destination {
public:
    // A monochrome device or a view without a colour table matches against black and white only.
    // Otherwise it matches against the view's own table, with the count raised to at least 1.
    explicit Destination(const PixelView& v)
        : m_view(v), m_unit(UnitSize(v.bitCount)),
          m_nearest(v.monoDevice || !v.colors ? kBlackWhite : v.colors,
                    v.monoDevice || !v.colors ? 2 : std::max(1, v.colorCount))
    {
    }
    int Unit() const { return m_unit; }
    const PixelView& View() const { return m_view; }
    int BitCount() const { return m_view.bitCount; }
    bool IsMonochrome() const { return m_view.bitCount == 1; }

    // A colour as a brush or text would realise it (nearest available colour).
    void FromColor(COLORREF c, std::uint8_t* out)
    {
        switch (m_view.bitCount) {
        // Units are in BGR byte order, and 32-bit units get a zero fourth byte; RGB(10,20,30)
        // becomes 30, 20, 10, 0.
        case 32: out[3] = 0; [[fallthrough]];
        case 24: out[0] = std::uint8_t(GetBValue(c)); out[1] = std::uint8_t(GetGValue(c)); out[2] = std::uint8_t(GetRValue(c)); break;
        // On one-bit destinations, a nearest index other than 0 becomes 0xFF and index 0 becomes
        // 0x00.
        case 1: out[0] = m_nearest(c) ? 0xFF : 0x00; break;
        // Four- and eight-bit destinations hold the nearest palette index itself.
        default: out[0] = std::uint8_t(m_nearest(c)); break;
        }
    }
    // A colour coming from a colour source: onto a monochrome bitmap, the source context's
    // background colour becomes 1 and everything else 0.
    void FromSourceColor(COLORREF c, COLORREF srcBk, std::uint8_t* out)
    {
        // Only the low 24 bits are compared, so the top byte of either colour is ignored. A match
        // gives 0xFF and any other colour gives 0x00.
        if (m_view.monoDevice) out[0] = (c & 0xFFFFFF) == (srcBk & 0xFFFFFF) ? 0xFF : 0x00;
        else FromColor(c, out);
    }

private:
    const PixelView& m_view;
    int m_unit;
    NearestIndex m_nearest;
};

// Palette index of pixel x: unpacked from a bit or nibble for 1 and 4 bits, a plain byte
// otherwise.
int SourceIndex(const PixelView& s, const std::uint8_t* row, int x)
{
    switch (s.bitCount) {
    case 1: return GetBit(row, x);
    case 4: return GetNibble(row, x);
    default: return row[x];
    }
}

// Converts source pixels into destination units.
class SourceConverter {
public:
    SourceConverter(const PixelView& src, Destination& dst, const BlitState& st) : m_src(src), m_dst(dst), m_st(st)
    {
        // Only sources with at most 8 bits per pixel get a lookup table; direct-colour sources are
        // converted per pixel in Convert.
        m_table = src.bitCount <= 8;
        if (!m_table) return;
        const int n = 1 << src.bitCount;
        const int u = dst.Unit();
        // One entry of Unit() bytes per possible index, e.g. 16 × 3 = 48 bytes for a 4-bit source
        // drawn onto a 24-bit destination.
        m_lut.assign(std::size_t(n) * u, 0);
        const PixelView& dv = dst.View();
        // With the same depth (more than 1 bit) and identical colour tables, the index is copied
        // unchanged. This keeps duplicate table entries apart instead of folding them onto the
        // first match.
        const bool sameTable = src.bitCount == dv.bitCount && src.bitCount > 1 && !src.monoDevice && src.colors &&
                               dv.colors && dv.colorCount == src.colorCount &&
                               std::equal(src.colors, src.colors + src.colorCount, dv.colors);
        for (int i = 0; i < n; ++i) {
            std::uint8_t* out = &m_lut[std::size_t(i) * u];
            // Monochrome onto monochrome uses the bit as the unit without going through colours.
            if (src.bitCount == 1 && dst.IsMonochrome()) { out[0] = i ? 0xFF : 0x00; continue; }
            if (sameTable) { out[0] = std::uint8_t(i); continue; }
            COLORREF c;
            // Pixels of a monochrome device take the destination context's colours: 1 becomes the
            // background colour and 0 the text colour. An index past the colour table reads as
            // black.
            if (src.monoDevice) c = i ? st.bkColor : st.textColor;
            else if (src.colors && i < src.colorCount) c = ColorOf(src.colors[i]);
            else c = 0;
            // Colours from a monochrome device are realised as plain colours, so only colour
            // sources go through the source-background rule of FromSourceColor.
            if (src.monoDevice) dst.FromColor(c, out);
            else dst.FromSourceColor(c, st.srcBkColor, out);
        }
    }

    // Units of source row `row` at the source columns `cols[0..n)`.
    void Convert(const std::uint8_t* row, const int* cols, int n, std::uint8_t* out)
    {
        const int u = m_dst.Unit();
        if (m_table) {
            // One-byte units are read straight from the table; wider units are copied entry by
            // entry.
            if (u == 1) {
                for (int i = 0; i < n; ++i) out[i] = m_lut[SourceIndex(m_src, row, cols[i])];
            } else {
                for (int i = 0; i < n; ++i) std::memcpy(out + i * u, &m_lut[std::size_t(SourceIndex(m_src, row, cols[i])) * u], u);
            }
            return;
        }
        // For a direct-colour source, su is 3 or 4 bytes per pixel in BGR order, so the bytes copy
        // straight into 24- and 32-bit units. A 3-byte source gives 32-bit units a zero fourth
        // byte.
        const int su = m_src.bitCount / 8;
        const int db = m_dst.BitCount();
        if (db == 24) {
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* p = row + std::size_t(cols[i]) * su;
                out[0] = p[0]; out[1] = p[1]; out[2] = p[2];
                out += 3;
            }
        } else if (db == 32) {
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* p = row + std::size_t(cols[i]) * su;
                out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = su == 4 ? p[3] : 0;
                out += 4;
            }
        } else {
            // Palettised and one-bit destinations realise each source colour through
            // FromSourceColor, one unit per pixel.
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* p = row + std::size_t(cols[i]) * su;
                m_dst.FromSourceColor(RGB(p[2], p[1], p[0]), m_st.srcBkColor, out + i);
            }
        }
    }

    // Returns the colour a source pixel stands for, resolved the same way as the lookup table.
    // Averaging uses it because it needs colours rather than units.
    COLORREF Color(const std::uint8_t* row, int x) const
    {
        if (m_table) {
            const int i = SourceIndex(m_src, row, x);
            if (m_src.monoDevice) return i ? m_st.bkColor : m_st.textColor;
            return m_src.colors && i < m_src.colorCount ? ColorOf(m_src.colors[i]) : 0;
        }
        const std::uint8_t* p = row + std::size_t(x) * (m_src.bitCount / 8);
        return RGB(p[2], p[1], p[0]);
    }

private:
    const PixelView& m_src;
    Destination& m_dst;
    const BlitState& m_st;
    bool m_table = false;
    std::vector<std::uint8_t> m_lut;
};

// Destination row segment in units: in place for byte formats, unpacked for 1 and 4 bits.
void LoadUnits(const PixelView& d, std::uint8_t* row, int x0, int n, std::uint8_t* out)
{
    // Only used for 1- and 4-bit rows: bits become 0x00 or 0xFF, nibbles 0 to 15.
    if (d.bitCount == 1) for (int i = 0; i < n; ++i) out[i] = GetBit(row, x0 + i) ? 0xFF : 0x00;
    else for (int i = 0; i < n; ++i) out[i] = std::uint8_t(GetNibble(row, x0 + i));
}
void StoreUnits(const PixelView& d, std::uint8_t* row, int x0, int n, const std::uint8_t* in)
{
    // A unit's top bit alone decides the stored bit, so raster results other than 0x00 and 0xFF
    // are split at 0x80.
    if (d.bitCount == 1) for (int i = 0; i < n; ++i) SetBit(row, x0 + i, in[i] & 0x80);
    else for (int i = 0; i < n; ++i) SetNibble(row, x0 + i, in[i]);
}

struct AxisMap {
    std::vector<int> pick;  // nearest source coordinate per destination coordinate
    std::vector<int> lo, hi;  // box [lo, hi) per destination coordinate (shrinking modes)
    int first = 0, last = 0;  // destination coordinates whose source lies inside the source
};

// Maps each destination coordinate to the source through the centre of its pixel: pick = srcStart
// + floor((2i + 1) × srcLen / (2 × dstLen)). With srcLen 2 and dstLen 4 the picks are 0, 0, 1, 1,
// and equal lengths map one to one. The 64-bit products keep large sizes from overflowing.
AxisMap MapAxis(int dstLen, int srcStart, int srcLen, int srcLimit, bool boxes)
{
    AxisMap m;
    m.pick.resize(std::size_t(dstLen));
    for (int i = 0; i < dstLen; ++i) {
        const std::int64_t s = srcLen == dstLen ? i : (std::int64_t(2 * i + 1) * srcLen) / (std::int64_t(2) * dstLen);
        m.pick[std::size_t(i)] = int(srcStart + s);
    }
    // With srcLen positive the picks never decrease, so those inside [0, srcLimit) form one run
    // from first to last. Picks before or after the source are cut off, and the run is empty when
    // none lies inside.
    m.first = 0;
    while (m.first < dstLen && m.pick[std::size_t(m.first)] < 0) ++m.first;
    m.last = dstLen;
    while (m.last > m.first && m.pick[std::size_t(m.last - 1)] >= srcLimit) --m.last;
    // Boxes split the source length proportionally: srcLen 10 over dstLen 4 gives [0,2), [2,5),
    // [5,7), [7,10). Each box has at least one pixel and is clamped into [0, srcLimit).
    if (boxes) {
        m.lo.resize(std::size_t(dstLen));
        m.hi.resize(std::size_t(dstLen));
        for (int i = 0; i < dstLen; ++i) {
            int a = int(srcStart + std::int64_t(i) * srcLen / dstLen);
            int b = int(srcStart + std::int64_t(i + 1) * srcLen / dstLen);
            if (b <= a) b = a + 1;
            m.lo[std::size_t(i)] = std::clamp(a, 0, srcLimit - 1);
            m.hi[std::size_t(i)] = std::clamp(b, m.lo[std::size_t(i)] + 1, srcLimit);
        }
    }
    return m;
}

}  // namespace

// Reads the colour at (x, y) with no bounds check. On a palettised view without a colour table, or
// a monochrome device, index 0 reads as black and any other index as white; an index past the
// table reads as black.
COLORREF PixelColor(const PixelView& v, int x, int y)
{
    const std::uint8_t* row = v.RowFromTop(y);
    switch (v.bitCount) {
    case 24: case 32: { const std::uint8_t* p = row + std::size_t(x) * (v.bitCount / 8); return RGB(p[2], p[1], p[0]); }
    default: {
        const int i = SourceIndex(v, row, x);
        if (v.monoDevice || !v.colors) return i ? 0xFFFFFF : 0;
        return i < v.colorCount ? ColorOf(v.colors[i]) : 0;
    }
    }
}

namespace {

// The 8 x 8 pattern in destination units.
struct PatternUnits {
    // Four bytes per cell fit the widest unit, and only the first Unit() bytes are used. Without a
    // pattern every unit stays zero.
    std::uint8_t at[8][8][4] = {};
};

PatternUnits PatternOf(Destination& dest, const BlitState& st)
{
    PatternUnits pattern;
    if (!st.hasPattern) return pattern;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Monochrome pattern rows hold the leftmost pixel in bit 7. On a one-bit destination
            // the bit is the unit; elsewhere a set bit takes the background colour and a clear bit
            // the text colour.
            if (st.patternMono) {
                const int bit = (st.monoPattern[y] >> (7 - x)) & 1;
                if (dest.IsMonochrome()) pattern.at[y][x][0] = bit ? 0xFF : 0x00;
                else dest.FromColor(bit ? st.bkColor : st.textColor, pattern.at[y][x]);
            } else {
                dest.FromColor(st.colorPattern[y * 8 + x], pattern.at[y][x]);
            }
        }
    return pattern;
}

// The parts of area (inside the destination) that the clip rectangles let through.
std::vector<CRect> ClippedPieces(const PixelView& dst, const CRect& area, const BlitState& st)
{
    std::vector<CRect> pieces;
    CRect inside;
    // The area is first cut to the bitmap, so no piece reaches outside it. A clip list without
    // rectangles yields no pieces, and nothing is drawn.
    if (!inside.IntersectRect(CRect(0, 0, dst.width, dst.height), area)) return pieces;
    if (!st.clip) {
        pieces.push_back(inside);
        return pieces;
    }
    for (const CRect& c : *st.clip) {
        CRect r;
        if (r.IntersectRect(c, inside)) pieces.push_back(r);
    }
    return pieces;
}

// Reads the source rows for the destination rows, in destination units: the nearest source
// pixel, or when shrinking in BLACKONWHITE mode the AND of the box of source pixels each
// destination pixel covers, in HALFTONE mode their average colour.
class SourceSampler {
public:
    SourceSampler(const PixelView& src, const CRect& srcRect, const CRect& dstRect, Destination& dest,
                  const BlitState& st)
        : m_src(src), m_dest(dest), m_conv(src, dest, st), m_unit(dest.Unit())
    {
        // Box sampling applies only when the stretch mode asks for it and at least one axis
        // shrinks; other modes, and enlarging on both axes, use the nearest pixel. Boxes are built
        // for both axes, but ForBoxes uses them only on a shrinking one.
        const int dw = dstRect.Width(), dh = dstRect.Height(), sw = srcRect.Width(), sh = srcRect.Height();
        m_shrinkX = sw > dw;
        m_shrinkY = sh > dh;
        m_andMode = st.stretchMode == BLACKONWHITE && (m_shrinkX || m_shrinkY);
        m_averageMode = st.stretchMode == HALFTONE && (m_shrinkX || m_shrinkY);
        m_cols = MapAxis(dw, srcRect.left, sw, src.width, m_andMode || m_averageMode);
        m_rows = MapAxis(dh, srcRect.top, sh, src.height, m_andMode || m_averageMode);
    }

    // The destination rectangle whose pixels come from inside the source.
    CRect Active(const CRect& dstRect) const
    {
        // Destination pixels whose nearest source pixel lies outside the source are left out of
        // the drawing and keep their contents.
        return {dstRect.left + m_cols.first, dstRect.top + m_rows.first, dstRect.left + m_cols.last,
                dstRect.top + m_rows.last};
    }

    // A piece of n destination columns from column i0 (relative to the destination rectangle).
    void StartPiece(int i0, int n)
    {
        // The range i0 to i0 + n must lie inside Active, so every copied pick is a valid column.
        // The copy gives Convert a contiguous column list.
        m_i0 = i0;
        m_n = n;
        m_colIdx.assign(m_cols.pick.begin() + i0, m_cols.pick.begin() + i0 + n);
    }

    // Destination row j (relative to the destination rectangle) of the piece into out.
    void Row(int j, std::uint8_t* out)
    {
        if (m_andMode) AndRow(j, out);
        else if (m_averageMode) AverageRow(j, out);
        else m_conv.Convert(m_src.RowFromTop(m_rows.pick[std::size_t(j)]), m_colIdx.data(), m_n, out);
    }

private:
    // Visits every source pixel of the box of each destination column of row j.
    template <typename Visit>
    void ForBoxes(int j, Visit&& visit) const
    {
        // An axis that does not shrink uses a one-pixel box at its nearest coordinate. Source rows
        // form the outer loop, so each is fetched once per destination row.
        const int ylo = m_shrinkY ? m_rows.lo[std::size_t(j)] : m_rows.pick[std::size_t(j)];
        const int yhi = m_shrinkY ? m_rows.hi[std::size_t(j)] : ylo + 1;
        for (int sy = ylo; sy < yhi; ++sy) {
            const std::uint8_t* srow = m_src.RowFromTop(sy);
            for (int i = 0; i < m_n; ++i) {
                const int c = m_i0 + i;
                const int xlo = m_shrinkX ? m_cols.lo[std::size_t(c)] : m_cols.pick[std::size_t(c)];
                const int xhi = m_shrinkX ? m_cols.hi[std::size_t(c)] : xlo + 1;
                for (int sx = xlo; sx < xhi; ++sx) visit(i, srow, sx);
            }
        }
    }

    void AndRow(int j, std::uint8_t* out)
    {
        const int u = m_unit;
        // The accumulator starts at 0xFF and each covered pixel's unit is ANDed in. On monochrome
        // units one black pixel in the box makes the result black: units 0xFF and 0x00 give 0x00.
        // Colour units are ANDed byte by byte.
        m_acc.assign(std::size_t(m_n) * u, 0xFF);
        ForBoxes(j, [&](int i, const std::uint8_t* srow, int sx) {
            std::uint8_t unit[4];
            m_conv.Convert(srow, &sx, 1, unit);
            for (int k = 0; k < u; ++k) m_acc[std::size_t(i) * u + k] &= unit[k];
        });
        std::copy(m_acc.begin(), m_acc.end(), out);
    }

    void AverageRow(int j, std::uint8_t* out)
    {
        // Each column keeps four sums: red, green, blue and pixel count. The average comes from
        // integer division and is realised with FromColor, so the source-background rule does not
        // apply here. A box of one black and one white pixel gives RGB(127,127,127).
        m_sums.assign(std::size_t(m_n) * 4, 0);
        ForBoxes(j, [&](int i, const std::uint8_t* srow, int sx) {
            const COLORREF col = m_conv.Color(srow, sx);
            m_sums[std::size_t(i) * 4] += GetRValue(col);
            m_sums[std::size_t(i) * 4 + 1] += GetGValue(col);
            m_sums[std::size_t(i) * 4 + 2] += GetBValue(col);
            ++m_sums[std::size_t(i) * 4 + 3];
        });
        for (int i = 0; i < m_n; ++i) {
            const std::uint32_t* q = &m_sums[std::size_t(i) * 4];
            const std::uint32_t cnt = std::max<std::uint32_t>(1, q[3]);
            m_dest.FromColor(RGB(int(q[0] / cnt), int(q[1] / cnt), int(q[2] / cnt)), out + std::size_t(i) * m_unit);
        }
    }

    const PixelView& m_src;
    Destination& m_dest;
    SourceConverter m_conv;
    const int m_unit;
    AxisMap m_cols, m_rows;
    bool m_shrinkX = false, m_shrinkY = false, m_andMode = false, m_averageMode = false;
    int m_i0 = 0, m_n = 0;
    std::vector<int> m_colIdx;
    std::vector<std::uint8_t> m_acc;
    std::vector<std::uint32_t> m_sums;
};

}  // namespace

bool Blit(const PixelView& dst, const CRect& dstRect, const PixelView* src, const CRect& srcRect,
          std::uint32_t rop3, const BlitState& st)
{
    // The destination must be valid. A source is required only when the raster operation reads it.
    if (!dst.Valid()) return false;
    const std::uint8_t f = RopIndex(rop3);
    const bool usesS = RopUsesSource(f), usesP = RopUsesPattern(f);
    if (usesS && (!src || !src->Valid())) return false;
    const int dw = dstRect.Width(), dh = dstRect.Height();
    // An empty destination rectangle succeeds without drawing, while an empty source rectangle
    // fails. Without a source, the source size is taken from the destination, so only a real
    // source rectangle can fail the check.
    if (dw <= 0 || dh <= 0) return true;
    const int sw = usesS ? srcRect.Width() : dw, sh = usesS ? srcRect.Height() : dh;
    if (sw <= 0 || sh <= 0) return false;

    // dest must outlive source, which keeps a reference to it; both live until the function
    // returns.
    Destination dest(dst);
    const int u = dest.Unit();
    std::optional<SourceSampler> source;
    if (usesS) source.emplace(*src, srcRect, dstRect, dest, st);
    const PatternUnits pattern = usesP ? PatternOf(dest, st) : PatternUnits{};
    // With a source, drawing is limited to the destination pixels that map inside it, and then to
    // the bitmap and the clip.
    const std::vector<CRect> pieces = ClippedPieces(dst, source ? source->Active(dstRect) : dstRect, st);

    const RopRowFn apply = RopFunction(f);
    // Rows of 8 bits and more are worked on in place. Rows of 1 and 4 bits are unpacked into dbuf
    // and written back after the operation.
    const bool byteRow = dst.bitCount >= 8;
    std::vector<std::uint8_t> dbuf, sbuf, pbuf;
    for (const CRect& piece : pieces) {
        const int n = piece.Width();
        const std::size_t nu = std::size_t(n) * u;
        if (!byteRow) dbuf.resize(nu);
        if (usesS) sbuf.resize(nu);
        if (usesP) pbuf.resize(nu);
        if (source) source->StartPiece(piece.left - dstRect.left, n);
        for (int y = piece.top; y < piece.bottom; ++y) {
            std::uint8_t* drow = dst.RowFromTop(y);
            std::uint8_t* d;
            if (byteRow) d = drow + std::size_t(piece.left) * u;
            else { LoadUnits(dst, drow, piece.left, n, dbuf.data()); d = dbuf.data(); }
            // S and P default to the destination units, so the row function always gets valid
            // pointers, even for operations that ignore them.
            const std::uint8_t* s = d;
            const std::uint8_t* p = d;
            if (source) {
                source->Row(y - dstRect.top, sbuf.data());
                s = sbuf.data();
            }
            if (usesP) {
                // The pattern is tied to destination coordinates minus the pattern origin, wrapped
                // into 0..7 even for negative differences: y 3 with origin 5 gives (-2 % 8 + 8) %
                // 8 = 6. The pieces of one call therefore line up.
                const int py = ((y - st.patternOrgY) % 8 + 8) % 8;
                for (int i = 0; i < n; ++i) {
                    const int px = ((piece.left + i - st.patternOrgX) % 8 + 8) % 8;
                    std::memcpy(&pbuf[std::size_t(i) * u], pattern.at[py][px], u);
                }
                p = pbuf.data();
            }
            // Index 0xCC is the plain source copy (D = S), done with one memcpy.
            if (f == 0xCC) std::memcpy(d, s, nu);
            else apply(d, s, p, nu);
            if (!byteRow) StoreUnits(dst, drow, piece.left, n, d);
        }
    }
    return true;
}

}  // namespace gdi
