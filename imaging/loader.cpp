// Choosing a reader by the file's ending, and fitted loading for thumbnails.
#include <algorithm>
#include <cctype>

#include "imaging/imagefile.h"

namespace {

enum class FileKind { None, Bmp, Gif, Jpeg };

FileKind KindOf(const std::string& path)
{
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto ends = [&](const char* ext) {
        const std::size_t n = std::char_traits<char>::length(ext);
        return lower.size() >= n && lower.compare(lower.size() - n, n, ext) == 0;
    };
    if (ends(".bmp")) return FileKind::Bmp;
    if (ends(".gif")) return FileKind::Gif;
    if (ends(".jpg") || ends(".jpe") || ends(".pmp") || ends(".jpeg")) return FileKind::Jpeg;
    return FileKind::None;
}

}  // namespace

CImagePtr LoadImageFile(const std::string& path, PictureReport* report)
{
    BitmapPtr image, mask;
    switch (KindOf(path)) {
    case FileKind::Bmp: return ReadBmpImage(path, report);
    case FileKind::Gif: {
        GifPicture gif;
        if (!ReadGifFile(path, gif, report)) return nullptr;
        image = std::move(gif.bitmap);
        if (gif.transparent != kNoColor) mask = CreateMaskFromColor(*image, gif.transparent);
        break;
    }
    case FileKind::Jpeg: image = JpegLoad(path, report); break;
    case FileKind::None: Refuse(report, PictureState::UnknownKind); break;
    }
    if (!image) return nullptr;
    return std::make_unique<CImage>(std::move(image), std::move(mask));
}

CImagePtr LoadImageFitted(const std::string& path, int boxWidth, int boxHeight, CRect* placed, PictureReport* report)
{
    CImagePtr loaded;
    int fullW = 0, fullH = 0;
    if (KindOf(path) == FileKind::Jpeg) {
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
    if (loaded->mask) FitBitmapAs(*boxMask, *loaded->mask, fullW, fullH, nullptr, SRCCOPY);
    else FillBitmapRect(*boxMask, where, WHITENESS);
    if (placed) *placed = where;
    return std::make_unique<CImage>(std::move(box), std::move(boxMask));
}
