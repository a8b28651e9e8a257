// PNG and TIFF through Qt's image readers, with the limits and checks of our own readers: only
// regular files, the size judged from the header before the picture is decoded.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "imaging/imagefile.h"
#include "imaging/picturesource.h"
#include "platform/gdi/qimage.h"

namespace {

// Shown where alpha is at least one half; none when the picture is opaque everywhere.
BitmapPtr MaskOfAlpha(const QImage& image)
{
    if (!image.hasAlphaChannel()) return nullptr;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return nullptr;
    BitmapPtr mask = CreateBitmap(argb.width(), argb.height());
    if (!mask) return nullptr;
    bool clear = false;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = mask->RowFromTop(y);
        for (int x = 0; x < argb.width(); ++x) {
            const bool shown = qAlpha(in[x]) >= 128;
            SetBit(out, x, shown);
            clear = clear || !shown;
        }
    }
    return clear ? std::move(mask) : nullptr;
}

}  // namespace

CImagePtr ReadQtImage(const std::string& path, const char* format, PictureReport* report)
{
    CPictureSource src(path);
    if (!src.IsOpen()) {
        Refuse(report, src.OpenState());
        return nullptr;
    }
    const std::uint8_t* bytes = src.Size() > 0 && src.Size() <= kMaxImageFileBytes ? src.Get(0, std::size_t(src.Size())) : nullptr;
    if (!bytes) {
        Refuse(report, PictureState::Damaged);
        return nullptr;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(src.Size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Read as the kind the name says, as the other readers do.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) {
        Refuse(report, PictureState::Damaged);
        return nullptr;
    }
    if (report) report->width = size.width(), report->height = size.height();
    if (std::int64_t(size.width()) * size.height() > kMaxPicturePixels) {
        Refuse(report, PictureState::TooLarge);
        return nullptr;
    }
    // Qt's own allocation guard would refuse pictures well inside our pixel limit.
    QImageReader::setAllocationLimit(int((kMaxPicturePixels * 8) >> 20));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        Refuse(report, PictureState::Damaged);
        return nullptr;
    }
    BitmapPtr picture = FromQImage(image);
    if (!picture) {
        Refuse(report, PictureState::NoMemory);
        return nullptr;
    }
    if (report) report->state = PictureState::Read;
    return std::make_unique<CImage>(std::move(picture), MaskOfAlpha(image));
}
