// Pictures of the content folders (clip art, glyph strips, marks) loaded the way the system's
// image loader gives them: a device-dependent bitmap of the file's own size, monochrome for a
// one-bit file and screen-compatible for any other depth.
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"

// Content pictures are small; larger files or pictures are refused, so a broken or hostile
// file cannot take the memory.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t(64) << 20;
inline constexpr int kMaxContentPictureSide = 8192;

// A Windows bitmap file as a monochrome bitmap (one-bit files; a pixel is white when its
// table colour is light) or a screen-compatible bitmap; null when it cannot be read.
BitmapPtr LoadDeviceBitmap(const std::string& path, int maxSide = kMaxContentPictureSide);
// The same conversion of a bitmap in memory.
BitmapPtr ToDeviceBitmap(const CBitmap& dib);
