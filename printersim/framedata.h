// The printer's own picture formats, as its firmware handles them: frames (344 x 256 colour
// indices with a table of 16-bit colour codes, run-length packed) and the memorised video
// frame (754 x 448, pairs of pixels as Cr, Y, Cb, Y).
//
// This is the emulator's side of the formats, written apart from the host programs' encoder
// so that each checks the other.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace printersim {

inline constexpr int kFrameCols = 344;
inline constexpr int kFrameRows = 256;
inline constexpr std::size_t kFramePictureSize = 512 + kFrameCols * kFrameRows;  // 88,576
inline constexpr std::uint16_t kClearCode = 0x003B;

struct FramePicture {
    std::array<std::uint16_t, 256> codes{};
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kFrameCols * kFrameRows, 0);  // top row first
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::uint16_t CodeOfColour(Rgb c);
Rgb ColourOfCode(std::uint16_t code);
inline bool IsClearCode(std::uint16_t code) { return (code & 0xFF) == (kClearCode & 0xFF); }

// Packs a frame picture into the run-length stream the printer keeps in a slot.
std::vector<std::uint8_t> PackFrame(const FramePicture& picture);
// Unpacks the stream at the start of a slot; nullopt when it ends before a whole picture.
std::optional<FramePicture> UnpackFrame(const std::uint8_t* stream, std::size_t size);
// Bytes of the stream that make up one whole picture (0 when it is incomplete).
std::size_t PackedLength(const std::uint8_t* stream, std::size_t size);

// Video frame from a 754 x 448 RGB picture (3 bytes a pixel, rows top first) and back.
std::vector<std::uint8_t> VideoFromRgb(const std::uint8_t* rgb, std::size_t stride);
std::vector<std::uint8_t> RgbFromVideo(const std::vector<std::uint8_t>& video);

}  // namespace printersim
