/*
 * Carries out the driver's requests on a PortBackend. Control checks each request's buffers
 * against its fixed layout, then routes it to one register access or to the claim, send or receive
 * sequence. Receiving runs the whole nibble handshake here, byte after byte, and records a
 * time-out in m_error, which the block receiver checks between bytes. Every control-register write
 * made here clears the direction bit, so the port keeps driving the data lines.
 */
#include "portdriver/portdriver.h"

#include <cstring>

#include "portdriver/driverabi.h"

namespace portdriver {

namespace {

constexpr std::uint8_t kDirection = 0x20;
constexpr std::uint8_t kStrobe = 0x01;
constexpr std::uint8_t kAutoFeed = 0x02;
constexpr std::uint8_t kAck = 0x40;

// Status bits 3, 4, 5 carry nibble bits 0, 1, 2; nibble bit 3 is the Busy line, which the
// register's bit 7 shows inverted.
unsigned Nibble(std::uint8_t status) { return ((status >> 3) & 7u) | ((status & 0x80) ? 0u : 8u); }

// Reads size bytes (at most 4) into a zero-filled word, least significant first: bytes 0x78 0x03
// with size 2 give 0x0378, that is 888.
std::uint32_t Get(const void* in, std::size_t size)
{
    std::uint8_t b[4] = {};
    std::memcpy(b, in, size);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

void Put(void* out, std::uint32_t value, std::size_t size)
{
    std::uint8_t b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                         std::uint8_t(value >> 24)};
    std::memcpy(out, b, size);
}

// Input and output sizes each code's layout needs.
struct Layout {
    std::uint32_t in, out;
};
// Indexed by request code 0 to 9. Code 1 lists no output size because its output length is the N
// in its input, which Control checks separately.
constexpr Layout kLayouts[] = {{0, 0}, {2, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 6}, {2, 4}, {4, 4}, {1, 0}, {0, 1}};

}  // namespace

std::uint32_t PortDriver::Control(std::uint32_t code, const void* in, std::uint32_t inSize, void* out,
                                  std::uint32_t outSize, std::uint32_t* returned)
{
    if (code == kGetVersion) return kResultSuccess;
    if (code == kCloseHandle) return kResultClosed;
    if (code > kReadControl) return kErrorNotSupported;

    const Layout& layout = kLayouts[code];
    // A zero in the layout means that buffer is unused, so a null pointer is accepted there.
    // Otherwise a null or short buffer gives 87 before anything reaches the port.
    if ((layout.in && (!in || inSize < layout.in)) || (layout.out && (!out || outSize < layout.out)))
        return kErrorInvalidParameter;

    switch (code) {
    case kReceiveBlock: {
        std::uint16_t count = std::uint16_t(Get(in, 2));
        if (!returned || (count && (!out || outSize < count))) return kErrorInvalidParameter;
        ReceiveBlock(count, static_cast<std::uint8_t*>(out), returned);
        break;
    }
    case kSendByte:
        SendByte(*static_cast<const std::uint8_t*>(in));
        break;
    case kReadStatus:
        *static_cast<std::uint8_t*>(out) = m_backend->ReadStatus();
        break;
    case kWriteData:
        m_backend->WriteData(*static_cast<const std::uint8_t*>(in));
        break;
    case kPortBases: {
        auto bases = m_backend->PortBases();
        for (int i = 0; i < 3; ++i) Put(static_cast<std::uint8_t*>(out) + 2 * i, bases[i], 2);
        break;
    }
    case kClaimPort:
        Put(out, std::uint32_t(ClaimPort(std::uint16_t(Get(in, 2)))), 4);
        break;
    case kReleasePort:
        Put(out, m_backend->Release(std::int32_t(Get(in, 4))), 4);
        break;
    case kWriteControl:
        m_backend->WriteControl(std::uint8_t(*static_cast<const std::uint8_t*>(in) & ~kDirection));
        break;
    case kReadControl:
        *static_cast<std::uint8_t*>(out) = m_backend->ReadControl();
        break;
    }
    return kResultSuccess;
}

std::uint8_t PortDriver::WaitAck(bool high)
{
    std::uint8_t status = 0;
    for (int poll = 0; poll < kPollLimit; ++poll) {
        status = m_backend->ReadStatus();
        if (bool(status & kAck) == high) return status;
    }
    m_error = true;
    return status;
}

std::uint8_t PortDriver::ReceiveByte()
{
    std::uint8_t control = m_backend->ReadControl();
    m_backend->WriteControl(std::uint8_t((control & ~kDirection) | kAutoFeed));  // ready for a byte
    // Ack going low marks the low nibble. A status of 0x38 gives bits 3 to 5 = 7, plus 8 because
    // bit 7 is clear, so nibble 15.
    unsigned low = Nibble(WaitAck(false));
    control = m_backend->ReadControl();
    // Clearing AutoFeed asks for the high nibble, which is read once Ack is high again.
    m_backend->WriteControl(std::uint8_t(control & ~(kAutoFeed | kDirection)));
    unsigned high = Nibble(WaitAck(true));
    return std::uint8_t(high << 4 | low);
}

void PortDriver::ReceiveBlock(std::uint16_t count, std::uint8_t* out, std::uint32_t* returned)
{
    m_error = false;
    // The block opens with its length, high byte first.
    std::uint32_t length = std::uint32_t(ReceiveByte()) << 8;
    length |= ReceiveByte();
    std::uint32_t stored = 0;
    // A handshake that times out leaves the rest of the block meaningless: stop there rather
    // than wait out two time-outs for every byte still announced.
    for (std::uint32_t i = 0; i < length && !m_error; ++i) {
        std::uint8_t value = ReceiveByte();
        if (i < count) out[stored++] = value;  // more than asked for is clocked and dropped
    }
    *returned = m_error ? 0 : stored - 1;  // one less than the bytes stored
}

void PortDriver::SendByte(std::uint8_t value)
{
    m_backend->WriteData(value);
    std::uint8_t control = std::uint8_t(m_backend->ReadControl() & ~kDirection);
    // The strobe bit is set and cleared by two back-to-back writes, so the pulse lasts only as
    // long as the backend takes between them.
    m_backend->WriteControl(std::uint8_t(control | kStrobe));
    m_backend->WriteControl(std::uint8_t(control & ~kStrobe));
}

std::int32_t PortDriver::ClaimPort(std::uint16_t base)
{
    // The base is recorded even when the claim fails, and PortBase reports it.
    m_base = base;
    auto bases = m_backend->PortBases();
    int lpt = base == bases[0] ? 1 : base == bases[1] ? 2 : 3;  // any other base is named LPT3
    std::int32_t handle = m_backend->Claim(lpt);
    if (handle != kClaimNoPort && handle != kClaimInUse) {
        m_backend->SetStandardMode();
        std::uint8_t control = m_backend->ReadControl();
        // After a successful claim the port is set idle: Strobe, AutoFeed and direction are
        // cleared, bits 2 and 3 (0x0C) are set, and the other bits are kept.
        m_backend->WriteControl(std::uint8_t((control & ~(kStrobe | kAutoFeed | kDirection)) | 0x0C));
    }
    return handle;
}

}  // namespace portdriver
