// Small generated image files for the reader tests, and helpers to run the independent
// decoders (ImageMagick, djpeg) on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace fixtures {

inline void Put16(std::string& s, std::uint32_t v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); }
inline void Put32(std::string& s, std::uint32_t v) { Put16(s, v & 0xFFFF); Put16(s, v >> 16); }

// Pixels top-down as 0x00RRGGBB-free COLORREFs, or palette indices.
struct Indexed {
    int width = 0, height = 0;
    std::vector<std::uint8_t> index;  // top-down
    std::vector<RGBQUAD> palette;
};

Indexed Pattern(int width, int height, int colors, unsigned seed);

// Windows bitmap of 1, 4 or 8 bits (palette), or 24/32 bits (palette colours written out).
std::string Bmp(const Indexed& pic, int bitCount, bool topDown = false, std::uint8_t alpha = 0);
// Headers stating a picture (no colour table) followed by `dataBytes` bytes of 0xFF, for files
// whose data does not back what they state.
std::string BmpClaim(int width, int height, int bitCount, std::uint32_t compression, std::uint32_t imageSize,
                     std::size_t dataBytes);
// 8-bit run-length encoded twin of an 8-bit picture: runs, odd absolute runs, and delta moves
// over every `holeEvery`-th stretch of index 0.
std::string Rle8(const Indexed& pic);
// The same for 4- or 8-bit pictures (in 4 bits also runs of two alternating colours).
std::string RunLength(const Indexed& pic, int bitCount);

struct GifOptions {
    int minCode = 8;
    bool interlaced = false;
    int transparent = -1;   // index, or -1
    bool localTable = false;
};
std::string Gif(const Indexed& pic, const GifOptions& options);

// Top-down RGB bytes of a bitmap (any depth), and of a file decoded by an outside program
// (empty when the program is missing or fails).
std::vector<std::uint8_t> Rgb(const CBitmap& bitmap);
std::vector<std::uint8_t> Rgb(const Indexed& pic);
std::vector<std::uint8_t> RunDecoder(const std::string& command, int* width, int* height);
bool HaveProgram(const char* name);

void Write(const std::string& path, const std::string& bytes);

}  // namespace fixtures
