// Choosing a reader by the file's ending, and fitted loading for thumbnails.
#include <optional>

#include "imaging/imagefile.h"
#include "platform/picturefiles.h"

namespace {

std::optional<PictureFileKind> KindOf(const std::string& path)
{
    const PictureFileType* type = FindPictureFileType(path);
    return type ? std::optional(type->kind) : std::nullopt;
}

}  // namespace

CImagePtr LoadImageFile(const std::string& path)
{
    BitmapPtr image, mask;
    const std::optional<PictureFileKind> kind = KindOf(path);
    if (!kind) return nullptr;
    switch (*kind) {
    case PictureFileKind::Bitmap:
        image = ReadBmpFile(path);
        if (image && image->BitCount() == 32)
            mask = CreateMaskFromAlpha(image->Width(), image->Height(), image->Bits(), 0xFF000000u);
        break;
    case PictureFileKind::Gif: {
        GifPicture gif;
        if (ReadGifFile(path, gif)) {
            image = std::move(gif.bitmap);
            if (gif.transparent != kNoColor) mask = CreateMaskFromColor(*image, gif.transparent);
        }
        break;
    }
    case PictureFileKind::Jpeg: image = JpegLoad(path); break;
    }
    if (!image) return nullptr;
    return std::make_unique<CImage>(std::move(image), std::move(mask));
}

CImagePtr LoadImageFitted(const std::string& path, int boxWidth, int boxHeight, CRect* placed)
{
    CImagePtr loaded;
    int fullW = 0, fullH = 0;
    if (KindOf(path) == PictureFileKind::Jpeg) {
        // A reduced decode is enough: the box is drawn from at most this many pixels anyway.
        BitmapPtr small = JpegLoadReduced(path, boxWidth, boxHeight, &fullW, &fullH);
        if (small) loaded = std::make_unique<CImage>(std::move(small), nullptr);
    } else {
        loaded = LoadImageFile(path);
        if (loaded) fullW = loaded->image->Width(), fullH = loaded->image->Height();
    }
    if (!loaded) return nullptr;
    BitmapPtr box = CreateDIB(boxWidth, boxHeight);
    BitmapPtr boxMask = CreateMonoBitmap(boxWidth, boxHeight, true);
    if (!box || !boxMask) return nullptr;
    CRect where;
    if (!FitBitmapAs(*box, *loaded->image, fullW, fullH, &where, SRCCOPY)) return nullptr;
    if (loaded->mask) FitBitmapAs(*boxMask, *loaded->mask, fullW, fullH, nullptr, SRCCOPY);
    else FillBitmapRect(*boxMask, where, WHITENESS);
    if (placed) *placed = where;
    return std::make_unique<CImage>(std::move(box), std::move(boxMask));
}
