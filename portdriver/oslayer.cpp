/*
 * Gives the port code the real system calls. Each of open, ioctl, read and write is repeated while
 * it fails with EINTR, so a signal never surfaces as a failure, and Open adds close-on-exec to
 * every descriptor. Time is read from the steady clock, which wall-clock changes do not move, so
 * time-outs measured by it stay true. SystemOs hands out one instance that all callers share.
 */
#include "portdriver/oslayer.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/fsutil.h"

namespace portdriver {

namespace {

class RealOs final : public OsLayer {
public:
    int Open(const std::string& path, int flags) override
    {
        int fd;
        do fd = ::open(path.c_str(), flags | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        return fd;
    }
    int Close(int fd) override { return ::close(fd); }
    int Ioctl(int fd, unsigned long request, void* arg) override
    {
        int r;
        do r = ::ioctl(fd, request, arg);
        while (r < 0 && errno == EINTR);
        return r;
    }
    long Read(int fd, void* buffer, std::size_t size) override
    {
        long n;
        do n = long(::read(fd, buffer, size));
        while (n < 0 && errno == EINTR);
        return n;
    }
    long Write(int fd, const void* data, std::size_t size) override
    {
        long n;
        do n = long(::write(fd, data, size));
        while (n < 0 && errno == EINTR);
        return n;
    }
    std::optional<std::string> ReadTextFile(const std::string& path) override
    {
        return platform::ReadWholeFile(path, 4096);
    }
    std::uint64_t Microseconds() override
    {
        using namespace std::chrono;
        // Microseconds since an arbitrary steady epoch: only the difference between two readings
        // means anything.
        return std::uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Pause(std::uint32_t microseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
};

}  // namespace

OsLayer& SystemOs()
{
    static RealOs os;
    return os;
}

}  // namespace portdriver
