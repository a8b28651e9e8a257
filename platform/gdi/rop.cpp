/*
 * One row function per truth table is built at compile time. Eval<F> ORs together the minterms
 * whose bits are set in F, working on all eight bits of a byte at once, and if constexpr drops the
 * terms that F leaves out. MakeTable instantiates RopRow for 0..255, and RopFunction indexes that
 * table.
 */
#include "platform/gdi/rop.h"

#include <array>
#include <utility>

namespace gdi {
namespace {

template <unsigned F>
inline std::uint8_t Eval(unsigned p, unsigned s, unsigned d)
{
    unsigned r = 0;
    // Bit k of F stands for the case P*4+S*2+D = k; e.g. F = 0xCC (SRCCOPY) keeps bits 2, 3, 6 and
    // 7, all with S = 1, so the result reduces to s.
    if constexpr (F & 0x01) r |= ~p & ~s & ~d;
    if constexpr (F & 0x02) r |= ~p & ~s & d;
    if constexpr (F & 0x04) r |= ~p & s & ~d;
    if constexpr (F & 0x08) r |= ~p & s & d;
    if constexpr (F & 0x10) r |= p & ~s & ~d;
    if constexpr (F & 0x20) r |= p & ~s & d;
    if constexpr (F & 0x40) r |= p & s & ~d;
    if constexpr (F & 0x80) r |= p & s & d;
    // Applying ~ to an unsigned value sets bits above the low byte, and the narrowing cast throws
    // them away.
    return std::uint8_t(r);
}

template <unsigned F>
void RopRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) d[i] = Eval<F>(p[i], s[i], d[i]);
}

template <std::size_t... I>
constexpr std::array<RopRowFn, 256> MakeTable(std::index_sequence<I...>)
{
    return {&RopRow<unsigned(I)>...};
}

constexpr std::array<RopRowFn, 256> kTable = MakeTable(std::make_index_sequence<256>{});

}  // namespace

RopRowFn RopFunction(std::uint8_t index) { return kTable[index]; }

}  // namespace gdi
