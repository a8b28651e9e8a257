/*
 * Builds test picture files byte by byte. BmpOf lays out an indexed picture as a Windows bitmap of
 * any header size, bit depth and mask layout, using Reduce to fit each channel into a mask's
 * width. WithOrientation splices an EXIF block carrying one orientation tag into a JPEG. Expand
 * turns a reduced value back into the 8-bit value a reader is expected to show.
 */
#include "imaging/tests/kinds.h"

#include <bit>

namespace fixtures {

std::uint32_t Reduce(std::uint8_t value, std::uint32_t mask)
{
    // Shifting a 64-bit one keeps a 32-bit mask from overflowing; max is the largest value the
    // mask's width holds.
    const std::uint64_t max = (std::uint64_t(1) << std::popcount(mask)) - 1;
    // Rounds to nearest: 200 into a 5-bit mask gives (200*31+127)/255 = 24.
    return std::uint32_t((value * max + 127) / 255);
}

std::uint8_t Expand(std::uint32_t reduced, std::uint32_t mask)
{
    const int bits = std::popcount(mask);
    // Eight or more bits keep their top eight: a 10-bit 1023 becomes 255.
    if (bits >= 8) return std::uint8_t(reduced >> (bits - 8));
    const std::uint32_t max = (1u << bits) - 1;
    // Fewer bits are scaled back up, rounding: 24 in 5 bits gives (24*255+15)/31 = 197.
    return std::uint8_t((reduced * 255 + max / 2) / max);
}

std::string BmpOf(const Indexed& pic, const BmpKind& k, const std::vector<std::uint8_t>& alpha)
{
    // The 12-byte core header uses 16-bit sizes and 3-byte palette entries.
    const bool core = k.headerSize == 12;
    const bool bitfields = k.compression == BI_BITFIELDS || k.compression == 6;
    // Headers of 52 bytes and larger carry their masks inside, except the 64-byte one.
    const bool masksInHeader = k.headerSize >= 52 && k.headerSize != 64;
    std::array<std::uint32_t, 4> masks = k.masks;
    if (!bitfields && k.bitCount == 16) masks = {0x7C00, 0x3E0, 0x1F, 0};
    // Without bit fields, 16 bits mean 5-5-5, and 32 bits mean 8-8-8 with an alpha byte only when
    // alpha values are given.
    if (!bitfields && k.bitCount == 32) masks = {0xFF0000, 0xFF00, 0xFF, alpha.empty() ? 0 : 0xFF000000u};

    const int w = pic.width, h = pic.height, stride = int(DibStride(w, k.bitCount));
    std::string rows(std::size_t(stride) * std::size_t(h), '\0');
    for (int y = 0; y < h; ++y) {
        // Bottom-up files store the top row last.
        auto* row = reinterpret_cast<std::uint8_t*>(&rows[std::size_t(k.topDown ? y : h - 1 - y) * std::size_t(stride)]);
        for (int x = 0; x < w; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const std::uint8_t i = pic.index[at];
            const RGBQUAD q = pic.palette[i];
            const std::uint8_t channel[4] = {q.rgbRed, q.rgbGreen, q.rgbBlue, alpha.empty() ? std::uint8_t(0) : alpha[at]};
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                if (masks[std::size_t(c)]) v |= Reduce(channel[c], masks[std::size_t(c)]) << std::countr_zero(masks[std::size_t(c)]);
            switch (k.bitCount) {
            case 1: SetBit(row, x, i & 1); break;
            // The first of the four pixels in a byte takes the top two bits.
            case 2: row[x / 4] = std::uint8_t(row[x / 4] | ((i & 3) << (6 - 2 * (x & 3)))); break;
            case 4: SetNibble(row, x, i & 15); break;
            case 8: row[x] = i; break;
            case 24: row[3 * x] = q.rgbBlue; row[3 * x + 1] = q.rgbGreen; row[3 * x + 2] = q.rgbRed; break;
            default:
                // The 16- and 32-bit values are written low byte first.
                for (int b = 0; b < k.bitCount / 8; ++b) row[x * (k.bitCount / 8) + b] = std::uint8_t(v >> (8 * b));
            }
        }
    }

    std::string head;
    Put32(head, std::uint32_t(k.headerSize));
    if (core) {
        Put16(head, std::uint32_t(w));
        Put16(head, std::uint32_t(h));
        Put16(head, 1);
        Put16(head, std::uint32_t(k.bitCount));
    } else {
        Put32(head, std::uint32_t(w));
        // A negative height marks a top-down file.
        Put32(head, std::uint32_t(k.topDown ? -h : h));
        Put16(head, 1);
        Put16(head, std::uint32_t(k.bitCount));
        if (k.headerSize > 16) {
            Put32(head, k.compression);
            Put32(head, std::uint32_t(rows.size()));
            Put32(head, std::uint32_t(k.resolution));
            Put32(head, std::uint32_t(k.resolution));
            Put32(head, 0);
            Put32(head, 0);
        }
        if (masksInHeader)
            for (std::size_t c = 0; c < (k.headerSize >= 56 ? 4u : 3u); ++c) Put32(head, masks[c]);
        // The header is padded with zeros up to its stated size.
        head.resize(std::size_t(k.headerSize), '\0');
    }
    // Masks after a 40-byte header are three, or four for compression 6.
    if (bitfields && !masksInHeader)
        for (std::size_t c = 0; c < (k.compression == 6 ? 4u : 3u); ++c) Put32(head, masks[c]);
    if (k.bitCount <= 8)
        for (std::size_t e = 0; e < (std::size_t(1) << k.bitCount); ++e) {
            const RGBQUAD q = e < pic.palette.size() ? pic.palette[e] : RGBQUAD{};
            head += char(q.rgbBlue);
            head += char(q.rgbGreen);
            head += char(q.rgbRed);
            if (!core) head += '\0';
        }
    std::string file = "BM";
    Put32(file, std::uint32_t(14 + head.size() + rows.size()));
    Put32(file, 0);
    // The pixels start right after the 14-byte file header and the info header with its palette.
    Put32(file, std::uint32_t(14 + head.size()));
    return file + head + rows;
}

std::string WithOrientation(const std::string& jpeg, int orientation, bool motorola)
{
    auto u16 = [&](std::string& s, unsigned v) {
        s += char(motorola ? v >> 8 : v);
        s += char(motorola ? v : v >> 8);
    };
    auto u32 = [&](std::string& s, unsigned v) {
        u16(s, motorola ? v >> 16 : v & 0xFFFF);
        u16(s, motorola ? v & 0xFFFF : v >> 16);
    };
    // The byte order mark is followed by 42.
    std::string tiff = motorola ? std::string("MM\0\x2A", 4) : std::string("II\x2A\0", 4);
    u32(tiff, 8);  // the first directory follows the header
    u16(tiff, 1);  // one entry: orientation, a SHORT
    u16(tiff, 0x0112);
    u16(tiff, 3);
    u32(tiff, 1);
    // The SHORT value fills the first half of the four-byte value field.
    u16(tiff, unsigned(orientation));
    u16(tiff, 0);
    u32(tiff, 0);  // no further directory
    // The APP1 length counts its own two bytes, the six bytes of "Exif\0\0" and the TIFF block.
    const std::size_t length = 2 + 6 + tiff.size();
    std::string app1 = "\xFF\xE1";
    app1 += char(length >> 8);
    app1 += char(length);
    app1 += std::string("Exif\0\0", 6) + tiff;
    // The block goes right after the two-byte start marker.
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

}  // namespace fixtures
