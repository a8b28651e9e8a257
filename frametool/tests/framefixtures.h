// Pictures for the frame tests, written as Windows bitmap files.
#pragma once

#include <functional>
#include <string>

#include "imaging/bitmaps.h"

// A 24-bit picture of width x height whose pixel (x, y from the top) has colour(x, y).
BitmapPtr DrawPicture(int width, int height, const std::function<COLORREF(int, int)>& colour);
// The same, saved as a bitmap file at path.
void WritePicture(const std::string& path, int width, int height, const std::function<COLORREF(int, int)>& colour);
// An 8-bit 344 x 256 section with the given table, pixel (x, y) = index(x, y).
BitmapPtr IndexedFrame(const std::vector<RGBQUAD>& table, const std::function<int(int, int)>& index);
// The stream of a frame file.
std::vector<std::uint8_t> FileBytes(const std::string& path);
