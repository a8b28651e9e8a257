/*
 * Reads and writes the bitmap files behind thumbnail strips. A 24-bit strip is mapped read-only
 * from its file and used in place. A new strip file is written by sizing it and filling a shared
 * writable mapping. A 1-bit mask strip is read whole and copied into a new top-down bitmap. Both
 * readers check the headers with CheckBitmapFile before touching pixels, and the little-endian
 * helpers decode the headers regardless of host byte order.
 */
#include "sources/stripfiles.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fsutil.h"

namespace {

// Bytes 36 00 00 00 give 54.
std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) { p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8); }

// p points just past the 14-byte file header. Only the first 40 bytes are read, even when biSize
// declares a longer header.
BITMAPINFOHEADER ReadInfoHeader(const std::uint8_t* p)
{
    BITMAPINFOHEADER h;
    h.biSize = Le32(p);
    h.biWidth = std::int32_t(Le32(p + 4));
    h.biHeight = std::int32_t(Le32(p + 8));
    h.biPlanes = Le16(p + 12);
    h.biBitCount = Le16(p + 14);
    h.biCompression = Le32(p + 16);
    h.biSizeImage = Le32(p + 20);
    h.biXPelsPerMeter = std::int32_t(Le32(p + 24));
    h.biYPelsPerMeter = std::int32_t(Le32(p + 28));
    h.biClrUsed = Le32(p + 32);
    h.biClrImportant = Le32(p + 36);
    return h;
}

// Always writes a 40-byte header with one plane, whatever h holds in those fields.
void WriteInfoHeader(std::uint8_t* p, const BITMAPINFOHEADER& h)
{
    Put32(p, 40);
    Put32(p + 4, std::uint32_t(h.biWidth));
    Put32(p + 8, std::uint32_t(h.biHeight));
    Put16(p + 12, 1);
    Put16(p + 14, h.biBitCount);
    Put32(p + 16, h.biCompression);
    Put32(p + 20, h.biSizeImage);
    Put32(p + 24, std::uint32_t(h.biXPelsPerMeter));
    Put32(p + 28, std::uint32_t(h.biYPelsPerMeter));
    Put32(p + 32, h.biClrUsed);
    Put32(p + 36, h.biClrImportant);
}

// Checks a file's headers: the info header and the offset and size of its pixel rows.
bool CheckBitmapFile(const std::uint8_t* data, std::size_t size, int bitCount, BITMAPINFOHEADER& h,
                     std::uint32_t& offset)
{
    // A file of 54 bytes or more can hold the 14-byte file header and a 40-byte info header.
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    offset = Le32(data + 10);
    if (offset < 54 || offset > size) return false;
    h = ReadInfoHeader(data + 14);
    // Accepts only bottom-up (positive height), uncompressed bitmaps of exactly the requested bit
    // depth.
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1 || h.biBitCount != bitCount ||
        h.biCompression != BI_RGB)
        return false;
    // The size is computed in 64 bits so that a huge width times height cannot wrap. Together with
    // the offset, it must end inside the data.
    const std::uint64_t image = std::uint64_t(DibStride(h.biWidth, bitCount)) * std::uint64_t(h.biHeight);
    return image <= std::uint64_t(kMaxBitmapBytes) && offset + image <= size;
}

}  // namespace

bool CMappedStrip::OpenBytes(const std::uint8_t* data, std::size_t size, int cellWidth, int cellHeight)
{
    BITMAPINFOHEADER h;
    std::uint32_t offset = 0;
    // The strip must hold at least one whole cell.
    if (!CheckBitmapFile(data, size, 24, h, offset) || h.biWidth < cellWidth || h.biHeight < cellHeight) return false;
    // The header is described as a plain 40-byte one, and the pixel size is recomputed from width
    // and height rather than taken from the file.
    h.biSize = 40;
    h.biSizeImage = std::uint32_t(DibStride(h.biWidth, 24) * h.biHeight);
    m_info = BITMAPINFO();
    m_info.bmiHeader = h;
    // m_bits points into data, so the bytes must stay valid for as long as the strip is used.
    m_bits = data + offset;
    return true;
}

bool CMappedStrip::Open(const std::string& path, int cellWidth, int cellHeight)
{
    // Releases any earlier mapping, so m_bits never points into a stale file.
    Close();
    int fd = platform::OpenForReading(path);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < 54) {
        close(fd);
        return false;
    }
    // The descriptor is closed right after mmap, because the mapping stays valid without it. The
    // private read-only mapping shows the file's contents as they were when mapped.
    void* map = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return false;
    m_map = map;
    m_mapSize = std::size_t(st.st_size);
    if (!OpenBytes(static_cast<const std::uint8_t*>(map), m_mapSize, cellWidth, cellHeight)) {
        // On bad headers the mapping is released and m_bits cleared, leaving the strip closed.
        Close();
        return false;
    }
    return true;
}

// Can be called repeatedly, since the mapping is unmapped only when present.
void CMappedStrip::Close()
{
    if (m_map) munmap(m_map, m_mapSize);
    m_map = nullptr;
    m_mapSize = 0;
    m_bits = nullptr;
}

bool WriteStripFile(const std::string& path, const std::uint8_t* bits, const BITMAPINFO& info)
{
    BITMAPINFOHEADER h = info.bmiHeader;
    if (h.biBitCount != 24 || h.biWidth <= 0 || h.biHeight <= 0) return false;
    // The row size is rounded up to 4 bytes: width 81 gives 243 bytes, rounded to 244, and with
    // height 60 the result is 14640 bytes.
    if (h.biSizeImage == 0) h.biSizeImage = std::uint32_t(((h.biBitCount * h.biWidth / 8 + 3) & ~3) * h.biHeight);
    const std::uint32_t offset = StripPixelOffset(0);
    const std::size_t total = offset + std::size_t(h.biSizeImage);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The file is sized before mapping, because a shared mapping cannot grow the file. Writes
    // through MAP_SHARED land in the file.
    bool ok = ftruncate(fd, off_t(total)) == 0;
    void* map = ok ? mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    close(fd);
    if (map == MAP_FAILED) return false;
    auto* p = static_cast<std::uint8_t*>(map);
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, std::uint32_t(total));
    Put32(p + 6, 0);
    Put32(p + 10, offset);
    WriteInfoHeader(p + 14, h);
    // Zeroes whatever lies between the 54 bytes of headers and the pixel offset. bits must hold
    // biSizeImage bytes.
    std::memset(p + 54, 0, offset - 54);
    std::memcpy(p + offset, bits, h.biSizeImage);
    return munmap(map, total) == 0;
}

BitmapPtr ReadMaskStripBytes(const std::uint8_t* data, std::size_t size, int width, int height)
{
    BITMAPINFOHEADER h;
    std::uint32_t offset = 0;
    // The mask must match the strip's pixel size exactly.
    if (!CheckBitmapFile(data, size, 1, h, offset) || h.biWidth != width || h.biHeight != height) return nullptr;
    // The colour table says which bit value is white (shown).
    const std::size_t table = 14 + std::size_t(h.biSize);
    bool invert = false;
    if (table + 8 <= offset) {
        const std::uint8_t* c0 = data + table;
        const std::uint8_t* c1 = data + table + 4;
        // If the first colour entry is brighter than the second, for example white (765) against
        // black (0), the bits are inverted. After copying, a set bit then always stands for the
        // brighter entry. Without a colour table the bits are copied as they are.
        invert = (c0[0] + c0[1] + c0[2]) > (c1[0] + c1[1] + c1[2]);
    }
    BitmapPtr mask = CreateBitmap(width, height);
    if (!mask) return nullptr;
    const std::size_t stride = std::size_t(DibStride(width, 1));
    // Width 81 gives 11 bytes, and the row padding is not copied.
    const std::size_t rowBytes = std::size_t(width + 7) / 8;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = data + offset + stride * std::size_t(height - 1 - y);  // file rows bottom-up
        std::uint8_t* dst = mask->RowFromTop(y);
        for (std::size_t i = 0; i < rowBytes; ++i) dst[i] = invert ? std::uint8_t(~src[i]) : src[i];
    }
    return mask;
}

BitmapPtr ReadMaskStrip(const std::string& path, int width, int height)
{
    // 62 bytes is the 14-byte file header, the 40-byte info header and two 4-byte colour entries.
    // A negative height counts as 0. The extra 4096 bytes leave room for longer headers, and the
    // whole amount is capped at kMaxBitmapBytes.
    const std::uint64_t expected = 62 + std::uint64_t(DibStride(width, 1)) * std::uint64_t(std::max(height, 0));
    auto data = platform::ReadWholeFile(path, std::size_t(std::min<std::uint64_t>(expected + 4096, kMaxBitmapBytes)));
    if (!data) return nullptr;
    return ReadMaskStripBytes(reinterpret_cast<const std::uint8_t*>(data->data()), data->size(), width, height);
}
