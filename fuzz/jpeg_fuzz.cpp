// JPEG loading (libjpeg with our own source, EXIF orientation, damaged data) under arbitrary
// input.
#include "imaging/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PictureReport report;
    BitmapPtr b = JpegLoadData(data, size, &report);
    if (b && std::int64_t(b->Width()) * b->Height() <= 1 << 20) {
        BitmapPtr box = CreateDIB(40, 30);
        FitBitmap(*box, *b, nullptr, SRCCOPY);
    }
    return 0;
}
