// Windows bitmap files.
//
// Read: Windows headers of 40 bytes and more (52, 56, 108, 124), OS/2 1.x headers (12 bytes,
// colour entries of three bytes) and OS/2 2.x headers (16 to 64 bytes); 1, 2, 4, 8, 16, 24 and
// 32 bits per pixel; run-length encoding of 8 and 4 bits; bit-field masks of any layout, with
// or without alpha. Pixels of 16 bits become 24-bit pictures (32-bit with alpha), 2-bit ones
// 8-bit pictures, and 32-bit ones 32-bit pictures of blue, green, red and alpha bytes.
//
// Alpha: a fourth byte (or alpha mask) that is 0 everywhere means an opaque picture. Otherwise
// the mask rows follow the pixel rows, except in the 32-bit files that earlier versions of this
// program wrote with a mask: there, mask row k from the top is stored in the file's k-th row.
// Those files are known by their header as that writer made it: 40 bytes, no compression,
// bottom-up, pixels at offset 54, no resolution, and alpha bytes that are only 0 or 255. Masked
// files written now have a 124-byte header with an alpha bit field and rows the ordinary way.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "imaging/imagefile.h"
#include "imaging/picturesource.h"
#include "platform/atomicfile.h"

namespace {

constexpr std::uint32_t kAlphaBitfields = 6;
constexpr std::size_t kChunk = 1 << 20;  // rows are read in pieces of about this many bytes

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24); }
void Put32(std::uint8_t* p, std::uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i)); }

// What the headers state, judged against the file's size and the limits before anything
// large is read or allocated.
struct BmpFormat {
    std::uint32_t offBits = 0;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0, height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = BI_RGB;  // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha of 16- and 32-bit pixels
    std::vector<RGBQUAD> table;
    bool writtenWithMask = false;  // the header of WriteBmpWithMask
    std::uint64_t needed = 0;      // bytes of pixel data used
};

std::optional<BmpFormat> Refused(PictureReport* report, PictureState state)
{
    Refuse(report, state);
    return std::nullopt;
}

std::optional<BmpFormat> ReadFormat(CPictureSource& src, PictureReport* report)
{
    const std::uint64_t fileSize = src.Size();
    const std::uint8_t* head = src.Get(0, 18);
    if (!head || U16(head) != 0x4D42) return Refused(report, PictureState::Damaged);
    BmpFormat f;
    f.offBits = U32(head + 10);
    f.headerSize = U32(head + 14);
    if (f.headerSize < 12 || f.offBits > fileSize || f.offBits < 14 || f.headerSize > f.offBits - 14)
        return Refused(report, PictureState::Damaged);
    std::array<std::uint8_t, 124> h{};  // fields beyond the header read as 0
    const std::size_t headBytes = std::min<std::size_t>(f.headerSize, h.size());
    const std::uint8_t* got = src.Get(14, headBytes);
    if (!got) return Refused(report, PictureState::Damaged);
    std::memcpy(h.data(), got, headBytes);
    const bool core = f.headerSize == 12;
    std::uint32_t colorsUsed = 0;
    std::int32_t xPels = 0, yPels = 0;
    if (core) {
        f.width = U16(&h[4]);
        f.height = U16(&h[6]);
        f.bitCount = U16(&h[10]);
    } else {
        if (f.headerSize < 16) return Refused(report, PictureState::Damaged);
        f.width = std::int32_t(U32(&h[4]));
        f.height = std::int32_t(U32(&h[8]));
        f.bitCount = U16(&h[14]);
        f.compression = U32(&h[16]);
        xPels = std::int32_t(U32(&h[24]));
        yPels = std::int32_t(U32(&h[28]));
        colorsUsed = U32(&h[32]);
    }
    // OS/2 2.x numbers its Huffman and 24-bit run-length encodings 3 and 4: not read.
    const bool os2 = f.headerSize > 12 && f.headerSize <= 64 && f.headerSize != 40 && f.headerSize != 52 && f.headerSize != 56;
    if (os2 && f.compression > BI_RLE4) return Refused(report, PictureState::Damaged);
    if (f.compression == BI_BITFIELDS || f.compression == kAlphaBitfields) {
        if (f.bitCount != 16 && f.bitCount != 32) return Refused(report, PictureState::Damaged);
        if (f.headerSize >= 52) {
            for (int i = 0; i < 3; ++i) f.masks[std::size_t(i)] = U32(&h[40 + 4 * std::size_t(i)]);
            if (f.headerSize >= 56) f.masks[3] = U32(&h[52]);
        } else {
            const std::size_t n = f.compression == kAlphaBitfields ? 4 : 3;
            if (14 + 40 + 4 * n > f.offBits) return Refused(report, PictureState::Damaged);
            const std::uint8_t* m = src.Get(14 + 40, 4 * n);
            if (!m) return Refused(report, PictureState::Damaged);
            for (std::size_t i = 0; i < n; ++i) f.masks[i] = U32(m + 4 * i);
        }
        f.compression = BI_BITFIELDS;
    } else if (f.compression == BI_RGB) {
        if (f.bitCount == 16) f.masks = {0x7C00, 0x3E0, 0x1F, 0};
        if (f.bitCount == 32) f.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    } else if (!(f.compression == BI_RLE8 && f.bitCount == 8) && !(f.compression == BI_RLE4 && f.bitCount == 4)) {
        return Refused(report, PictureState::Damaged);
    }
    const int bc = f.bitCount;
    if (bc != 1 && bc != 2 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return Refused(report, PictureState::Damaged);
    f.topDown = f.height < 0;
    if (f.topDown) f.height = -f.height;
    if (f.width <= 0 || f.height == 0 || f.height > 0x7FFFFFFF) return Refused(report, PictureState::Damaged);
    if (report) report->width = f.width, report->height = f.height;
    if (f.width * f.height > kMaxPicturePixels) return Refused(report, PictureState::TooLarge);

    const std::uint64_t pixels = std::uint64_t(f.width) * std::uint64_t(f.height), data = fileSize - f.offBits;
    if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
        // Every two bytes of run-length data write at most 255 pixels.
        if (f.topDown || pixels > 128 * data) return Refused(report, PictureState::Damaged);
        // No encoding spends more than four bytes on a pixel (a one-pixel move) and two on a row
        // end: bytes beyond that are not read.
        f.needed = std::min<std::uint64_t>(data, 4 * pixels + 2 * std::uint64_t(f.height) + 16);
    } else {
        // Every row must be in the file; only the padding of the last one may be missing.
        const std::uint64_t stride = std::uint64_t(DibStride(f.width, bc));
        const std::uint64_t used = (std::uint64_t(f.width) * std::uint64_t(bc) + 7) / 8;
        if (stride * std::uint64_t(f.height - 1) + used > data) return Refused(report, PictureState::Damaged);
        f.needed = std::min(data, stride * std::uint64_t(f.height));
    }
    if (bc <= 8) {
        const std::size_t full = std::size_t(1) << bc, entry = core ? 3 : 4;
        const std::uint64_t start = 14 + std::uint64_t(f.headerSize);
        const std::size_t stated = colorsUsed && colorsUsed < full ? colorsUsed : full;
        const std::size_t n = std::min<std::uint64_t>(stated, (f.offBits - start) / entry);
        f.table.assign(full, RGBQUAD{});
        const std::uint8_t* t = n ? src.Get(start, n * entry) : nullptr;
        for (std::size_t i = 0; t && i < n; ++i) f.table[i] = {t[entry * i], t[entry * i + 1], t[entry * i + 2], 0};
    }
    f.writtenWithMask = bc == 32 && f.compression == BI_RGB && f.headerSize == 40 && !f.topDown && f.offBits == 54 &&
                        xPels == 0 && yPels == 0;
    return f;
}

// One channel of bit-field pixels, scaled to 8 bits.
struct Channel {
    explicit Channel(std::uint32_t mask)
        : mask(mask), shift(mask ? std::countr_zero(mask) : 0), bits(mask ? 32 - std::countl_zero(mask >> shift) : 0)
    {
    }
    std::uint8_t operator()(std::uint32_t px) const
    {
        const std::uint32_t v = (px & mask) >> shift;
        if (bits >= 8) return std::uint8_t(v >> (bits - 8));
        const std::uint32_t max = (1u << bits) - 1;
        return bits ? std::uint8_t((v * 255 + max / 2) / max) : 0;
    }
    std::uint32_t mask;
    int shift, bits;
};

BitmapPtr NewPicture(const BmpFormat& f)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = std::int32_t(f.width);
    info.bmiHeader.biHeight = std::int32_t(f.height);
    const bool alpha = f.masks[3] != 0;
    info.bmiHeader.biBitCount = std::uint16_t(f.bitCount == 2 ? 8 : f.bitCount == 16 ? (alpha ? 32 : 24) : f.bitCount);
    info.bmiColors = f.table;
    return CreateDIBSection(info);
}

// Converts one file row into a picture row.
void ConvertRow(const BmpFormat& f, const Channel (&ch)[4], const std::uint8_t* in, std::size_t n, std::uint8_t* out)
{
    const std::size_t w = std::size_t(f.width);
    switch (f.bitCount) {
    case 2:
        for (std::size_t x = 0; x < w && x / 4 < n; ++x) out[x] = std::uint8_t((in[x / 4] >> (6 - 2 * (x & 3))) & 3);
        return;
    case 16:
    case 32: {
        const std::size_t bytes = std::size_t(f.bitCount / 8), outBytes = f.bitCount == 16 && !f.masks[3] ? 3 : 4;
        if (f.bitCount == 32 && f.masks == std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0xFF000000u}) {
            std::memcpy(out, in, std::min(n, 4 * w));
            return;
        }
        for (std::size_t x = 0; x < w && (x + 1) * bytes <= n; ++x, in += bytes, out += outBytes) {
            const std::uint32_t px = bytes == 2 ? U16(in) : U32(in);
            out[0] = ch[2](px);
            out[1] = ch[1](px);
            out[2] = ch[0](px);
            if (outBytes == 4) out[3] = ch[3](px);
        }
        return;
    }
    default: std::memcpy(out, in, n);
    }
}

bool ReadRows(CPictureSource& src, const BmpFormat& f, CBitmap& out)
{
    const std::size_t stride = std::size_t(DibStride(f.width, f.bitCount));
    const std::size_t outStride = std::size_t(out.Stride());
    const Channel ch[4] = {Channel(f.masks[0]), Channel(f.masks[1]), Channel(f.masks[2]), Channel(f.masks[3])};
    const std::size_t rowsPerChunk = std::max<std::size_t>(1, kChunk / stride);
    for (std::size_t k = 0; k < std::size_t(f.height); k += rowsPerChunk) {
        const std::uint64_t at = std::uint64_t(k) * stride;
        const std::size_t n = std::size_t(std::min<std::uint64_t>(f.needed - at, rowsPerChunk * stride));
        const std::uint8_t* chunk = src.Get(f.offBits + at, n);
        if (!chunk) return false;
        for (std::size_t i = 0; i < rowsPerChunk && k + i < std::size_t(f.height) && i * stride < n; ++i) {
            const std::size_t fileRow = k + i;
            std::uint8_t* row = f.topDown ? out.RowFromTop(int(fileRow)) : out.Bits() + fileRow * outStride;
            ConvertRow(f, ch, chunk + i * stride, std::min(stride, n - i * stride), row);
        }
    }
    return true;
}

// 8- and 4-bit run-length data from the pixel offset to the end of what the format allows
// (or the end-of-bitmap code). Writes that would leave the pixel rows are dropped; a command
// cut off by the end ends decoding. Partial when the data ends before the picture does.
PictureState DecodeRunLength(CPictureSource& src, const BmpFormat& f, CBitmap& bmp)
{
    CPictureReader r(src);
    if (!r.Skip(f.offBits)) return PictureState::Damaged;
    const std::uint64_t end = std::uint64_t(f.offBits) + f.needed;
    const bool four = f.compression == BI_RLE4;
    const std::size_t width = std::size_t(bmp.Width()), height = std::size_t(bmp.Height());
    std::size_t x = 0, y = 0;  // y counts memory rows (bottom row first)
    auto put = [&](int v) {
        if (x < width && y < height) {
            std::uint8_t* row = bmp.Bits() + y * std::size_t(bmp.Stride());
            if (four) SetNibble(row, int(x), v);
            else row[x] = std::uint8_t(v);
        }
        ++x;
    };
    while (r.Position() + 2 <= end) {
        const int n = r.Byte(), v = r.Byte();
        if (n < 0 || v < 0) return PictureState::Damaged;
        if (n > 0) {
            for (int i = 0; i < n; ++i) put(four ? ((i & 1) ? v & 15 : v >> 4) : v);
            continue;
        }
        if (v == 0) {  // end of line
            if (x != 0) { x = 0; ++y; }
        } else if (v == 1) {
            return PictureState::Read;
        } else if (v == 2) {
            if (r.Position() + 2 > end) break;
            const int dx = r.Byte(), dy = r.Byte();
            if (dx < 0 || dy < 0) return PictureState::Damaged;
            x += std::size_t(dx);
            y += std::size_t(dy);
        } else {
            const std::uint64_t bytes = four ? std::uint64_t(v + 1) / 2 : std::uint64_t(v);
            if (r.Position() + bytes > end) break;
            for (int i = 0; i < v; i += four ? 2 : 1) {
                const int b = r.Byte();
                if (b < 0) return PictureState::Damaged;
                if (!four) { put(b); continue; }
                put(b >> 4);
                if (i + 1 < v) put(b & 15);
            }
            if (r.Position() & 1) r.Skip(1);  // absolute runs are padded to an even file offset
        }
        if (y >= height) return PictureState::Read;
    }
    const bool whole = y >= height || (y + 1 == height && x >= width);
    return whole ? PictureState::Read : PictureState::Partial;
}

struct BmpPicture {
    BitmapPtr bitmap;
    BitmapPtr mask;
};

// The mask from the alpha bytes of a 32-bit picture: none when they are all 0; rows as the
// file's kind has them; shown where alpha is at least one half.
BitmapPtr AlphaMask(const BmpFormat& f, const CBitmap& b)
{
    if (b.BitCount() != 32 || f.masks[3] == 0) return nullptr;
    bool any = false, onlyFull = true;
    const std::uint8_t* p = b.Bits();
    for (std::size_t i = 0, n = b.ImageSize(); i < n; i += 4) {
        any = any || p[i + 3] != 0;
        onlyFull = onlyFull && (p[i + 3] == 0 || p[i + 3] == 0xFF);
    }
    if (!any) return nullptr;
    if (f.writtenWithMask && onlyFull) return CreateMaskFromAlpha(b.Width(), b.Height(), p, 0xFF000000u);
    BitmapPtr mask = CreateBitmap(b.Width(), b.Height());
    if (!mask) return nullptr;
    for (int k = 0; k < b.Height(); ++k) {
        const std::uint8_t* row = p + std::size_t(k) * std::size_t(b.Stride());
        std::uint8_t* out = mask->Bits() + std::size_t(k) * std::size_t(mask->Stride());
        for (int x = 0; x < b.Width(); ++x)
            if (row[4 * std::size_t(x) + 3] & 0x80) SetBit(out, x, 1);
    }
    return mask;
}

BmpPicture Failed(PictureReport* report, PictureState state)
{
    Refuse(report, state);
    return {};
}

BmpPicture ReadBmp(CPictureSource& src, bool withMask, PictureReport* report)
{
    if (!src.IsOpen()) return Failed(report, src.OpenState());
    const std::optional<BmpFormat> f = ReadFormat(src, report);
    if (!f) return {};
    if (f->needed > kMaxImageFileBytes) return Failed(report, PictureState::TooLarge);
    BmpPicture pic;
    pic.bitmap = NewPicture(*f);
    if (!pic.bitmap) return Failed(report, PictureState::NoMemory);
    const bool rle = f->compression == BI_RLE8 || f->compression == BI_RLE4;
    const PictureState state = rle ? DecodeRunLength(src, *f, *pic.bitmap)
                               : ReadRows(src, *f, *pic.bitmap) ? PictureState::Read : PictureState::Damaged;
    if (state == PictureState::Damaged) return Failed(report, state);
    if (withMask) pic.mask = AlphaMask(*f, *pic.bitmap);
    if (report) report->state = state;
    return pic;
}

}  // namespace

BitmapPtr ReadBmpData(const std::uint8_t* data, std::size_t size)
{
    CPictureSource src(data, size);
    return ReadBmp(src, false, nullptr).bitmap;
}

BitmapPtr ReadBmpFile(const std::string& path, std::uint8_t** bits)
{
    CPictureSource src(path);
    BitmapPtr b = ReadBmp(src, false, nullptr).bitmap;
    if (b && bits) *bits = b->Bits();
    return b;
}

CImagePtr ReadBmpImageData(const std::uint8_t* data, std::size_t size, PictureReport* report)
{
    CPictureSource src(data, size);
    BmpPicture pic = ReadBmp(src, true, report);
    return pic.bitmap ? std::make_unique<CImage>(std::move(pic.bitmap), std::move(pic.mask)) : nullptr;
}

CImagePtr ReadBmpImage(const std::string& path, PictureReport* report)
{
    CPictureSource src(path);
    BmpPicture pic = ReadBmp(src, true, report);
    return pic.bitmap ? std::make_unique<CImage>(std::move(pic.bitmap), std::move(pic.mask)) : nullptr;
}

namespace {

// Builds the whole file in memory, then writes it atomically.
bool WriteBitmapFile(const std::string& path, const CBitmap& bitmap, int bitCount)
{
    BITMAPINFO info;
    info.bmiHeader.biBitCount = std::uint16_t(bitCount);
    if (GetDIBits(bitmap, 0, bitmap.Height(), nullptr, info) == 0) return false;
    BITMAPINFOHEADER& h = info.bmiHeader;
    const std::size_t entries = h.biClrUsed ? h.biClrUsed : h.biBitCount <= 8 ? (std::size_t(1) << h.biBitCount) : 0;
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
    return platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

// A 32-bit file with a 124-byte header whose bit fields declare the fourth byte as alpha, so
// that other programs show the transparency too; its alpha rows run the same way as its
// pixel rows.
bool WriteMaskedFile(const std::string& path, const CBitmap& bitmap, const CBitmap& mask)
{
    constexpr std::size_t kHeader = 124, kOffset = 14 + kHeader;
    BITMAPINFO info;
    info.bmiHeader.biBitCount = 32;
    if (GetDIBits(bitmap, 0, bitmap.Height(), nullptr, info) == 0) return false;
    const int width = bitmap.Width(), height = bitmap.Height();
    const std::size_t imageSize = std::size_t(width) * 4 * std::size_t(height), total = kOffset + imageSize;
    if (total > 0xFFFFFFFFu) return false;
    std::vector<std::uint8_t> file(total, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], std::uint32_t(total));
    Put32(&file[10], std::uint32_t(kOffset));
    std::uint8_t* h = &file[14];
    Put32(h, kHeader);
    Put32(h + 4, std::uint32_t(width));
    Put32(h + 8, std::uint32_t(height));  // bottom-up
    h[12] = 1;                            // planes
    h[14] = 32;                           // bits per pixel
    Put32(h + 16, BI_BITFIELDS);
    Put32(h + 20, std::uint32_t(imageSize));
    Put32(h + 24, 2835);  // 72 dots per inch
    Put32(h + 28, 2835);
    Put32(h + 40, 0x00FF0000u);
    Put32(h + 44, 0x0000FF00u);
    Put32(h + 48, 0x000000FFu);
    Put32(h + 52, 0xFF000000u);
    Put32(h + 56, 0x73524742u);  // sRGB
    Put32(h + 108, 4);           // rendering intent: pictures
    std::uint8_t* pixels = &file[kOffset];
    if (GetDIBits(bitmap, 0, height, pixels, info) != height) return false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* m = mask.RowFromTop(y);
        std::uint8_t* row = pixels + std::size_t(height - 1 - y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x) row[4 * std::size_t(x) + 3] = GetBit(m, x) ? 0xFF : 0x00;
    }
    return platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace

bool WriteBmpFile(const std::string& path, const CBitmap& bitmap, int bitCount)
{
    return WriteBitmapFile(path, bitmap, bitCount);
}

bool WriteBmpWithMask(const std::string& path, const CBitmap& bitmap, const CBitmap& mask)
{
    if (mask.Width() != bitmap.Width() || mask.Height() != bitmap.Height()) return false;
    return WriteMaskedFile(path, bitmap, mask);
}
