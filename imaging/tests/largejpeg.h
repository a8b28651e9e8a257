// A large JPEG written row by row, for the tests and the memory benchmark.
#pragma once

#include <string>

namespace fixtures {

// Writes a width x height baseline JPEG row by row (its left half red, its right half blue,
// green rising from top to bottom) without holding the picture in memory; arithmetic-coded
// when asked (far smaller for such flat pictures).
bool WriteLargeJpeg(const std::string& path, int width, int height, bool arithmetic = false);

}  // namespace fixtures
