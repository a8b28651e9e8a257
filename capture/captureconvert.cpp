/*
 * Turns the printer's raw frame into device-independent pictures in three steps. ConvertFrame
 * walks each Cr, Y, Cb, Y group and hands both pixels to a float or an integer colour lambda.
 * RescalePicture then maps a column range onto the 688 x 512 target with integer bilinear weights,
 * and PackPicture puts a 40-byte header in front of the rows. MakeCaptureDIB and MakeCaptureBmp
 * chain the first two steps; the integer path first runs FindWhiteLevel to pick its gain.
 */
#include "capture/captureconvert.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace capture {

namespace {

// Saturates instead of wrapping, so a colour sum of 300 becomes 255 and one of -20 becomes 0.
std::uint8_t Clamp(int v) { return std::uint8_t(std::clamp(v, 0, 255)); }

void PutLE(std::uint8_t* p, std::uint32_t v, int bytes)
{
    // Lowest byte first, e.g. 40 over 4 bytes gives 28 00 00 00.
    for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// Walks the frame group by group: convert(Cr', Y, Cb') gives blue, green, red for one pixel.
template <typename Convert>
Picture ConvertFrame(const std::uint8_t* frame, Convert convert)
{
    Picture picture(kFrameWidth, kFrameHeight);
    const std::uint8_t* p = frame;
    for (int row = 0; row < kFrameHeight; ++row) {
        // The frame must hold kFrameBytes bytes: 754 is even, so each row is 377 groups of 4
        // bytes, with p running on across rows. Rows are written from the top, and Pixel maps them
        // into the bottom-up storage.
        for (int x = 0; x < kFrameWidth; x += 2, p += 4) {
            int cr = p[0] - 128, cb = p[2] - 128;
            convert(cr, p[1], cb, picture.Pixel(x, row));
            convert(cr, p[3], cb, picture.Pixel(x + 1, row));
        }
    }
    return picture;
}

}  // namespace

// The stride rounds each row up to whole 32-bit words, e.g. 688 x 24 bits gives 2064 bytes and 688
// x 32 gives 2752. Filling with 0xFF leaves an unwritten picture white, including the fourth byte.
Picture::Picture(int width, int height, int bitCount)
    : width(width), height(height), bitCount(bitCount),
      stride(std::size_t((width * bitCount + 31) / 32) * 4), bits(stride * std::size_t(height), 0xFF)
{
}

Picture ConvertFrameFloat(const std::uint8_t* frame)
{
    return ConvertFrame(frame, [](int cr, int y, int cb, std::uint8_t* out) {
        // No lower bound: dark values give a negative luminance.
        int luma = std::min((y - 60) * 255 / 175, 255);
        double yf = 1.164 * luma;
        out[2] = Clamp(int(yf - 0.002 * cb + 1.596 * cr));
        out[1] = Clamp(int(yf - 0.391 * cb - 0.813 * cr));
        out[0] = Clamp(int(yf + 2.017 * cb - 0.001 * cr));
    });
}

int FindWhiteLevel(const std::uint8_t* frame)
{
    std::array<std::uint16_t, 256> counts{};
    // Counts raw bytes of the frame, with each count held at 65535 so the 16-bit bins cannot wrap.
    for (std::uint32_t i = 0; i < 168896; ++i)
        if (counts[frame[i]] < 65535) ++counts[frame[i]];
    int v = 256;
    unsigned sum = 0;
    while (v > 0 && sum < 10000) sum += counts[--v];
    return std::clamp(v, 184, 232);
}

Picture ConvertFrameInteger(const std::uint8_t* frame)
{
    // The white level's clamp keeps the gain between 54 - 232/8 = 25 and 54 - 184/8 = 31.
    const int gain = 54 - FindWhiteLevel(frame) / 8;
    return ConvertFrame(frame, [gain](int cr, int y, int cb, std::uint8_t* out) {
        int yk = std::min((y - 70) * gain + 8, 4095);
        out[2] = Clamp((yk + 27 * cr) / 16);
        out[1] = Clamp((yk - 14 * cr - 4 * cb) / 16);
        out[0] = Clamp((yk + 27 * cb - 3 * cr) / 16);
    });
}

namespace {

// Exact n / d without a division, for 0 <= n < 2^20 (multiply by a rounded-up reciprocal).
class Divider {
public:
    explicit Divider(std::uint32_t d)
    {
        int bits = 0;
        while ((std::uint32_t(1) << bits) < d) ++bits;
        m_shift = 20 + bits;
        // Example: d = 3 gives shift 22 and factor ceil(4194304 / 3) = 1398102; n = 10 gives
        // 13981020 >> 22 = 3.
        m_factor = ((std::uint64_t(1) << m_shift) + d - 1) / d;
    }
    std::uint32_t operator()(std::uint32_t n) const { return std::uint32_t((n * m_factor) >> m_shift); }

private:
    std::uint64_t m_factor;
    int m_shift;
};

struct PlainDivider {
    std::uint32_t d;
    std::uint32_t operator()(std::uint32_t n) const { return n / d; }
};

// The rescaling itself; the source columns and weights of every target column are worked out
// once.
template <typename Divide>
void Rescale(const Picture& source, int sx, int sy, int sw, int sh, Picture& target, Divide byW, Divide byH)
{
    const int dw = target.width, dh = target.height;
    // Target columns 0..dw-1 are spread over source columns 0..sw-1, so x * (sw - 1) / W is the
    // source column and the remainder is the weight of the next column. Example: sw 704, dw 688, x
    // 1: column sx + 1, fx 16 of 687. The max(…, 1) keeps a one-pixel target from dividing by
    // zero.
    const int W = std::max(dw - 1, 1), H = std::max(dh - 1, 1);
    const int bytes = target.bitCount / 8, sourceBytes = source.bitCount / 8;
    const auto columns = static_cast<std::size_t>(dw);
    std::vector<std::size_t> left(columns), right(columns);
    std::vector<std::uint32_t> fxs(columns);
    for (int x = 0; x < dw; ++x) {
        int col = sx + x * (sw - 1) / W;
        left[std::size_t(x)] = std::size_t(col) * std::size_t(sourceBytes);
        // At the rectangle's last column the right neighbour is the column itself, so reads stay
        // inside the rectangle.
        right[std::size_t(x)] = std::size_t(col < sx + sw - 1 ? col + 1 : col) * std::size_t(sourceBytes);
        fxs[std::size_t(x)] = std::uint32_t(x * (sw - 1) % W);
    }
    for (int y = 0; y < dh; ++y) {
        int row = sy + y * (sh - 1) / H;
        const std::uint32_t fy = std::uint32_t(y * (sh - 1) % H);
        const std::uint8_t* upper = source.Pixel(0, row);
        const std::uint8_t* lower = source.Pixel(0, row < sy + sh - 1 ? row + 1 : row);
        std::uint8_t* out = target.Pixel(0, y);
        for (int x = 0; x < dw; ++x, out += bytes) {
            const std::uint32_t fx = fxs[std::size_t(x)];
            const std::uint8_t *a = upper + left[std::size_t(x)], *b = upper + right[std::size_t(x)];
            const std::uint8_t *c = lower + left[std::size_t(x)], *d = lower + right[std::size_t(x)];
            for (int k = 0; k < 3; ++k) {
                // Each channel is interpolated across first and then down. Every intermediate
                // stays within 0..255, so the next numerator is at most 255 times the divisor.
                std::uint32_t top = byW(a[k] * (std::uint32_t(W) - fx) + b[k] * fx);
                std::uint32_t bottom = byW(c[k] * (std::uint32_t(W) - fx) + d[k] * fx);
                out[k] = std::uint8_t(byH(top * (std::uint32_t(H) - fy) + bottom * fy));
            }
            // The fourth byte of a 32-bit pixel is zeroed, replacing the white fill.
            if (bytes == 4) out[3] = 0;
        }
    }
}

}  // namespace

Picture RescalePicture(const Picture& source, int sx, int sy, int sw, int sh, int dw, int dh, int bitCount)
{
    // Clipping keeps the scale. Example: sx 25, sw 800, dw 688 on a 754-wide source gives sw 729
    // and dw 688 * 729 / 800 = 626.
    if (sx + sw > source.width) {
        int cut = std::max(source.width - sx, 0);
        dw = sw > 0 ? dw * cut / sw : 0;
        sw = cut;
    }
    if (sy + sh > source.height) {
        int cut = std::max(source.height - sy, 0);
        dh = sh > 0 ? dh * cut / sh : 0;
        sh = cut;
    }
    Picture target(std::max(dw, 0), std::max(dh, 0), bitCount);
    // An empty rectangle or target returns the white, possibly zero-sized picture without
    // rescaling.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return target;
    const std::uint32_t W = std::uint32_t(std::max(dw - 1, 1)), H = std::uint32_t(std::max(dh - 1, 1));
    // Every numerator is at most 255 times the divisor.
    if (W <= 4096 && H <= 4096)
        Rescale(source, sx, sy, sw, sh, target, Divider(W), Divider(H));
    else
        Rescale(source, sx, sy, sw, sh, target, PlainDivider{W}, PlainDivider{H});
    return target;
}

std::vector<std::uint8_t> PackPicture(const Picture& picture)
{
    // The zero fill leaves the colours-used and important-colours fields at 0, so no colour table
    // follows.
    std::vector<std::uint8_t> block(40 + picture.bits.size(), 0);
    std::uint8_t* h = block.data();
    PutLE(h, 40, 4);
    PutLE(h + 4, std::uint32_t(picture.width), 4);
    PutLE(h + 8, std::uint32_t(picture.height), 4);  // positive: rows bottom-up
    PutLE(h + 12, 1, 2);
    PutLE(h + 14, std::uint32_t(picture.bitCount), 2);
    PutLE(h + 16, 0, 4);  // no compression
    PutLE(h + 20, std::uint32_t(picture.bits.size()), 4);
    PutLE(h + 24, 5669, 4);
    PutLE(h + 28, 5669, 4);
    std::memcpy(h + 40, picture.bits.data(), picture.bits.size());
    return block;
}

Picture MakeCaptureDIB(const std::uint8_t* frame)
{
    // Source columns 25..728 (704 wide) are mapped onto 688 at the default 24 bits.
    return RescalePicture(ConvertFrameFloat(frame), 25, 0, 704, kFrameHeight, kPictureWidth, kPictureHeight);
}

Picture MakeCaptureBmp(const std::uint8_t* frame)
{
    // Here 729 columns run to the frame's right edge, so no clipping happens, and the 32-bit
    // target gets a zero fourth byte.
    return RescalePicture(ConvertFrameInteger(frame), 25, 0, 729, kFrameHeight, kPictureWidth, kPictureHeight, 32);
}

}  // namespace capture
