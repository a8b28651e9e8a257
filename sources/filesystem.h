// The file-system layer of the camera floppy and print-order code. Every access goes through
// IFileSystem so that tests can stand in for a missing disk, a write-protected disk, a full
// disk and other faults. Results are the Windows error numbers the floppy code reports
// (0 = success), mapped from errno: read-only file system = write-protected, no space = disk
// full, missing root = not ready.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sources {

enum : int {
    kErrNone = 0,
    kErrFileNotFound = 2,
    kErrPathNotFound = 3,
    kErrAccessDenied = 5,
    kErrInvalidDrive = 15,
    kErrWriteProtect = 19,
    kErrNotReady = 21,
    kErrGenFailure = 31,
    kErrFileExists = 80,
    kErrDiskFull = 112,
};

int ErrorFromErrno(int err);

// FILETIME: 100 ns units since 1601-01-01 (UTC).
std::uint64_t FileTimeFromUnix(std::int64_t seconds, long nanoseconds);
void UnixFromFileTime(std::uint64_t fileTime, std::int64_t& seconds, long& nanoseconds);
std::uint64_t CurrentFileTime();

struct FileStat {
    bool isFolder = false;
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;  // FILETIME
};

struct DiskSpace {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t bytesPerSector = 0;
    std::uint64_t freeClusters = 0;
    std::uint64_t ClusterSize() const { return std::uint64_t(sectorsPerCluster) * bytesPerSector; }
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual int Stat(const std::string& path, FileStat& out) = 0;
    // Names of the folder's entries (without "." and "..").
    virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;
    virtual int ReadFile(const std::string& path, std::string& data, std::size_t maxBytes) = 0;
    virtual int GetFreeSpace(const std::string& root, DiskSpace& out) = 0;
    // A new empty file; kErrFileExists when there is one.
    virtual int CreateNew(const std::string& path) = 0;
    // Opens for writing and closes again: creates a missing file, keeps an existing one's bytes.
    virtual int Touch(const std::string& path) = 0;
    // Copies a file. With failIfExists an existing target is an error (kErrFileExists);
    // hidden sets the FAT hidden attribute where the target is on a FAT file system.
    virtual int CopyFile(const std::string& from, const std::string& to, bool failIfExists, bool hidden) = 0;
    // Creates the file anew with the bytes; hidden as for CopyFile.
    virtual int WriteFile(const std::string& path, std::string_view data, bool hidden) = 0;
    // Replaces the target with a copy of from; a failure leaves the old target intact.
    virtual int ReplaceFile(const std::string& from, const std::string& to) = 0;
    virtual int SetLastWriteTime(const std::string& path, std::uint64_t fileTime) = 0;
    // Checks that the file could be changed (fails on a write-protected disk), changing nothing.
    virtual int ProbeWritable(const std::string& path) = 0;
    virtual int Delete(const std::string& path) = 0;
    virtual int MakeFolder(const std::string& path) = 0;
};

// The real file system.
class CPosixFileSystem : public IFileSystem {
public:
    int Stat(const std::string& path, FileStat& out) override;
    int List(const std::string& folder, std::vector<std::string>& names) override;
    int ReadFile(const std::string& path, std::string& data, std::size_t maxBytes) override;
    int GetFreeSpace(const std::string& root, DiskSpace& out) override;
    int CreateNew(const std::string& path) override;
    int Touch(const std::string& path) override;
    int CopyFile(const std::string& from, const std::string& to, bool failIfExists, bool hidden) override;
    int WriteFile(const std::string& path, std::string_view data, bool hidden) override;
    int ReplaceFile(const std::string& from, const std::string& to) override;
    int SetLastWriteTime(const std::string& path, std::uint64_t fileTime) override;
    int ProbeWritable(const std::string& path) override;
    int Delete(const std::string& path) override;
    int MakeFolder(const std::string& path) override;
};

IFileSystem& DefaultFileSystem();

// Wildcard match of a file name in the Windows manner: letter case ignored, "*" any run,
// "?" one character or none at the end of the name or before its dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace sources
