// JPEG reading and writing through libjpeg-turbo's TurboJPEG interface.
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/imagefile.h"
#include "platform/atomicfile.h"
#include "imaging/picturesource.h"

namespace {

struct TjFree { void operator()(void* h) const { if (h) tjDestroy(h); } };
using TjHandle = std::unique_ptr<void, TjFree>;

// Walks the markers from the start of the file as the decoder does (bytes between segments are
// passed over) up to the frame header, reading only the segment headers, and judges the size
// it states: within the limits, and no more 8 x 8 blocks than the file has bits (Huffman
// coding spends at least one bit on every block; arithmetic coding is not bound so).
bool FrameFits(CPictureSource& src)
{
    CPictureReader r(src);
    if (r.Byte() != 0xFF || r.Byte() != 0xD8) return false;
    for (;;) {
        int b = r.Byte();
        while (b >= 0 && b != 0xFF) b = r.Byte();
        while (b == 0xFF) b = r.Byte();
        if (b < 0 || b == 0xD9 || b == 0xDA) return false;  // the end, or a scan before any frame
        if (b == 0 || b == 0x01 || (b >= 0xD0 && b <= 0xD8)) continue;  // no segment follows
        std::uint8_t len[2];
        if (!r.Read(len, 2)) return false;
        const int length = (len[0] << 8) | len[1];
        if (length < 2) return false;
        const bool frame = b >= 0xC0 && b <= 0xCF && b != 0xC4 && b != 0xC8 && b != 0xCC;
        if (!frame) {
            if (!r.Skip(std::uint64_t(length) - 2)) return false;
            continue;
        }
        std::uint8_t f[5];
        if (length < 7 || !r.Read(f, 5)) return false;
        const std::int64_t h = (f[1] << 8) | f[2], w = (f[3] << 8) | f[4];
        if (w == 0 || h == 0 || w * h > kMaxPicturePixels) return false;
        const bool arithmetic = b >= 0xC9;
        return arithmetic || std::uint64_t((w + 7) / 8 * ((h + 7) / 8)) <= 8 * src.Size();
    }
}

// The whole file, once its frame header has passed FrameFits; null otherwise.
const std::uint8_t* AcceptedData(CPictureSource& src)
{
    if (src.Size() == 0 || src.Size() > kMaxImageFileBytes || !FrameFits(src)) return nullptr;
    return src.Get(0, std::size_t(src.Size()));
}

// Decodes into a 24-bit DIB section, scaled by num/denom. CMYK pictures (as Adobe writes them,
// inverted) are converted here since the library does not turn them into RGB itself.
BitmapPtr Decode(const std::uint8_t* data, std::size_t size, int minWidth, int minHeight, int* fullW, int* fullH)
{
    if (!data || size == 0 || size > kMaxImageFileBytes) return nullptr;
    TjHandle tj(tjInitDecompress());
    if (!tj) return nullptr;
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), data, static_cast<unsigned long>(size), &w, &h, &subsamp, &colorspace) != 0)
        return nullptr;
    // Progressive pictures keep every coefficient in memory: refuse sizes no camera makes.
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxPicturePixels) return nullptr;
    if (fullW) *fullW = w;
    if (fullH) *fullH = h;
    int sw = w, sh = h;
    if (minWidth > 0 && minHeight > 0) {
        int count = 0;
        const tjscalingfactor* f = tjGetScalingFactors(&count);
        for (int i = 0; f && i < count; ++i) {
            if (f[i].num > f[i].denom) continue;
            const int cw = TJSCALED(w, f[i]), ch = TJSCALED(h, f[i]);
            if (cw >= minWidth && ch >= minHeight && std::int64_t(cw) * ch < std::int64_t(sw) * sh) sw = cw, sh = ch;
        }
    }
    BitmapPtr bmp = CreateDIB24(sw, sh);
    if (!bmp) return nullptr;
    const int flags = TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS;
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        if (std::int64_t(sw) * 4 > std::int64_t(1) << 30 || std::int64_t(sw) * 4 * sh > kMaxBitmapBytes) return nullptr;
        std::vector<std::uint8_t> cmyk(std::size_t(sw) * 4 * std::size_t(sh));
        if (tjDecompress2(tj.get(), data, static_cast<unsigned long>(size), cmyk.data(), sw, sw * 4, sh, TJPF_CMYK,
                          flags) != 0 && tjGetErrorCode(tj.get()) != TJERR_WARNING)
            return nullptr;
        for (int y = 0; y < sh; ++y) {
            const std::uint8_t* in = cmyk.data() + std::size_t(y) * sw * 4;
            std::uint8_t* out = bmp->Bits() + std::size_t(y) * bmp->Stride();
            for (int x = 0; x < sw; ++x, in += 4, out += 3) {
                out[0] = std::uint8_t(in[2] * in[3] / 255);
                out[1] = std::uint8_t(in[1] * in[3] / 255);
                out[2] = std::uint8_t(in[0] * in[3] / 255);
            }
        }
        return bmp;
    }
    if (tjDecompress2(tj.get(), data, static_cast<unsigned long>(size), bmp->Bits(), sw, bmp->Stride(), sh, TJPF_BGR,
                      flags) != 0 && tjGetErrorCode(tj.get()) != TJERR_WARNING)
        return nullptr;
    return bmp;
}

// Encodes BGR rows (bottom-up when `bottomUp`) and writes the file atomically.
int Encode(const std::string& path, const std::uint8_t* bgr, int width, int height, int stride, bool bottomUp, int quality)
{
    TjHandle tj(tjInitCompress());
    if (!tj || !bgr || width <= 0 || height <= 0) return 0;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int rc = tjCompress2(tj.get(), bgr, width, stride, height, TJPF_BGR, &out, &outSize, TJSAMP_420,
                               std::clamp(quality, 1, 100), bottomUp ? TJFLAG_BOTTOMUP : 0);
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(out, [](unsigned char* p) { tjFree(p); });
    if (rc != 0) return 0;
    return platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(out), outSize)) ? 1 : 0;
}

}  // namespace

BitmapPtr JpegLoadData(const std::uint8_t* data, std::size_t size)
{
    CPictureSource src(data, size);
    const std::uint8_t* bytes = AcceptedData(src);
    return bytes ? Decode(bytes, size, 0, 0, nullptr, nullptr) : nullptr;
}

BitmapPtr JpegLoad(const std::string& path)
{
    CPictureSource src(path);
    const std::uint8_t* bytes = AcceptedData(src);
    return bytes ? Decode(bytes, std::size_t(src.Size()), 0, 0, nullptr, nullptr) : nullptr;
}

BitmapPtr JpegLoadReduced(const std::string& path, int minWidth, int minHeight, int* fullWidth, int* fullHeight)
{
    CPictureSource src(path);
    const std::uint8_t* bytes = AcceptedData(src);
    if (!bytes) return nullptr;
    return Decode(bytes, std::size_t(src.Size()), std::max(1, minWidth), std::max(1, minHeight), fullWidth, fullHeight);
}

int JpegSave(const std::string& path, const CBitmap& bitmap, int quality)
{
    if (bitmap.BitCount() == 24) return Encode(path, bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), true, quality);
    BITMAPINFO info;
    info.bmiHeader.biBitCount = 24;
    std::vector<std::uint8_t> rows(std::size_t(DibStride(bitmap.Width(), 24)) * std::size_t(bitmap.Height()));
    if (GetDIBits(bitmap, 0, bitmap.Height(), rows.data(), info) != bitmap.Height()) return 0;
    return Encode(path, rows.data(), bitmap.Width(), bitmap.Height(), int(DibStride(bitmap.Width(), 24)), true, quality);
}

int JpegSaveDIB24(const std::string& path, const std::uint8_t* block, std::size_t blockSize, int quality)
{
    if (!block || blockSize < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, block, sizeof h);
    if (h.biBitCount != 24 || h.biWidth <= 0 || h.biHeight <= 0 || h.biCompression != BI_RGB) return 0;
    const std::size_t offset = h.biSize + (h.biClrUsed && h.biSize >= 36 ? 4 * std::size_t(h.biClrUsed) : 0);
    const std::size_t stride = std::size_t(DibStride(h.biWidth, 24));
    if (offset > blockSize || stride * std::size_t(h.biHeight) > blockSize - offset) return 0;
    return Encode(path, block + offset, h.biWidth, h.biHeight, int(stride), true, quality);
}
