// Path-string helpers. Paths are POSIX: "/" separates folders, and "\" is accepted as well,
// since documents and templates made on Windows store such paths. Texts are UTF-8, whose
// multibyte characters never contain either separator byte.
#pragma once

#include <string>
#include <string_view>

// Longest path the helpers produce (PATH_MAX less the terminator).
inline constexpr std::size_t kMaxPathBytes = 4095;

bool IsPathSeparator(char c);

// Position of the last separator, npos when there is none.
std::size_t LastSeparator(std::string_view path);

// folder + "/" + name; no separator is added when folder already ends in one (or is empty).
std::string JoinPath(std::string_view folder, std::string_view name);

// Folder of path: "." without separator; the separator itself when it is the first character;
// the separator is kept after a drive colon ("C:\") or another separator.
std::string GetFolderPart(std::string_view path);

// Text after the last separator (the whole path without one); empty when path ends in one.
std::string GetFileNamePart(std::string_view path);

// The last "." of the file-name part and what follows; empty when there is none.
std::string GetExtensionPart(std::string_view path);

// Appends "/" unless path ends in a separator or would grow beyond kMaxPathBytes.
bool AddTrailingBackslash(std::string& path);
// Removes trailing separators, never the first character; false when there was none.
bool RemoveTrailingBackslash(std::string& path);

// Appends ext (with a "." first when it has none) when path has no extension.
bool SetDefaultExtension(std::string& path, std::string_view ext);
// Cuts path at its extension; false when there is none.
bool RemoveExtension(std::string& path);

// Whether path ends in suffix, ASCII letters compared without regard to case.
bool EndsWithNoCase(std::string_view path, std::string_view suffix);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string AsciiLower(std::string_view text);

// Deletes every file (not folder) in the pattern's folder whose name matches the pattern's
// wildcard part ("*" and "?", ASCII letters without regard to case, "*.*" = every name);
// returns how many it tried.
int DeleteMatchingFiles(std::string_view pattern);
