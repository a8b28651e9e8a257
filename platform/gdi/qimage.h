// Conversions to and from Qt for windows: bitmaps to QImage (windows paint the bitmaps they
// keep) and regions to QRegion.
#pragma once

#include <QImage>
#include <QRegion>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"

// A top-down Format_RGB32 copy of a bitmap or of part of it (monochrome: black and white).
QImage ToQImage(const CBitmap& bitmap);
QImage ToQImage(const CBitmap& bitmap, const CRect& part);
// A 24-bit DIB section with the image's pixels (alpha ignored); null for a null image.
BitmapPtr FromQImage(const QImage& image);
// A region as Qt sees it (for windows that clip or paint by region).
QRegion ToQRegion(const CRgn& rgn);
