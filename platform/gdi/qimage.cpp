/*
 * Converts bitmaps to top-down RGB32 QImages, QImages to 24-bit DIB sections, and regions to
 * QRegion. Bitmap rows are stored bottom row first, so every row is reached through RowFromTop.
 * Pixels of 24 and 32 bits are copied byte by byte, and lower depths are read one pixel at a time
 * through PixelColor.
 */
#include "platform/gdi/qimage.h"

#include "platform/gdi/pixelview.h"

QImage ToQImage(const CBitmap& bitmap) { return ToQImage(bitmap, CRect(0, 0, bitmap.Width(), bitmap.Height())); }

QImage ToQImage(const CBitmap& bitmap, const CRect& part)
{
    CRect r;
    // The requested part is clipped to the bitmap first, and an empty null QImage comes back when
    // nothing remains; e.g. part (-2,0,5,3) on a 4x4 bitmap gives r = (0,0,4,3).
    if (!r.IntersectRect(part, CRect(0, 0, bitmap.Width(), bitmap.Height()))) return QImage();
    QImage img(r.Width(), r.Height(), QImage::Format_RGB32);
    const gdi::PixelView v = gdi::ViewOf(bitmap);
    for (int y = 0; y < r.Height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        const std::uint8_t* row = v.RowFromTop(r.top + y);
        // Deep pixels store blue, green, red in that order (step 4 skips the fourth byte at 32
        // bits), so qRgb takes p[2], p[1], p[0].
        if (v.bitCount >= 24) {
            const int step = v.bitCount / 8;
            const std::uint8_t* p = row + std::size_t(r.left) * step;
            for (int x = 0; x < r.Width(); ++x, p += step) out[x] = qRgb(p[2], p[1], p[0]);
        } else {
            for (int x = 0; x < r.Width(); ++x) {
                const COLORREF c = gdi::PixelColor(v, r.left + x, r.top + y);
                out[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
            }
        }
    }
    return img;
}

BitmapPtr FromQImage(const QImage& image)
{
    if (image.isNull()) return nullptr;
    // After conversion each scanline holds one QRgb per pixel whatever the input format was, and
    // alpha is simply not written.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    BitmapPtr b = CreateDIB24(src.width(), src.height());
    if (!b) return nullptr;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        std::uint8_t* p = b->RowFromTop(y);
        // DIB rows store blue first, so the channels are written in reverse of QRgb order.
        for (int x = 0; x < src.width(); ++x, p += 3) {
            p[0] = std::uint8_t(qBlue(in[x]));
            p[1] = std::uint8_t(qGreen(in[x]));
            p[2] = std::uint8_t(qRed(in[x]));
        }
    }
    return b;
}

QRegion ToQRegion(const CRgn& rgn)
{
    QRegion out;
    std::vector<QRect> rects;
    for (const CRect& r : rgn.GetRects()) rects.emplace_back(r.left, r.top, r.Width(), r.Height());
    out.setRects(rects.data(), int(rects.size()));  // already banded and disjoint
    return out;
}
