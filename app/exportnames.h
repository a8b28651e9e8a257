// The logic of the export dialog (command 32837): proposed name, filters, the extension that
// follows the chosen filter, and the settings it remembers.
#pragma once

#include <string>

#include "app/shell.h"

class CKolajuDoc;

// The extension of a filter: its first pattern from "." on (".bmp"); empty when none.
std::string FilterExtension(const FileFilter& filter);
// name with its extension replaced by the filter's (added when it has none).
std::string ApplyFilterExtension(const std::string& name, const FileFilter& filter);
// The request the export command shows: title 61485, filters 61484 and then PNG and PDF,
// folder LastUserFolder, filter DefaultImageType, the path name without extension as the
// proposed name, and the resolution (ExportResolution).
FileDialogRequest ExportDialogRequest(const CKolajuDoc& doc);
// Records the chosen folder (LastUserFolder), filter (DefaultImageType) and resolution.
void RememberExportChoice(const FileDialogResult& result);
// The filter's type: 1 bitmap, 2 JPEG, 3 PNG, 4 PDF.
int ExportTypeOf(const FileDialogResult& result);
// The resolutions offered, in the order shown: the sheet's size (0, a pixel per sheet unit),
// the screen's, 300 and 600 dots per inch.
inline constexpr int kExportResolutions[] = {0, 96, 300, 600};
int ExportDpiOf(const FileDialogResult& result);
