// Frame files: the frame stream of one slot, stored in the frame cache folder as
// "QPXFRMnn.RLE". Made from an 8-bit 344 x 256 picture (with or without a transparency mask),
// and turned back into such a picture for display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/bitmaps.h"

// Bytes written (0: failure). Colour-table entries of pure blue become transparent.
std::size_t EncodeFrameFile(const std::string& path, const CBitmap& bitmap);
// Bytes written (0: failure). Entry 255 is transparent, and so is every pixel whose mask bit
// is 0; the other entries keep their colours.
std::size_t EncodeFrameFileWithMask(const std::string& path, const CBitmap& bitmap, const CBitmap& mask);
// An 8-bit 344 x 256 DIB section, transparent areas pure blue; null when the file gives no
// picture.
BitmapPtr DecodeFrameFile(const std::string& path);
BitmapPtr DecodeFrameStream(const std::uint8_t* stream, std::size_t size);

// What turning a chosen picture into the frame file of a slot can end in.
enum class FramePictureResult {
    Ok,
    LoadFailed,       // "画像がロードできません"
    NotDIBSection,    // "画像の情報が取得できませんでした\nこの画像は転送できません"
    NoPalette,        // "画像の色情報が取得できませんでした\nこの画像は転送できません"
    CreateFailed,     // "転送用の画像が作成できませんでした\n転送を中止します" (also a failed encoding)
    CannotOpen,       // "画像が正しく圧縮できませんでした"
    TooComplex,       // "画像が複雑すぎるため、64Kバイト以下に圧縮できませんでした" (the file is deleted)
};
// The frame program's string for a result (0 for Ok).
unsigned FramePictureMessage(FramePictureResult result);

// Reduces a loaded picture (and its mask) to an 8-bit 344 x 256 section with the picture's
// palette, fitted with its aspect ratio kept and centred; the mask, when there is one, is
// fitted into a black monochrome bitmap the same way.
FramePictureResult PrepareFramePicture(CImage& picture, BitmapPtr& frame, BitmapPtr& frameMask);
// Loads picturePath, prepares it and writes the frame file framePath; a file too long for a
// printer slot is deleted again.
FramePictureResult MakeFrameFile(const std::string& picturePath, const std::string& framePath);
