// JPEG loading through libjpeg-turbo under arbitrary input.
#include "imaging/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BitmapPtr b = JpegLoadData(data, size);
    if (b && std::int64_t(b->Width()) * b->Height() <= 1 << 20) {
        BitmapPtr box = CreateDIB(40, 30);
        FitBitmap(*box, *b, nullptr, SRCCOPY);
    }
    return 0;
}
