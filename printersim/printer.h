// The emulated QPX-R70/R80 colour video printer on the parallel port.
//
// It answers only what a real printer answers: the status lines of the port (nAck, Busy,
// Select, Paper-end, nError) in reply to the host's control lines (nStrobe, nAutoFd, nInit,
// nSelectIn) and data lines; and, through the system's port device, plain writes, the
// 10-byte status record, the IEEE 1284 device ID and the device reset. Escape commands,
// the reverse channel and the memory follow from those.
//
// Reverse channel: the host negotiates with extensibility byte 3 (nSelectIn high, nAutoFd
// low; the printer answers nAck low, Paper-end, Select and nError high; after the strobe and
// nAutoFd high it shows nAck high, Paper-end low and nError low when it has a reply waiting).
// Then each nAutoFd low/high cycle moves one byte: the low nibble while nAck is low, the
// high nibble once nAck is high, on status bits 3, 4, 5 and the Busy line for bit 3. A reply
// is sent in blocks of at most 65,535 bytes, each preceded by its length (two bytes, high
// byte first). The channel ends only through the termination handshake: nSelectIn low with
// nAutoFd high (the printer shows nAck, Select and nError high), nAutoFd low (nAck high),
// nAutoFd high; a block cut short is dropped. nSelectIn low during the negotiation aborts it,
// and nInit low resets the interface whatever its state.
//
// A line change shows on the status register after `kLatency` further status reads, so that
// the host has to poll as it would on real hardware; the printer is busy for that long after
// each strobed byte. The printer is strict about the host's side of the handshakes: a byte
// strobed while it shows Busy (or while the port is not in compatibility mode) is refused,
// and a handshake step taken before the host has read the printer's answer to the previous
// one is ignored. Both are counted, so that a host that skips a wait shows in the counters
// and in the transfer failing.
//
// A printer is a folder: "state.txt" (model, front panel, faults, line and protocol state,
// counters), "video.raw" (the memorised frame, 754 x 448 in the printer's Cr Y Cb Y format),
// "slot0.raw" ... "slot9.raw" (the ten 64 KB frame slots). An open Printer holds the folder's
// lock and writes its changes back once, when it is released or closed, so programs run one
// after another see the same printer. A released Printer keeps its state in memory and takes
// it up again when it reacquires the lock and finds the folder as it left it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace printersim {

// Memory map.
inline constexpr std::uint32_t kSlotBase = 0x820000;
inline constexpr std::uint32_t kSlotSize = 0x10000;
inline constexpr int kSlotCount = 10;
inline constexpr std::uint32_t kVideoAddress = 0x01000000;
inline constexpr int kFrameWidth = 754;
inline constexpr int kFrameHeight = 448;
inline constexpr std::uint32_t kVideoSize = kFrameWidth * kFrameHeight * 2;  // 675,584
inline constexpr std::uint32_t kInfoAddress = 0x01BFFF00;
inline constexpr std::uint32_t kInfoSize = 20;

// Status register bits.
inline constexpr std::uint8_t kStatusError = 0x08;   // nError
inline constexpr std::uint8_t kStatusSelect = 0x10;
inline constexpr std::uint8_t kStatusPaperEnd = 0x20;
inline constexpr std::uint8_t kStatusAck = 0x40;     // nAck (1 = high)
inline constexpr std::uint8_t kStatusReady = 0x80;   // reads 1 while the Busy line is low
// Control register bits.
inline constexpr std::uint8_t kControlStrobe = 0x01;
inline constexpr std::uint8_t kControlAutoFeed = 0x02;
inline constexpr std::uint8_t kControlInit = 0x04;
inline constexpr std::uint8_t kControlSelectIn = 0x08;

inline constexpr int kLatency = 1;
inline constexpr std::uint8_t kReverseModeByte = 3;

struct Faults {
    bool busy = false;              // Busy line held: nothing strobed or written is taken
    bool printing = false;          // status record byte 0 not 0
    bool notReady = false;          // status record byte 4 bit 0 clear
    bool nothingMemorised = false;  // information block says no picture
    bool liveShown = false;         // information block says the screen shows the live input
    bool wrongModel = false;        // device ID names another model
    bool zeroAddress = false;       // information block gives frame address 0
    std::int64_t stopAfter = -1;    // stops acknowledging after this many reply bytes (-1 off)
    bool selectOnly = false;        // once a negotiation is answered, the status reads exactly 0x10
    bool portDenied = false;        // the port refuses this user (a device file without permission)
};

// Terminating: nSelectIn low with nAutoFd high seen; TerminatingAck: then nAutoFd low.
enum class Phase : std::uint8_t { Compat, Negotiating, Reverse, ReverseIdle, Terminating, TerminatingAck };

struct Counters {
    std::uint64_t statusReads = 0;
    std::uint64_t strobedBytes = 0;
    std::uint64_t writtenBytes = 0;  // through the system port
    std::uint64_t replyBytes = 0;    // data bytes sent on the reverse channel
    std::uint64_t negotiations = 0;
    std::uint64_t refusedBytes = 0;    // strobed while Busy showed, or outside compatibility mode
    std::uint64_t protocolErrors = 0;  // handshake steps taken before the answer was read
};

enum class OpenResult { Ok, Missing, InUse };

class Printer {
public:
    // Makes a new printer in folder (created when missing) with factory frames in the slots
    // and nothing memorised. model is "QPX-R70" or "QPX-R80".
    static bool Create(const std::string& folder, const std::string& model, std::string* error);
    // Takes the folder's lock (waiting for it when wait is set) and loads the state.
    static std::unique_ptr<Printer> Open(const std::string& folder, bool wait, OpenResult* result = nullptr);
    ~Printer();  // writes the changes back and releases the lock
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    bool Save();
    // Writes the changes back and gives up the lock; the state stays in memory.
    bool Release();
    // Takes the lock again (waiting for it when wait is set). The state in memory is kept when
    // the folder holds what this printer last wrote, and read afresh when another program has
    // changed it since.
    OpenResult Reacquire(bool wait);
    bool Held() const { return m_lockFd >= 0; }

    // The port's registers, as the host sees them.
    std::uint8_t ReadStatus();
    std::uint8_t ReadControl() const { return m_control; }
    void WriteControl(std::uint8_t value);
    void WriteData(std::uint8_t value) { m_data = value; }

    // The system's port device. The record and the device ID are read in an IEEE 1284 reverse
    // mode, which the port can negotiate only while the printer is in compatibility mode.
    bool ReadStatusRecord(std::uint8_t record[10]) const;
    std::size_t WriteBytes(const std::uint8_t* bytes, std::size_t count);  // 0 while busy
    void ResetDevice();
    std::vector<std::uint8_t> RawDeviceId() const;  // length bytes (high first), then the text
    std::string DeviceIdText() const;

    // Front panel and service access.
    void Memorise(std::vector<std::uint8_t> frame);  // kVideoSize bytes; shows the picture
    void Forget();
    void PressScreenSwitch() { m_screenMemory = !m_screenMemory; }
    std::vector<std::uint8_t> Slot(int n);
    void SetSlot(int n, const std::vector<std::uint8_t>& bytes);  // at most kSlotSize
    const std::vector<std::uint8_t>& Video();
    std::array<std::uint8_t, kInfoSize> InfoBlock() const;
    std::uint8_t ReadMemory(std::uint32_t address);
    void WriteMemory(std::uint32_t address, std::uint8_t value);

    Faults& MutableFaults() { return m_faults; }
    const Faults& GetFaults() const { return m_faults; }
    void SetStopAfter(std::int64_t bytes);
    const Counters& GetCounters() const { return m_counters; }
    const std::string& Model() const { return m_model; }
    bool Memorised() const { return m_memorised; }
    bool ScreenShowsMemory() const { return m_screenMemory; }
    bool Connected() const { return m_connected; }
    Phase CurrentPhase() const { return m_phase; }
    bool ReplyPending() const { return m_replyActive; }
    std::string Describe();

private:
    Printer() = default;
    bool Load(const std::string& text);
    void ForgetMemory();  // drops the frames held in memory (read again when needed)
    void SetTarget(std::uint8_t status);
    // Whether the host has read the status since the printer's last line change, and whether
    // it has seen the change itself.
    bool HostLooked() const { return m_readsSinceChange > 0; }
    bool AnswerShown() const { return m_readsSinceChange > kLatency; }
    bool Stopped() const;
    void ProtocolError() { ++m_counters.protocolErrors; }
    void OnControlChange(std::uint8_t before, std::uint8_t after);
    void OnReverseControl(bool feedFell, bool feedRose);
    void Strobe();
    void TakeByte(std::uint8_t value);
    void RunCommand();
    void StartBlock();
    std::uint8_t BlockByte(std::uint32_t index);
    void ResetInterface();
    std::vector<std::uint8_t>& Region(std::uint32_t address, std::uint32_t& offset);

    std::string m_folder;
    int m_lockFd = -1;
    std::string m_savedText;  // state.txt as this printer last read or wrote it
    std::uint64_t m_saves = 0;

    std::string m_model = "QPX-R70";
    bool m_memorised = false;
    bool m_screenMemory = false;
    std::uint8_t m_memoryCount = 0;
    Faults m_faults;
    Counters m_counters;
    std::uint64_t m_stopCounter = 0;

    std::uint8_t m_control = kControlInit | kControlSelectIn;
    std::uint8_t m_data = 0;
    std::uint8_t m_shown = 0;
    std::uint8_t m_target = 0;
    int m_delay = 0;
    int m_busyReads = 0;
    int m_readsSinceChange = 0;
    bool m_dropToSelect = false;  // the selectOnly fault: 0x10 once the answer has been read
    Phase m_phase = Phase::Compat;
    std::uint8_t m_extByte = 0;

    bool m_connected = false;
    std::vector<std::uint8_t> m_command;
    std::uint32_t m_writeAddress = 0;
    std::uint32_t m_writeRemaining = 0;
    bool m_writeDiscard = false;
    std::uint32_t m_replyAddress = 0;
    bool m_replyActive = false;      // a read command awaits (the rest of) its reply
    std::uint32_t m_replyCount = 0;  // bytes of the reply not yet sent in a finished block
    std::uint32_t m_blockLength = 0;
    std::uint32_t m_blockPos = 0;    // bytes of the block (with its length) fully sent
    bool m_lowShown = false;         // the low nibble of the current byte is on the lines
    bool m_negotiationStrobed = false;

    std::vector<std::uint8_t> m_video;
    std::array<std::vector<std::uint8_t>, kSlotCount> m_slots;
    bool m_videoDirty = false;
    std::array<bool, kSlotCount> m_slotDirty{};
};

}  // namespace printersim
