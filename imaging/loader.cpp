// Choosing a reader by the file's ending, and fitted loading for thumbnails.
#include <optional>

#include "imaging/imagefile.h"
#include "platform/picturefiles.h"

namespace {

// Looks the path up with FindPictureFileType and keeps only its kind; an empty result means no
// type matched, which LoadImageFile reports as UnknownKind and LoadImageFitted treats as not JPEG.
std::optional<PictureFileKind> KindOf(const std::string& path)
{
    const PictureFileType* type = FindPictureFileType(path);
    return type ? std::optional(type->kind) : std::nullopt;
}

}  // namespace

CImagePtr LoadImageFile(const std::string& path, PictureReport* report)
{
    BitmapPtr image, mask;
    const std::optional<PictureFileKind> kind = KindOf(path);
    if (!kind) {
        Refuse(report, PictureState::UnknownKind);
        return nullptr;
    }
    // Bitmap, PNG and TIFF readers return a finished CImage directly; GIF and JPEG fall through to
    // wrap a bare bitmap. A GIF gets a mask built from its transparent colour only when that
    // colour is not kNoColor.
    switch (*kind) {
    case PictureFileKind::Bitmap: return ReadBmpImage(path, report);
    case PictureFileKind::Gif: {
        GifPicture gif;
        if (!ReadGifFile(path, gif, report)) return nullptr;
        image = std::move(gif.bitmap);
        if (gif.transparent != kNoColor) mask = CreateMaskFromColor(*image, gif.transparent);
        break;
    }
    case PictureFileKind::Jpeg: image = JpegLoad(path, report); break;
    case PictureFileKind::Png: return ReadQtImage(path, "png", report);
    case PictureFileKind::Tiff: return ReadQtImage(path, "tiff", report);
    }
    // A GIF or JPEG read that produced no bitmap returns null here without a further Refuse call.
    if (!image) return nullptr;
    return std::make_unique<CImage>(std::move(image), std::move(mask));
}

// fullW and fullH carry the picture's full size into FitBitmapAs, so a JPEG decoded reduced is
// still fitted by the proportions of the whole picture.
CImagePtr LoadImageFitted(const std::string& path, int boxWidth, int boxHeight, CRect* placed, PictureReport* report)
{
    CImagePtr loaded;
    int fullW = 0, fullH = 0;
    if (KindOf(path) == PictureFileKind::Jpeg) {
        // A reduced decode is enough: the box is drawn from at most this many pixels anyway.
        BitmapPtr small = JpegLoadReduced(path, boxWidth, boxHeight, &fullW, &fullH, report);
        if (small) loaded = std::make_unique<CImage>(std::move(small), nullptr);
    } else {
        loaded = LoadImageFile(path, report);
        if (loaded) fullW = loaded->image->Width(), fullH = loaded->image->Height();
    }
    if (!loaded) return nullptr;
    BitmapPtr box = CreateDIB(boxWidth, boxHeight);
    BitmapPtr boxMask = CreateMonoBitmap(boxWidth, boxHeight, true);
    if (!box || !boxMask) {
        Refuse(report, PictureState::NoMemory);
        return nullptr;
    }
    CRect where;
    if (!FitBitmapAs(*box, *loaded->image, fullW, fullH, &where, SRCCOPY)) {
        Refuse(report, PictureState::Damaged);
        return nullptr;
    }
    // With a source mask the mask is fitted like the picture; without one, the rectangle the
    // picture was placed in is filled WHITENESS in the box mask.
    if (loaded->mask) FitBitmapAs(*boxMask, *loaded->mask, fullW, fullH, nullptr, SRCCOPY);
    else FillBitmapRect(*boxMask, where, WHITENESS);
    if (placed) *placed = where;
    return std::make_unique<CImage>(std::move(box), std::move(boxMask));
}
