// Windows bitmap files.
#include <cstring>
#include <vector>

#include "imaging/imagefile.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"

namespace {

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24); }
void Put32(std::uint8_t* p, std::uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i)); }

// 8-bit run-length data from `pos` to the end of the file (or the end-of-bitmap code). Writes
// that would leave the pixel rows are dropped; a command cut off by the end of the file ends
// decoding.
void DecodeRle8(const std::uint8_t* data, std::size_t size, std::size_t pos, CBitmap& bmp)
{
    const std::size_t width = std::size_t(bmp.Width()), height = std::size_t(bmp.Height());
    std::size_t x = 0, y = 0;  // y counts memory rows (bottom row first)
    auto put = [&](std::uint8_t v) {
        if (x < width && y < height) bmp.Bits()[y * std::size_t(bmp.Stride()) + x] = v;
        ++x;
    };
    while (pos + 2 <= size) {
        const std::uint8_t n = data[pos], v = data[pos + 1];
        pos += 2;
        if (n > 0) {
            for (int i = 0; i < n; ++i) put(v);
            continue;
        }
        if (v == 0) {  // end of line
            if (x != 0) { x = 0; ++y; }
        } else if (v == 1) {
            return;
        } else if (v == 2) {
            if (pos + 2 > size) return;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else {
            if (pos + v > size) return;
            for (int i = 0; i < v; ++i) put(data[pos + std::size_t(i)]);
            pos += v;
            if (pos & 1) ++pos;  // absolute runs are padded to an even file offset
        }
        if (y >= height) return;
    }
}

}  // namespace

BitmapPtr ReadBmpData(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 14 || U16(data) != 0x4D42) return nullptr;
    const std::uint32_t offBits = U32(data + 10);
    if (offBits < 54 || offBits > size) return nullptr;
    const std::uint8_t* h = data + 14;
    const std::uint32_t headerSize = U32(h);
    if (headerSize < 40 || headerSize > offBits - 14) return nullptr;
    BITMAPINFO info;
    BITMAPINFOHEADER& bi = info.bmiHeader;
    bi.biWidth = std::int32_t(U32(h + 4));
    const std::int32_t rawHeight = std::int32_t(U32(h + 8));
    bi.biPlanes = U16(h + 12);
    bi.biBitCount = U16(h + 14);
    bi.biCompression = U32(h + 16);
    bi.biSizeImage = U32(h + 20);
    bi.biClrUsed = U32(h + 32);
    const bool topDown = rawHeight < 0;
    if (rawHeight == std::int32_t(0x80000000) || rawHeight == 0 || bi.biWidth <= 0) return nullptr;
    bi.biHeight = topDown ? -rawHeight : rawHeight;
    const std::size_t infoEnd = offBits;  // header, masks and colour table lie before the pixels
    std::size_t tableStart = 14 + headerSize;
    if (bi.biCompression == BI_BITFIELDS) {
        if (14 + 40 + 12 > infoEnd) return nullptr;
        info.masks = {U32(h + 40), U32(h + 44), U32(h + 48)};
        if (headerSize == 40) tableStart += 12;
    }
    if (bi.biBitCount <= 8) {
        const std::size_t full = std::size_t(1) << std::min<int>(bi.biBitCount, 8);
        std::size_t entries = bi.biClrUsed && bi.biClrUsed < full ? bi.biClrUsed : full;
        info.bmiColors.assign(full, RGBQUAD{});
        for (std::size_t i = 0; i < entries && tableStart + 4 * (i + 1) <= infoEnd; ++i) {
            const std::uint8_t* q = data + tableStart + 4 * i;
            info.bmiColors[i] = {q[0], q[1], q[2], q[3]};
        }
    }
    const bool rle = bi.biCompression == BI_RLE8;
    if (rle) {
        if (bi.biBitCount != 8 || topDown) return nullptr;
        bi.biCompression = BI_RGB;
    }
    BitmapPtr bmp = CreateDIBSection(info);
    if (!bmp) return nullptr;
    if (rle) {
        DecodeRle8(data, size, offBits, *bmp);
        return bmp;
    }
    // Uncompressed: read the stated image size, but never more than the rows hold.
    const std::uint64_t rowBytes = ((std::uint64_t(bi.biBitCount) * std::uint64_t(bi.biWidth) + 7) / 8 + 3) / 4 * 4;
    std::uint64_t imageSize = bi.biSizeImage ? bi.biSizeImage : rowBytes * std::uint64_t(bi.biHeight);
    imageSize = std::min<std::uint64_t>(imageSize, bmp->ImageSize());
    if (imageSize > size - offBits) return nullptr;
    if (!topDown) {
        std::memcpy(bmp->Bits(), data + offBits, std::size_t(imageSize));
    } else {
        const std::size_t stride = std::size_t(bmp->Stride());
        for (std::size_t k = 0; k * stride < imageSize; ++k) {
            const std::size_t n = std::min<std::size_t>(stride, std::size_t(imageSize) - k * stride);
            std::memcpy(bmp->RowFromTop(int(k)), data + offBits + k * stride, n);
        }
    }
    return bmp;
}

BitmapPtr ReadBmpFile(const std::string& path, std::uint8_t** bits)
{
    const auto data = platform::ReadWholeFile(path, kMaxImageFileBytes);
    if (!data) return nullptr;
    BitmapPtr b = ReadBmpData(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
    if (b && bits) *bits = b->Bits();
    return b;
}

namespace {

// Builds the whole file in memory, then writes it atomically.
bool WriteBitmapFile(const std::string& path, const CBitmap& bitmap, int bitCount, const CBitmap* mask)
{
    BITMAPINFO info;
    info.bmiHeader.biBitCount = std::uint16_t(bitCount);
    if (GetDIBits(bitmap, 0, bitmap.Height(), nullptr, info) == 0) return false;
    BITMAPINFOHEADER& h = info.bmiHeader;
    std::size_t entries = h.biClrUsed ? h.biClrUsed : h.biBitCount <= 8 ? (std::size_t(1) << h.biBitCount) : 0;
    if (mask) entries = 0;
    const std::size_t imageSize = h.biSizeImage;
    const std::size_t offset = 54 + 4 * entries;
    const std::size_t total = offset + imageSize;
    if (total > 0xFFFFFFFFu) return false;
    std::vector<std::uint8_t> file(total, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], std::uint32_t(total));
    Put32(&file[10], std::uint32_t(offset));
    std::memcpy(&file[14], &h, 40);
    for (std::size_t i = 0; i < entries && i < info.bmiColors.size(); ++i) std::memcpy(&file[54 + 4 * i], &info.bmiColors[i], 4);
    if (GetDIBits(bitmap, 0, bitmap.Height(), &file[offset], info) != bitmap.Height()) return false;
    if (mask) ApplyMaskToAlpha(&file[offset], 0xFF000000u, *mask);
    return platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace

bool WriteBmpFile(const std::string& path, const CBitmap& bitmap, int bitCount)
{
    return WriteBitmapFile(path, bitmap, bitCount, nullptr);
}

bool WriteBmpWithMask(const std::string& path, const CBitmap& bitmap, const CBitmap& mask)
{
    if (mask.Width() != bitmap.Width() || mask.Height() != bitmap.Height()) return false;
    return WriteBitmapFile(path, bitmap, 32, &mask);
}
