// Image files: Windows bitmaps (every common kind, with the 32-bit form whose top byte carries
// a mask), GIF and JPEG (shown as the camera's EXIF orientation says).
//
// Readers look at the header first: a file that is no picture, that states a picture of more
// than kMaxPicturePixels pixels, or one larger than its own data can hold, is refused before
// its pixels are read or allocated. JPEG pictures beyond the limit are decoded at a reduced
// DCT scale instead, so the limit holds for what is decoded. Only regular files are read (never a FIFO or a device),
// and only as much of them as the picture needs. Every length and offset is checked: readers
// never read past the file or write past the pixel rows. Writers replace the target through
// platform::AtomicFile, so a failed save leaves the previous file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/bitmaps.h"
#include "imaging/picturereport.h"

constexpr std::size_t kMaxImageFileBytes = std::size_t(1) << 30;
// Larger pictures than cameras make are refused (a 24-bit picture of this size takes 384 MB).
constexpr std::int64_t kMaxPicturePixels = std::int64_t(1) << 27;

// Chooses the reader by the path's ending (platform/picturefiles.h: ".bmp", ".gif", ".jpg",
// ".jpe", ".pmp", ".jpeg", ".png", ".tif", ".tiff", any case). 32-bit bitmaps with alpha bring a mask; GIFs with a transparent colour a mask of
// that colour. Null when the file cannot be read; `report` says why, or that a damaged file
// was read only in part.
CImagePtr LoadImageFile(const std::string& path, PictureReport* report = nullptr);
// Loads and fits the picture into a new box-sized 24-bit picture (black around it) with a
// box-sized mask (the placement white, or the file's own mask fitted the same way); `placed`
// receives the placement. JPEG files are decoded only as large as the box needs.
CImagePtr LoadImageFitted(const std::string& path, int boxWidth, int boxHeight, CRect* placed,
                          PictureReport* report = nullptr);

// PNG and TIFF through Qt's image readers (format "png" or "tiff"): a 24-bit picture, with a
// mask where the alpha is below one half (none for an opaque picture).
CImagePtr ReadQtImage(const std::string& path, const char* format, PictureReport* report = nullptr);

// Windows bitmap: a DIB section of 1, 4, 8, 24 or 32 bits, bottom-up (2-bit files give 8-bit
// pictures, 16-bit ones 24 bits, or 32 with alpha; 32-bit pixels are blue, green, red, alpha).
// `bits` (optional) receives the first pixel row.
BitmapPtr ReadBmpFile(const std::string& path, std::uint8_t** bits = nullptr);
BitmapPtr ReadBmpData(const std::uint8_t* data, std::size_t size);
// The same with the mask of its alpha (none when the alpha is 0 everywhere).
CImagePtr ReadBmpImage(const std::string& path, PictureReport* report = nullptr);
CImagePtr ReadBmpImageData(const std::uint8_t* data, std::size_t size, PictureReport* report = nullptr);

struct GifPicture {
    BitmapPtr bitmap;              // 8-bit bottom-up DIB section, 256-entry table
    std::uint8_t* bits = nullptr;  // its pixel rows
    BITMAP bm;                     // its description
    int colorBits = 0;             // depth of the file's colour table (1..8)
    COLORREF transparent = kNoColor;
};
bool ReadGifFile(const std::string& path, GifPicture& out, PictureReport* report = nullptr);
bool ReadGifData(const std::uint8_t* data, std::size_t size, GifPicture& out);

// Writes a bitmap as a Windows bitmap file of `bitCount` bits (0 = the bitmap's own depth).
bool WriteBmpFile(const std::string& path, const CBitmap& bitmap, int bitCount = 0);
// Writes a 32-bit bitmap file whose top byte carries the mask (same size as the picture).
bool WriteBmpWithMask(const std::string& path, const CBitmap& bitmap, const CBitmap& mask);

// JPEG through libjpeg-turbo, turned and mirrored as the EXIF orientation says. A truncated or
// corrupt file is decoded as far as it goes (the rest grey) and reported Partial; one that
// ends before any of its picture is refused.
BitmapPtr JpegLoad(const std::string& path, PictureReport* report = nullptr);
BitmapPtr JpegLoadData(const std::uint8_t* data, std::size_t size, PictureReport* report = nullptr);
// Decodes at the smallest DCT scale that still gives at least minWidth x minHeight; the full
// size (as shown) is reported in fullWidth/fullHeight.
BitmapPtr JpegLoadReduced(const std::string& path, int minWidth, int minHeight, int* fullWidth, int* fullHeight,
                          PictureReport* report = nullptr);
// The DCT scale of a JPEG decode and the sizes around it, all as shown (EXIF orientation
// applied): the decoded size at `eighths`, the size at full scale, and the size a full-size
// load gives (smaller than full for pictures beyond kMaxPicturePixels).
struct JpegScale {
    int eighths = 0;
    int width = 0, height = 0;
    int fullWidth = 0, fullHeight = 0;
    int loadWidth = 0, loadHeight = 0;
    int loadEighths = 0;  // the scale of a full-size load
};
// Decodes at `eighths` (1..8; held within the limit); `scale` receives what was done.
BitmapPtr JpegLoadScaled(const std::string& path, int eighths, JpegScale* scale = nullptr, PictureReport* report = nullptr);
// Non-zero on success.
int JpegSave(const std::string& path, const CBitmap& bitmap, int quality);
// `block` is a packed 24-bit bitmap (header, pixel rows bottom-up).
int JpegSaveDIB24(const std::string& path, const std::uint8_t* block, std::size_t blockSize, int quality);
