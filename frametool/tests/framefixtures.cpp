/*
 * Builds the test pictures and frame bitmaps, and reads files back as byte vectors. DrawPicture
 * fills a 24-bit bitmap by calling the colour function once per pixel. WritePicture saves that
 * bitmap as a file. IndexedFrame makes an 8-bit bitmap of the frame size from a colour table and
 * an index function.
 */
#include "framefixtures.h"

#include <gmock/gmock.h>

#include "frametool/framecodec.h"
#include "imaging/imagefile.h"
#include "platform/testsupport/testsupport.h"

BitmapPtr DrawPicture(int width, int height, const std::function<COLORREF(int, int)>& colour)
{
    BitmapPtr picture = CreateDIB24(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture->RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, y);
            // Each 24-bit pixel takes three bytes in blue, green, red order, so pixel x starts at
            // byte 3x of its row; for example, x = 2 fills bytes 6, 7 and 8.
            row[3 * x] = std::uint8_t(GetBValue(c)), row[3 * x + 1] = std::uint8_t(GetGValue(c)),
                    row[3 * x + 2] = std::uint8_t(GetRValue(c));
        }
    }
    return picture;
}

void WritePicture(const std::string& path, int width, int height, const std::function<COLORREF(int, int)>& colour)
{
    // ASSERT_TRUE in a void helper returns only from this helper; the calling test goes on but is
    // marked failed.
    ASSERT_TRUE(WriteBmpFile(path, *DrawPicture(width, height, colour)));
}

BitmapPtr IndexedFrame(const std::vector<RGBQUAD>& table, const std::function<int(int, int)>& index)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = kFrameWidth;
    info.bmiHeader.biHeight = kFrameHeight;
    info.bmiHeader.biBitCount = 8;
    info.bmiColors = table;
    // The table is padded or cut to 256 entries, so an index past the given colours refers to a
    // value-initialised entry.
    info.bmiColors.resize(256);
    BitmapPtr frame = CreateDIBSection(info);
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) frame->RowFromTop(y)[x] = std::uint8_t(index(x, y));
    return frame;
}

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::string text = testsupport::ReadFile(path);
    // The file's characters are copied byte for byte, so the vector compares directly with the
    // printer's stream.
    return {text.begin(), text.end()};
}
