// Windows bitmap reader (every header kind, bit fields, run-length data, alpha masks) under
// arbitrary input: no crash, no out-of-bounds access.
#include "imaging/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PictureReport report;
    CImagePtr img = ReadBmpImageData(data, size, &report);
    if (!img) return 0;
    const CBitmap& b = *img->image;
    if (std::int64_t(b.Width()) * b.Height() <= 1 << 20) {
        BitmapPtr box = CreateDIB(40, 30);
        FitBitmap(*box, b, nullptr, SRCCOPY);
        if (img->mask) FitBitmap(*box, *img->mask, nullptr, SRCCOPY);
    }
    return 0;
}
