/*
 * Opens a /dev/parportN device as a SystemPort. OpenPpdevSystemPort opens and claims the device.
 * PpdevSystemPort then writes in compatibility mode, reads replies and the device ID in nibble
 * mode, and pulses nInit to reset the printer. Negotiate remembers the current IEEE 1284 mode, so
 * an operation switches modes only when it has to, and each read switches back to compatibility
 * mode afterwards. Reads and writes poll the non-blocking descriptor through WaitUntil, under the
 * millisecond time-outs given to SetTimeouts. The destructor returns to compatibility mode,
 * releases the claim and closes the descriptor.
 */
#include "portdriver/ppdevport.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <vector>

#include "portdriver/ppdevclaim.h"
#include "portdriver/rawdeviceid.h"

namespace portdriver {

namespace {

constexpr std::uint32_t kLongestPause = 10000;  // microseconds between two tries of a slow port
constexpr std::size_t kDeviceIdBuffer = 1024;

class PpdevSystemPort final : public SystemPort {
public:
    PpdevSystemPort(OsLayer& os, int fd) : m_os(os), m_fd(fd) {}
    ~PpdevSystemPort() override
    {
        Negotiate(IEEE1284_MODE_COMPAT);
        m_os.Ioctl(m_fd, PPRELEASE, nullptr);
        m_os.Close(m_fd);
    }

    void SetTimeouts(const PortTimeouts& timeouts) override { m_timeouts = timeouts; }

    long Write(const std::uint8_t* data, std::size_t size) override
    {
        if (!Negotiate(IEEE1284_MODE_COMPAT)) return -1;
        std::size_t done = 0;
        bool failed = false;
        // writeTotal is in milliseconds. When it runs out the loop stops, keeping whatever count
        // it reached.
        WaitUntil(m_os, std::uint64_t(m_timeouts.writeTotal) * 1000, kLongestPause, [&] {
            long n = m_os.Write(m_fd, data + done, size - done);
            if (n > 0) done += std::size_t(n);
            else if (n < 0 && errno != EAGAIN) failed = true;  // a busy printer takes nothing: retried
            return failed || done == size;
        });
        // A failure after some bytes went out still reports those bytes; the result is -1 only
        // when nothing was written.
        return failed && done == 0 ? -1 : long(done);
    }

    long Read(std::uint8_t* buffer, std::size_t size) override
    {
        if (!Negotiate(IEEE1284_MODE_NIBBLE)) return -1;
        long n = ReadReply(buffer, size, [size](std::size_t got) { return got >= size; });
        Negotiate(IEEE1284_MODE_COMPAT);
        return n;
    }

    void Purge() override {}  // nothing is kept that was not read

    bool Reset() override
    {
        Negotiate(IEEE1284_MODE_COMPAT);
        unsigned char control = 0;
        if (m_os.Ioctl(m_fd, PPRCONTROL, &control) != 0) return false;
        // Clearing the INIT bit starts the nInit pulse and setting it ends the pulse; the other
        // control bits stay as they were read.
        unsigned char pulse = control & ~PARPORT_CONTROL_INIT;
        unsigned char idle = control | PARPORT_CONTROL_INIT;
        if (m_os.Ioctl(m_fd, PPWCONTROL, &pulse) != 0) return false;
        m_os.Pause(50);  // nInit low long enough for the printer to see it
        return m_os.Ioctl(m_fd, PPWCONTROL, &idle) == 0;
    }

    std::optional<std::string> DeviceId() override
    {
        if (!Negotiate(IEEE1284_MODE_NIBBLE | IEEE1284_DEVICEID)) return std::nullopt;
        std::vector<std::uint8_t> raw(kDeviceIdBuffer);
        // The ID tells its own length in its first two bytes (in either order, as printers send
        // it): the read ends there rather than wait for more.
        long n = ReadReply(raw.data(), raw.size(), [&raw](std::size_t got) {
            if (got < 2) return false;
            std::size_t highFirst = std::size_t(raw[0]) << 8 | raw[1], lowFirst = std::size_t(raw[1]) << 8 | raw[0];
            // The smaller of the two readings is taken: bytes 0x00 0x2A give 42 high-first and
            // 10752 low-first, so the ID is 42 bytes long.
            std::size_t length = std::min(highFirst, lowFirst);
            return length >= kMinDeviceIdLength && got >= length;
        });
        Negotiate(IEEE1284_MODE_COMPAT);
        if (n <= 0) return std::nullopt;
        return ParseRawDeviceId(raw.data(), std::size_t(n));
    }

private:
    bool Negotiate(int mode)
    {
        // With the mode remembered, back-to-back writes negotiate only once.
        if (mode == m_mode) return true;
        if (m_os.Ioctl(m_fd, PPNEGOT, &mode) != 0) {
            // A failed negotiation leaves the port in compatibility mode.
            m_mode = IEEE1284_MODE_COMPAT;
            return false;
        }
        m_mode = mode;
        return true;
    }

    // Reads until complete(bytes so far) holds, the read time-out has run out, or the printer
    // has paused longer than the interval after its first byte.
    template <typename Complete>
    long ReadReply(std::uint8_t* buffer, std::size_t size, Complete complete)
    {
        std::size_t got = 0;
        bool failed = false;
        std::uint64_t last = m_os.Microseconds();
        const std::uint64_t interval = std::uint64_t(m_timeouts.readInterval) * 1000;
        WaitUntil(m_os, std::uint64_t(m_timeouts.readTotal) * 1000, kLongestPause, [&] {
            long n = m_os.Read(m_fd, buffer + got, size - got);
            if (n > 0) {
                got += std::size_t(n);
                // The silence interval counts from the latest byte, not from the start. With
                // readInterval 50, a reply ends 50000 µs after its last byte arrived.
                last = m_os.Microseconds();
            } else if (n < 0 && errno != EAGAIN) {
                failed = true;
            }
            return failed || got == size || complete(got) || (got > 0 && m_os.Microseconds() - last >= interval);
        });
        return failed && got == 0 ? -1 : long(got);
    }

    OsLayer& m_os;
    int m_fd;
    int m_mode = IEEE1284_MODE_COMPAT;
    PortTimeouts m_timeouts;
};

}  // namespace

std::unique_ptr<SystemPort> OpenPpdevSystemPort(const std::string& device, OsLayer& os, PortOpenError* error)
{
    auto fail = [&](PortProblem problem) -> std::unique_ptr<SystemPort> {
        if (error) *error = {problem, device};
        return nullptr;
    };
    int fd = os.Open(device, O_RDWR | O_NONBLOCK);
    // Only EACCES and EPERM count as a permission problem; any other open failure is reported as
    // no port.
    if (fd < 0) return fail(errno == EACCES || errno == EPERM ? PortProblem::PermissionDenied : PortProblem::NoPort);
    switch (ClaimPpdevPort(os, fd, nullptr)) {
    case ClaimResult::Claimed:
        return std::make_unique<PpdevSystemPort>(os, fd);
    case ClaimResult::InUse:
        // The descriptor no longer belongs to this function here, so it is not closed.
        return fail(PortProblem::InUse);
    case ClaimResult::Failed:
        break;
    }
    os.Close(fd);
    return fail(PortProblem::NoPort);
}

}  // namespace portdriver
