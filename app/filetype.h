// Registration of the document type with the desktop (the Linux form of the file-type keys):
// when no MIME type claims "*.kju", application/x-kolaju is installed under
// $XDG_DATA_HOME/mime/packages and kolaju.desktop (open, and a print action running
// "kolaju /p FILE") under $XDG_DATA_HOME/applications. An existing registration, ours or
// another program's, is never changed.
#pragma once

#include <string>

enum class FileTypeResult { Installed, AlreadyClaimed, NoTemplateStrings, Failed };

FileTypeResult RegisterFileType(const std::string& programPath);

// Whether any MIME type in $XDG_DATA_HOME or $XDG_DATA_DIRS claims the glob (e.g. "*.kju"),
// compared without regard to case unless the entry is marked case-sensitive.
bool IsGlobClaimed(const std::string& glob);

// The program path as one argument of a desktop entry's Exec key: always quoted, with the
// characters the quoting rule reserves escaped, then the string escapes applied, "%" doubled.
// Empty when the path holds control characters, which Exec cannot carry.
std::string QuoteExecArgument(const std::string& path);
