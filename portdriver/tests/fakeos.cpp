/*
 * Simulates the ppdev driver for tests. Each descriptor maps to a fake port by path. One mutex
 * guards all state, and one condition variable wakes waiting claims and WaitAllClosed. Every ioctl
 * first waits while a PPCLAIM is pending, as ppdev's single lock makes it. Time-outs and
 * negotiations advance a private clock instead of sleeping, so the time-outs of the code under
 * test can be checked without real delay. A call that would hang the kernel sets hung and fails
 * instead.
 */
#include "fakeos.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <linux/parport.h>
#include <linux/ppdev.h>

namespace {

// One scheduler tick. Each empty non-blocking read moves the clock on by this much.
constexpr std::uint64_t kJiffy = 4000;  // microseconds
// Real time that a claim, or an ioctl stuck behind one, waits before it is taken as hung.
constexpr auto kHang = std::chrono::seconds(10);

std::string Hex(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x", v);
    return text;
}

// Sets errno and returns -1, the way a failing system call reports.
int Fail(int error)
{
    errno = error;
    return -1;
}

}  // namespace

int FakeOs::OpenFds()
{
    std::lock_guard lock(m_mutex);
    return int(m_fds.size());
}

std::vector<std::string> FakeOs::Log()
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void FakeOs::ClearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void FakeOs::LetGo(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    ports[path].heldElsewhere = false;
    m_changed.notify_all();
}

bool FakeOs::WaitAllClosed(int seconds)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_fds.empty(); });
}

// The caller must hold m_mutex. ports[] adds a default port if the path has no entry.
FakePort* FakeOs::PortOf(int fd, Fd** entry)
{
    auto it = m_fds.find(fd);
    if (it == m_fds.end()) return nullptr;
    if (entry) *entry = &it->second;
    return &ports[it->second.path];
}

// Waits while another thread's PPCLAIM holds the kernel lock. After kHang it marks the layer hung
// and returns false.
bool FakeOs::WaitForKernelLock(std::unique_lock<std::mutex>& lock)
{
    if (m_changed.wait_for(lock, kHang, [this] { return !m_claimWaiting; })) return true;
    hung = true;
    return false;
}

int FakeOs::Open(const std::string& path, int flags)
{
    std::lock_guard lock(m_mutex);
    // The open is logged before any check, so failed opens also appear in the log.
    m_log.push_back("open " + path + ((flags & O_NONBLOCK) ? " nonblocking" : ""));
    auto it = ports.find(path);
    if (it == ports.end()) return Fail(ENOENT);
    if (it->second.denied) return Fail(EACCES);
    Fd entry;
    entry.path = path;
    entry.nonBlocking = flags & O_NONBLOCK;
    // Descriptors are numbered from 3 upward and are not reused.
    m_fds[m_next] = entry;
    return m_next++;
}

int FakeOs::Close(int fd)
{
    std::lock_guard lock(m_mutex);
    m_log.push_back("close");
    Fd* entry = nullptr;
    FakePort* port = PortOf(fd, &entry);
    if (!port) return Fail(EBADF);
    // A claim still held is released, and the port goes back to compatibility mode.
    if (entry->claimed) {
        port->mode = IEEE1284_MODE_COMPAT;  // "negotiated back ... because user-space forgot"
        port->claimed = false;
    }
    m_fds.erase(fd);
    // Wakes WaitAllClosed and any claim waiting for this port.
    m_changed.notify_all();
    return 0;
}

int FakeOs::Ioctl(int fd, unsigned long request, void* arg)
{
    std::unique_lock lock(m_mutex);
    // EDEADLK stands for an ioctl that would block forever behind a pending claim.
    if (!WaitForKernelLock(lock)) return Fail(EDEADLK);
    Fd* entry = nullptr;
    FakePort* port = PortOf(fd, &entry);
    if (!port) return Fail(EBADF);
    auto byte = [&] { return *static_cast<unsigned char*>(arg); };
    switch (request) {
    case PPEXCL:
        m_log.push_back("PPEXCL");
        entry->exclusive = true;
        return 0;
    case PPCLAIM: {
        m_log.push_back("PPCLAIM");
        // The same descriptor may not claim twice.
        if (entry->claimed) return Fail(EINVAL);
        if (!port->present) return Fail(ENXIO);
        // After PPEXCL the claim is refused while lp is registered on the port.
        if (entry->exclusive && port->lpRegistered) return Fail(ENXIO);
        const std::string path = entry->path;
        // While this flag is set, every other ioctl blocks in WaitForKernelLock. The wait releases
        // the mutex, so LetGo, Close and the calls that take no ioctl can still run.
        m_claimWaiting = true;
        bool got = m_changed.wait_for(lock, kHang, [&] {
            FakePort& p = ports[path];
            return !p.heldElsewhere && !p.claimed;
        });
        m_claimWaiting = false;
        m_changed.notify_all();
        if (!got) {
            hung = true;
            return Fail(EINTR);
        }
        PortOf(fd, &entry);  // the descriptor table may have changed meanwhile
        entry->claimed = port->claimed = true;
        return 0;
    }
    default:
        break;
    }
    // Every request below needs this descriptor's own claim.
    if (!entry->claimed) return Fail(EINVAL);
    switch (request) {
    case PPRELEASE:
        m_log.push_back("PPRELEASE");
        entry->claimed = port->claimed = false;
        m_changed.notify_all();
        return 0;
    case PPDATADIR:
        m_log.push_back("PPDATADIR " + std::to_string(*static_cast<int*>(arg)));
        return 0;
    case PPNEGOT: {
        int mode = *static_cast<int*>(arg);
        m_log.push_back("PPNEGOT " + std::to_string(mode));
        // Negotiating the current mode does nothing and succeeds, even with the printer off.
        if (mode == port->mode) return 0;
        // With the printer off, any reverse mode puts the port back in compatibility mode, costs
        // 40 ms on the clock and fails.
        if (mode != IEEE1284_MODE_COMPAT && port->printer == FakePort::Printer::Off) {
            port->mode = IEEE1284_MODE_COMPAT;
            m_now += 40000;  // the negotiation waits for an answer that does not come
            return Fail(EIO);
        }
        port->mode = mode;
        return 0;
    }
    case PPSETTIME:
        m_log.push_back("PPSETTIME");
        return 0;
    case PPRSTATUS:
        *static_cast<unsigned char*>(arg) = port->status;
        return 0;
    case PPRCONTROL:
        m_log.push_back("PPRCONTROL");
        *static_cast<unsigned char*>(arg) = port->control;
        return 0;
    case PPWCONTROL:
        port->control = byte();
        m_log.push_back("PPWCONTROL " + Hex(port->control));
        return 0;
    case PPWDATA:
        port->data = byte();
        m_log.push_back("PPWDATA " + Hex(port->data));
        return 0;
    default:
        return Fail(EINVAL);
    }
}

long FakeOs::Read(int fd, void* buffer, std::size_t size)
{
    std::unique_lock lock(m_mutex);
    Fd* entry = nullptr;
    FakePort* port = PortOf(fd, &entry);
    if (!port) return Fail(EBADF);
    if (!entry->claimed) return Fail(EINVAL);
    // A read in compatibility mode negotiates nibble mode first. That negotiation fails with EIO
    // when the printer is off.
    if (port->mode == IEEE1284_MODE_COMPAT) {
        if (port->printer == FakePort::Printer::Off) return Fail(EIO);
        port->mode = IEEE1284_MODE_NIBBLE;
    }
    // Only nibble mode with the device-ID flag reads the device ID. Any other mode reads the
    // status record.
    const bool id = port->mode == (IEEE1284_MODE_NIBBLE | IEEE1284_DEVICEID);
    std::vector<std::uint8_t>& reply = id ? port->deviceId : port->statusRecord;
    // With nothing to send, a blocking descriptor is counted as hung. A non-blocking one costs one
    // tick and gives EAGAIN.
    if (port->printer == FakePort::Printer::Silent || reply.empty()) {
        if (!entry->nonBlocking) {
            hung = true;  // ppdev would try again for ever
            return Fail(EINTR);
        }
        m_now += kJiffy;
        return Fail(EAGAIN);
    }
    // Example: a 20-byte ID read into a 16-byte buffer gives 16 bytes, the next read gives 4, and
    // the read after that gives EAGAIN.
    std::size_t n = std::min(size, reply.size());
    std::memcpy(buffer, reply.data(), n);
    reply.erase(reply.begin(), reply.begin() + long(n));  // sent once per negotiation
    return long(n);
}

long FakeOs::Write(int fd, const void* data, std::size_t size)
{
    std::unique_lock lock(m_mutex);
    Fd* entry = nullptr;
    FakePort* port = PortOf(fd, &entry);
    if (!port) return Fail(EBADF);
    if (!entry->claimed) return Fail(EINVAL);
    // Writes are refused outside compatibility mode.
    if (port->mode != IEEE1284_MODE_COMPAT) return Fail(ENOSYS);
    if (port->printer == FakePort::Printer::Off) return 0;
    if (port->printer == FakePort::Printer::Busy) {
        // A busy printer takes nothing. The clock moves on 40 ms for a non-blocking write and 5 s
        // for a blocking one.
        m_now += entry->nonBlocking ? 40000 : 5000000;
        return 0;
    }
    auto p = static_cast<const std::uint8_t*>(data);
    // Everything the printer took builds up in written for the test to check.
    port->written.insert(port->written.end(), p, p + size);
    return long(size);
}

std::optional<std::string> FakeOs::ReadTextFile(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::uint64_t FakeOs::Microseconds()
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

// Moves the clock on without sleeping, so pauses in the code under test cost no real time.
void FakeOs::Pause(std::uint32_t microseconds)
{
    std::lock_guard lock(m_mutex);
    m_now += microseconds;
}
