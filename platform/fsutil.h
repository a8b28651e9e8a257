// File-system helpers of the Linux layer: user folders, folder creation, file signatures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// $XDG_CONFIG_HOME, $XDG_CACHE_HOME, $XDG_DATA_HOME with their defaults below $HOME.
std::string XdgConfigHome();
std::string XdgCacheHome();
std::string XdgDataHome();
std::string HomeFolder();

// A stored folder value beginning with "~/" is relative to the user's home folder.
std::string ExpandUserPath(std::string_view path);

// Creates a folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

bool IsFolder(const std::string& path);
bool FileExists(const std::string& path);

// Opens a file handed to us from outside (picture, document, settings, cache file) for
// reading. Never blocks: the open does not wait for a FIFO's writer, and anything that is not
// a regular file (folder, FIFO, device, socket) is refused. The descriptor (close-on-exec),
// or -1 with errno set (EISDIR for a folder, EINVAL for the other kinds).
int OpenForReading(const std::string& path);

// Reads a whole file opened by OpenForReading; nullopt (errno set) when it cannot be read.
// Refuses files larger than maxBytes (errno EFBIG) before reading any of them.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = std::size_t(1) << 30);

// Folder holding the running program (from /proc/self/exe).
std::string ProgramFolder();

}  // namespace platform
