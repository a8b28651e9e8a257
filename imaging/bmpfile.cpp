// Windows bitmap files.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "imaging/imagefile.h"
#include "imaging/picturesource.h"
#include "platform/atomicfile.h"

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

// What the headers state, judged against the file's size and the limits before anything
// large is read or allocated.
struct BmpLayout {
    std::uint32_t offBits = 0;
    std::uint64_t needed = 0;  // bytes from the start of the file that the reader uses
};

std::optional<BmpLayout> Layout(const std::uint8_t* h, std::uint64_t fileSize)
{
    BmpLayout l;
    if (U16(h) != 0x4D42) return std::nullopt;
    l.offBits = U32(h + 10);
    const std::uint32_t headerSize = U32(h + 14);
    if (l.offBits < 54 || l.offBits > fileSize || headerSize < 40 || headerSize > l.offBits - 14) return std::nullopt;
    const std::int64_t width = std::int32_t(U32(h + 18)), rawHeight = std::int32_t(U32(h + 22));
    const int bitCount = U16(h + 28);
    const std::uint32_t compression = U32(h + 30);
    const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || height == 0 || height > 0x7FFFFFFF || width * height > kMaxPicturePixels) return std::nullopt;
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height), data = fileSize - l.offBits;
    if (compression == BI_RLE8) {
        // Every two bytes of run-length data write at most 255 pixels.
        if (bitCount != 8 || rawHeight < 0 || pixels > 128 * data) return std::nullopt;
        // No encoding spends more than four bytes on a pixel (a one-pixel move) and two on a row
        // end: bytes beyond that are not read.
        l.needed = l.offBits + std::min<std::uint64_t>(data, 4 * pixels + 2 * std::uint64_t(height) + 16);
        return l;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return std::nullopt;
    // Every row must be in the file; only the padding of the last one may be missing.
    const std::uint64_t stride = std::uint64_t(DibStride(width, bitCount));
    const std::uint64_t used = (std::uint64_t(width) * std::uint64_t(bitCount) + 7) / 8;
    if (stride * std::uint64_t(height - 1) + used > data) return std::nullopt;
    l.needed = l.offBits + std::min(data, stride * std::uint64_t(height));
    return l;
}

BitmapPtr Decode(const std::uint8_t* data, std::size_t size, const BmpLayout& l)
{
    const std::uint32_t offBits = l.offBits;
    const std::uint8_t* h = data + 14;
    const std::uint32_t headerSize = U32(h);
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
    if (rle) bi.biCompression = BI_RGB;
    BitmapPtr bmp = CreateDIBSection(info);
    if (!bmp) return nullptr;
    if (rle) {
        DecodeRle8(data, size, offBits, *bmp);
        return bmp;
    }
    // The rows as far as the file holds them (the last row's padding may be missing).
    const std::size_t imageSize = std::min(bmp->ImageSize(), size - offBits);
    if (!topDown) {
        std::memcpy(bmp->Bits(), data + offBits, imageSize);
    } else {
        const std::size_t stride = std::size_t(bmp->Stride());
        for (std::size_t k = 0; k * stride < imageSize; ++k) {
            const std::size_t n = std::min<std::size_t>(stride, imageSize - k * stride);
            std::memcpy(bmp->RowFromTop(int(k)), data + offBits + k * stride, n);
        }
    }
    return bmp;
}

BitmapPtr ReadBmp(CPictureSource& src)
{
    const std::uint8_t* head = src.Get(0, 54);
    if (!head) return nullptr;
    const std::optional<BmpLayout> layout = Layout(head, src.Size());
    if (!layout || layout->needed > kMaxImageFileBytes) return nullptr;
    const std::uint8_t* data = src.Get(0, std::size_t(layout->needed));
    return data ? Decode(data, std::size_t(layout->needed), *layout) : nullptr;
}

}  // namespace

BitmapPtr ReadBmpData(const std::uint8_t* data, std::size_t size)
{
    CPictureSource src(data, size);
    return ReadBmp(src);
}

BitmapPtr ReadBmpFile(const std::string& path, std::uint8_t** bits)
{
    CPictureSource src(path);
    BitmapPtr b = ReadBmp(src);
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
