// Image files: Windows bitmaps (with 8-bit run-length encoding and the 32-bit form whose top
// byte carries a mask), GIF and JPEG.
//
// Readers look at the header first: a file that is no picture, that states a picture of more
// than kMaxPicturePixels pixels, or one larger than its own data can hold, is refused before
// its pixels are read or allocated. Only regular files are read (never a FIFO or a device),
// and only as much of them as the picture needs. Every length and offset is checked: readers
// never read past the file or write past the pixel rows. Writers replace the target through
// platform::AtomicFile, so a failed save leaves the previous file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/bitmaps.h"

constexpr std::size_t kMaxImageFileBytes = std::size_t(1) << 30;
// Larger pictures than cameras make are refused (a 24-bit picture of this size takes 384 MB).
constexpr std::int64_t kMaxPicturePixels = std::int64_t(1) << 27;

// Chooses the reader by the path's ending (".bmp", ".gif", ".jpg", ".jpe", ".pmp", ".jpeg",
// any case). 32-bit bitmaps bring a mask from their top byte; GIFs with a transparent colour a
// mask of that colour. Null when the file cannot be read.
CImagePtr LoadImageFile(const std::string& path);
// Loads and fits the picture into a new box-sized 24-bit picture (black around it) with a
// box-sized mask (the placement white, or the file's own mask fitted the same way); `placed`
// receives the placement. JPEG files are decoded only as large as the box needs.
CImagePtr LoadImageFitted(const std::string& path, int boxWidth, int boxHeight, CRect* placed);

// Windows bitmap: a DIB section of the file's depth (1, 4, 8, 24 or 32 bits), bottom-up.
// `bits` (optional) receives the first pixel row.
BitmapPtr ReadBmpFile(const std::string& path, std::uint8_t** bits = nullptr);
BitmapPtr ReadBmpData(const std::uint8_t* data, std::size_t size);

struct GifPicture {
    BitmapPtr bitmap;              // 8-bit bottom-up DIB section, 256-entry table
    std::uint8_t* bits = nullptr;  // its pixel rows
    BITMAP bm;                     // its description
    int colorBits = 0;             // depth of the file's colour table (1..8)
    COLORREF transparent = kNoColor;
};
bool ReadGifFile(const std::string& path, GifPicture& out);
bool ReadGifData(const std::uint8_t* data, std::size_t size, GifPicture& out);

// Writes a bitmap as a Windows bitmap file of `bitCount` bits (0 = the bitmap's own depth).
bool WriteBmpFile(const std::string& path, const CBitmap& bitmap, int bitCount = 0);
// Writes a 32-bit bitmap file whose top byte carries the mask (same size as the picture).
bool WriteBmpWithMask(const std::string& path, const CBitmap& bitmap, const CBitmap& mask);

// JPEG through libjpeg-turbo.
BitmapPtr JpegLoad(const std::string& path);
BitmapPtr JpegLoadData(const std::uint8_t* data, std::size_t size);
// Decodes at the smallest DCT scale that still gives at least minWidth x minHeight; the full
// size is reported in fullWidth/fullHeight.
BitmapPtr JpegLoadReduced(const std::string& path, int minWidth, int minHeight, int* fullWidth, int* fullHeight);
// Non-zero on success.
int JpegSave(const std::string& path, const CBitmap& bitmap, int quality);
// `block` is a packed 24-bit bitmap (header, pixel rows bottom-up).
int JpegSaveDIB24(const std::string& path, const std::uint8_t* block, std::size_t blockSize, int quality);
