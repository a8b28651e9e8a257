// Windows bitmap reader under arbitrary input: no crash, no out-of-bounds access.
#include "imaging/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BitmapPtr b = ReadBmpData(data, size);
    if (!b) return 0;
    BitmapPtr mask;
    if (b->BitCount() == 32) mask = CreateMaskFromAlpha(b->Width(), b->Height(), b->Bits(), 0xFF000000u);
    if (std::int64_t(b->Width()) * b->Height() <= 1 << 20) {
        BitmapPtr box = CreateDIB(40, 30);
        FitBitmap(*box, *b, nullptr, SRCCOPY);
    }
    return 0;
}
