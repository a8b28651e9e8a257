/*
 * Tests the printer simulator from the host's side: before each test the fixture creates a QPX-R70
 * printer in a fresh temporary folder, and Open takes it with the folder lock. The tests drive it
 * through whole byte streams (WriteBytes), single data and control line changes (the Host helper)
 * and its fault switches, then check its phase, counters, memory and status. One test runs the
 * qpxsim command-line tool on a folder of its own and reopens the printer afterwards to see what
 * the tool stored.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

#include "platform/testsupport/testsupport.h"
#include "printersim/factoryframes.h"
#include "printersim/printer.h"

using namespace printersim;

namespace {

class PrinterSim : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Printer::Create(folder.Path(), "QPX-R70", nullptr)); }
    std::unique_ptr<Printer> Open() { return Printer::Open(folder.Path(), false); }
    testsupport::TempDir folder;
};

// Builds a memory command: ESC, '!', the operation letter, then address and count as four bytes
// each, most significant first; address 0x00012345 with count 3 gives 1B 21 op 00 01 23 45 00 00
// 00 03.
std::vector<std::uint8_t> MemoryCommand(char op, std::uint32_t address, std::uint32_t count)
{
    std::vector<std::uint8_t> c{0x1B, '!', std::uint8_t(op)};
    // Shifts of 24, 16, 8 and 0 put each value out big-endian.
    for (std::uint32_t v : {address, count})
        for (int s = 24; s >= 0; s -= 8) c.push_back(std::uint8_t(v >> s));
    return c;
}

void Write(Printer& p, const std::vector<std::uint8_t>& bytes) { p.WriteBytes(bytes.data(), bytes.size()); }

// The host's side of the port, one line change at a time, as a careless link would drive it.
class Host {
public:
    explicit Host(Printer& p) : m_p(p) {}
    // Control keeps the last value written so that Strobe can raise and drop the strobe bit on top
    // of the other lines as they stand.
    void Control(std::uint8_t value) { m_p.WriteControl(m_control = value); }
    // Puts the byte on the data lines and pulses strobe without reading Busy first, which is the
    // carelessness the refusal tests count on.
    void Strobe(std::uint8_t byte)
    {
        m_p.WriteData(byte);
        Control(m_control | kControlStrobe);
        Control(m_control & ~kControlStrobe);
    }
    // Reads the status until (status & mask) == value, at most 10 times.
    bool Wait(std::uint8_t mask, std::uint8_t value)
    {
        // Each ReadStatus call counts as a step for the printer (a read can show Busy and the next
        // one Ready), so the limit is in reads rather than in time.
        for (int i = 0; i < 10; ++i)
            if ((m_p.ReadStatus() & mask) == value) return true;
        return false;
    }
    // Negotiates the reverse channel with all its waits; true when the printer has data.
    bool Negotiate()
    {
        // Returns false as soon as one wait runs out, leaving the printer in whatever phase it
        // reached.
        m_p.WriteData(kReverseModeByte);
        Control(0x06);  // nSelectIn high, nAutoFd low
        if (!Wait(0x58, 0x18)) return false;
        Control(0x07);
        Control(0x04);
        return Wait(0x68, 0x40);
    }
    void Terminate(bool wait)
    {
        Control(0x0C);  // nSelectIn low, nAutoFd high
        // The results of the waits are ignored: the control steps go ahead whether or not the
        // status matched.
        if (wait) Wait(0x58, 0x58);
        Control(0x0E);
        if (wait) Wait(0x40, 0x40);
        Control(0x0C);
    }

private:
    Printer& m_p;
    // The lines as they stand before the first Control call, so Strobe has them to build on.
    std::uint8_t m_control = kControlInit | kControlSelectIn;
};

std::vector<std::uint8_t> ReadCommand() { return MemoryCommand('R', kInfoAddress, kInfoSize); }

}  // namespace

TEST_F(PrinterSim, StateSurvivesBetweenSessionsAndTheLockIsExclusive)
{
    {
        // Inside this block the first handle holds the folder lock; leaving the block releases it
        // and writes the memorised frame and the printing fault back to the folder.
        auto p = Open();
        ASSERT_TRUE(p);
        p->Memorise(std::vector<std::uint8_t>(kVideoSize, 0x42));
        p->MutableFaults().printing = true;
        OpenResult second;
        EXPECT_FALSE(Printer::Open(folder.Path(), false, &second));
        EXPECT_EQ(second, OpenResult::InUse);
    }
    auto p = Open();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Memorised());
    EXPECT_EQ(p->Video()[1000], 0x42);
    std::uint8_t record[10];
    p->ReadStatusRecord(record);
    // With the printing fault kept, the first status record byte is expected to be nonzero.
    EXPECT_NE(record[0], 0);

    OpenResult missing;
    // A folder with no printer in it gives Missing rather than InUse.
    testsupport::TempDir empty;
    EXPECT_FALSE(Printer::Open(empty.Path(), false, &missing));
    EXPECT_EQ(missing, OpenResult::Missing);
}

TEST_F(PrinterSim, MemoryWritesNeedTheConnection)
{
    auto p = Open();
    const std::uint32_t slot3 = kSlotBase + 3 * kSlotSize;
    auto before = p->Slot(3);
    // Before the connect command the write command and its three data bytes are consumed and
    // dropped.
    Write(*p, MemoryCommand('W', slot3, 3));
    Write(*p, {1, 2, 3});
    EXPECT_EQ(p->Slot(3), before);  // not connected: taken off the wire and dropped

    Write(*p, {0x1B, 'T', 'C', 'N', 'T'});
    EXPECT_TRUE(p->Connected());
    Write(*p, MemoryCommand('W', slot3 + 1, 3));
    // Only the announced count of three bytes goes to memory, so slot byte 0 is untouched and the
    // trailing ESC opens the disconnect command finished below.
    Write(*p, {7, 8, 9, 0x1B});  // the fourth byte starts the next command
    auto after = p->Slot(3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ((std::vector<std::uint8_t>(after.begin() + 1, after.begin() + 4)), (std::vector<std::uint8_t>{7, 8, 9}));
    Write(*p, {'T', 'D', 'C', 'T'});
    EXPECT_FALSE(p->Connected());

    p->MutableFaults().busy = true;
    std::uint8_t esc = 0x1B;
    // With the busy fault set, no byte is accepted.
    EXPECT_EQ(p->WriteBytes(&esc, 1), 0u);
}

TEST_F(PrinterSim, DeviceIdCarriesItsLengthAndModel)
{
    auto p = Open();
    auto raw = p->RawDeviceId();
    ASSERT_GT(raw.size(), 2u);
    // The first two bytes give the whole length big-endian, the two length bytes included.
    EXPECT_EQ(std::size_t(raw[0] << 8 | raw[1]), raw.size());
    std::string text(raw.begin() + 2, raw.end());
    EXPECT_THAT(text, ::testing::HasSubstr("MFG:Orvo;MDL:QPX-R70;"));
    p->MutableFaults().wrongModel = true;
    EXPECT_THAT(p->DeviceIdText(), ::testing::Not(::testing::HasSubstr("QPX-R70")));
}

TEST_F(PrinterSim, InformationBlockFollowsTheFrontPanel)
{
    auto p = Open();
    // Bits 0x06 of the first byte are clear until a frame is memorised, both set after it, and
    // only 0x02 is left once the screen switch is pressed.
    EXPECT_EQ(p->InfoBlock()[0] & 0x06, 0);
    p->Memorise(std::vector<std::uint8_t>(kVideoSize, 0));
    auto info = p->InfoBlock();
    EXPECT_EQ(info[0] & 0x06, 0x06);
    // Bytes 16 to 19 hold the video address, most significant first.
    EXPECT_EQ(std::uint32_t(info[16] << 24 | info[17] << 16 | info[18] << 8 | info[19]), kVideoAddress);
    p->PressScreenSwitch();
    EXPECT_EQ(p->InfoBlock()[0] & 0x06, 0x02);
    // Reading memory over the information address range returns the same bytes as InfoBlock.
    for (std::uint32_t i = 0; i < kInfoSize; ++i) EXPECT_EQ(p->ReadMemory(kInfoAddress + i), p->InfoBlock()[i]);
}

TEST(FactoryFrames, AreWholeFramesThatFitASlotWithAClearMiddle)
{
    for (int n = 0; n < kSlotCount; ++n) {
        auto stream = FactoryFrameStream(n);
        EXPECT_LE(stream.size(), 65535u) << n;
        // PackedLength equal to the stream size means each stream is exactly one frame with
        // nothing after it.
        EXPECT_EQ(PackedLength(stream.data(), stream.size()), stream.size()) << n;
        auto frame = UnpackFrame(stream.data(), stream.size());
        ASSERT_TRUE(frame) << n;
        EXPECT_EQ(frame->pixels, FactoryFrame(n).pixels) << n;
        // The pixel at row 128, column 172 of each frame must use a clear code.
        EXPECT_TRUE(IsClearCode(frame->codes[frame->pixels[128 * kFrameCols + 172]])) << n;
    }
}

TEST(QpxSimTool, CreatesSetsFaultsAndDumpsASlot)
{
    testsupport::TempDir dir;
    // The trailing space lets each subcommand be appended directly.
    std::string tool = testsupport::BinaryDir() + "/bin/qpxsim --printer " + dir.Path() + "/p ";
    ASSERT_EQ(std::system((tool + "create --model QPX-R80 >/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((tool + "fault stop-after 12").c_str()), 0);
    ASSERT_EQ(std::system((tool + "fault live-shown on").c_str()), 0);
    // An unknown fault name must make the tool exit with a nonzero status.
    EXPECT_NE(std::system((tool + "fault no-such-fault on 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((tool + "dump-slot 4 " + dir.Path() + "/slot4.png").c_str()), 0);
    auto p = Printer::Open(dir.Path() + "/p", false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Model(), "QPX-R80");
    EXPECT_EQ(p->GetFaults().stopAfter, 12);
    EXPECT_TRUE(p->GetFaults().liveShown);
    EXPECT_GT(testsupport::ReadFile(dir.Path() + "/slot4.png").size(), 100u);
}

// A link that skips a wait is caught: the printer refuses or ignores the step, and counts it.
TEST_F(PrinterSim, HandshakesTakenWithoutWaitingAreRefused)
{
    auto p = Open();
    Host host(*p);
    // The second byte is strobed while the first still keeps the printer busy, so it is counted as
    // refused and not as taken.
    host.Strobe(0x1B);
    host.Strobe('T');  // without looking at Busy after the first byte
    EXPECT_EQ(p->GetCounters().strobedBytes, 1u);
    EXPECT_EQ(p->GetCounters().refusedBytes, 1u);
    // After a refusal the first read shows Busy and only the next shows Ready.
    p->ReadStatus();  // Busy
    EXPECT_TRUE(p->ReadStatus() & kStatusReady);
    host.Strobe('T');
    EXPECT_EQ(p->GetCounters().strobedBytes, 2u);
    p->ResetDevice();

    // The negotiation's strobe before the printer has shown that it took the request.
    Write(*p, {0x1B, 'T', 'C', 'N', 'T'});
    Write(*p, ReadCommand());
    p->WriteData(kReverseModeByte);
    host.Control(0x06);
    // This strobe comes before the status has been checked, and the following nAutoFd high is the
    // second protocol error; the printer stays in negotiation until the host gives up.
    host.Control(0x07);
    host.Control(0x04);
    EXPECT_EQ(p->GetCounters().protocolErrors, 2u);  // the strobe, then nAutoFd high
    EXPECT_EQ(p->CurrentPhase(), Phase::Negotiating);
    host.Control(0x0C);  // the host gives up: the negotiation is aborted
    EXPECT_EQ(p->CurrentPhase(), Phase::Compat);
}

TEST_F(PrinterSim, TheReverseChannelEndsOnlyThroughTheTerminationHandshake)
{
    auto p = Open();
    Host host(*p);
    Write(*p, {0x1B, 'T', 'C', 'N', 'T'});
    Write(*p, ReadCommand());
    ASSERT_TRUE(host.Negotiate());
    ASSERT_EQ(p->CurrentPhase(), Phase::Reverse);

    // Dropping nSelectIn alone starts the termination, and until it finishes the printer takes
    // neither strobed bytes, written bytes nor status record reads.
    host.Control(0x0C);  // nSelectIn low alone
    EXPECT_EQ(p->CurrentPhase(), Phase::Terminating);
    host.Strobe(0x1B);  // a command now is not taken
    EXPECT_EQ(p->GetCounters().refusedBytes, 1u);
    const std::uint8_t esc = 0x1B;
    EXPECT_EQ(p->WriteBytes(&esc, 1), 0u);
    std::uint8_t record[10];
    EXPECT_FALSE(p->ReadStatusRecord(record));
    // Going on without waiting for the printer's answer counts an error and leaves the phase where
    // it was.
    host.Control(0x0E);  // nAutoFd low without reading the answer
    EXPECT_EQ(p->GetCounters().protocolErrors, 1u);
    EXPECT_EQ(p->CurrentPhase(), Phase::Terminating);

    host.Terminate(true);
    EXPECT_EQ(p->CurrentPhase(), Phase::Compat);
    EXPECT_TRUE(p->ReadStatusRecord(record));
    // The reply block that was under way when the channel closed is dropped instead of kept for
    // the next negotiation.
    EXPECT_FALSE(p->ReplyPending());  // the block cut short is dropped
}

TEST_F(PrinterSim, ASelectOnlyPrinterReadsExactly0x10OnceTheNegotiationIsAnswered)
{
    auto p = Open();
    p->MutableFaults().selectOnly = true;
    Host host(*p);
    Write(*p, {0x1B, 'T', 'C', 'N', 'T'});
    Write(*p, ReadCommand());
    ASSERT_TRUE(host.Negotiate());  // the answer itself is as usual
    // Repeated reads stay at 0x10, yet the termination below still returns to Compat without a
    // protocol error.
    EXPECT_EQ(p->ReadStatus(), 0x10);
    EXPECT_EQ(p->ReadStatus(), 0x10);
    host.Terminate(true);
    EXPECT_EQ(p->CurrentPhase(), Phase::Compat);
    EXPECT_EQ(p->GetCounters().protocolErrors, 0u);
}

TEST_F(PrinterSim, AReleasedPrinterKeepsItsStateUntilAnotherProgramChangesIt)
{
    auto p = Open();
    p->Memorise(std::vector<std::uint8_t>(kVideoSize, 0x42));
    ASSERT_TRUE(p->Release());
    EXPECT_FALSE(p->Held());
    // Removing the frame file does not matter: Reacquire keeps the frame in memory while no other
    // program has changed the folder.
    std::remove((folder.Path() + "/video.raw").c_str());  // the frame is kept in memory all the same
    ASSERT_EQ(p->Reacquire(false), OpenResult::Ok);
    EXPECT_EQ(p->Video()[5], 0x42);
    p->Release();

    {
        // This second handle changes the folder, so the next Reacquire reads the new frame from
        // disk.
        auto other = Open();  // another program memorises a new picture
        other->Memorise(std::vector<std::uint8_t>(kVideoSize, 0x17));
    }
    ASSERT_EQ(p->Reacquire(false), OpenResult::Ok);
    EXPECT_EQ(p->Video()[5], 0x17);
    // Once p holds the printer again, another Open gets InUse.
    OpenResult held;
    EXPECT_FALSE(Printer::Open(folder.Path(), false, &held));
    EXPECT_EQ(held, OpenResult::InUse);
}
