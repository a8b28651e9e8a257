// Saving the printer's captured video frame: the proposed file name and the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "app/shell.h"

struct CaptureDate {
    int year = 2000;  // full year
    int month = 1;
    int day = 1;
};

// Today in local time.
CaptureDate TodayForCapture();

// "QPXyymmdd" (year modulo 100, month, day); while taken() says a name is in use,
// "QPXyymmdd-2", "-3", and so on.
std::string ProposeCaptureName(const CaptureDate& date, const std::function<bool(const std::string&)>& taken);

// Whether a proposed name is in use in the folder: a file of exactly that name, or of that name
// with a picture ending the capture can be saved with (".bmp", ".jpg", ".jpeg"; any case).
bool IsCaptureNameTaken(const std::string& folder, const std::string& name);

// The save dialog's request for a picture captured today, proposed in folder: title 61486,
// the bitmap and JPEG filters (61484) with Settings\DefaultImageType chosen, asking before
// overwriting.
FileDialogRequest CaptureSaveRequest(const std::string& folder);

enum class CaptureFileType { Bitmap = 1, Jpeg = 2 };

// The type a path is written as: a ".bmp" or ".jpg"/".jpeg"/".jpe" ending decides; other names
// take the type chosen in the dialog.
CaptureFileType CaptureTypeFor(const std::string& path, int chosenType);

// Writes the captured picture block (a 40-byte header and 24-bit rows bottom-up) as a Windows
// bitmap (a 14-byte file header, then the block unchanged) or as a JPEG file of quality 86.
// The file is replaced whole or not at all.
bool WriteCaptureFile(const std::string& path, CaptureFileType type, const std::uint8_t* block, std::size_t size);
