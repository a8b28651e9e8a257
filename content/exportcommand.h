// Rendering a document or template to a picture file without any window, as printing renders
// the sheet: the program's "--export DOCUMENT OUTPUT [--dpi screen|sheet|N]". The output's
// extension chooses the format: ".bmp" (Windows bitmap), ".jpg"/".jpeg" (JPEG, quality 86),
// ".png", or ".pdf" (one page of the sheet's printed size).
#pragma once

#include <optional>
#include <string>

// Opens the document (the content kinds must be registered; a QGuiApplication is made when the
// program has none, for text drawing), renders its sheet and writes the output crash-safely.
// False with a message for the user in error.
// dpi as imaging's ExportImage takes it (0: a pixel per sheet unit).
bool ExportDocumentToFile(const std::string& documentPath, const std::string& outputPath, std::string& error, int dpi = 0);

// Export resolutions the user names: "screen" (96 dots per inch), "sheet" (a pixel per sheet
// unit, 0) or a number of dots per inch from 1 to kMaxExportDpi; nothing for anything else.
inline constexpr int kScreenDpi = 96;
inline constexpr int kMaxExportDpi = 2400;
std::optional<int> ParseExportResolution(const std::string& text);
