// Picture-quality correction of 24-bit packed bitmaps: auto fine print, colour balance with the
// brightness curve, sharpening and the statistics behind them.
#include <cmath>
#include <cstring>

#include "imaging/packeddib.h"

namespace {

struct Curve { int t, a, c, d; };
// Brightness -7..7: values up to T move by d, values above become (v * a + c) / 100.
constexpr Curve kCurves[15] = {
    {223, 0, 25500, 32}, {227, 0, 25500, 28}, {231, 0, 25500, 24}, {235, 0, 25500, 20}, {240, 0, 25500, 15},
    {245, 0, 25500, 10}, {250, 0, 25500, 5},  {255, 1, 0, 0},       {92, 103, -780, -5}, {97, 106, -1610, -10},
    {102, 110, -2500, -15}, {107, 114, -3450, -20}, {111, 117, -4250, -24}, {115, 120, -5100, -28},
    {119, 124, -6000, -32},
};

PackedDIBPtr NewLike(const CPackedDIB& in)
{
    auto out = std::make_unique<CPackedDIB>();
    if (!out->Create(in.Width(), in.Height(), 24)) return nullptr;
    return out;
}

// Applies per-channel tables (blue, green, red) to every pixel.
void ApplyTables(const CPackedDIB& in, CPackedDIB& out, const std::uint8_t* b, const std::uint8_t* g, const std::uint8_t* r)
{
    const int W = in.Width();
    for (int y = 0; y < in.Height(); ++y) {
        const std::uint8_t* s = in.Bits() + std::size_t(y) * in.Stride();
        std::uint8_t* d = out.Bits() + std::size_t(y) * out.Stride();
        for (int x = 0; x < W; ++x, s += 3, d += 3) {
            d[0] = b[s[0]];
            d[1] = g[s[1]];
            d[2] = r[s[2]];
        }
    }
}

// Visits every step-th pixel of every step-th row (memory order) as blue, green, red.
template <class Fn>
int Sample(const CPackedDIB& dib, int step, Fn&& fn)
{
    int n = 0;
    for (int y = 0; y < dib.Height(); y += step) {
        const std::uint8_t* row = dib.Bits() + std::size_t(y) * dib.Stride();
        for (int x = 0; x < dib.Width(); x += step, ++n) fn(row + std::size_t(x) * 3);
    }
    return n;
}

}  // namespace

int BrightnessCurve(int brightness, int v)
{
    const Curve& c = kCurves[std::clamp(brightness, -7, 7) + 7];
    const int out = v <= c.t ? v + c.d : (v * c.a + c.c) / 100;
    return std::max(0, out);
}

int AutoSamplingStep(int width, int height)
{
    const std::int64_t n = std::int64_t(width) * height;
    return n > 1409024 ? 16 : n > 88064 ? 8 : 1;
}

int CPackedDIB::Histogram(std::uint32_t* luma, std::uint32_t* red, std::uint32_t* green, std::uint32_t* blue, int step) const
{
    if (BitCount() != 24) return -1;
    if (!luma || !red || !green || !blue) return 0;
    for (std::uint32_t* h : {luma, red, green, blue}) std::memset(h, 0, 256 * sizeof(std::uint32_t));
    return Sample(*this, std::max(1, step), [&](const std::uint8_t* p) {
        ++luma[Luma(p[2], p[1], p[0])];
        ++red[p[2]];
        ++green[p[1]];
        ++blue[p[0]];
    });
}

int CPackedDIB::CountWarmHighlights(int threshold, int step) const
{
    if (BitCount() != 24) return -1;
    int count = 0;
    Sample(*this, std::max(1, step), [&](const std::uint8_t* p) {
        const int r = p[2], g = p[1], b = p[0], y = Luma(r, g, b);
        if (y > threshold && y < r && g + g / 32 < r && b + b / 32 < r) ++count;
    });
    return count;
}

PackedDIBPtr CPackedDIB::AutoFinePrint(int step)
{
    if (BitCount() != 24) return nullptr;
    if (step <= 0) step = AutoSamplingStep(Width(), Height());
    std::uint32_t luma[256], red[256], green[256], blue[256];
    Histogram(luma, red, green, blue, step);
    const std::int64_t n = std::int64_t(Height() / step) * (Width() / step);
    const std::uint32_t c = std::uint32_t(double(n) * 0.02);

    std::uint32_t total = 0;
    for (int i = 2; i <= 253; ++i) total += luma[i];
    int M = 2;
    if (total / 2 > 0) {
        std::uint32_t run = 0;
        for (int i = 2; i <= 253; ++i)
            if ((run += luma[i]) >= total / 2) { M = i + 1; break; }
    }
    // Where a running sum never reaches c the defaults (2 and 252) stand.
    int low = 2;
    if (c > 0) {
        std::uint32_t run = 0;
        for (int i = 2; i <= 255; ++i)
            if ((run += luma[i]) >= c) { low = i + 1; break; }
    }
    const int B = low / 2;
    int H = 252;
    if (c > 0) {
        std::uint32_t run = 0;
        for (int i = 252; i >= 0; --i)
            if ((run += luma[i]) >= c) { H = i - 1; break; }
    }
    H = std::max(H, 0);
    std::uint32_t S = 0;
    for (int i = H + 1; i <= 253; ++i) S += luma[i];
    const std::uint32_t h = std::uint32_t(std::max(0, CountWarmHighlights(H, step)));
    int W = H;
    if (S > 0) W = H + int((3u * h * std::uint32_t(255 - H)) / S);
    W = std::clamp(W, 128, 255);

    std::uint8_t curve[256];
    if (W <= B) {
        for (int i = 0; i < 256; ++i) curve[i] = std::uint8_t(i);  // statistics broke down: leave the picture
    } else {
        const int r = ((M - B) * 255) / (W - B);
        const double g = r < 90 ? 0.75 : r < 110 ? 0.83 : r < 130 ? 0.9 : r < 150 ? 1.0 : 1.1;
        const double top = std::pow(double(W - B), g);
        for (int i = 0; i < 256; ++i) {
            if (i <= B) curve[i] = 0;
            else if (i > W) curve[i] = 255;
            else curve[i] = std::uint8_t(std::clamp(int(std::pow(double(i - B), g) * 255.0 / top), 0, 255));
        }
    }
    PackedDIBPtr out = NewLike(*this);
    if (!out) return nullptr;
    SetTables(curve, curve, curve);
    ApplyTables(*this, *out, curve, curve, curve);
    m_tablesApplied = 1;
    return out;
}

PackedDIBPtr CPackedDIB::ColorBalance(int red, int green, int blue, int brightness) const
{
    if (BitCount() != 24) return nullptr;
    red = std::clamp(red, -20, 20);
    green = std::clamp(green, -20, 20);
    blue = std::clamp(blue, -20, 20);
    brightness = std::clamp(brightness, -7, 7);
    std::uint8_t tb[256], tg[256], tr[256];
    for (int v = 0; v < 256; ++v) {
        const int c = BrightnessCurve(brightness, v);
        tr[v] = std::uint8_t(std::min(255, c * (100 + red) / 100));
        tg[v] = std::uint8_t(std::min(255, c * (100 + green) / 100));
        tb[v] = std::uint8_t(std::min(255, c * (100 + blue) / 100));
    }
    PackedDIBPtr out = NewLike(*this);
    if (!out) return nullptr;
    ApplyTables(*this, *out, tb, tg, tr);
    return out;
}

PackedDIBPtr CPackedDIB::Sharpen(int k) const
{
    if (BitCount() != 24) return nullptr;
    PackedDIBPtr out = NewLike(*this);
    if (!out) return nullptr;
    std::memcpy(out->Bits(), Bits(), std::size_t(Stride()) * std::size_t(Height()));
    const int W = Width(), H = Height();
    if (k == 0 || W < 3 || H < 3) return out;
    const std::size_t n = std::size_t(W) * 3;
    std::vector<int> vsum(n);
    for (int y = 1; y < H - 1; ++y) {
        const std::uint8_t* up = Bits() + std::size_t(y - 1) * Stride();
        const std::uint8_t* mid = Bits() + std::size_t(y) * Stride();
        const std::uint8_t* down = Bits() + std::size_t(y + 1) * Stride();
        for (std::size_t i = 0; i < n; ++i) vsum[i] = up[i] + mid[i] + down[i];
        std::uint8_t* o = out->Bits() + std::size_t(y) * Stride();
        for (std::size_t i = 3; i < n - 3; ++i) {
            const int v = mid[i];
            const int s = vsum[i - 3] + vsum[i] + vsum[i + 3] - v;
            o[i] = std::uint8_t(std::clamp(v + ((8 * v - s) >> 3) * k, 0, 255));
        }
    }
    return out;
}
