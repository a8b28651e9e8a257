// Generated files of the picture kinds that cameras, phones, scanners and other programs
// write: every Windows bitmap header and pixel layout, JPEGs with an EXIF orientation, and a
// JPEG too large to decode at full size, written a row at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/tests/fixtures.h"

namespace fixtures {

struct BmpKind {
    int headerSize = 40;              // 12 (OS/2 1.x), 16 or 64 (OS/2 2.x), 40, 52, 56, 108, 124
    int bitCount = 24;                // 1, 2, 4, 8, 16, 24 or 32
    std::uint32_t compression = 0;    // BI_RGB, BI_BITFIELDS or 6 (bit fields with alpha)
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha of 16- and 32-bit pixels
    bool topDown = false;
    std::int32_t resolution = 2835;   // pixels per metre, both ways
};

// The picture in that layout. Pixels of 16 and 32 bits hold the palette colours reduced to the
// masks' widths (Reduce); `alpha` (top-down, one byte per pixel, reduced likewise) fills the
// alpha mask, 0 without.
std::string BmpOf(const Indexed& pic, const BmpKind& kind, const std::vector<std::uint8_t>& alpha = {});
// A channel value reduced to the width of `mask` (unshifted), and what a reader shows for it.
std::uint32_t Reduce(std::uint8_t value, std::uint32_t mask);
std::uint8_t Expand(std::uint32_t reduced, std::uint32_t mask);

// The JPEG with an EXIF block (Intel or Motorola byte order) stating the orientation.
std::string WithOrientation(const std::string& jpeg, int orientation, bool motorola);

// Writes a width x height baseline JPEG row by row (its left half red, its right half blue,
// green rising from top to bottom) without holding the picture in memory.
bool WriteLargeJpeg(const std::string& path, int width, int height);

}  // namespace fixtures
