// The printer's frame format: a 344 x 256 picture of colour indices with a table of 256 colour
// codes (luminance plus coarse colour differences; 0x003B is transparent), run-length packed.
//
// Frame picture, 88,576 bytes: the 256 codes (16 bits, little-endian), then 256 rows of 344
// indices, top row first. Frame stream: packets 0x80 + n followed by n literal bytes, or n
// followed by one byte repeated n times (n = 0..127); no header, no trailer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"

inline constexpr int kFrameWidth = 344;
inline constexpr int kFrameHeight = 256;
inline constexpr std::size_t kFrameTableBytes = 512;
inline constexpr std::size_t kFramePixelBytes = std::size_t(kFrameWidth) * kFrameHeight;  // 88,064
inline constexpr std::size_t kFramePictureSize = kFrameTableBytes + kFramePixelBytes;     // 88,576
inline constexpr std::size_t kMaxFrameStream = 65535;  // what a printer slot takes
inline constexpr std::uint16_t kTransparentFrameCode = 0x003B;

std::uint16_t ColorToFrameCode(COLORREF color);
// Pure blue for the transparent code (judged by its low byte).
COLORREF FrameCodeToColor(std::uint16_t code);

// Packs input; packets that do not fit wholly into output (or all of them, without output)
// are only counted. Returns the length of the whole stream.
std::size_t CompressFrameStream(std::uint8_t* output, std::size_t outputSize, const std::uint8_t* input,
                                std::size_t inputLength);
// Unpacks the stream until it ends or the next packet would not fit into outputSize bytes;
// writes nothing without output. Returns the bytes produced.
std::size_t ExpandFrameStream(std::uint8_t* output, std::size_t outputSize, const std::uint8_t* stream,
                              std::size_t streamLength);
