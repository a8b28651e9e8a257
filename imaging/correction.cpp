// Picture-quality correction of 24-bit packed bitmaps: auto fine print, colour balance with the
// brightness curve, sharpening and the statistics behind them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    if (!out->Create(in.Width(), in.Height(), 24, false)) return nullptr;
    return out;
}

// `out` as a 24-bit picture of the input's size: kept when it is one (or is the input), else
// made anew.
bool PrepareOut(const CPackedDIB& in, CPackedDIB& out)
{
    if (&out == &in) return true;
    if (out.BitCount() == 24 && out.Width() == in.Width() && out.Height() == in.Height()) return true;
    return out.Create(in.Width(), in.Height(), 24, false);
}

// Pictures above this many pixels are worked on by both cores, in two bands of rows.
constexpr std::int64_t kParallelPixels = 1 << 20;

// Runs work(from, mid) and work(mid, to), on two threads when the picture has `pixels` and
// that many are worth a second one.
template <class Work>
void InTwoBands(std::int64_t pixels, int from, int mid, int to, Work&& work)
{
    const unsigned cores = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::thread other;
    if (cores >= 2 && pixels >= kParallelPixels) {
        try {
            other = std::thread([&] { work(mid, to); });
        } catch (const std::system_error&) {
            // no thread to be had: all on this one
        }
    }
    work(from, mid);
    if (other.joinable()) other.join();
    else work(mid, to);
}

// Runs work(y0, y1) over the rows [0, height), in bands on two threads for large pictures.
template <class Work>
void ByBands(int width, int height, Work&& work)
{
    if (height < 4) return work(0, height);
    InTwoBands(std::int64_t(width) * height, 0, height / 2, height, work);
}

// One row through the tables; restrict tells the compiler when the rows are apart.
template <bool Apart>
void TableRow(const std::uint8_t* s, std::uint8_t* d, int w, const std::uint8_t* b, const std::uint8_t* g, const std::uint8_t* r)
{
    using In = std::conditional_t<Apart, const std::uint8_t* __restrict, const std::uint8_t*>;
    using Out = std::conditional_t<Apart, std::uint8_t* __restrict, std::uint8_t*>;
    In in = s;
    Out out = d;
    if (b == g && g == r) {  // one curve for all channels: the row is one run of bytes
        for (int i = 0; i < 3 * w; ++i) out[i] = b[in[i]];
        return;
    }
    for (int x = 0; x < w; ++x, in += 3, out += 3) {
        out[0] = b[in[0]];
        out[1] = g[in[1]];
        out[2] = r[in[2]];
    }
}

// Tables of two bytes at once for large pictures, where the lookups are the whole cost: the
// bytes of a row run blue, green, red, so the pairs from its start are (blue, green),
// (red, blue), (green, red) over and over; one curve for all needs one table.
class PairTables {
public:
    PairTables(const std::uint8_t* b, const std::uint8_t* g, const std::uint8_t* r)
        : m_count(b == g && g == r ? 1 : 3), m_pairs(std::size_t(m_count) << 16)
    {
        const std::uint8_t* lo[3] = {b, r, g};
        const std::uint8_t* hi[3] = {g, b, r};
        for (int t = 0; t < m_count; ++t) {
            std::uint16_t* p = m_pairs.data() + (std::size_t(t) << 16);
            for (int h = 0; h < 256; ++h)
                for (int l = 0; l < 256; ++l) p[h << 8 | l] = std::uint16_t(lo[t][l] | hi[t][h] << 8);
        }
    }

    // The row's pairs through the tables; returns the bytes done, whole pixels (the rest is the
    // caller's).
    std::size_t Row(const std::uint8_t* in, std::uint8_t* out, std::size_t n) const
    {
        const std::uint16_t* t0 = m_pairs.data();
        std::size_t i = 0;
        if (m_count == 1) {
            // 24 bytes a round, so that what is done ends on a whole pixel.
            for (; i + 24 <= n; i += 24)
                for (std::size_t j = i; j < i + 24; j += 8) {
                    std::uint64_t v, o;
                    std::memcpy(&v, in + j, 8);
                    o = std::uint64_t(t0[v & 0xFFFF]) | std::uint64_t(t0[(v >> 16) & 0xFFFF]) << 16 |
                        std::uint64_t(t0[(v >> 32) & 0xFFFF]) << 32 | std::uint64_t(t0[v >> 48]) << 48;
                    std::memcpy(out + j, &o, 8);
                }
            return i;
        }
        const std::uint16_t* t1 = t0 + 65536;
        const std::uint16_t* t2 = t1 + 65536;
        for (; i + 12 <= n; i += 12) {
            std::uint64_t v, o;
            std::uint32_t u, p;
            std::memcpy(&v, in + i, 8);
            std::memcpy(&u, in + i + 8, 4);
            o = std::uint64_t(t0[v & 0xFFFF]) | std::uint64_t(t1[(v >> 16) & 0xFFFF]) << 16 |
                std::uint64_t(t2[(v >> 32) & 0xFFFF]) << 32 | std::uint64_t(t0[v >> 48]) << 48;
            p = std::uint32_t(t1[u & 0xFFFF]) | std::uint32_t(t2[u >> 16]) << 16;
            std::memcpy(out + i, &o, 8);
            std::memcpy(out + i + 8, &p, 4);
        }
        return i;
    }

private:
    int m_count;
    std::vector<std::uint16_t> m_pairs;
};

// Below this many pixels making the pair tables costs more than it saves.
constexpr std::int64_t kPairTablePixels = 1 << 18;

// Applies per-channel tables (blue, green, red) to every pixel; `out` may be `in`.
void ApplyTables(const CPackedDIB& in, CPackedDIB& out, const std::uint8_t* b, const std::uint8_t* g, const std::uint8_t* r)
{
    const int W = in.Width();
    const bool apart = &in != &out;
    std::optional<PairTables> pairs;
    if (std::int64_t(W) * in.Height() >= kPairTablePixels) pairs.emplace(b, g, r);
    ByBands(W, in.Height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* s = in.Bits() + std::size_t(y) * in.Stride();
            std::uint8_t* d = out.Bits() + std::size_t(y) * out.Stride();
            std::size_t done = 0;
            if (pairs) done = pairs->Row(s, d, std::size_t(W) * 3);
            const int px = int(done / 3);
            if (apart) TableRow<true>(s + done, d + done, W - px, b, g, r);
            else TableRow<false>(s + done, d + done, W - px, b, g, r);
        }
    });
}

// How much of the difference d = 8 v - (sum of the 8 neighbours) is added to v.
struct FullGain {
    int k;
    int operator()(int d) const { return (d >> 3) * k; }
};
// The same on a copy reduced from the picture: d * g / 4096, g = k * 512 / (reduction squared).
struct ReducedGain {
    int g;
    int operator()(int d) const { return (d * g) >> 12; }
};

// The column sums of three rows, and for factors that keep within 16 bits the sharpened values
// of bytes [3, end), eight at a time; returns where the caller goes on.
#if defined(__SSE2__)
std::size_t SharpenFast(const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down, std::uint8_t* o,
                        std::size_t n, const FullGain* gain, std::int16_t* vs)
{
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mid + i));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + i));
        const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)), _mm_unpacklo_epi8(c, zero));
        const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)), _mm_unpackhi_epi8(c, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vs + i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vs + i + 8), hi);
    }
    for (; i < n; ++i) vs[i] = std::int16_t(up[i] + mid[i] + down[i]);
    // |(d >> 3) * k| <= 255 * 127 and v + that stay within 16 bits; packus clamps to 0..255.
    if (!gain || gain->k > 127 || gain->k < -127) return 3;
    const __m128i k = _mm_set1_epi16(std::int16_t(gain->k));
    for (i = 3; i + 8 + 3 <= n; i += 8) {
        const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mid + i)), zero);
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vs + i - 3));
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vs + i));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vs + i + 3));
        const __m128i sum = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(left, here), right), v);
        const __m128i d = _mm_sub_epi16(_mm_slli_epi16(v, 3), sum);
        const __m128i r = _mm_add_epi16(v, _mm_mullo_epi16(_mm_srai_epi16(d, 3), k));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(r, r));
    }
    return i;
}
#else
std::size_t SharpenFast(const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down, std::uint8_t*,
                        std::size_t n, const FullGain*, std::int16_t* vs)
{
    for (std::size_t i = 0; i < n; ++i) vs[i] = std::int16_t(up[i] + mid[i] + down[i]);
    return 3;
}
#endif

// One sharpened row from the rows above and below (all in memory order, n bytes).
template <class Gain>
void SharpenRow(const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down, std::uint8_t* o, std::size_t n,
                Gain gain, std::int16_t* vs)
{
    const FullGain* full = nullptr;
    if constexpr (std::is_same_v<Gain, FullGain>) full = &gain;
    const std::size_t from = SharpenFast(up, mid, down, o, n, full, vs);
    for (std::size_t i = 0; i < 3; ++i) o[i] = mid[i], o[n - 3 + i] = mid[n - 3 + i];
    for (std::size_t i = from; i < n - 3; ++i) {
        const int v = mid[i];
        const int s = vs[i - 3] + vs[i] + vs[i + 3] - v;
        const int r = v + gain(8 * v - s);
        o[i] = std::uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
    }
}

// Row by row: each band keeps copies of the original rows it still needs (the one above the
// row being written and that row itself), so that the result may overwrite the picture.
template <class Gain>
void SharpenRows(const CPackedDIB& in, CPackedDIB& out, Gain gain)
{
    const int W = in.Width(), H = in.Height();
    const std::size_t stride = std::size_t(in.Stride()), n = std::size_t(W) * 3;
    if (&out != &in) {
        std::memcpy(out.Bits(), in.Bits(), stride);
        std::memcpy(out.Bits() + stride * std::size_t(H - 1), in.Bits() + stride * std::size_t(H - 1), stride);
    }
    // Rows 1 .. H-2 are written; the band edges' original neighbours are kept before any band starts.
    const int mid = 1 + (H - 2) / 2;
    std::vector<std::uint8_t> edge(2 * n);
    std::memcpy(edge.data(), in.Bits() + stride * std::size_t(mid - 1), n);
    std::memcpy(edge.data() + n, in.Bits() + stride * std::size_t(mid), n);
    auto band = [&](int y0, int y1) {
        std::vector<std::uint8_t> rows(3 * n);
        std::vector<std::int16_t> vs(n);
        std::uint8_t* up = rows.data();       // original row y - 1
        std::uint8_t* cur = rows.data() + n;  // original row y
        std::uint8_t* res = rows.data() + 2 * n;
        std::memcpy(up, y0 == mid ? edge.data() : in.Bits() + stride * std::size_t(y0 - 1), n);
        std::memcpy(cur, y0 == mid ? edge.data() + n : in.Bits() + stride * std::size_t(y0), n);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* down = y + 1 == mid ? edge.data() + n : in.Bits() + stride * std::size_t(y + 1);
            SharpenRow(up, cur, down, res, n, gain, vs.data());
            std::swap(up, cur);
            if (y + 1 < y1) std::memcpy(cur, down, n);  // before row y + 1 may be overwritten
            std::memcpy(out.Bits() + stride * std::size_t(y), res, n);
        }
    };
    InTwoBands(std::int64_t(W) * H, 1, mid, H - 1, band);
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

// Counts a pixel (blue, green, red) in the histograms of its luma and channels.
void AddToHistograms(const std::uint8_t* p, std::uint32_t* luma, std::uint32_t* red, std::uint32_t* green, std::uint32_t* blue)
{
    ++luma[Luma(p[2], p[1], p[0])];
    ++red[p[2]];
    ++green[p[1]];
    ++blue[p[0]];
}

// A pixel (blue, green, red) brighter than the threshold whose red stands above its luma and
// above its green and blue.
bool IsWarmHighlight(const std::uint8_t* p, int threshold)
{
    const int r = p[2], g = p[1], b = p[0], y = Luma(r, g, b);
    return y > threshold && y < r && g + g / 32 < r && b + b / 32 < r;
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
    return Sample(*this, std::max(1, step), [&](const std::uint8_t* p) { AddToHistograms(p, luma, red, green, blue); });
}

int CPackedDIB::CountWarmHighlights(int threshold, int step) const
{
    if (BitCount() != 24) return -1;
    int count = 0;
    Sample(*this, std::max(1, step), [&](const std::uint8_t* p) { count += IsWarmHighlight(p, threshold); });
    return count;
}

PackedDIBPtr CPackedDIB::AutoFinePrint(int step)
{
    if (BitCount() != 24) return nullptr;
    PackedDIBPtr out = NewLike(*this);
    if (!out || !AutoFinePrintInto(*out, step)) return nullptr;
    return out;
}

bool CPackedDIB::AutoFinePrintInto(CPackedDIB& out, int step)
{
    if (BitCount() != 24 || !PrepareOut(*this, out)) return false;
    if (step <= 0) step = AutoSamplingStep(Width(), Height());
    std::uint32_t luma[256], red[256], green[256], blue[256];
    // The sampled pixels are gathered once: the warm highlights are counted from them again
    // without a second walk over the picture.
    std::vector<std::uint8_t> samples;
    samples.reserve(std::size_t((Height() + step - 1) / step) * std::size_t((Width() + step - 1) / step) * 3);
    Sample(*this, step, [&](const std::uint8_t* p) { samples.insert(samples.end(), p, p + 3); });
    for (std::uint32_t* h : {luma, red, green, blue}) std::memset(h, 0, 256 * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < samples.size(); i += 3) AddToHistograms(samples.data() + i, luma, red, green, blue);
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
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < samples.size(); i += 3) h += IsWarmHighlight(samples.data() + i, H);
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
    SetTables(curve, curve, curve);
    ApplyTables(*this, out, curve, curve, curve);
    m_tablesApplied = 1;
    return true;
}

PackedDIBPtr CPackedDIB::ColorBalance(int red, int green, int blue, int brightness) const
{
    if (BitCount() != 24) return nullptr;
    PackedDIBPtr out = NewLike(*this);
    if (!out || !ColorBalanceInto(*out, red, green, blue, brightness)) return nullptr;
    return out;
}

bool CPackedDIB::ColorBalanceInto(CPackedDIB& out, int red, int green, int blue, int brightness) const
{
    if (BitCount() != 24 || !PrepareOut(*this, out)) return false;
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
    ApplyTables(*this, out, tb, tg, tr);
    return true;
}

PackedDIBPtr CPackedDIB::Sharpen(int k) const
{
    if (BitCount() != 24) return nullptr;
    PackedDIBPtr out = NewLike(*this);
    if (!out || !SharpenInto(*out, k)) return nullptr;
    return out;
}

bool CPackedDIB::SharpenInto(CPackedDIB& out, int k) const
{
    if (BitCount() != 24 || !PrepareOut(*this, out)) return false;
    if (k == 0 || Width() < 3 || Height() < 3) {
        if (&out != this) std::memcpy(out.Bits(), Bits(), std::size_t(Stride()) * std::size_t(Height()));
        return true;
    }
    SharpenRows(*this, out, FullGain{k});
    return true;
}

bool CPackedDIB::SharpenReducedInto(CPackedDIB& out, int k, int eighths, int fullEighths) const
{
    if (eighths >= fullEighths || eighths <= 0) return SharpenInto(out, k);
    if (BitCount() != 24 || !PrepareOut(*this, out)) return false;
    // Held where d * g stays within an int (|d| <= 2040); such factors saturate every pixel anyway.
    const std::int64_t g = std::clamp<std::int64_t>(std::int64_t(k) * 512 * eighths * eighths / (std::int64_t(fullEighths) * fullEighths),
                                                    -(1 << 19), 1 << 19);
    if (g == 0 || Width() < 3 || Height() < 3) {
        if (&out != this) std::memcpy(out.Bits(), Bits(), std::size_t(Stride()) * std::size_t(Height()));
        return true;
    }
    SharpenRows(*this, out, ReducedGain{int(g)});
    return true;
}
