/*
 * Loads bitmap files as device bitmaps. LoadDeviceBitmap reads the whole file under a size cap and
 * checks the header's width and height before decoding. ToDeviceBitmap then converts one-bit
 * images pixel by pixel into a monochrome bitmap, and any other depth by blitting into a
 * screen-compatible bitmap.
 */
#include "content/devicebitmap.h"

#include <cstdint>

#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"

namespace {

// Reads a little-endian 32-bit value; the caller must ensure that at + 3 lies within d.
std::int32_t I32(const std::string& d, std::size_t at)
{
    return std::int32_t(std::uint32_t(std::uint8_t(d[at])) | (std::uint32_t(std::uint8_t(d[at + 1])) << 8) |
                        (std::uint32_t(std::uint8_t(d[at + 2])) << 16) | (std::uint32_t(std::uint8_t(d[at + 3])) << 24));
}

// Weights of 299, 587 and 114 per thousand; a colour is light when its weighted sum is at least
// 128 of 255. Pure red gives 76245, which is below 128000, so it is dark.
bool IsLight(const RGBQUAD& q) { return 299 * q.rgbRed + 587 * q.rgbGreen + 114 * q.rgbBlue >= 128 * 1000; }

}  // namespace

BitmapPtr ToDeviceBitmap(const CBitmap& dib)
{
    const int w = dib.Width(), h = dib.Height();
    if (dib.BitCount() == 1) {
        BitmapPtr mono = CreateBitmap(w, h);
        if (!mono) return nullptr;
        const auto& table = dib.Colors();
        // An empty table makes index 0 dark; a table without a second entry makes index 1 light.
        const bool light0 = !table.empty() && IsLight(table[0]);
        const bool light1 = table.size() > 1 ? IsLight(table[1]) : true;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = dib.RowFromTop(y);
            std::uint8_t* dst = mono->RowFromTop(y);
            for (int x = 0; x < w; ++x) SetBit(dst, x, GetBit(src, x) ? light1 : light0);
        }
        return mono;
    }
    BitmapPtr screen = CreateCompatibleBitmap(w, h);
    if (!screen) return nullptr;
    CDC dst(screen.get());
    CDC src(const_cast<CBitmap*>(&dib));
    if (!dst.BitBlt(0, 0, w, h, src, 0, 0, SRCCOPY)) return nullptr;
    return screen;
}

BitmapPtr LoadDeviceBitmap(const std::string& path, int maxSide)
{
    const auto data = platform::ReadWholeFile(path, kMaxContentFileBytes);
    if (!data || data->size() < 26) return nullptr;
    // In a BMP file the info header's width and height sit at offsets 18 and 22, so 26 bytes are
    // needed. A negative height marks top-down rows, which is why h may range from -maxSide to
    // maxSide but not be 0.
    const std::int64_t w = I32(*data, 18), h = I32(*data, 22);
    if (w <= 0 || w > maxSide || h == 0 || h < -maxSide || h > maxSide)
        return nullptr;
    BitmapPtr dib = ReadBmpData(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
    return dib ? ToDeviceBitmap(*dib) : nullptr;
}
