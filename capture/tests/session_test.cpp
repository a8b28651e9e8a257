// The capture sequence against the emulated printer, with the windows stood in for.
#include <map>

#include "printerlink/tests/linkfixture.h"
#include "capture/capturesession.h"
#include "resources/strings.h"

using namespace capture;

namespace {

// Stands in for the windows and records every call. ContinueFlag turns false once the pump count
// passes cancelAfter, which acts like pressing Cancel.
class FakeUi final : public CaptureUi {
public:
    struct Message {
        bool owned;
        std::string text;
    };
    void ShowMessage(bool owned, const std::string&, const std::string& text) override { messages.push_back({owned, text}); }
    void OpenProgress() override { opened = true; }
    void SetProgressText(int control, const std::string& text) override { texts[control] = text; }
    void SetProgressBar(int control, int range, int position) override { bars[control] = {range, position}; }
    void Repaint() override {}
    void PumpMessages() override { ++pumps; }
    // A cancelAfter of −1 never cancels. With 3, the fourth pump is the first to see false.
    bool ContinueFlag() override { return cancelAfter < 0 || pumps <= cancelAfter; }
    void CloseProgress() override { closed = true; }

    std::vector<Message> messages;
    std::map<int, std::string> texts;
    std::map<int, std::pair<int, int>> bars;
    bool opened = false, closed = false;
    int pumps = 0, cancelAfter = -1;
};

std::vector<std::uint8_t> TestFrame()
{
    std::vector<std::uint8_t> frame(printersim::kVideoSize);
    // The byte values change with position, so a chunk placed at the wrong offset would make the
    // comparison fail.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint8_t((i * 13) ^ (i >> 9));
    return frame;
}

class CaptureSession : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        EmulatedPrinterTest::SetUp();
        // The capture link is configured before each test, as RunExport does before a real
        // capture.
        ConfigureCaptureLink();
    }
    std::vector<std::uint8_t> Run()
    {
        CQpxCapture capture("LPT1", ui);
        // The conversion hands back the raw frame unchanged, so the tests compare the bytes read
        // from the printer directly.
        return capture.Capture([](const std::uint8_t* frame) {
            return std::vector<std::uint8_t>(frame, frame + printersim::kVideoSize);
        });
    }
    std::string Text(unsigned id) { return LoadString("capture", id); }
    FakeUi ui;
};

}  // namespace

TEST_F(CaptureSession, ReadsTheMemorisedFrameWithProgress)
{
    auto frame = TestFrame();
    Change([&](printersim::Printer& p) { p.Memorise(frame); });
    EXPECT_EQ(Run(), frame);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.opened && ui.closed);
    EXPECT_EQ(ui.pumps, 1 + 42);  // before the first chunk, then 41 x 16384 and one of 3840
    EXPECT_EQ(ui.bars[kBarBytes], std::make_pair(6755, 6755));
    EXPECT_EQ(ui.bars[kBarBlocks], std::make_pair(1, 1));
    EXPECT_EQ(ui.texts[kTextStatus], Text(14304));  // converting
    EXPECT_EQ(ui.texts[kTextPercent], "");
    auto p = Printer();
    EXPECT_FALSE(p->Connected());  // disconnected again
    EXPECT_EQ(p->CurrentPhase(), printersim::Phase::Compat);
    EXPECT_FALSE(IsPortDriverOpen());
}

// Each fault ends with a null result, exactly one message, and the disconnect.
TEST_F(CaptureSession, Faults)
{
    struct Case {
        const char* name;
        std::function<void(printersim::Printer&)> setUp;
        std::vector<unsigned> message;  // the texts shown, joined (none: the port permission advice)
        bool owned;
        std::uint64_t written;  // bytes through the system port: connect and disconnect
        bool portHeld = false;  // another program has the port throughout
    } const cases[] = {
        {"nothing memorised", [](printersim::Printer&) {}, {105}, true, 10},
        {"live input shown", [](printersim::Printer& p) { p.Memorise(TestFrame()), p.PressScreenSwitch(); },
         {107}, true, 10},
        {"printing", [](printersim::Printer& p) { p.Memorise(TestFrame()), p.MutableFaults().printing = true; },
         {111, 112, 113}, true, 5},
        {"not ready", [](printersim::Printer& p) { p.Memorise(TestFrame()), p.MutableFaults().notReady = true; },
         {108}, true, 5},
        {"frame address 0", [](printersim::Printer& p) { p.Memorise(TestFrame()), p.MutableFaults().zeroAddress = true; },
         {20001}, true, 10},
        {"busy", [](printersim::Printer& p) { p.Memorise(TestFrame()), p.MutableFaults().busy = true; },
         {111, 112, 113}, true, 0},
        {"stops acknowledging in the last chunk",
         [](printersim::Printer& p) { p.Memorise(TestFrame()), p.SetStopAfter(41 * 16384 + 1000); },
         {111, 112, 113}, false, 10},
        {"the port refuses the user", [](printersim::Printer& p) { p.Memorise(TestFrame()), p.MutableFaults().portDenied = true; },
         {}, true, 0},
        {"the port held by another program", [](printersim::Printer& p) { p.Memorise(TestFrame()); },
         {111, 112, 113}, true, 0, true},
    };
    for (const Case& c : cases) {
        // Each case starts over with a fresh fixture, which gives a new emulator, port state and
        // clock.
        TearDown();
        SetUp();
        ui = FakeUi{};
        Change(c.setUp);
        // Time is read from the fixture's clock, so the time-out check below measures the emulated
        // waits.
        std::uint64_t start = clock.now;
        {
            // Holding a printer handle for the length of Run acts as another program owning the
            // port. The handle is released at the end of the block, before the checks reopen it.
            auto held = c.portHeld ? Printer() : nullptr;
            EXPECT_TRUE(Run().empty()) << c.name;
        }
        // No failure waits longer than the link's longest time-out (the five seconds of a read
        // of the system port).
        EXPECT_LT(clock.now - start, 5000u) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        std::string expected = c.message.empty() ? PortPermissionAdvice() : "";
        // Guards against an empty advice text, which would let an empty expected message pass
        // without testing anything.
        EXPECT_FALSE(c.message.empty() && expected.empty()) << c.name;
        // Several ids are joined into one text, for example 111, 112 and 113 for a busy or held
        // port.
        for (unsigned id : c.message) expected += Text(id);
        EXPECT_EQ(ui.messages[0].text, expected) << c.name;
        EXPECT_EQ(ui.messages[0].owned, c.owned) << c.name;
        // The progress dialog is closed whenever it was opened, on every fault path.
        EXPECT_EQ(ui.opened, ui.closed) << c.name;
        EXPECT_FALSE(IsPortDriverOpen()) << c.name;
        auto p = Printer();
        ASSERT_TRUE(p) << c.name;
        EXPECT_FALSE(p->Connected()) << c.name;
        // The written byte count shows how far the link got before failing; 0 means no bytes were
        // written through the system port.
        EXPECT_EQ(p->GetCounters().writtenBytes, c.written) << c.name;
        EXPECT_EQ(p->CurrentPhase(), printersim::Phase::Compat) << c.name;
    }
}

TEST_F(CaptureSession, AnotherModelIsCapturedAllTheSame)
{
    auto frame = TestFrame();
    // A different model reply does not stop the capture; the frame still arrives intact.
    Change([&](printersim::Printer& p) { p.Memorise(frame), p.MutableFaults().wrongModel = true; });
    EXPECT_EQ(Run(), frame);
}

TEST_F(CaptureSession, CancelGivesNullWithoutAMessage)
{
    Change([](printersim::Printer& p) { p.Memorise(TestFrame()); });
    // The pumps run once before the first chunk and once after each chunk. The fourth pump comes
    // after the third chunk and is the first to see false, so exactly three chunks are read.
    ui.cancelAfter = 3;
    EXPECT_TRUE(Run().empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.closed);
    EXPECT_FALSE(IsPortDriverOpen());
    auto p = Printer();
    EXPECT_EQ(p->CurrentPhase(), printersim::Phase::Compat);
    EXPECT_EQ(p->GetCounters().replyBytes, 20u + 3 * 16384u);  // information block, three chunks
    EXPECT_FALSE(p->Connected());
}
