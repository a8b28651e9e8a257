// A stand-in for the kernel's ppdev driver (drivers/char/ppdev.c and the parport core under it)
// with a printer on each port, behaving as the kernel does where it matters to a client:
// - open() of /dev/parportN claims nothing; a missing node gives ENOENT, a node the user may
//   not open EACCES;
// - PPCLAIM registers the client and waits while another driver holds the port, for as long as
//   that takes (it never gives EBUSY), holding ppdev's one lock meanwhile, so that every other
//   ppdev ioctl of the system waits too; a port missing behind the node gives ENXIO; after
//   PPEXCL the claim fails with ENXIO while the lp driver is registered on the port;
// - every other ioctl, read() and write() needs the claim (EINVAL without it);
// - PPNEGOT fails with EIO when the printer does not answer the negotiation (switched off);
// - read() in compatibility mode negotiates nibble mode first; in nibble mode it gives the
//   printer's status record, with the device-ID flag its device ID; with nothing to give it
//   returns EAGAIN on a non-blocking descriptor and never returns on a blocking one;
// - write() works in compatibility mode only; a busy printer takes nothing (0 bytes, after
//   about 40 ms non-blocking, after the 5 s default time-out blocking), a printer that is off
//   takes nothing at once;
// - PPSETTIME is accepted but read() and write() put the default time-out back;
// - close() negotiates back to compatibility mode and releases a claim still held.
// Time passes on the layer's own clock (Microseconds, Pause); a blocking read or an ioctl
// stuck behind the ppdev lock would hang the real kernel: here they fail and set `hung`.
#pragma once

#include <linux/parport.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "portdriver/oslayer.h"

struct FakePort {
    bool present = true;         // a parallel port behind the node
    bool denied = false;         // the node refuses the user
    bool lpRegistered = true;    // the kernel's lp driver is registered on the port
    bool heldElsewhere = false;  // another driver has claimed it
    enum class Printer { Answering, Busy, Silent, Off } printer = Printer::Answering;
    std::uint8_t status = 0xD8, control = 0x0C, data = 0;
    std::vector<std::uint8_t> deviceId;      // what the printer sends for its device ID
    std::vector<std::uint8_t> statusRecord;  // what it sends in nibble mode
    std::vector<std::uint8_t> written;       // what it took in compatibility mode
    bool claimed = false;
    int mode = IEEE1284_MODE_COMPAT;
};

class FakeOs final : public portdriver::OsLayer {
public:
    // Set up before the code under test runs; read after it has finished.
    std::map<std::string, FakePort> ports;  // by device path
    std::map<std::string, std::string> files;
    bool hung = false;
    unsigned claimLimit = 100;              // milliseconds

    int OpenFds();
    // Every request so far: "open /dev/parport0 nonblocking", "PPCLAIM", "PPWCONTROL 1c", ...
    std::vector<std::string> Log();
    void ClearLog();
    // Another driver lets go of the port: a claim waiting for it goes ahead.
    void LetGo(const std::string& path);
    // Waits (in real time, at most seconds) until no descriptor is open.
    bool WaitAllClosed(int seconds);

    int Open(const std::string& path, int flags) override;
    int Close(int fd) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    long Read(int fd, void* buffer, std::size_t size) override;
    long Write(int fd, const void* data, std::size_t size) override;
    std::optional<std::string> ReadTextFile(const std::string& path) override;
    std::uint64_t Microseconds() override;
    void Pause(std::uint32_t microseconds) override;
    unsigned ClaimLimitMilliseconds() override { return claimLimit; }

private:
    struct Fd {
        std::string path;
        bool nonBlocking = false, exclusive = false, claimed = false;
    };
    FakePort* PortOf(int fd, Fd** entry);
    bool WaitForKernelLock(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<int, Fd> m_fds;
    std::vector<std::string> m_log;
    int m_next = 3;
    bool m_claimWaiting = false;  // a PPCLAIM waits, holding ppdev's lock
    std::uint64_t m_now = 1000000;
};
