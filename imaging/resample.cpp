#include "imaging/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "imaging/packeddib.h"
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

// Filter over [partStart, partStart + partLen) of an axis of srcLen pixels reduced to outLen:
// target pixel i is centred at partStart + (i + 0.5) * scale and reaches two target pixels
// (2 * scale source pixels) to each side.
AxisTaps Taps(int srcLen, int partStart, int partLen, int outLen)
{
    AxisTaps t;
    t.outLen = outLen;
    const double scale = double(partLen) / outLen;
    if (partLen == outLen) {
        t.maxTaps = 1;
        for (int i = 0; i < outLen; ++i) t.first.push_back(partStart + i), t.count.push_back(1), t.weight.push_back(1 << kWeightBits);
        return t;
    }
    const double radius = 2 * scale;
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
            const double v = Cubic((x + 0.5 - centre) / scale);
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
                std::ptrdiff_t outStride)
{
    if (!src.Averageable() || !out || sw <= 0 || sh <= 0 || outW <= 0 || outH <= 0 || outW > sw || outH > sh ||
        left < 0 || top < 0 || left > src.width - sw || top > src.height - sh)
        return false;
    try {
        const AxisTaps cols = Taps(src.width, left, sw, outW), rows = Taps(src.height, top, sh, outH);
        const int x0 = cols.first.front();
        const int x1 = cols.first.back() + cols.count.back();
        // A ring of rows filtered across: each source row is filtered once, when first needed.
        const int ringRows = rows.maxTaps;
        std::vector<std::int16_t> ring(std::size_t(ringRows) * std::size_t(outW) * 3);
        std::vector<int> ringY(std::size_t(ringRows), -1);
        std::vector<std::uint8_t> scratch;
        std::vector<int> acc(std::size_t(outW) * 3);
        constexpr int shift = kWeightBits + kAcrossExtraBits;
        for (int j = 0; j < outH; ++j) {
            const int fy = rows.first[std::size_t(j)], ny = rows.count[std::size_t(j)];
            const int* wy = rows.Weights(j);
            std::fill(acc.begin(), acc.end(), 0);
            for (int k = 0; k < ny; ++k) {
                const int y = fy + k;
                const std::size_t slot = std::size_t(y % ringRows);
                std::int16_t* filtered = &ring[slot * std::size_t(outW) * 3];
                if (ringY[slot] != y) {
                    Across(RowBgr(src, y, x0, x1, scratch), x0, cols, filtered);
                    ringY[slot] = y;
                }
                const int w = wy[k];
                for (std::size_t i = 0; i < acc.size(); ++i) acc[i] += filtered[i] * w;
            }
            std::uint8_t* o = out + std::ptrdiff_t(j) * outStride;
            for (std::size_t i = 0; i < acc.size(); ++i)
                o[i] = std::uint8_t(std::clamp((acc[i] + (1 << (shift - 1))) >> shift, 0, 255));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

BitmapPtr ReducedPart(const CBitmap& src, const CRect& part, int targetW, int targetH)
{
    const PictureRows rows = RowsOf(src);
    if (!rows.Averageable() || part.Width() <= 0 || part.Height() <= 0) return nullptr;
    const int w = ReducedExtent(part.Width(), std::max(1, targetW)), h = ReducedExtent(part.Height(), std::max(1, targetH));
    BitmapPtr out = CreateDIB24(w, h);
    if (!out) return nullptr;
    if (!ReduceRows(rows, part.left, part.top, part.Width(), part.Height(), w, h, out->RowFromTop(0), -std::ptrdiff_t(out->Stride())))
        return nullptr;
    return out;
}

bool ResizePart(const CBitmap& src, const CRect& part, int w, int h, CPackedDIB& out)
{
    if (w <= 0 || h <= 0 || part.Width() <= 0 || part.Height() <= 0) return false;
    const int rw = ReducedExtent(part.Width(), w), rh = ReducedExtent(part.Height(), h);
    CPackedDIB reduced;
    CPackedDIB& first = rw == w && rh == h ? out : reduced;
    if (!first.Create(rw, rh, 24, false) ||
        !ReduceRows(RowsOf(src), part.left, part.top, part.Width(), part.Height(), rw, rh, first.RowFromTop(0),
                    -std::ptrdiff_t(first.Stride())))
        return false;
    if (&first == &out) return true;
    return out.Create(w, h, 24, false) &&
           out.Compose(CRect(0, 0, w - 1, h - 1), &reduced, CRect(0, 0, rw - 1, rh - 1), 0, ComposeMode::Source, nullptr);
}

BitmapPtr ShapeCoverage(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge)
{
    const int W = bits.Width(), H = bits.Height(), w = part.Width(), h = part.Height();
    if (bits.BitCount() != 1 || w <= 0 || h <= 0 || part.left < 0 || part.top < 0 || part.right > W || part.bottom > H)
        return nullptr;
    BitmapPtr out = CreateGrey(w, h);
    if (!out) return nullptr;
    auto in = [&](int x, int y) {
        if (edge == ShapeEdge::EndsAtPart && (x < part.left || x >= part.right || y < part.top || y >= part.bottom))
            return false;
        return GetBit(bits.RowFromTop(std::clamp(y, 0, H - 1)), std::clamp(x, 0, W - 1)) == shapeBit;
    };
    try {
        // Columns part.left - 1 .. part.right weighed down (1, 2, 1), then across.
        std::vector<int> down(std::size_t(w) + 2);
        for (int y = 0; y < h; ++y) {
            const int sy = part.top + y;
            for (int i = 0; i < w + 2; ++i) {
                const int sx = part.left - 1 + i;
                down[std::size_t(i)] = in(sx, sy - 1) + 2 * in(sx, sy) + in(sx, sy + 1);
            }
            std::uint8_t* o = out->RowFromTop(y);
            for (int x = 0; x < w; ++x) {
                // b / 16 is the weighed share of the shape around the pixel; an edge along a row
                // gives 12 inside and 4 outside, so (b - 4) / 8 is sharp there and half way
                // where the outline runs through the pixel's middle. A bit with half or less
                // of its own kind around it is a stroke, dot or gap one pixel wide: kept whole.
                const int b = down[std::size_t(x)] + 2 * down[std::size_t(x) + 1] + down[std::size_t(x) + 2];
                const int v = std::clamp((b - 4) * 255 / 8, 0, 255);
                o[x] = std::uint8_t(in(part.left + x, sy) ? (b <= 8 ? 255 : std::max(v, 191))
                                                          : (b >= 8 ? 0 : std::min(v, 64)));
            }
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return out;
}

bool ShapeCoverageAt(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge, int w, int h,
                     CPackedDIB& out)
{
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > (std::int64_t(1) << 27)) return false;
    BitmapPtr grey = ShapeCoverage(bits, part, shapeBit, edge);
    if (!grey || !ResizePart(*grey, CRect(0, 0, grey->Width(), grey->Height()), w, h, out)) return false;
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
