// A file system standing for a floppy in a test folder, with faults to switch on: no disk,
// write protection, and a capacity so that a disk can be full.
#pragma once

#include <optional>

#include "sources/filesystem.h"

// Every override first asks Fault: reading calls pass change = false, so only noDisk affects them;
// changing calls pass true, so write protection applies as well. Without a fault, each call goes
// to the POSIX base.
class CFaultyFileSystem : public sources::CPosixFileSystem {
public:
    explicit CFaultyFileSystem(std::string root) : m_root(std::move(root)) {}

    // Any call on a path under the root fails as not ready.
    bool noDisk = false;
    bool writeProtected = false;
    // When set, GetFreeSpace reports this capacity minus the clusters used under the root.
    std::optional<std::uint64_t> capacityClusters;  // of 512 bytes; none = the real free space
    std::string readOnlyFile;                       // a file with the read-only attribute
    // Checked against copies before it is incremented, so 0 fails the first copy; CopyFile and
    // ReplaceFile share the one count.
    int failingCopy = -1;                           // this copy (counting from 0) fails with a full disk
    int copies = 0;

    int Stat(const std::string& path, sources::FileStat& out) override
    {
        if (int e = Fault(path, false)) return e;
        return CPosixFileSystem::Stat(path, out);
    }
    int List(const std::string& folder, std::vector<std::string>& names) override
    {
        if (int e = Fault(folder, false)) return e;
        return CPosixFileSystem::List(folder, names);
    }
    int ReadFile(const std::string& path, std::string& data, std::size_t maxBytes) override
    {
        if (int e = Fault(path, false)) return e;
        return CPosixFileSystem::ReadFile(path, data, maxBytes);
    }
    int GetFreeSpace(const std::string& root, sources::DiskSpace& out) override
    {
        if (int e = Fault(root, false)) return e;
        if (!capacityClusters) return CPosixFileSystem::GetFreeSpace(root, out);
        out.sectorsPerCluster = 1;
        out.bytesPerSector = 512;
        std::uint64_t used = UsedClusters(m_root);
        // Free space is clamped at zero: a capacity of 2 880 clusters with 100 used gives 2 780
        // free, and 3 000 used gives 0.
        out.freeClusters = used >= *capacityClusters ? 0 : *capacityClusters - used;
        return 0;
    }
    int CreateNew(const std::string& path) override
    {
        if (int e = Fault(path, true)) return e;
        return CPosixFileSystem::CreateNew(path);
    }
    int Touch(const std::string& path) override
    {
        if (int e = Fault(path, true)) return e;
        return CPosixFileSystem::Touch(path);
    }
    int CopyFile(const std::string& from, const std::string& to, bool failIfExists, bool hidden) override
    {
        if (int e = Fault(to, true)) return e;
        // A copy stopped by Fault returns before this and is not counted.
        if (copies++ == failingCopy) return sources::kErrDiskFull;
        return CPosixFileSystem::CopyFile(from, to, failIfExists, hidden);
    }
    int WriteFile(const std::string& path, std::string_view data, bool hidden) override
    {
        if (int e = Fault(path, true)) return e;
        return CPosixFileSystem::WriteFile(path, data, hidden);
    }
    int ReplaceFile(const std::string& from, const std::string& to) override
    {
        if (int e = Fault(to, true)) return e;
        if (copies++ == failingCopy) return sources::kErrDiskFull;
        return CPosixFileSystem::ReplaceFile(from, to);
    }
    int SetLastWriteTime(const std::string& path, std::uint64_t fileTime) override
    {
        if (int e = Fault(path, true)) return e;
        return CPosixFileSystem::SetLastWriteTime(path, fileTime);
    }
    int ProbeWritable(const std::string& path) override
    {
        if (int e = Fault(path, true)) return e;
        // The read-only file is matched by exact path, after the disk faults.
        if (path == readOnlyFile) return sources::kErrAccessDenied;
        return CPosixFileSystem::ProbeWritable(path);
    }
    int Delete(const std::string& path) override
    {
        if (int e = Fault(path, true)) return e;
        return CPosixFileSystem::Delete(path);
    }
    int MakeFolder(const std::string& path) override
    {
        if (int e = Fault(path, true)) return e;
        return CPosixFileSystem::MakeFolder(path);
    }

private:
    // Faults apply to the floppy only, not to temporary files elsewhere.
    int Fault(const std::string& path, bool change) const
    {
        // Paths are matched by their first characters only, against the root string.
        if (path.compare(0, m_root.size(), m_root) != 0) return 0;
        if (noDisk) return sources::kErrNotReady;
        if (change && writeProtected) return sources::kErrWriteProtect;
        return 0;
    }
    std::uint64_t UsedClusters(const std::string& folder)
    {
        std::vector<std::string> names;
        // The base class's own List and Stat are used, so counting space hits none of the faults.
        CPosixFileSystem::List(folder, names);
        std::uint64_t used = 0;
        for (const auto& n : names) {
            sources::FileStat st;
            CPosixFileSystem::Stat(folder + "/" + n, st);
            // A folder costs 1 cluster plus its contents, and a file its size rounded up to 512
            // bytes: 513 bytes take 2 clusters, an empty file none.
            used += st.isFolder ? 1 + UsedClusters(folder + "/" + n) : (st.size + 511) / 512;
        }
        return used;
    }

    std::string m_root;
};
