// The camera's ".411" thumbnail: 64 x 48 pixels, rows from the top, each row 16 groups of
// Y0 Y1 Y2 Y3 Cb Cr (JFIF weights, one colour-difference pair per four pixels); 4608 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int k411Width = 64;
inline constexpr int k411Height = 48;
inline constexpr std::size_t k411Size = 4608;

// pixels: the top row of a 64 x 48 picture of blue, green, red bytes; stride: bytes from one
// row to the next one below (negative for bottom-up pictures).
std::array<std::uint8_t, k411Size> Encode411(const std::uint8_t* topRow, std::ptrdiff_t stride);
