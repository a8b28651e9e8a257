// The memorised video frame in the printer's own format (754 x 448, each pair of pixels as
// Cr, Y, Cb, Y) turned into RGB pictures of the print aspect, 688 x 512.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace capture {

inline constexpr int kFrameWidth = 754;
inline constexpr int kFrameHeight = 448;
inline constexpr std::uint32_t kFrameBytes = kFrameWidth * kFrameHeight * 2;  // 675,584
inline constexpr int kPictureWidth = 688;
inline constexpr int kPictureHeight = 512;

// A picture laid out like a device-independent bitmap: rows bottom-up, blue-green-red (and a
// fourth byte at 32 bits), rows padded to a multiple of 4 bytes. New pictures are white.
struct Picture {
    Picture(int width, int height, int bitCount = 24);
    std::uint8_t* Pixel(int x, int rowFromTop) { return bits.data() + Offset(x, rowFromTop); }
    const std::uint8_t* Pixel(int x, int rowFromTop) const { return bits.data() + Offset(x, rowFromTop); }
    std::size_t Offset(int x, int rowFromTop) const
    {
        return std::size_t(height - 1 - rowFromTop) * stride + std::size_t(x) * std::size_t(bitCount / 8);
    }
    int width, height, bitCount;
    std::size_t stride;
    std::vector<std::uint8_t> bits;
};

// Floating-point conversion, as the DIB export makes it (754 x 448).
Picture ConvertFrameFloat(const std::uint8_t* frame);
// Integer conversion with the automatic white level, as the bitmap export makes it.
Picture ConvertFrameInteger(const std::uint8_t* frame);
// The white level v (184..232) of a frame; the gain is 54 - v / 8.
int FindWhiteLevel(const std::uint8_t* frame);
// Bilinear integer rescaling of the rectangle (sx, sy, sw, sh) of source to dw x dh; a
// rectangle running past the source is cut, and the target shrinks with it.
Picture RescalePicture(const Picture& source, int sx, int sy, int sw, int sh, int dw, int dh, int bitCount = 24);

// A packed device-independent bitmap: a 40-byte BITMAPINFOHEADER (5669 pixels per metre,
// no colour table) followed by the picture's rows.
std::vector<std::uint8_t> PackPicture(const Picture& picture);

// The two results, from the raw frame.
Picture MakeCaptureDIB(const std::uint8_t* frame);  // columns 25 to 728, 24 bits
Picture MakeCaptureBmp(const std::uint8_t* frame);  // columns 25 to 753, 32 bits (the screen's form)

}  // namespace capture
