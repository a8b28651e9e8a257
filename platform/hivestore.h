// A hive file on disk. Reads are served from a per-process cache that is refreshed whenever
// the file's identity (inode, size, modification time) changes; writes take an advisory lock
// on "<file>.lock", re-read the file, apply the change and replace the file atomically, so
// that programs writing settings at the same time never lose each other's values.
// A file that cannot be parsed is never overwritten: it is moved aside to "<file>.corrupt"
// and reported once on standard error.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/regfile.h"

namespace platform {

class HiveStore {
public:
    // The current contents (empty when the file is missing or was moved aside as corrupt).
    static std::shared_ptr<const RegDocument> Read(const std::string& path);

    // Applies change to the freshly read contents and writes them back; false when the folder
    // or file cannot be written (the change is then lost, the file unchanged).
    static bool Update(const std::string& path, const std::function<void(RegDocument&)>& change);
};

}  // namespace platform
