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
// The request the export command shows: title 61485, filters 61484, folder LastUserFolder,
// filter DefaultImageType, the path name without extension as the proposed name.
FileDialogRequest ExportDialogRequest(const CKolajuDoc& doc);
// Records the chosen folder (LastUserFolder) and filter (DefaultImageType).
void RememberExportChoice(const FileDialogResult& result);
// 2 (JPEG) for the second filter, else 1 (bitmap).
int ExportTypeOf(const FileDialogResult& result);
