// The system calls the port code makes, behind an interface so that tests can stand in for the
// kernel's ppdev driver (and for the clock it waits by).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace portdriver {

class OsLayer {
public:
    virtual ~OsLayer() = default;
    // As open(2), ioctl(2), read(2), write(2), close(2): -1 with errno set on failure. The
    // layer may be called from a worker thread (a port claim) beside the caller's.
    virtual int Open(const std::string& path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual long Read(int fd, void* buffer, std::size_t size) = 0;
    virtual long Write(int fd, const void* data, std::size_t size) = 0;
    virtual std::optional<std::string> ReadTextFile(const std::string& path) = 0;
    // The clock time-outs are measured by, and a pause on it.
    virtual std::uint64_t Microseconds() = 0;
    virtual void Pause(std::uint32_t microseconds) = 0;
    // How long a port claim may wait for another driver to let go of the port.
    virtual unsigned ClaimLimitMilliseconds() { return 1000; }
};

OsLayer& SystemOs();

// Waits on os for a condition: it is tested at once, a few times without pausing, then with
// pauses that grow to maxPause microseconds, until it holds (true) or limit microseconds have
// passed (false).
template <typename Condition>
bool WaitUntil(OsLayer& os, std::uint64_t limit, std::uint32_t maxPause, Condition condition)
{
    const std::uint64_t start = os.Microseconds();
    std::uint32_t pause = 0;
    for (int tries = 0;; ++tries) {
        if (condition()) return true;
        if (os.Microseconds() - start >= limit) return false;
        if (tries >= 8) {
            pause = pause ? std::min(pause * 2, maxPause) : 20u;
            os.Pause(pause);
        }
    }
}

}  // namespace portdriver
