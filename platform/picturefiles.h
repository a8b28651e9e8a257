// The picture files the suite knows, told by the ending of their name (compared without regard
// to case). Every place that accepts, reads or names picture files asks this one list.
#pragma once

#include <string_view>

// PNG and TIFF are read through Qt's image readers.
enum class PictureFileKind { Bitmap, Gif, Jpeg, Png, Tiff };

struct PictureFileType {
    std::string_view extension;  // with the dot, lower case
    PictureFileKind kind;
    // Opened as a picture document; a file with any other ending is read as a definition file.
    bool opensAsDocument;
};

inline constexpr PictureFileType kPictureFileTypes[] = {
    {".bmp", PictureFileKind::Bitmap, true}, {".jpg", PictureFileKind::Jpeg, true},
    {".jpe", PictureFileKind::Jpeg, true},   {".jpeg", PictureFileKind::Jpeg, true},
    {".gif", PictureFileKind::Gif, true},    {".pmp", PictureFileKind::Jpeg, false},
    {".png", PictureFileKind::Png, true},    {".tif", PictureFileKind::Tiff, true},
    {".tiff", PictureFileKind::Tiff, true},
};

// The type whose extension ends name (a name no longer than the extension never matches one
// longer), or null.
const PictureFileType* FindPictureFileType(std::string_view name);
