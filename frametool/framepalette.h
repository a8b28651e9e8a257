// The colours of a picture reduced to the frame format: its own colour table for pictures of
// 1, 4 or 8 bits, an octree quantisation (at most 236 colours, 4 significant bits a channel)
// for 16, 24 and 32 bits, the halftone table otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"

// Rows of pixels to quantise: bottom-up rows of `stride` bytes, as in a bitmap; masks are the
// red, green and blue bit-field masks of 16 and 32-bit pixels (all 0: the standard ones).
struct QuantizeSource {
    int width = 0, height = 0, bitCount = 0;
    std::size_t stride = 0;
    const std::uint8_t* bits = nullptr;
    std::array<std::uint32_t, 3> masks{};
};

inline constexpr int kFramePaletteColors = 236;

std::vector<RGBQUAD> QuantizeColors(const QuantizeSource& source, int maxColors = kFramePaletteColors);

// The palette as a list of entries; none when the picture's table is unusable.
std::optional<std::vector<RGBQUAD>> BuildFramePalette(const CBitmap& picture);
