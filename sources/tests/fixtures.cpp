/*
 * Builds test pictures and small file helpers. PhotoColor gives each photo number its own colour.
 * WritePhoto paints a picture of three bytes per pixel and saves it as JPEG. MakePhotoFolder
 * writes numbered photos that PhotoNumber maps back from a path. CellCenter reads the centre of a
 * drawn cell, and Near compares two colours channel by channel.
 */
#include "sources/tests/fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

#include "imaging/imagefile.h"
#include "sources/imagecache.h"

namespace fixtures {

COLORREF PhotoColor(int i)
{
    // Each channel stays within 40..239, away from black and white; for example i = 1 gives
    // RGB(93, 137, 69).
    return RGB(40 + (i * 53) % 200, 40 + (i * 97) % 200, 40 + (i * 29) % 200);
}

bool WritePhoto(const std::string& path, int width, int height, COLORREF color, bool detail)
{
    BitmapPtr picture = CreateDIB(width, height);
    if (!picture) return false;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture->RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            // With detail, shade is a diagonal gradient of 0..126, plus 60 wherever x/3 + y/5 is a
            // multiple of 7. Blue takes all of it, green half and red a third, each clamped at
            // 255.
            int shade = detail ? ((x * 64 / width + y * 64 / height) + ((x / 3 + y / 5) % 7 == 0 ? 60 : 0)) : 0;
            row[3 * x] = std::uint8_t(std::min(255, GetBValue(color) + shade));
            row[3 * x + 1] = std::uint8_t(std::min(255, GetGValue(color) + shade / 2));
            row[3 * x + 2] = std::uint8_t(std::min(255, GetRValue(color) + shade / 3));
        }
    }
    return JpegSave(path, *picture, 90) != 0;
}

void MakePhotoFolder(const std::string& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%03d.jpg", i);
        WritePhoto(folder + name, 160, 120, PhotoColor(i));
    }
}

int PhotoNumber(const std::string& path)
{
    auto slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only eight-character names starting with 'p' count, so "p012.jpg" gives 12 because atoi
    // stops at the dot.
    if (name.size() != 8 || name[0] != 'p') return -1;
    return std::atoi(name.c_str() + 1);
}

void Touch(const std::string& path, int secondsFromNow)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // UTIME_OMIT leaves the access time as it is, so only the modification time moves.
    timespec times[2] = {{0, UTIME_OMIT}, {now.tv_sec + secondsFromNow, now.tv_nsec}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

COLORREF CellCenter(CImageArray& array, int index)
{
    BitmapPtr target = CreateDIB(array.GetCellWidth(), array.GetCellHeight());
    CDC dc(target.get());
    // kNoColor stands for an index that has no cell to draw.
    if (!array.DrawCell(dc, index, 0, 0)) return kNoColor;
    return dc.GetPixel(array.GetCellWidth() / 2, array.GetCellHeight() / 2);
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace fixtures
