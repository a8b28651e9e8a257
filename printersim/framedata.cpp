/*
 * Converts between the printer's picture formats and plain colours. A frame picture is flattened
 * into 512 bytes of colour codes, low byte first, followed by one index byte per pixel; PackFrame
 * run-length codes that flat array, and WalkPackets reads the same packets back for both
 * UnpackFrame and PackedLength. CodeOfColour and ColourOfCode map an RGB colour to a 16-bit code
 * and back. VideoFromRgb and RgbFromVideo convert between RGB rows and the Cr, Y, Cb, Y quads of
 * the video frame.
 */
#include "printersim/framedata.h"

#include <algorithm>
#include <cmath>

#include "printersim/printer.h"

namespace printersim {

namespace {

int Clamp255(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// Walks the packets of a stream; calls emit(value, count, literalSource) for each until
// `limit` bytes have come out. Returns the stream bytes used, or 0 when it ran short.
template <typename Emit>
std::size_t WalkPackets(const std::uint8_t* stream, std::size_t size, std::size_t limit, Emit emit)
{
    std::size_t in = 0, out = 0;
    while (out < limit) {
        if (in >= size) return 0;
        std::uint8_t control = stream[in++];
        // The low 7 bits give the count, 0 to 127.
        std::size_t n = control & 0x7F;
        // With the high bit set, n literal bytes follow; otherwise the single next byte is
        // repeated n times. So 0x05 0xAA gives five 0xAA, and 0x82 0x01 0x02 gives 0x01 0x02.
        if (control & 0x80) {
            if (in + n > size) return 0;
            // Output stops at the limit even in the middle of a packet, but the input count still
            // covers the whole packet.
            for (std::size_t k = 0; k < n && out < limit; ++k) emit(out++, stream[in + k]);
            in += n;
        } else {
            if (in >= size) return 0;
            for (std::size_t k = 0; k < n && out < limit; ++k) emit(out++, stream[in]);
            ++in;
        }
    }
    // A whole picture needs at least one stream byte, so a successful walk never returns 0 and 0
    // can mean a short stream.
    return in;
}

}  // namespace

std::uint16_t CodeOfColour(Rgb c)
{
    // Fixed-point luma whose weights sum to 65536, so y stays in 0 to 255; white gives 255.
    int y = (19595 * c.r + 38470 * c.g + 7471 * c.b) >> 16;
    // Luma is mapped to 60 to 199 in the low byte: white gives 60 + (140 × 255 >> 8) = 199.
    int l = 60 + ((140 * y) >> 8);
    // The colour differences are offset by 128 and cut to 4 bits each; for white both are 128 >> 4
    // = 8.
    int dr = std::clamp(c.r - y + 128, 0, 255) >> 4;
    int db = std::clamp(c.b - y + 128, 0, 255) >> 4;
    // White thus codes to 199 | 8 << 8 | 8 << 12 = 0x88C7.
    return std::uint16_t(l | dr << 8 | db << 12);
}

Rgb ColourOfCode(std::uint16_t code)
{
    // Inverse steps: each 4-bit difference is widened by 16 plus 8, the middle of its step, and
    // green is solved from the luma weights. For white, y ≈ 253.2 and r ≈ 261, clamped to 255.
    double y = ((code & 0xFF) - 60) * 255.0 / 140.0;
    double r = y + (((code >> 8) & 15) - 8) * 16 + 8;
    double b = y + (((code >> 12) & 15) - 8) * 16 + 8;
    double g = (y - 0.299 * r - 0.114 * b) / 0.587;
    return {Clamp255(r), Clamp255(g), Clamp255(b)};
}

std::vector<std::uint8_t> PackFrame(const FramePicture& picture)
{
    std::vector<std::uint8_t> flat;
    flat.reserve(kFramePictureSize);
    // The 256 codes go first, low byte first, giving the 512 bytes that UnpackFrame expects.
    for (std::uint16_t code : picture.codes) flat.push_back(std::uint8_t(code)), flat.push_back(std::uint8_t(code >> 8));
    flat.insert(flat.end(), picture.pixels.begin(), picture.pixels.end());

    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    auto runAt = [&](std::size_t at) {
        // Counts equal bytes from `at`, up to 127, the most a packet can hold.
        std::size_t r = 1;
        while (at + r < flat.size() && r < 127 && flat[at + r] == flat[at]) ++r;
        return r;
    };
    while (i < flat.size()) {
        std::size_t r = runAt(i);
        // A run of three or more becomes a repeat packet; 200 zero bytes become a run of 127 and
        // then a run of 73.
        if (r >= 3) {
            out.push_back(std::uint8_t(r));
            out.push_back(flat[i]);
            i += r;
            continue;
        }
        std::size_t start = i;
        while (i < flat.size() && i - start < 127 && runAt(i) < 3) ++i;
        out.push_back(std::uint8_t(0x80 | (i - start)));
        out.insert(out.end(), flat.begin() + long(start), flat.begin() + long(i));
    }
    return out;
}

std::size_t PackedLength(const std::uint8_t* stream, std::size_t size)
{
    // The emit step does nothing; only the input length counts.
    return WalkPackets(stream, size, kFramePictureSize, [](std::size_t, std::uint8_t) {});
}

std::optional<FramePicture> UnpackFrame(const std::uint8_t* stream, std::size_t size)
{
    std::vector<std::uint8_t> flat(kFramePictureSize);
    if (WalkPackets(stream, size, kFramePictureSize, [&](std::size_t at, std::uint8_t v) { flat[at] = v; }) == 0)
        return std::nullopt;
    FramePicture picture;
    // Rebuilds each code from its two bytes in the order PackFrame wrote them; the pixels start at
    // byte 512.
    for (int i = 0; i < 256; ++i) picture.codes[i] = std::uint16_t(flat[2 * i] | flat[2 * i + 1] << 8);
    std::copy(flat.begin() + 512, flat.end(), picture.pixels.begin());
    return picture;
}

std::vector<std::uint8_t> VideoFromRgb(const std::uint8_t* rgb, std::size_t stride)
{
    std::vector<std::uint8_t> video;
    video.reserve(kVideoSize);
    for (int row = 0; row < kFrameHeight; ++row) {
        const std::uint8_t* p = rgb + std::size_t(row) * stride;
        // Two pixels per step (6 RGB bytes); stride is in bytes, so padded rows work.
        for (int x = 0; x < kFrameWidth; x += 2, p += 6) {
            double luma[2], cb = 0, cr = 0;
            for (int k = 0; k < 2; ++k) {
                double r = p[3 * k], g = p[3 * k + 1], b = p[3 * k + 2];
                // Studio-range BT.601 weights without their offset of 16. Chroma is the average of
                // the two pixels, and each luma is then scaled by 175/255 and offset by 60.
                luma[k] = 0.257 * r + 0.504 * g + 0.098 * b;
                cb += (-0.148 * r - 0.291 * g + 0.439 * b) / 2;
                cr += (0.439 * r - 0.368 * g - 0.071 * b) / 2;
            }
            // Each pair is stored as Cr, first Y, Cb, second Y.
            video.push_back(std::uint8_t(Clamp255(128 + cr)));
            video.push_back(std::uint8_t(Clamp255(60 + luma[0] * 175 / 255)));
            video.push_back(std::uint8_t(Clamp255(128 + cb)));
            video.push_back(std::uint8_t(Clamp255(60 + luma[1] * 175 / 255)));
        }
    }
    return video;
}

std::vector<std::uint8_t> RgbFromVideo(const std::vector<std::uint8_t>& video)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(kFrameWidth) * kFrameHeight * 3);
    // Only whole quads are read, and no more than kVideoSize bytes, so a short video gives a
    // shorter picture.
    for (std::size_t i = 0; i + 3 < video.size() && i < kVideoSize; i += 4) {
        double cr = video[i] - 128.0, cb = video[i + 2] - 128.0;
        for (int k : {1, 3}) {
            // Removes the 60 offset and the 175/255 scale, then applies the BT.601 expansion and
            // the chroma terms for each of the two pixels.
            double y = 1.164 * (video[i + k] - 60) * 255 / 175;
            rgb.push_back(std::uint8_t(Clamp255(y + 1.596 * cr)));
            rgb.push_back(std::uint8_t(Clamp255(y - 0.391 * cb - 0.813 * cr)));
            rgb.push_back(std::uint8_t(Clamp255(y + 2.017 * cb)));
        }
    }
    return rgb;
}

}  // namespace printersim
