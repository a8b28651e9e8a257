// Decoded pictures shared by the objects that show the same file: a document whose places all
// show one photo decodes it once. A picture is known by its file's identity (canonical path,
// size and modification time), so a file changed on disk is read again; the cache keeps no
// picture that nobody holds.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmaps.h"
#include "imaging/imagefile.h"
#include "imaging/picturereport.h"

// One decoded form of one file.
struct PictureKey {
    std::string path;    // canonical
    std::string ending;  // of the path asked for, which chooses the reader (links may differ)
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    int eighths = 0;     // a JPEG decoded at this DCT scale; 0: as LoadImageFile reads the file
    auto operator<=>(const PictureKey&) const = default;
};
// Nullopt when the file cannot be found.
std::optional<PictureKey> PictureKeyOf(const std::string& path);

using SharedImage = std::shared_ptr<const CImage>;
// The picture and mask of LoadImageFile, shared with every other holder of the same unchanged
// file; null when the file cannot be read. `report` as LoadImageFile gave it.
SharedImage LoadSharedImage(const std::string& path, PictureReport* report = nullptr);
// A JPEG decoded at a DCT scale (JpegLoadScaled), shared the same way: one decoded copy per file
// and scale. `scale` receives the sizes (JpegScale).
SharedImage LoadSharedScaled(const std::string& path, int eighths, JpegScale* scale = nullptr,
                             PictureReport* report = nullptr);

// While one lives on a thread, every picture the cache hands out on that thread stays decoded
// until it ends, so that a walk over the sheet (a print, an export) decodes each file once per
// scale however many places show it, and lets go of all of them when it is done.
class CPictureHold {
public:
    CPictureHold();
    ~CPictureHold();
    CPictureHold(const CPictureHold&) = delete;
    CPictureHold& operator=(const CPictureHold&) = delete;

    // Keeps a picture for the innermost hold of this thread, if there is one.
    static void Keep(const SharedImage& image);

private:
    CPictureHold* m_outer;
    std::vector<SharedImage> m_held;
};
