// The printer's behaviour on the port lines, the system port and the escape commands.
#include "printersim/printer.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace printersim {

namespace {

// The status a compatibility-mode printer shows when it has nothing to say.
constexpr std::uint8_t kIdle = kStatusAck | kStatusSelect | kStatusError;
constexpr std::uint8_t kEsc = 0x1B;
// A block's length travels in two bytes, so a longer read is sent as several blocks.
constexpr std::uint32_t kMaxBlock = 65535;

// A nibble on the status lines: bits 0 to 2 on nError, Select and Paper-end, bit 3 on the
// Busy line (the register's bit 7 reads the inverse of the line).
std::uint8_t NibbleStatus(unsigned nibble)
{
    // For example, nibble 0xA puts 2 << 3 = 0x10 on the low lines and leaves out kStatusReady
    // because bit 3 is set.
    return std::uint8_t(((nibble & 7u) << 3) | ((nibble & 8u) ? 0u : kStatusReady));
}

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    // Most significant byte first.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

std::uint8_t Printer::ReadStatus()
{
    ++m_counters.statusReads;
    // Counts reads since the last SetTarget, stopping at 1000.
    if (m_readsSinceChange < 1000) ++m_readsSinceChange;
    // A new target reaches the lines only after kLatency reads: while m_delay is positive, each
    // read counts it down and still returns the old status.
    if (m_delay > 0)
        --m_delay;
    else
        m_shown = m_target;
    std::uint8_t status = m_shown;
    if (m_dropToSelect && AnswerShown()) {
        // The printer answered the negotiation, then shows Select alone from the next read on.
        m_dropToSelect = false;
        m_shown = m_target = kStatusSelect;
        m_delay = 0;
    }
    if (m_phase == Phase::Compat) {
        // In compatibility mode Busy comes from the busy fault or from the reads still owed after
        // a strobed byte, and it overrides the ready bit of the shown status; each read uses up
        // one of those reads.
        bool busy = m_faults.busy || m_busyReads > 0;
        if (m_busyReads > 0) --m_busyReads;
        status = busy ? std::uint8_t(status & ~kStatusReady) : std::uint8_t(status | kStatusReady);
    }
    return status;
}

void Printer::SetTarget(std::uint8_t status)
{
    m_target = status;
    m_delay = kLatency;
    m_readsSinceChange = 0;
}

bool Printer::Stopped() const
{
    // A negative stopAfter turns this off. Otherwise the printer stops once the two length bytes
    // are out and stopAfter data bytes have been counted since SetStopAfter; with 100, it stops
    // after the 100th data byte.
    return m_faults.stopAfter >= 0 && m_blockPos >= 2 && m_stopCounter >= std::uint64_t(m_faults.stopAfter);
}

void Printer::WriteControl(std::uint8_t value)
{
    std::uint8_t before = m_control;
    m_control = std::uint8_t(value & ~0x20);  // the data lines stay outputs
    OnControlChange(before, m_control);
}

void Printer::Strobe()
{
    if (m_phase != Phase::Compat || m_faults.busy || m_busyReads > 0) {
        ++m_counters.refusedBytes;  // the byte is not taken: Busy showed, or no compatible mode
        return;
    }
    ++m_counters.strobedBytes;
    TakeByte(m_data);
    // Busy then shows for kLatency reads, so a host that strobes again without waiting has that
    // byte refused.
    m_busyReads = kLatency;
}

void Printer::OnControlChange(std::uint8_t before, std::uint8_t after)
{
    // While nInit is low the interface stays reset; only its falling edge runs ResetInterface.
    if (!(after & kControlInit)) {
        if (before & kControlInit) ResetInterface();
        return;
    }
    // Edges are found by comparing the old and the new register bits.
    const bool selected = after & kControlSelectIn;  // nSelectIn low
    const bool selectFell = selected && !(before & kControlSelectIn);
    const bool feedLow = after & kControlAutoFeed;
    const bool feedFell = feedLow && !(before & kControlAutoFeed);
    const bool feedRose = !feedLow && (before & kControlAutoFeed);
    const bool strobeFell = (after & kControlStrobe) && !(before & kControlStrobe);
    if (strobeFell && m_phase != Phase::Compat && m_phase != Phase::Negotiating)
        ++m_counters.refusedBytes;  // no data is taken outside compatibility mode

    switch (m_phase) {
    case Phase::Compat:
        // Negotiation starts when the host releases selection while nAutoFd is low, whichever of
        // the two changed last; the extensibility byte on the data lines is kept for later.
        if (!selected && feedLow && ((before & kControlSelectIn) || feedFell)) {
            m_extByte = m_data;
            m_phase = Phase::Negotiating;
            m_negotiationStrobed = false;
            ++m_counters.negotiations;
            SetTarget(kStatusPaperEnd | kStatusSelect | kStatusError | kStatusReady);
        } else if (strobeFell) {
            if (selected)
                Strobe();
            else
                ++m_counters.refusedBytes;  // not selected: the byte is not for this printer
        }
        break;
    case Phase::Negotiating:
        if (selectFell) {  // the host gave up: the negotiation is aborted
            m_replyActive = false;
            m_phase = Phase::Compat;
            SetTarget(kIdle);
        } else if (strobeFell) {
            // The host may strobe only after the printer's answer to the request has reached the
            // status lines.
            if (AnswerShown())
                m_negotiationStrobed = true;
            else
                ProtocolError();  // strobed before it saw the printer take the request
        } else if (feedRose) {
            if (!m_negotiationStrobed) {
                ProtocolError();
            } else if (m_extByte == kReverseModeByte && m_replyActive) {
                StartBlock();
                m_phase = Phase::Reverse;
                SetTarget(kStatusAck | kStatusSelect | kStatusReady);
                // The select-only fault arms the switch to Select alone that ReadStatus makes once
                // the answer has been seen.
                m_dropToSelect = m_faults.selectOnly;
            } else {
                m_phase = Phase::ReverseIdle;
                SetTarget(kIdle | kStatusReady);
                m_dropToSelect = m_faults.selectOnly;
            }
        }
        break;
    case Phase::Reverse:
    case Phase::ReverseIdle:
        if (selectFell) {
            if (feedLow) {
                ProtocolError();  // termination starts with nAutoFd high
                break;
            }
            // A block not sent whole is abandoned.
            if (m_phase == Phase::Reverse && m_blockPos < m_blockLength + 2) m_replyActive = false;
            m_phase = Phase::Terminating;
            m_lowShown = false;
            m_dropToSelect = false;
            SetTarget(kIdle);
        } else if (m_phase == Phase::Reverse) {
            OnReverseControl(feedFell, feedRose);
        }
        break;
    case Phase::Terminating:
        // Termination is a two-step handshake: nAutoFd falls (Ready is shown), then rises (back to
        // Compat). Each step needs the host to have looked at the status and to still select the
        // printer.
        if (feedFell) {
            if (!HostLooked() || !selected) {
                ProtocolError();
            } else {
                m_phase = Phase::TerminatingAck;
                SetTarget(kIdle | kStatusReady);
            }
        }
        break;
    case Phase::TerminatingAck:
        if (feedRose) {
            if (!HostLooked() || !selected) {
                ProtocolError();
            } else {
                m_phase = Phase::Compat;
                SetTarget(kIdle);
            }
        }
        break;
    }
}

void Printer::OnReverseControl(bool feedFell, bool feedRose)
{
    if (Stopped()) return;  // no longer listening: nothing the host does counts
    // Nibble handshake: a falling nAutoFd shows the low nibble, and a rising one shows the high
    // nibble with Ack and finishes the byte. Each step requires the previous status to have
    // reached the lines.
    if (feedFell && !m_lowShown) {
        if (!AnswerShown()) {
            ProtocolError();  // asked for the next nibble before the last one was read
            return;
        }
        // Once the block is sent, further requests are ignored.
        if (m_blockPos >= m_blockLength + 2) return;  // nothing more to send
        SetTarget(NibbleStatus(BlockByte(m_blockPos) & 0x0F));
        m_lowShown = true;
    } else if (feedRose && m_lowShown) {
        if (!AnswerShown()) {
            ProtocolError();  // let go of the byte before the low nibble was read
            return;
        }
        SetTarget(std::uint8_t(NibbleStatus(BlockByte(m_blockPos) >> 4) | kStatusAck));
        m_lowShown = false;
        // Positions 0 and 1 carry the length, so they are not counted as reply bytes.
        if (m_blockPos >= 2) {
            ++m_counters.replyBytes;
            ++m_stopCounter;
        }
        // When the block ends, address and count advance for the next negotiation: a read of
        // 100000 bytes sends 65535, then 34465 remain and the reply stays active.
        if (++m_blockPos == m_blockLength + 2) {
            m_replyAddress += m_blockLength;
            m_replyCount -= m_blockLength;
            m_replyActive = m_replyCount > 0;
        }
    }
}

void Printer::StartBlock()
{
    // The block size comes from the bytes still owed when the block starts.
    m_blockLength = std::min(m_replyCount, kMaxBlock);
    m_blockPos = 0;
    m_lowShown = false;
}

std::uint8_t Printer::BlockByte(std::uint32_t index)
{
    // The length goes out high byte first, then low.
    if (index == 0) return std::uint8_t(m_blockLength >> 8);
    if (index == 1) return std::uint8_t(m_blockLength);
    return ReadMemory(m_replyAddress + index - 2);
}

void Printer::ResetInterface()
{
    // Drops the connection, any partial command, write data and pending reply, and returns to
    // compatibility mode showing idle.
    m_connected = false;
    m_command.clear();
    m_writeRemaining = 0;
    m_replyActive = false;
    m_phase = Phase::Compat;
    m_lowShown = false;
    m_dropToSelect = false;
    m_busyReads = 0;
    SetTarget(kIdle);
}

void Printer::TakeByte(std::uint8_t value)
{
    // During the data phase of a write, every byte, including ESC, goes to memory.
    if (m_writeRemaining > 0) {
        if (!m_writeDiscard) WriteMemory(m_writeAddress, value);
        ++m_writeAddress;
        --m_writeRemaining;
        return;
    }
    // Commands begin with ESC; their bytes are buffered until RunCommand knows it has the whole
    // command.
    if (m_command.empty() && value != kEsc) return;  // stray data outside a command
    m_command.push_back(value);
    RunCommand();
}

void Printer::RunCommand()
{
    const std::size_t n = m_command.size();
    // It returns early, keeping the buffer, until the command is complete: 2 bytes for ESC R, 5
    // for ESC T plus three letters, and 11 for ESC ! with a letter, a 4-byte address and a 4-byte
    // count.
    if (n < 2) return;
    const std::uint8_t* c = m_command.data();
    switch (c[1]) {
    case 'R':
        ResetInterface();
        break;
    case 'T':
        if (n < 5) return;
        if (std::memcmp(c + 1, "TCNT", 4) == 0) m_connected = true;
        if (std::memcmp(c + 1, "TDCT", 4) == 0) {
            m_connected = false;
            m_replyActive = false;
        }
        break;
    case '!': {
        if (n < 11) return;
        std::uint32_t address = BigEndian32(c + 3);
        std::uint32_t count = BigEndian32(c + 7);
        // ESC ! W makes the next count bytes data. ESC ! R sets up a reply only while connected;
        // otherwise it is ignored.
        if (c[2] == 'W') {
            m_writeAddress = address;
            m_writeRemaining = count;
            m_writeDiscard = !m_connected;  // taken off the wire but not stored
        } else if (c[2] == 'R' && m_connected) {
            m_replyAddress = address;
            m_replyCount = count;
            m_replyActive = true;
        }
        break;
    }
    default:
        break;
    }
    // A command with any other second byte is dropped as soon as that byte arrives.
    m_command.clear();
}

bool Printer::ReadStatusRecord(std::uint8_t record[10]) const
{
    // Outside compatibility mode the record stays all zeros and the call returns false.
    std::memset(record, 0, 10);
    if (m_phase != Phase::Compat) return false;
    record[0] = m_faults.printing ? 0x02 : 0x00;
    record[1] = m_model == "QPX-R80" ? 0x80 : 0x70;
    record[2] = kSlotCount;
    record[3] = std::uint8_t((m_memorised ? 1 : 0) | (m_screenMemory ? 2 : 0));
    record[4] = m_faults.notReady ? 0x00 : 0x01;
    return true;
}

std::size_t Printer::WriteBytes(const std::uint8_t* bytes, std::size_t count)
{
    // The call either takes all count bytes at once, with no Busy delay between them, or returns
    // 0.
    if (m_faults.busy || m_phase != Phase::Compat) return 0;  // the port device's write time-out
    for (std::size_t i = 0; i < count; ++i) TakeByte(bytes[i]);
    m_counters.writtenBytes += count;
    return count;
}

void Printer::ResetDevice() { ResetInterface(); }

std::string Printer::DeviceIdText() const
{
    // The wrong-model fault reports another model in both the MDL and DES fields.
    std::string model = m_faults.wrongModel ? "QPX-R50" : m_model;
    return "MFG:Orvo;MDL:" + model + ";CMD:QPX;CLS:PRINTER;DES:Orvo " + model + " Color Video Printer;";
}

std::vector<std::uint8_t> Printer::RawDeviceId() const
{
    std::string text = DeviceIdText();
    // The length counts its own two bytes, big-endian: a 60-character text gives 62, sent as 0x00
    // 0x3E.
    std::size_t length = text.size() + 2;
    std::vector<std::uint8_t> raw(length);
    raw[0] = std::uint8_t(length >> 8);
    raw[1] = std::uint8_t(length);
    std::copy(text.begin(), text.end(), raw.begin() + 2);
    return raw;
}

void Printer::Memorise(std::vector<std::uint8_t> frame)
{
    // The frame is padded with zeros or cut to kVideoSize.
    frame.resize(kVideoSize, 0);
    m_video = std::move(frame);
    m_videoDirty = true;
    m_memorised = true;
    m_screenMemory = true;
    ++m_memoryCount;
}

void Printer::Forget()
{
    m_memorised = false;
    m_screenMemory = false;
}

void Printer::SetStopAfter(std::int64_t bytes)
{
    m_faults.stopAfter = bytes;
    // The counter restarts, so the stop is counted from this call on.
    m_stopCounter = 0;
}

std::array<std::uint8_t, kInfoSize> Printer::InfoBlock() const
{
    std::array<std::uint8_t, kInfoSize> info{};
    // Faults override what the block reports, not the printer's own state.
    bool memorised = m_memorised && !m_faults.nothingMemorised;
    bool shown = m_screenMemory && !m_faults.liveShown;
    info[0] = std::uint8_t(0x01 | (memorised ? 0x02 : 0) | (shown ? 0x04 : 0));
    info[1] = 0x01;
    info[4] = m_memoryCount;
    info[8] = m_model == "QPX-R80" ? 0x80 : 0x70;
    info[12] = kSlotCount;
    std::uint32_t address = m_faults.zeroAddress ? 0 : kVideoAddress;
    // The video address goes big-endian into bytes 16 to 19.
    for (int i = 0; i < 4; ++i) info[16 + i] = std::uint8_t(address >> (24 - 8 * i));
    return info;
}

std::uint8_t Printer::ReadMemory(std::uint32_t address)
{
    // The memorised frame is what the reverse channel mostly carries: read it directly.
    if (address - kVideoAddress < kVideoSize && m_video.size() == kVideoSize) return m_video[address - kVideoAddress];
    if (address >= kInfoAddress && address - kInfoAddress < kInfoSize) return InfoBlock()[address - kInfoAddress];
    std::uint32_t offset = 0;
    std::vector<std::uint8_t>& region = Region(address, offset);
    // Addresses outside the region read as 0.
    return offset < region.size() ? region[offset] : 0;
}

void Printer::WriteMemory(std::uint32_t address, std::uint8_t value)
{
    std::uint32_t offset = 0;
    std::vector<std::uint8_t>& region = Region(address, offset);
    if (offset >= region.size()) return;  // no memory there
    region[offset] = value;
    // Any region other than the video is treated as a slot, with index (address − kSlotBase) /
    // kSlotSize.
    if (&region == &m_video)
        m_videoDirty = true;
    else
        m_slotDirty[(address - kSlotBase) / kSlotSize] = true;
}

std::string Printer::Describe()
{
    // Indexed by the value of m_phase.
    static const char* const kPhases[] = {"compatible", "negotiating", "reverse", "reverse (no data)",
                                          "terminating", "terminating (acknowledged)"};
    std::ostringstream out;
    out << "model            " << m_model << "\n"
        << "memorised        " << (m_memorised ? "yes" : "no") << "\n"
        << "screen           " << (m_screenMemory ? "memorised picture" : "live input") << "\n"
        << "connected        " << (m_connected ? "yes" : "no") << "\n"
        << "port             " << kPhases[int(m_phase)] << ", control 0x" << std::hex << int(m_control)
        << std::dec << "\n"
        << "faults          ";
    const Faults& f = m_faults;
    bool any = false;
    // Each fault that is set is written with a leading space and sets any, so "none" appears only
    // when no fault is set.
    auto flag = [&](bool on, const char* name) {
        if (on) out << " " << name, any = true;
    };
    flag(f.busy, "busy");
    flag(f.printing, "printing");
    flag(f.notReady, "not-ready");
    flag(f.nothingMemorised, "nothing-memorised");
    flag(f.liveShown, "live-shown");
    flag(f.wrongModel, "wrong-model");
    flag(f.zeroAddress, "zero-address");
    flag(f.selectOnly, "select-only");
    flag(f.portDenied, "port-denied");
    if (f.stopAfter >= 0) out << " stop-after=" << f.stopAfter, any = true;
    if (!any) out << " none";
    out << "\ncounters         " << m_counters.statusReads << " status reads, " << m_counters.strobedBytes
        << " strobed bytes, " << m_counters.writtenBytes << " written bytes, " << m_counters.replyBytes
        << " reply bytes, " << m_counters.negotiations << " negotiations, " << m_counters.refusedBytes
        << " refused bytes, " << m_counters.protocolErrors << " protocol errors\n";
    return out.str();
}

}  // namespace printersim
