/*
 * Packs a 64 x 48 picture of blue, green, red bytes into the .411 layout, row by row from the top.
 * For each group of four pixels it writes their four luma bytes, then the group's Cb and Cr: the
 * four pixels' values averaged and offset by 128.
 */
#include "sources/thumb411.h"

std::array<std::uint8_t, k411Size> Encode411(const std::uint8_t* topRow, std::ptrdiff_t stride)
{
    std::array<std::uint8_t, k411Size> out {};
    std::size_t o = 0;
    for (int y = 0; y < k411Height; ++y) {
        const std::uint8_t* row = topRow + stride * y;
        for (int group = 0; group < k411Width / 4; ++group) {
            std::int32_t cb = 0, cr = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* px = row + (group * 4 + k) * 3;
                std::int32_t b = px[0], g = px[1], r = px[2];
                // The weights are fixed point over 65536. A white pixel gives 65536 * 255 >> 16 =
                // 255 for Y, and 0 for both differences.
                out[o++] = std::uint8_t((19595 * r + 38470 * g + 7471 * b) >> 16);
                cb += (-11076 * r - 21692 * g + 32768 * b) >> 16;
                cr += (32768 * r - 27460 * g - 5308 * b) >> 16;
            }
            out[o++] = std::uint8_t(cb / 4 + 128);
            out[o++] = std::uint8_t(cr / 4 + 128);
        }
    }
    return out;
}
