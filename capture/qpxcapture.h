// libOrvoQpx.so: the video frame memorised in the QPX printer, as a picture of 688 x 512.
//
// Both functions talk to the printer on portName (normally "LPT1") and explain every failure
// to the user in a message box owned by window (which may be null); the progress dialog is
// owned by window's top-level window, which stays disabled meanwhile. A null result is all a
// caller has to handle.
//
// The result is one block allocated with malloc; it belongs to the caller, who releases it
// with free(). The block starts with a BITMAPINFOHEADER (40 bytes, little-endian: size 40,
// width 688, height 512 with rows bottom-up, 1 plane, no compression, 5669 pixels per metre,
// no colour table), followed directly by the rows:
// - GetQpxCaptureDIB: 24 bits a pixel (blue, green, red), rows of 2064 bytes;
//   kQpxCaptureDIBSize bytes in all.
// - GetQpxCaptureBmp: the screen's form, 32 bits a pixel (blue, green, red, 0), rows of 2752
//   bytes; kQpxCaptureBmpSize bytes in all.
#pragma once

#include <cstddef>

class QWidget;

inline constexpr std::size_t kQpxCaptureDIBSize = 40 + 2064 * 512;
inline constexpr std::size_t kQpxCaptureBmpSize = 40 + 2752 * 512;

#define KOLAJU_CAPTURE_EXPORT __attribute__((visibility("default")))

extern "C" {
KOLAJU_CAPTURE_EXPORT void* GetQpxCaptureBmp(const char* portName, QWidget* window);
KOLAJU_CAPTURE_EXPORT void* GetQpxCaptureDIB(const char* portName, QWidget* window);
}
