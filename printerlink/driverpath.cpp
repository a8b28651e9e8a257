// The driver path: the driver is opened and the port claimed for each operation.
#include <algorithm>
#include <dlfcn.h>
#include <string>

#include "portdriver/driverabi.h"
#include "portdriver/simlink.h"
#include "printerlink/linkhooks.h"
#include "printerlink/printerlink.h"

namespace {

constexpr std::uint8_t kReverseRequest = 3;
constexpr std::uint64_t kHandshakeWait = 35;  // milliseconds: 35 polls a millisecond apart
constexpr std::uint32_t kMaxChunk = 65535;
constexpr int kPollsWithoutPause = 8;
constexpr std::uint32_t kLongestPause = 1000;  // microseconds

struct LinkState {
    void* module = nullptr;  // the driver module, loaded once and kept
    portdriver::DeviceIoControlFn call = nullptr;
    bool open = false;       // a driver handle is open (between code 0 and code -1)
    std::array<std::uint16_t, 3> bases{};
    std::uint32_t portNumber = 1;  // LPT1; kept in step with the system port name
    std::uint16_t requestedBase = 0;
    std::int32_t claim = 0;
};
LinkState g_link;

bool Request(std::uint32_t code, const void* in, std::uint32_t inSize, void* out, std::uint32_t outSize,
             std::uint32_t* returned = nullptr)
{
    if (!g_link.call || (!g_link.open && code != portdriver::kGetVersion)) return false;
    std::uint32_t ignored = 0;
    return g_link.call(code, in, inSize, out, outSize, returned ? returned : &ignored) == portdriver::kResultSuccess;
}

// The driver module is loaded the first time it is needed and stays loaded: each operation
// opens the driver (code 0) and closes it (code -1), and the driver's state lasts from the
// first open to the last close, as it would if the module were loaded and unloaded with them.
bool LoadDriverModule()
{
    if (g_link.call) return true;
    g_link.module = portdriver::LoadKolajuModule(portdriver::kModuleFile);
    if (!g_link.module) return false;
    g_link.call = reinterpret_cast<portdriver::DeviceIoControlFn>(dlsym(g_link.module, portdriver::kEntryPoint));
    return g_link.call != nullptr;
}

void CloseDriverHandle()
{
    if (!g_link.open) return;
    Request(portdriver::kCloseHandle, nullptr, 0, nullptr, 0);
    g_link.open = false;
}

// Polls the status until pass(status) holds or milliseconds have passed on the link's clock:
// at once and a few times without pause (an answering printer is seen within microseconds),
// then with pauses growing to a millisecond.
template <typename Pass>
bool PollStatus(std::uint64_t milliseconds, Pass pass)
{
    if (pass(ReadPortStatus())) return true;
    // Without an open driver no status comes however long one waits (the reverse channel is
    // ended once more after a disconnect, when the driver is closed already).
    if (!g_link.open) return false;
    LinkClock& clock = CurrentLinkClock();
    const std::uint64_t start = clock.TickCount();
    std::uint32_t pause = 0;
    for (int poll = 1;; ++poll) {
        if (pass(ReadPortStatus())) return true;
        if (clock.TickCount() - start >= milliseconds) return false;
        if (poll >= kPollsWithoutPause) {
            pause = pause ? std::min(pause * 2, kLongestPause) : 20u;
            clock.PauseMicroseconds(pause);
        }
    }
}

// Until (status AND mask) = value, for as long as 35 polls a millisecond apart would take.
bool WaitStatus(std::uint8_t mask, std::uint8_t value)
{
    return PollStatus(kHandshakeWait, [=](std::uint8_t status) { return (status & mask) == value; });
}

// Why the driver could not claim the port, for the message the user sees: the system port of
// LPT1 is the same port, and opening it tells.
void NoteClaimFailure(std::int32_t claim)
{
    portdriver::PortOpenError error;
    if (claim == portdriver::kClaimInUse) {
        error.problem = portdriver::PortProblem::InUse;
    } else {
        auto port = portdriver::OpenSystemPortDevice("LPT1", &error);
        if (port) error = {};
    }
    NotePortProblem(error);
}

}  // namespace

bool OpenPortDriver()
{
    if (g_link.open) ClosePortDriver();
    if (!LoadDriverModule() || !Request(portdriver::kGetVersion, nullptr, 0, nullptr, 0)) return false;
    g_link.open = true;
    std::uint8_t bases[6] = {};
    Request(portdriver::kPortBases, nullptr, 0, bases, 6);
    for (int i = 0; i < 3; ++i) g_link.bases[i] = std::uint16_t(bases[2 * i] | bases[2 * i + 1] << 8);
    std::uint32_t entry = (g_link.portNumber & 0xFFFF) - 1;
    g_link.requestedBase = entry < 3 ? g_link.bases[entry] : 0;
    std::uint8_t in[2] = {std::uint8_t(g_link.requestedBase), std::uint8_t(g_link.requestedBase >> 8)};
    std::uint8_t out[4] = {0xFF, 0xFF, 0xFF, 0xFF};  // -1 unless the driver answers
    Request(portdriver::kClaimPort, in, 2, out, 4);
    g_link.claim = std::int32_t(out[0] | out[1] << 8 | out[2] << 16 | std::uint32_t(out[3]) << 24);
    if (g_link.claim == portdriver::kClaimNoPort || g_link.claim == portdriver::kClaimInUse) {
        std::int32_t refused = g_link.claim;
        g_link.claim = 0;
        CloseDriverHandle();
        NoteClaimFailure(refused);
        return false;
    }
    return true;
}

bool ClosePortDriver()
{
    if (g_link.claim != 0) {
        std::uint8_t in[4] = {std::uint8_t(g_link.claim), std::uint8_t(g_link.claim >> 8),
                              std::uint8_t(g_link.claim >> 16), std::uint8_t(std::uint32_t(g_link.claim) >> 24)};
        std::uint8_t out[4] = {};
        Request(portdriver::kReleasePort, in, 4, out, 4);
        g_link.claim = 0;
    }
    CloseDriverHandle();
    return true;
}

bool IsPortDriverOpen() { return g_link.open; }
std::int32_t PortClaimHandle() { return g_link.claim; }

std::uint8_t ReadPortStatus()
{
    std::uint8_t value = 0;
    Request(portdriver::kReadStatus, nullptr, 0, &value, 1);
    return value;
}

std::uint8_t ReadPortControl()
{
    std::uint8_t value = 0;
    Request(portdriver::kReadControl, nullptr, 0, &value, 1);
    return value;
}

bool WritePortControl(std::uint8_t value) { return Request(portdriver::kWriteControl, &value, 1, nullptr, 0); }
bool WritePortData(std::uint8_t value) { return Request(portdriver::kWriteData, &value, 1, nullptr, 0); }
bool WriteStrobedByte(std::uint8_t value) { return Request(portdriver::kSendByte, &value, 1, nullptr, 0); }

bool WaitPrinterReady(std::uint32_t milliseconds)
{
    return PollStatus(milliseconds, [](std::uint8_t status) { return (status & 0x80) != 0; });
}

bool NegotiateReverseMode(std::uint8_t request)
{
    std::uint8_t c0 = ReadPortControl();
    WritePortControl(std::uint8_t(c0 | 0x04));
    WritePortData(request);
    WritePortControl(std::uint8_t((c0 & ~0x08) | 0x06));  // nSelectIn high, nAutoFd low
    if (!WaitStatus(0x58, 0x18)) return WritePortControl(c0), false;
    std::uint8_t c = ReadPortControl();
    WritePortControl(std::uint8_t(c | 0x01));
    WritePortControl(std::uint8_t(c & ~0x03));
    if (!WaitStatus(0x68, 0x40)) return WritePortControl(c0), false;
    if (ReadPortStatus() == 0x10) return WritePortControl(c0), false;
    return true;
}

bool TerminateReverseMode()
{
    std::uint8_t c1 = std::uint8_t((ReadPortControl() & ~0x02) | 0x08);  // nAutoFd high, nSelectIn low
    WritePortControl(c1);
    if (!WaitStatus(0x58, 0x58)) return WritePortControl(c1), false;
    WritePortControl(std::uint8_t(c1 | 0x02));
    if (!WaitStatus(0x40, 0x40)) return WritePortControl(c1), false;
    WritePortControl(c1);
    return true;
}

bool ReceiveBlock(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* received)
{
    *received = 0;
    count = std::min(count, kMaxChunk);
    std::uint8_t in[2] = {std::uint8_t(count), std::uint8_t(count >> 8)};
    std::uint32_t returned = 0;
    if (!Request(portdriver::kReceiveBlock, in, 2, buffer, count, &returned) || returned == 0) return false;
    *received = returned + 1;  // the driver reports one less than it stored (0 stored wraps to 0)
    return true;
}

bool ReceiveChunk(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* received)
{
    *received = 0;
    if (!OpenPortDriver()) return false;
    if (!NegotiateReverseMode(kReverseRequest)) {
        ClosePortDriver();
        return false;
    }
    std::uint32_t got = 0;
    bool ok = ReceiveBlock(buffer, count, &got);
    TerminateReverseMode();
    ClosePortDriver();
    // The caller takes the whole count as received; a block shorter than asked for would hand
    // it bytes the printer never sent, so it counts as a failure.
    ok = ok && got == count;
    *received = ok ? count : 0;
    return ok;
}

bool ReceiveBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* received)
{
    std::uint32_t total = 0;
    bool ok = false;
    while (total < count) {
        std::uint32_t got = 0;
        ok = ReceiveChunk(buffer + total, std::min(count - total, kMaxChunk), &got);
        total += got;
        if (!ok || got == 0) break;
    }
    *received = total;
    return ok;
}

bool SendBytes(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t* sent)
{
    *sent = 0;
    if (!OpenPortDriver()) return false;
    bool ok = true;
    for (std::uint32_t i = 0; i < count && ok; ++i) {
        ok = WaitPrinterReady(1000) && WriteStrobedByte(bytes[i]);
        if (ok) ++*sent;
    }
    ClosePortDriver();
    return ok;
}
