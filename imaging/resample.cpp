#include "imaging/resample.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

#include "imaging/packeddib.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pixelview.h"

namespace {

constexpr int kWeightBits = 14;     // the weights of one target pixel add up to 1 << kWeightBits
constexpr int kAcrossExtraBits = 4;  // precision kept between the two passes

// Which source pixels make one target pixel along one axis, and how much each counts.
struct AxisTaps {
    int outLen = 0, maxTaps = 0;
    std::vector<int> first, count, weight;  // weight: maxTaps entries per target pixel

    const int* Weights(int i) const { return &weight[std::size_t(i) * std::size_t(maxTaps)]; }
};

// The cubic convolution kernel (a = -1/2) over distances measured in target pixels: sharp, and
// nearly blind to patterns finer than a target pixel whatever the ratio.
double Cubic(double t)
{
    t = std::abs(t);
    if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
    if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    return 0;
}

// The Lanczos kernel of three lobes: it lets through far less of what lies just above the
// target's finest pattern (a 1-pixel grating shown at 66-75 %), at some ringing.
double Lanczos3(double t)
{
    t = std::abs(t);
    if (t < 1e-9) return 1;
    if (t >= 3) return 0;
    const double pt = std::numbers::pi * t;
    return 3 * std::sin(pt) * std::sin(pt / 3) / (pt * pt);
}

// Filter over [partStart, partStart + partLen) of an axis of srcLen pixels reduced to outLen:
// target pixel i is centred at partStart + (i + 0.5) * scale and reaches two target pixels
// (three for Lanczos) to each side.
AxisTaps Taps(int srcLen, int partStart, int partLen, int outLen, ReduceKernel kernel = ReduceKernel::Cubic)
{
    AxisTaps t;
    t.outLen = outLen;
    const double scale = double(partLen) / outLen;
    if (partLen == outLen) {
        t.maxTaps = 1;
        for (int i = 0; i < outLen; ++i) t.first.push_back(partStart + i), t.count.push_back(1), t.weight.push_back(1 << kWeightBits);
        return t;
    }
    const bool lanczos = kernel == ReduceKernel::Lanczos3;
    const double radius = (lanczos ? 3 : 2) * scale;
    t.maxTaps = int(std::ceil(2 * radius)) + 2;
    t.first.resize(std::size_t(outLen));
    t.count.resize(std::size_t(outLen));
    t.weight.assign(std::size_t(outLen) * std::size_t(t.maxTaps), 0);
    std::vector<double> w(std::size_t(t.maxTaps));
    for (int i = 0; i < outLen; ++i) {
        const double centre = partStart + (i + 0.5) * scale;
        const int lo = std::max(0, int(std::floor(centre - radius)));
        const int hi = std::min(srcLen, std::min(lo + t.maxTaps, int(std::ceil(centre + radius)) + 1));
        double total = 0;
        int n = 0, firstUsed = -1;
        for (int x = lo; x < hi; ++x) {
            const double v = lanczos ? Lanczos3((x + 0.5 - centre) / scale) : Cubic((x + 0.5 - centre) / scale);
            if (v == 0 && firstUsed < 0) continue;
            if (firstUsed < 0) firstUsed = x;
            w[std::size_t(x - firstUsed)] = v;
            total += v;
            n = x - firstUsed + 1;
        }
        if (firstUsed < 0 || total <= 0) {  // cannot happen inside the picture; keep the pixel itself
            firstUsed = std::clamp(int(centre), 0, srcLen - 1), n = 1, w[0] = total = 1;
        }
        int* out = &t.weight[std::size_t(i) * std::size_t(t.maxTaps)];
        int sum = 0, biggest = 0;
        for (int k = 0; k < n; ++k) {
            out[k] = int(std::lround(w[std::size_t(k)] / total * (1 << kWeightBits)));
            sum += out[k];
            if (out[k] > out[biggest]) biggest = k;
        }
        // (The weights may be negative at the kernel's far ends; they still add up to one.)
        out[biggest] += (1 << kWeightBits) - sum;
        t.first[std::size_t(i)] = firstUsed;
        t.count[std::size_t(i)] = n;
    }
    return t;
}

// Source row y (from the top), columns [x0, x1), as blue, green, red bytes.
const std::uint8_t* RowBgr(const PictureRows& src, int y, int x0, int x1, std::vector<std::uint8_t>& scratch)
{
    const std::uint8_t* row = src.RowFromTop(y);
    if (src.bitCount == 24) return row + std::size_t(x0) * 3;
    scratch.resize(std::size_t(x1 - x0) * 3);
    std::uint8_t* o = scratch.data();
    for (int x = x0; x < x1; ++x, o += 3) {
        if (src.bitCount == 32) {
            std::memcpy(o, row + std::size_t(x) * 4, 3);
            continue;
        }
        const int index = src.bitCount == 8 ? row[x] : GetNibble(row, x);
        const RGBQUAD q = src.table ? src.table[index] : RGBQUAD{};
        o[0] = q.rgbBlue, o[1] = q.rgbGreen, o[2] = q.rgbRed;
    }
    return scratch.data();
}

void Across(const std::uint8_t* bgr, int x0, const AxisTaps& t, std::int16_t* out)
{
    constexpr int shift = kWeightBits - kAcrossExtraBits;
    for (int i = 0; i < t.outLen; ++i, out += 3) {
        const std::uint8_t* p = bgr + std::size_t(t.first[std::size_t(i)] - x0) * 3;
        const int* w = t.Weights(i);
        int b = 0, g = 0, r = 0;
        for (int k = 0, n = t.count[std::size_t(i)]; k < n; ++k, p += 3) b += p[0] * w[k], g += p[1] * w[k], r += p[2] * w[k];
        const int half = 1 << (shift - 1);
        out[0] = std::int16_t((b + half) >> shift);
        out[1] = std::int16_t((g + half) >> shift);
        out[2] = std::int16_t((r + half) >> shift);
    }
}

// Target rows of 24-bit pixels from source rows filtered across (`perPixel` values for each
// target pixel: 3, or 1 written to all three bytes) and weighed down. A ring of rows filtered
// across: each source row is filtered once, by filterAcross(y, filtered), when first needed; it
// returns the value (0..255) every pixel of the row has, or -1. Target rows made only of rows
// of one such value are that value, as the weights add up to one.
template <class FilterAcross>
void AverageDown(const AxisTaps& rows, int outW, int perPixel, FilterAcross filterAcross, std::uint8_t* out,
                 std::ptrdiff_t outStride)
{
    const int ringRows = rows.maxTaps;
    const std::size_t rowLen = std::size_t(outW) * std::size_t(perPixel);
    std::vector<std::int16_t> ring(std::size_t(ringRows) * rowLen);
    std::vector<int> ringY(std::size_t(ringRows), -1), ringValue(std::size_t(ringRows), -1);
    std::vector<int> acc(rowLen);
    constexpr int shift = kWeightBits + kAcrossExtraBits;
    for (int j = 0; j < rows.outLen; ++j) {
        const int fy = rows.first[std::size_t(j)], ny = rows.count[std::size_t(j)];
        const int* wy = rows.Weights(j);
        std::uint8_t* o = out + std::ptrdiff_t(j) * outStride;
        int value = -1;
        for (int k = 0; k < ny; ++k) {
            const int y = fy + k;
            const std::size_t slot = std::size_t(y % ringRows);
            if (ringY[slot] != y) {
                ringValue[slot] = filterAcross(y, &ring[slot * rowLen]);
                ringY[slot] = y;
            }
            value = k == 0 || ringValue[slot] == value ? ringValue[slot] : -1;
        }
        if (value >= 0) {
            std::memset(o, value, std::size_t(outW) * 3);
            continue;
        }
        std::fill(acc.begin(), acc.end(), 0);
        for (int k = 0; k < ny; ++k) {
            const std::int16_t* filtered = &ring[std::size_t((fy + k) % ringRows) * rowLen];
            const int w = wy[k];
            for (std::size_t i = 0; i < rowLen; ++i) acc[i] += filtered[i] * w;
        }
        for (std::size_t i = 0; i < rowLen; ++i) {
            const auto v = std::uint8_t(std::clamp((acc[i] + (1 << (shift - 1))) >> shift, 0, 255));
            if (perPixel == 3) o[i] = v;
            else o[3 * i] = o[3 * i + 1] = o[3 * i + 2] = v;
        }
    }
}

// An 8-bit picture whose table is the greys 0..255 (an index is its own brightness).
BitmapPtr CreateGrey(int w, int h)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biBitCount = 8;
    info.bmiColors.resize(256);
    for (int i = 0; i < 256; ++i) info.bmiColors[std::size_t(i)] = QuadOf(RGB(i, i, i));
    return CreateDIBSection(info);
}

}  // namespace

PictureRows RowsOf(const CBitmap& b)
{
    const gdi::PixelView v = gdi::ViewOf(b);
    PictureRows r;
    r.bits = v.bits;
    r.width = v.width;
    r.height = v.height;
    r.stride = v.stride;
    r.bitCount = v.monoDevice ? 1 : v.bitCount;
    r.table = v.colors;
    // A palette picture without its whole table cannot be averaged.
    if (r.bitCount <= 8 && v.colorCount < (1 << r.bitCount)) r.table = nullptr, r.bitCount = 0;
    return r;
}

PictureRows RowsOf(const CPackedDIB& dib)
{
    PictureRows r;
    if (dib.IsEmpty()) return r;
    r.bits = dib.Bits();
    r.width = dib.Width();
    r.height = dib.Height();
    r.stride = dib.Stride();
    r.bitCount = dib.BitCount();
    if (r.bitCount <= 8) r.table = reinterpret_cast<const RGBQUAD*>(dib.Block() + sizeof(BITMAPINFOHEADER));
    return r;
}

bool ReduceRows(const PictureRows& src, int left, int top, int sw, int sh, int outW, int outH, std::uint8_t* out,
                std::ptrdiff_t outStride, ReduceKernel kernel)
{
    if (!src.Averageable() || !out || sw <= 0 || sh <= 0 || outW <= 0 || outH <= 0 || outW > sw || outH > sh ||
        left < 0 || top < 0 || left > src.width - sw || top > src.height - sh)
        return false;
    try {
        const AxisTaps cols = Taps(src.width, left, sw, outW, kernel), rows = Taps(src.height, top, sh, outH, kernel);
        const int x0 = cols.first.front();
        const int x1 = cols.first.back() + cols.count.back();
        std::vector<std::uint8_t> scratch;
        AverageDown(
            rows, outW, 3,
            [&](int y, std::int16_t* filtered) {
                Across(RowBgr(src, y, x0, x1, scratch), x0, cols, filtered);
                return -1;
            },
            out, outStride);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

BitmapPtr ReducedPart(const CBitmap& src, const CRect& part, int targetW, int targetH, ReduceKernel kernel)
{
    const PictureRows rows = RowsOf(src);
    if (!rows.Averageable() || part.Width() <= 0 || part.Height() <= 0) return nullptr;
    const int w = ReducedExtent(part.Width(), std::max(1, targetW)), h = ReducedExtent(part.Height(), std::max(1, targetH));
    BitmapPtr out = CreateDIB24(w, h);
    if (!out) return nullptr;
    if (!ReduceRows(rows, part.left, part.top, part.Width(), part.Height(), w, h, out->RowFromTop(0),
                    -std::ptrdiff_t(out->Stride()), kernel))
        return nullptr;
    return out;
}

namespace {

// The part of sw x sh pixels at w x h: `reduce(outW, outH, out, outStride)` averages it into
// 24-bit rows as ReduceRows does where that shrinks it; what it enlarges is stretched after.
template <class Reduce>
bool ResizeBy(int sw, int sh, int w, int h, CPackedDIB& out, Reduce reduce)
{
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
    const int rw = ReducedExtent(sw, w), rh = ReducedExtent(sh, h);
    CPackedDIB reduced;
    CPackedDIB& first = rw == w && rh == h ? out : reduced;
    if (!first.Create(rw, rh, 24, false) || !reduce(rw, rh, first.RowFromTop(0), -std::ptrdiff_t(first.Stride())))
        return false;
    if (&first == &out) return true;
    return out.Create(w, h, 24, false) &&
           out.Compose(CRect(0, 0, w - 1, h - 1), &reduced, CRect(0, 0, rw - 1, rh - 1), 0, ComposeMode::Source, nullptr);
}

// The coverage of a one-bit shape, made a row at a time from the bits around each row (the
// bits of three rows at a time, never the whole part at 8 bits per pixel).
class CoverageRows {
public:
    static constexpr std::uint8_t kMixed = 1;  // a group of eight pixels not all 0 or all 255

    CoverageRows(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge)
        : m_bits(bits), m_part(part), m_shapeBit(shapeBit), m_edge(edge), m_w(part.Width()),
          m_extBytes(std::size_t(part.Width() + 1) / 8 + 2), m_rowBytes((std::size_t(bits.Width()) + 7) / 8),
          m_pad(m_rowBytes + 16, 0), m_ext(3 * m_extBytes), m_groups(std::size_t(part.Width() + 7) / 8),
          m_runStart(m_groups.size())
    {
        // Each pixel's value follows from the 3 x 3 bits around it: one table of the 512 kinds.
        for (int n = 0; n < 512; ++n) {
            auto bit = [n](int row, int col) { return (n >> (8 - 3 * row - col)) & 1; };
            int b = 0;
            for (int col = 0; col < 3; ++col) b += (col == 1 ? 2 : 1) * (bit(0, col) + 2 * bit(1, col) + bit(2, col));
            // b / 16 is the weighed share of the shape around the pixel; an edge along a row
            // gives 12 inside and 4 outside, so (b - 4) / 8 is sharp there and half way where
            // the outline runs through the pixel's middle. A bit with half or less of its own
            // kind around it is a stroke, dot or gap one pixel wide: kept whole.
            const int v = std::clamp((b - 4) * 255 / 8, 0, 255);
            m_table[std::size_t(n)] =
                std::uint8_t(bit(1, 1) ? (b <= 8 ? 255 : std::max(v, 191)) : (b >= 8 ? 0 : std::min(v, 64)));
        }
    }

    // Row y of the part (from its top) into `out` (the part's width in bytes); Uniform() then
    // tells where runs of it are all 0 or all 255.
    void Row(int y, std::uint8_t* out)
    {
        const int sy = m_part.top + y;
        const std::uint8_t* u = Extended(sy - 1);
        const std::uint8_t* c = Extended(sy);
        const std::uint8_t* d = Extended(sy + 1);
        int runStart = 0;
        for (int k = 0, x = 0; x < m_w;) {
            // Sixty-four pixels at once where all the bits they see are alike.
            const int alike = x + 64 <= m_w ? Alike(u + k, c + k, d + k) : -1;
            if (alike >= 0) {
                std::memset(out + x, alike, 64);
                if (k == 0 || m_groups[std::size_t(k) - 1] != alike) runStart = k;
                std::fill_n(&m_groups[std::size_t(k)], 8, std::uint8_t(alike));
                std::fill_n(&m_runStart[std::size_t(k)], 8, runStart);
                k += 8, x += 64;
                continue;
            }
            // Pixels x .. x + 7 see the extended columns x .. x + 9 (column 0 is left of the part).
            const unsigned uw = unsigned(u[k]) << 8 | u[k + 1], cw = unsigned(c[k]) << 8 | c[k + 1],
                           dw = unsigned(d[k]) << 8 | d[k + 1];
            const int n = std::min(8, m_w - x);
            std::uint8_t* o = out + x;
            std::uint8_t& group = m_groups[std::size_t(k)];
            if (n == 8 && ((uw | cw | dw) >> 6) == 0) {
                std::memset(o, 0, 8), group = 0;
            } else if (n == 8 && ((uw & cw & dw) >> 6) == 0x3FF) {
                std::memset(o, 255, 8), group = 255;
            } else {
                for (int j = 0; j < n; ++j) {
                    const int s = 13 - j;
                    o[j] = m_table[((uw >> s) & 7) << 6 | ((cw >> s) & 7) << 3 | ((dw >> s) & 7)];
                }
                // (The last group may be short: only its pixels in the row count.)
                group = (o[0] == 0 || o[0] == 255) && std::all_of(o, o + n, [o](std::uint8_t v) { return v == o[0]; })
                            ? o[0]
                            : kMixed;
            }
            // Where the run of groups of this one value began.
            if (group == kMixed || k == 0 || m_groups[std::size_t(k) - 1] != group) runStart = k;
            m_runStart[std::size_t(k)] = runStart;
            ++k, x += 8;
        }
    }

    // The value all pixels [x, x + n) of the last row share when they are all 0 or all 255; else -1.
    int Uniform(int x, int n) const
    {
        const std::size_t last = std::size_t(x + n - 1) >> 3;
        const std::uint8_t v = m_groups[last];
        return v != kMixed && m_runStart[last] <= x >> 3 ? v : -1;
    }

private:
    // Eight bytes as one number, the first the highest.
    static std::uint64_t HighFirst(const std::uint8_t* p)
    {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }

    // 0 or 255 when the extended columns 0 .. 65 from `u`, `c` and `d` on (the bits 64 pixels
    // see) are all outside or all inside the shape; else -1.
    static int Alike(const std::uint8_t* u, const std::uint8_t* c, const std::uint8_t* d)
    {
        std::uint64_t a, b, e;
        std::memcpy(&a, u, 8), std::memcpy(&b, c, 8), std::memcpy(&e, d, 8);
        const unsigned anyNext = unsigned(u[8] | c[8] | d[8]) >> 6, allNext = unsigned(u[8] & c[8] & d[8]) >> 6;
        if ((a | b | e) == 0 && anyNext == 0) return 0;
        if ((a & b & e) == ~std::uint64_t(0) && allNext == 3) return 255;
        return -1;
    }

    // Whether the pixel (x, y) of the picture belongs to the shape, the picture's edge continued
    // beyond it, or nothing beyond the part when the shape ends there.
    bool In(int x, int y) const
    {
        if (m_edge == ShapeEdge::EndsAtPart &&
            (x < m_part.left || x >= m_part.right || y < m_part.top || y >= m_part.bottom))
            return false;
        const int W = m_bits.Width(), H = m_bits.Height();
        return GetBit(m_bits.RowFromTop(std::clamp(y, 0, H - 1)), std::clamp(x, 0, W - 1)) == m_shapeBit;
    }

    // Row sy of the picture as shape bits (1 in the shape), columns part.left - 1 .. part.right
    // from the first byte's highest bit on. The three latest rows are kept.
    const std::uint8_t* Extended(int sy)
    {
        const std::size_t slot = std::size_t((sy % 3 + 3) % 3);
        std::uint8_t* ext = &m_ext[slot * m_extBytes];
        if (m_extY[slot] == sy) return ext;
        m_extY[slot] = sy;
        if (m_edge == ShapeEdge::EndsAtPart && (sy < m_part.top || sy >= m_part.bottom)) {
            std::memset(ext, 0, m_extBytes);
            return ext;
        }
        // A byte of blanks on either side, so that the column left of the picture can be read.
        std::memcpy(&m_pad[1], m_bits.RowFromTop(std::clamp(sy, 0, m_bits.Height() - 1)), m_rowBytes);
        const std::uint8_t flip = m_shapeBit ? 0 : 0xFF;
        const std::size_t q = std::size_t(m_part.left + 7) >> 3;
        const int r = (m_part.left + 7) & 7;
        std::size_t k = 0;
        for (; k + 8 <= m_extBytes; k += 8) {
            std::uint64_t v = HighFirst(&m_pad[q + k]);
            if (r) v = v << r | m_pad[q + k + 8] >> (8 - r);
            v ^= flip ? ~std::uint64_t(0) : 0;
            for (int i = 0; i < 8; ++i) ext[k + std::size_t(i)] = std::uint8_t(v >> (56 - 8 * i));
        }
        for (; k < m_extBytes; ++k)
            ext[k] = std::uint8_t(((unsigned(m_pad[q + k]) << 8 | m_pad[q + k + 1]) << r) >> 8) ^ flip;
        SetBit(ext, 0, In(m_part.left - 1, sy));
        SetBit(ext, m_w + 1, In(m_part.right, sy));
        return ext;
    }

    const CBitmap& m_bits;
    const CRect m_part;
    const int m_shapeBit;
    const ShapeEdge m_edge;
    const int m_w;
    const std::size_t m_extBytes, m_rowBytes;
    std::vector<std::uint8_t> m_pad, m_ext, m_groups;
    std::vector<int> m_runStart;
    int m_extY[3] = {INT_MIN, INT_MIN, INT_MIN};
    std::uint8_t m_table[512];
};

// Across for one row of coverage: a target pixel whose source pixels are all 0 or all 255 is
// that value exactly, as the weights add up to one, so it takes no sum.
void AcrossCoverage(const std::uint8_t* row, const CoverageRows& rows, const AxisTaps& t, std::int16_t* out)
{
    constexpr int shift = kWeightBits - kAcrossExtraBits;
    for (int i = 0; i < t.outLen; ++i) {
        const int first = t.first[std::size_t(i)], n = t.count[std::size_t(i)];
        const int uniform = rows.Uniform(first, n);
        if (uniform >= 0) {
            out[i] = std::int16_t(uniform << kAcrossExtraBits);
            continue;
        }
        const std::uint8_t* p = row + first;
        const int* w = t.Weights(i);
        int sum = 0;
        for (int k = 0; k < n; ++k) sum += p[k] * w[k];
        out[i] = std::int16_t((sum + (1 << (shift - 1))) >> shift);
    }
}

// The coverage of a part of sw x sh pixels averaged into outW x outH 24-bit pixels (equal
// channels) as ReduceRows averages a grey picture of it, with one channel worked out.
bool ReduceCoverage(CoverageRows& src, int sw, int sh, int outW, int outH, std::uint8_t* out, std::ptrdiff_t outStride)
{
    const AxisTaps cols = Taps(sw, 0, sw, outW), rows = Taps(sh, 0, sh, outH);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(sw));
    AverageDown(
        rows, outW, 1,
        [&](int y, std::int16_t* filtered) {
            src.Row(y, line.data());
            AcrossCoverage(line.data(), src, cols, filtered);
            return src.Uniform(0, sw);
        },
        out, outStride);
    return true;
}

bool IsShapePart(const CBitmap& bits, const CRect& part)
{
    return bits.BitCount() == 1 && part.Width() > 0 && part.Height() > 0 && part.left >= 0 && part.top >= 0 &&
           part.right <= bits.Width() && part.bottom <= bits.Height();
}

}  // namespace

bool ResizePart(const CBitmap& src, const CRect& part, int w, int h, CPackedDIB& out)
{
    const PictureRows rows = RowsOf(src);
    return ResizeBy(part.Width(), part.Height(), w, h, out,
                    [&](int rw, int rh, std::uint8_t* o, std::ptrdiff_t stride) {
                        return ReduceRows(rows, part.left, part.top, part.Width(), part.Height(), rw, rh, o, stride);
                    });
}

BitmapPtr ShapeCoverage(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge)
{
    if (!IsShapePart(bits, part)) return nullptr;
    BitmapPtr out = CreateGrey(part.Width(), part.Height());
    if (!out) return nullptr;
    try {
        CoverageRows rows(bits, part, shapeBit, edge);
        for (int y = 0; y < part.Height(); ++y) rows.Row(y, out->RowFromTop(y));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return out;
}

bool ShapeCoverageAt(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge, int w, int h,
                     CPackedDIB& out)
{
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > (std::int64_t(1) << 27) || !IsShapePart(bits, part)) return false;
    try {
        CoverageRows rows(bits, part, shapeBit, edge);
        if (!ResizeBy(part.Width(), part.Height(), w, h, out,
                      [&](int rw, int rh, std::uint8_t* o, std::ptrdiff_t stride) {
                          return ReduceCoverage(rows, part.Width(), part.Height(), rw, rh, o, stride);
                      }))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Enlarged s times, an edge blurs over s pixels: steepened about its middle, it stays about
    // two pixels wide (steeper, the outline's remaining waves would show).
    const double gain = std::min(double(w) / part.Width(), double(h) / part.Height()) / 2;
    if (gain <= 1) return true;
    std::uint8_t steep[256];
    for (int v = 0; v < 256; ++v)
        steep[v] = std::uint8_t(std::clamp(std::lround(127.5 + (v - 127.5) * gain), 0L, 255L));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = out.RowFromTop(y);
        for (std::size_t i = 0; i < std::size_t(w) * 3; ++i) row[i] = steep[row[i]];
    }
    return true;
}

bool ResizeShownPart(const CBitmap& src, const CBitmap& mask, const CRect& part, int w, int h, CPackedDIB& out)
{
    const PictureRows rows = RowsOf(src);
    const int pw = part.Width(), ph = part.Height();
    if (!rows.Averageable() || mask.BitCount() != 1 || mask.Width() != src.Width() || mask.Height() != src.Height() ||
        pw <= 0 || ph <= 0 || part.left < 0 || part.top < 0 || part.right > src.Width() || part.bottom > src.Height())
        return false;
    // The shown pixels, and the transparent ones next to them in the mean colour of their shown
    // neighbours (an edge blended by coverage takes its colour from there), each with a weight
    // of 255; other pixels black with weight 0. Both are resized alike and divided, so that the
    // colour under the transparent pixels never bleeds into the edge.
    BitmapPtr colours = CreateDIB24(pw, ph);
    BitmapPtr weights = colours ? CreateGrey(pw, ph) : nullptr;
    if (!weights) return false;
    try {
        std::vector<std::uint8_t> scratch[3];
        for (int y = 0; y < ph; ++y) {
            const int sy = part.top + y;
            const std::uint8_t* bgr[3];
            const std::uint8_t* bits[3];
            for (int k = 0; k < 3; ++k) {
                const int ry = std::clamp(sy - 1 + k, 0, src.Height() - 1);
                bgr[k] = RowBgr(rows, ry, 0, src.Width(), scratch[k]);
                bits[k] = sy - 1 + k == ry ? mask.RowFromTop(ry) : nullptr;
            }
            std::uint8_t* c = colours->RowFromTop(y);
            std::uint8_t* wt = weights->RowFromTop(y);
            for (int x = 0; x < pw; ++x, c += 3) {
                const int sx = part.left + x;
                if (GetBit(bits[1], sx)) {
                    std::memcpy(c, bgr[1] + std::size_t(sx) * 3, 3);
                    wt[x] = 255;
                    continue;
                }
                int n = 0, sum[3] = {};
                for (int k = 0; k < 3; ++k)
                    for (int nx = std::max(0, sx - 1); bits[k] && nx <= std::min(src.Width() - 1, sx + 1); ++nx)
                        if (GetBit(bits[k], nx)) {
                            ++n;
                            for (int ch = 0; ch < 3; ++ch) sum[ch] += bgr[k][std::size_t(nx) * 3 + std::size_t(ch)];
                        }
                for (int ch = 0; ch < 3; ++ch) c[ch] = std::uint8_t(n ? sum[ch] / n : 0);
                wt[x] = n ? 255 : 0;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    CPackedDIB weight;
    const CRect whole(0, 0, pw, ph);
    if (!ResizePart(*colours, whole, w, h, out) || !ResizePart(*weights, whole, w, h, weight)) return false;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* o = out.RowFromTop(y);
        const std::uint8_t* a = weight.RowFromTop(y);
        for (int x = 0; x < w; ++x, o += 3)
            if (a[3 * x] > 0 && a[3 * x] < 255)
                for (int ch = 0; ch < 3; ++ch)
                    o[ch] = std::uint8_t(std::min(255, (o[ch] * 255 + a[3 * x] / 2) / a[3 * x]));
    }
    return true;
}

bool BlendColorByCoverage(CPackedDIB& dib, const CRect& dst, const CBitmap& coverage, COLORREF color)
{
    const std::int64_t w = std::int64_t(dst.right) - dst.left + 1, h = std::int64_t(dst.bottom) - dst.top + 1;
    if (w <= 0 || h <= 0 || w * h > (std::int64_t(1) << 27)) return false;
    // Only the part of the destination inside the bitmap is worked out.
    CRect inside(std::max(dst.left, 0), std::max(dst.top, 0), int(std::min<std::int64_t>(dst.right, dib.Width() - 1)),
                 int(std::min<std::int64_t>(dst.bottom, dib.Height() - 1)));
    if (inside.right < inside.left || inside.bottom < inside.top) return true;
    CPackedDIB sized;
    if (!ResizePart(coverage, CRect(0, 0, coverage.Width(), coverage.Height()), int(w), int(h), sized)) return false;
    dib.BlendByCoverage(dst, nullptr, color, sized);
    return true;
}

CBitmap* BlendablePage(const CDC& dc)
{
    CBitmap* page = dc.GetBitmap();
    const int unit = page ? page->BitCount() / 8 : 0;
    return !dc.ClipRects() && (unit == 3 || unit == 4) ? page : nullptr;
}

void BlendIntoPage(CBitmap& page, const CRect& d, const CPackedDIB* pic, COLORREF color, const CPackedDIB& coverage)
{
    const std::size_t unit = std::size_t(page.BitCount() / 8);
    const int w = d.Width(), h = d.Height();
    const std::uint8_t ink[3] = {std::uint8_t(GetBValue(color)), std::uint8_t(GetGValue(color)), std::uint8_t(GetRValue(color))};
    for (int j = std::max(0, -d.top); j < h && d.top + j < page.Height(); ++j) {
        const std::uint8_t* in = pic ? pic->RowFromTop(j) : nullptr;
        const std::uint8_t* k = coverage.RowFromTop(j);
        std::uint8_t* row = page.RowFromTop(d.top + j);
        for (int i = std::max(0, -d.left); i < w && d.left + i < page.Width(); ++i) {
            const int a = k[3 * i];
            if (!a) continue;
            const std::uint8_t* from = in ? in + 3 * i : ink;
            std::uint8_t* p = row + std::size_t(d.left + i) * unit;
            for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((from[c] * a + p[c] * (255 - a) + 127) / 255);
        }
    }
}
