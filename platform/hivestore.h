// A hive file on disk. Reads are served from a per-process cache that is refreshed whenever
// the file's identity (inode, size, modification time) changes; writes take an advisory lock
// on "<file>.lock", re-read the file, apply the change and replace the file atomically, so
// that programs writing settings at the same time never lose each other's values.
//
// A file is only ever replaced after it was read. One that cannot be parsed (or is larger
// than any settings file can be) is moved aside to "<file>.corrupt", or "<file>.corrupt.N"
// when earlier copies are there, and the program goes on with empty settings. One that cannot
// be read at all (no permission, a folder or FIFO in its place) is left alone and not written.
// Changes that cannot be written stay in memory for the rest of the process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/regfile.h"

namespace platform {

struct HiveNotice {
    enum class Kind { MovedAside, CannotSave };
    Kind kind = Kind::CannotSave;
    std::string path;   // the hive file
    std::string aside;  // MovedAside: where the unreadable file was moved
};

class HiveStore {
public:
    // The biggest hive file that is read.
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;

    // The current contents (empty when the file is missing, unreadable or was moved aside),
    // with the changes that could not be written.
    static std::shared_ptr<const RegDocument> Read(const std::string& path);

    // Applies change to the freshly read contents and writes them back; false when the folder
    // or file cannot be written or the file could not be read (the file is then unchanged and
    // the change is kept in memory only).
    static bool Update(const std::string& path, const std::function<void(RegDocument&)>& change);

    // Notices go to standard error and to the handler, which runs on the thread that met the
    // problem, never while a store operation is under way. Notices from before a handler is
    // installed are handed to it when it is. An empty handler keeps them again.
    static void SetNoticeHandler(std::function<void(const HiveNotice&)> handler);
    // Reports (once per file and process) that changes to path cannot be saved.
    static void ReportUnsaved(const std::string& path);
};

}  // namespace platform
