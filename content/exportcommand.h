// Rendering a document or template to a picture file without any window, as printing renders
// the sheet: the program's "--export DOCUMENT OUTPUT". The output's extension chooses the
// format: ".bmp" (Windows bitmap), ".jpg"/".jpeg" (JPEG, quality 86) or ".png".
#pragma once

#include <string>

// Opens the document (the content kinds must be registered; a QGuiApplication is made when the
// program has none, for text drawing), renders its sheet and writes the output crash-safely.
// False with a message for the user in error.
bool ExportDocumentToFile(const std::string& documentPath, const std::string& outputPath, std::string& error);
