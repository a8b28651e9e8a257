// Thumbnail cache loader: any bytes read as a folder's index, strip and mask files, then every
// cell copied and drawn. Input: two little-endian 32-bit lengths (index, strip), then the index
// bytes, the strip bytes and the mask bytes.
#include <cstdint>
#include <string_view>

#include "sources/imagecache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8) return 0;
    auto le32 = [&](std::size_t at) {
        return std::size_t(data[at]) | std::size_t(data[at + 1]) << 8 | std::size_t(data[at + 2]) << 16 |
               std::size_t(data[at + 3]) << 24;
    };
    std::string_view rest(reinterpret_cast<const char*>(data + 8), size - 8);
    std::size_t indexSize = std::min(le32(0), rest.size());
    std::string_view index = rest.substr(0, indexSize);
    rest.remove_prefix(indexSize);
    std::size_t stripSize = std::min(le32(4), rest.size());
    std::string_view strip = rest.substr(0, stripSize);
    std::string_view mask = rest.substr(stripSize);

    CImageCache cache;
    if (!cache.LoadBytes(index, strip, mask)) return 0;
    CImageArray copy;
    copy.Init(80, 60, CImageArray::kKeepMasks, 0, 8);
    BitmapPtr target = CreateCompatibleBitmap(96, 90);
    CDC dc(target.get());
    for (int i = 0; i < cache.GetCount() && i < 64; ++i) {
        cache.DrawCell(dc, i, 8, 7);
        copy.CopyCell(cache, i);
    }
    return 0;
}
