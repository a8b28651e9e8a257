/*
 * Turns pictures into frame files and frame streams back into pictures. MakeFrameFile loads a
 * picture and has PrepareFramePicture reduce it to an 8-bit 344 x 256 section, plus a mask when
 * the picture has one. It then encodes with or without that mask and rejects files longer than a
 * printer slot. Both encoders read the pixels top row first and convert the 256 colour-table
 * entries to frame codes; WriteFrameFile lays out table and pixels, packs them and writes the
 * file. Decoding expands a stream into a zeroed picture and rebuilds an 8-bit section from its
 * codes.
 */
#include "frametool/frameencoder.h"

#include <filesystem>
#include <vector>

#include "frametool/framecodec.h"
#include "frametool/framepalette.h"
#include "imaging/imagefile.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"

namespace {

// RGBQUAD stores blue first, so this is pure blue, the same colour that decoding gives transparent
// codes.
constexpr RGBQUAD kPureBlue{255, 0, 0, 0};

// The bitmap's 8-bit pixels (rows top first) and 256-entry colour table; false unless it is
// 344 x 256.
bool ReadFramePixels(const CBitmap& bitmap, std::vector<std::uint8_t>& pixels, std::vector<RGBQUAD>& table)
{
    if (bitmap.Width() != kFrameWidth || bitmap.Height() != kFrameHeight) return false;
    BITMAPINFO info;
    info.bmiHeader.biWidth = kFrameWidth;
    info.bmiHeader.biHeight = kFrameHeight;
    info.bmiHeader.biBitCount = 8;
    std::vector<std::uint8_t> rows(kFramePixelBytes);
    if (GetDIBits(bitmap, 0, kFrameHeight, rows.data(), info) != kFrameHeight) return false;
    table = info.bmiColors;
    // Missing entries are value-initialised to black, so callers can index all 256 entries.
    table.resize(256);
    pixels.resize(kFramePixelBytes);
    for (int row = 0; row < kFrameHeight; ++row)  // the bitmap's rows are stored bottom-up
        std::copy_n(rows.data() + std::size_t(kFrameHeight - 1 - row) * kFrameWidth, kFrameWidth,
                    pixels.data() + std::size_t(row) * kFrameWidth);
    return true;
}

std::size_t WriteFrameFile(const std::string& path, const std::vector<std::uint16_t>& codes,
                           const std::vector<std::uint8_t>& pixels)
{
    std::vector<std::uint8_t> picture;
    picture.reserve(kFramePictureSize);
    // Codes go low byte first. With the 256 codes both callers pass, the picture is 512 + 88,064 =
    // 88,576 bytes.
    for (std::uint16_t code : codes) picture.push_back(std::uint8_t(code)), picture.push_back(std::uint8_t(code >> 8));
    picture.insert(picture.end(), pixels.begin(), pixels.end());
    // The counting pass sizes the buffer exactly, so the second pass writes every packet.
    const std::size_t length = CompressFrameStream(nullptr, 0, picture.data(), picture.size());
    if (length == 0) return 0;
    std::vector<std::uint8_t> stream(length);
    CompressFrameStream(stream.data(), stream.size(), picture.data(), picture.size());
    platform::AtomicFile file(path);
    // The result is zero unless both the write and the commit succeed.
    if (!file.Write(stream.data(), stream.size()) || !file.Commit()) return 0;
    return length;
}

}  // namespace

std::size_t EncodeFrameFile(const std::string& path, const CBitmap& bitmap)
{
    std::vector<std::uint8_t> pixels;
    std::vector<RGBQUAD> table;
    if (!ReadFramePixels(bitmap, pixels, table)) return 0;
    std::vector<std::uint16_t> codes;
    for (const RGBQUAD& entry : table)
        codes.push_back(entry == kPureBlue ? kTransparentFrameCode : ColorToFrameCode(ColorOf(entry)));
    return WriteFrameFile(path, codes, pixels);
}

std::size_t EncodeFrameFileWithMask(const std::string& path, const CBitmap& bitmap, const CBitmap& mask)
{
    std::vector<std::uint8_t> pixels;
    std::vector<RGBQUAD> table;
    if (!ReadFramePixels(bitmap, pixels, table)) return 0;
    if (mask.Width() != kFrameWidth || mask.Height() != kFrameHeight || mask.BitCount() != 1) return 0;
    std::vector<std::uint16_t> codes;
    // Entry 255 is given up for transparency whatever its colour; the loop below points masked-out
    // pixels at it.
    for (int i = 0; i < 255; ++i) codes.push_back(ColorToFrameCode(ColorOf(table[std::size_t(i)])));
    codes.push_back(kTransparentFrameCode);
    for (int row = 0; row < kFrameHeight; ++row) {
        const std::uint8_t* bits = mask.RowFromTop(row);
        for (int col = 0; col < kFrameWidth; ++col)
            if (!GetBit(bits, col)) pixels[std::size_t(row) * kFrameWidth + std::size_t(col)] = 255;
    }
    return WriteFrameFile(path, codes, pixels);
}

BitmapPtr DecodeFrameFile(const std::string& path)
{
    // A frame stream never needs more than two bytes a picture byte.
    auto stream = platform::ReadWholeFile(path, 2 * kFramePictureSize);
    if (!stream) return nullptr;
    return DecodeFrameStream(reinterpret_cast<const std::uint8_t*>(stream->data()), stream->size());
}

BitmapPtr DecodeFrameStream(const std::uint8_t* stream, std::size_t size)
{
    // The picture starts zero-filled, so a short stream leaves index-0 pixels and table code 0,
    // which decodes to black. Only a stream that produces nothing at all gives null.
    std::vector<std::uint8_t> picture(kFramePictureSize, 0);
    if (ExpandFrameStream(picture.data(), picture.size(), stream, size) == 0) return nullptr;
    BITMAPINFO info;
    info.bmiHeader.biWidth = kFrameWidth;
    info.bmiHeader.biHeight = kFrameHeight;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biSizeImage = std::uint32_t(kFramePixelBytes);
    for (int i = 0; i < 256; ++i)
        info.bmiColors.push_back(QuadOf(FrameCodeToColor(std::uint16_t(picture[2 * i] | picture[2 * i + 1] << 8))));
    BitmapPtr frame = CreateDIBSection(info);
    if (!frame) return nullptr;
    for (int row = 0; row < kFrameHeight; ++row)
        std::copy_n(picture.data() + kFrameTableBytes + std::size_t(row) * kFrameWidth, kFrameWidth, frame->RowFromTop(row));
    return frame;
}

unsigned FramePictureMessage(FramePictureResult result)
{
    // Failures map to string ids 20001 to 20006 in enum order; Ok and any value outside the
    // enumeration give 0.
    switch (result) {
    case FramePictureResult::Ok: return 0;
    case FramePictureResult::LoadFailed: return 20001;
    case FramePictureResult::NotDIBSection: return 20002;
    case FramePictureResult::NoPalette: return 20003;
    case FramePictureResult::CreateFailed: return 20004;
    case FramePictureResult::CannotOpen: return 20005;
    case FramePictureResult::TooComplex: return 20006;
    }
    return 0;
}

FramePictureResult PrepareFramePicture(CImage& picture, BitmapPtr& frame, BitmapPtr& frameMask)
{
    // A null image is reported the same way as one that is not a DIB section.
    if (!picture.image || !picture.image->IsDIBSection()) return FramePictureResult::NotDIBSection;
    if (picture.mask) StretchBitmap(*picture.image, *picture.mask, nullptr, nullptr, SRCAND);  // transparent -> black
    // The palette is built after masking, so the blacked-out areas count among the picture's
    // colours.
    auto palette = BuildFramePalette(*picture.image);
    if (!palette) return FramePictureResult::NoPalette;
    BITMAPINFO info;
    info.bmiHeader.biWidth = kFrameWidth;
    info.bmiHeader.biHeight = kFrameHeight;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biSizeImage = std::uint32_t(kFramePixelBytes);
    info.bmiColors = *palette;
    info.bmiColors.resize(256);  // entries past the palette are black
    frame = CreateDIBSection(info);
    if (!frame) return FramePictureResult::CreateFailed;
    FitBitmap(*frame, *picture.image, nullptr, SRCCOPY);  // each colour to the nearest entry
    if (picture.mask) {
        frameMask = CreateMonoBitmap(kFrameWidth, kFrameHeight, true);  // outside the picture: transparent
        if (!frameMask) return FramePictureResult::CreateFailed;
        FitBitmap(*frameMask, *picture.mask, nullptr, SRCCOPY);
    }
    return FramePictureResult::Ok;
}

FramePictureResult MakeFrameFile(const std::string& picturePath, const std::string& framePath)
{
    CImagePtr picture = LoadImageFile(picturePath);
    if (!picture) return FramePictureResult::LoadFailed;
    BitmapPtr frame, mask;
    // frame may already be set when mask creation fails; here both are locals and are released on
    // return.
    FramePictureResult result = PrepareFramePicture(*picture, frame, mask);
    picture.reset();  // released before any message
    if (result != FramePictureResult::Ok) return result;
    std::size_t written = mask ? EncodeFrameFileWithMask(framePath, *frame, *mask) : EncodeFrameFile(framePath, *frame);
    if (written == 0) return FramePictureResult::CreateFailed;
    std::error_code error;
    // The size is read back from the file, and a slot takes at most 65,535 bytes; an error from
    // the removal is not reported.
    const auto length = std::filesystem::file_size(framePath, error);
    if (error) return FramePictureResult::CannotOpen;
    if (length > kMaxFrameStream) {
        std::filesystem::remove(framePath, error);
        return FramePictureResult::TooComplex;
    }
    return FramePictureResult::Ok;
}
