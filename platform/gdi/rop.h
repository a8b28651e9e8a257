// Raster operations: one table-driven bitwise implementation serves every ternary code
// (pattern, source, destination) and, through it, every binary pen mode.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdi {

// Applies truth table `index` (bit P*4 + S*2 + D) bytewise: d[i] = f(p[i], s[i], d[i]).
// s and p must point at n readable bytes even when the operation ignores them.
using RopRowFn = void (*)(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n);
RopRowFn RopFunction(std::uint8_t index);

constexpr std::uint8_t RopIndex(std::uint32_t rop3) { return std::uint8_t((rop3 >> 16) & 0xFF); }
constexpr bool RopUsesPattern(std::uint8_t f) { return ((f >> 4) ^ f) & 0x0F; }
constexpr bool RopUsesSource(std::uint8_t f) { return ((f >> 2) ^ f) & 0x33; }
constexpr bool RopUsesDest(std::uint8_t f) { return ((f >> 1) ^ f) & 0x55; }

// The ternary table equivalent to a pen mode R2_BLACK..R2_WHITE, with the pen as pattern
// (the source is ignored). Out-of-range modes act as R2_COPYPEN.
constexpr std::uint8_t Rop2Index(int r2)
{
    if (r2 < 1 || r2 > 16) r2 = 13;
    const unsigned t = unsigned(r2 - 1);  // bit (P*2 + D)
    std::uint8_t f = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned p = (i >> 2) & 1, d = i & 1;
        if ((t >> (p * 2 + d)) & 1) f = std::uint8_t(f | (1u << i));
    }
    return f;
}

}  // namespace gdi
