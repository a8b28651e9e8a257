/*
 * Copies each row of a packed 24-bit picture into a new RGB888 QImage, swapping the first and
 * third byte of every pixel.
 */
#include "imaging/qimageconv.h"

#include "imaging/packeddib.h"

QImage ToQImage(const CPackedDIB& dib)
{
    const int w = dib.Width(), h = dib.Height();
    QImage image(w, h, QImage::Format_RGB888);
    if (image.isNull()) return image;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = dib.RowFromTop(y);
        std::uint8_t* dst = image.scanLine(y);
        for (int x = 0; x < w; ++x) dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
    }
    return image;
}
