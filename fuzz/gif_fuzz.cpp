// GIF reader (LZW decoder, interlacing, colour tables) under arbitrary input.
#include "imaging/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GifPicture gif;
    if (!ReadGifData(data, size, gif)) return 0;
    if (gif.transparent != kNoColor) CreateMaskFromColor(*gif.bitmap, gif.transparent);
    return 0;
}
