// Generated photos and helpers shared by the image-source tests, the browsing program the tests
// start twice, and the benchmark.
#pragma once

#include <string>

#include "imaging/bitmaps.h"

class CImageArray;

namespace fixtures {

// The colour of generated photo number i.
COLORREF PhotoColor(int i);
// A photo of one colour (or, with detail, a colour gradient with fine lines) saved as JPEG.
bool WritePhoto(const std::string& path, int width, int height, COLORREF color, bool detail = false);
// A folder of photos "p000.jpg", "p001.jpg", ... of 160 x 120 pixels.
void MakePhotoFolder(const std::string& folder, int count);
// The photo number of a file named like "p012.jpg", or -1.
int PhotoNumber(const std::string& path);
// Sets a file's last-write time to now plus the given seconds.
void Touch(const std::string& path, int secondsFromNow);
// The colour at the centre of a cell drawn from the array.
COLORREF CellCenter(CImageArray& array, int index);
bool Near(COLORREF a, COLORREF b, int tolerance = 10);

}  // namespace fixtures
