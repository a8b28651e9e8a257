// Crash-safe replacement of a file: everything is written to a temporary file in the target's
// folder, flushed to disk, then renamed over the target. A failed or interrupted save leaves
// the previous file untouched.
//
// The temporary file is named ".<name>.kolaju-tmp-XXXXXX" and locked (flock) while it is
// written. A program killed while saving leaves it behind; the next save into that folder
// removes such leftovers: files of exactly that form, owned by the user, unlocked, and not
// changed for a while.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile();  // discards the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Handle() const { return m_fd; }
    const std::string& Target() const { return m_target; }
    const std::string& TempPath() const { return m_temp; }

    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }

    // Flushes and renames over the target; false (and the target unchanged) on any error,
    // including an earlier failed Write.
    bool Commit();
    void Discard();

private:
    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    bool m_failed = false;
};

// Writes data to path through an AtomicFile.
bool WriteFileAtomically(const std::string& path, std::string_view data);

}  // namespace platform
