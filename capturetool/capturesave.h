// Where the capture program saves the printer's picture: into the photo folder the composition
// program shows first (its newest recent image folder, else the user's pictures folder, else
// the home folder), with the request and file forms of the picture panel's capture
// (capturefile.h). A saved picture's folder becomes the composition program's newest image
// folder, so that it is offered there with the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/shell.h"

// userPictures: the desktop's pictures folder (may be empty or missing).
std::string CapturePhotoFolder(const std::string& userPictures);

// Writes the captured picture block (kQpxCaptureDIBSize bytes) to the chosen file and records
// its folder as the composition program's; false when the file could not be written.
bool SaveCapturedPicture(const FileDialogResult& chosen, const std::uint8_t* block, std::size_t size);
