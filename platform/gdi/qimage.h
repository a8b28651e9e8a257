// Conversions between memory bitmaps and QImage (windows paint the bitmaps they keep).
#pragma once

#include <QImage>

#include "platform/gdi/bitmap.h"

// A top-down Format_RGB32 copy of a bitmap or of part of it (monochrome: black and white).
QImage ToQImage(const CBitmap& bitmap);
QImage ToQImage(const CBitmap& bitmap, const CRect& part);
// A 24-bit DIB section with the image's pixels (alpha ignored); null for a null image.
BitmapPtr FromQImage(const QImage& image);
