// The dialog's printer side end to end against the emulated printer, with the windows stood in for.
#include <filesystem>
#include <map>

#include "framefixtures.h"
#include "frametool/frameencoder.h"
#include "frametool/framelist.h"
#include "frametool/frametransfer.h"
#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "printerlink/tests/linkfixture.h"
#include "printersim/framedata.h"
#include "resources/strings.h"

namespace {

// Records what the frame list asks of the dialog: counts of pumps and progress windows, labels,
// thumbnail sizes, replaced slots and messages. Tests then check these fields instead of real
// windows.
class FakeFrameUi final : public FrameToolUi {
public:
    void PumpMessages() override { ++pumps; }
    void SetProgressText(int control, const std::string& text) override { texts[control] = text; }
    void SetProgressBar(int, int, int) override {}
    void Repaint() override {}
    // With cancelAtPump at -1 the work never stops. Otherwise every check after cancelAtPump pumps
    // returns false; with 4, the fourth pump and all later ones cancel.
    bool ContinueFlag() override { return cancelAtPump < 0 || pumps < cancelAtPump; }
    void ShowError(const std::string&, const std::string& text) override { errors.push_back(text); }
    void ShowPlainMessage(const std::string& text) override { plain.push_back(text); }
    void CreateProgress() override { ++created; }
    void ShowProgress() override { ++shown; }
    void EnableProgressCancel(bool enable) override { cancelEnabled = enable; }
    void DestroyProgress() override { ++destroyed; }
    void ClearFrames() override { labels.clear(); }
    void AddFrame(const std::string& label, const CBitmap& thumbnail) override
    {
        labels.push_back(label);
        // Thumbnail sizes are kept in the order frames are added; the list test expects 80 x 60.
        sizes.push_back({thumbnail.Width(), thumbnail.Height()});
    }
    void ReplaceFrame(int slot, const std::string& label, const CBitmap&) override
    {
        replaced.push_back(slot);
        // A slot past the labels already listed is still recorded in replaced but changes no
        // label.
        if (std::size_t(slot) < labels.size()) labels[std::size_t(slot)] = label;
    }

    int pumps = 0, cancelAtPump = -1, created = 0, shown = 0, destroyed = 0;
    bool cancelEnabled = true;
    std::vector<std::string> errors, plain, labels;
    std::vector<std::pair<int, int>> sizes;
    std::vector<int> replaced;
    std::map<int, std::string> texts;
};

// Each test starts with an emulated printer set up for frames and with Japanese strings. TearDown
// deletes the cache folder, so no test sees cache files left by another.
class FrameList : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        EmulatedPrinterTest::SetUp();
        ConfigureFrameLink();
        resources::SetLanguage("ja");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(FrameCacheFolder());
        resources::ResetStrings();
        EmulatedPrinterTest::TearDown();
    }
    std::vector<std::uint8_t> PrinterStream(int slot)
    {
        auto bytes = Printer()->Slot(slot);
        // The slot holds more bytes than the stream; PackedLength gives where the stream ends, so
        // comparisons see only the stream.
        bytes.resize(printersim::PackedLength(bytes.data(), bytes.size()));
        return bytes;
    }
    FakeFrameUi ui;
    // Declared after ui, so ui is already constructed when list is built from it.
    CFrameList list{ui};
    testsupport::TempDir pictures;
};

}  // namespace

TEST_F(FrameList, ReadsTheTenFramesIntoTheCacheAndTheList)
{
    list.ReadFrameList();
    ASSERT_EQ(ui.labels.size(), 10u);
    EXPECT_EQ(ui.labels[0], "枠 1");
    EXPECT_EQ(ui.labels[9], "枠 10");
    EXPECT_EQ(ui.sizes[0], std::make_pair(80, 60));
    EXPECT_EQ(ui.shown, 10);
    // Every progress window that was created has also been destroyed.
    EXPECT_EQ(ui.created, ui.destroyed);
    // Each slot's cache file holds exactly the bytes of that slot's stream in the printer.
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(FileBytes(FrameCacheFile(slot)), PrinterStream(slot)) << slot;
    EXPECT_FALSE(Printer()->Connected());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(FrameList, FramesFromTheCacheAreMarkedUntilThisRunHasReadThemFromThePrinter)
{
    list.ReadFrameList();
    EXPECT_EQ(ui.texts[kTextStatus], "転送が終わりました。");  // said once all ten are read
    EXPECT_EQ(ui.labels[4], "枠 5");

    FakeFrameUi again;
    // A second list with its own UI reads the same cache folder, which TearDown has not yet
    // removed. Its labels therefore carry the 保存済み suffix.
    CFrameList nextRun{again};
    nextRun.ReadFrameList();
    ASSERT_EQ(again.labels.size(), 10u);
    EXPECT_EQ(again.labels[4], "枠 5（保存済み）");
    const std::string picture = pictures / "plain.bmp";
    WritePicture(picture, 64, 48, [](int x, int) { return x < 32 ? RGB(10, 200, 10) : RGB(200, 10, 10); });
    nextRun.ReplaceFrame(picture, 4);
    // Only the replaced slot loses the suffix; slot 5 next to it keeps its cached label.
    EXPECT_EQ(again.labels[4], "枠 5");  // what the printer holds now
    EXPECT_EQ(again.labels[5], "枠 6（保存済み）");
    // Refresh reads every slot from the printer, so no label keeps the suffix.
    nextRun.Refresh();
    for (const std::string& label : again.labels) EXPECT_EQ(label.find("保存済み"), std::string::npos) << label;
}

TEST_F(FrameList, WithEveryFrameCachedThePrinterIsStillConnected)
{
    list.ReadFrameList();
    // A fresh fake UI, so the counts cover only the second read.
    ui = FakeFrameUi{};
    std::uint64_t written = Printer()->GetCounters().writtenBytes;
    list.ReadFrameList();
    EXPECT_EQ(ui.labels.size(), 10u);
    EXPECT_EQ(ui.shown, 0);  // no progress dialog shown
    auto p = Printer();
    // Twelve bytes in all means the second read sent no slot request, only the link's own
    // commands.
    EXPECT_EQ(p->GetCounters().writtenBytes - written, 2u + 5u + 5u);  // reset, connect, disconnect
    EXPECT_FALSE(p->Connected());
}

TEST_F(FrameList, ReplacingSlot3LeavesTheEncodedStreamInThePrinter)
{
    const std::string picture = pictures / "heart.bmp";
    WritePicture(picture, 300, 240, [](int x, int y) {
        // Inside the curve (x² + y² − 1)³ − x²y³ ≤ 0, centred at (150, 120) and scaled by 60
        // pixels, the colour is pink. Outside it, the background's blue falls as y grows.
        double dx = (x - 150) / 60.0, dy = (120 - y) / 60.0, a = dx * dx + dy * dy - 1;
        return a * a * a - dx * dx * dy * dy * dy <= 0 ? RGB(220, 40, 90) : RGB(250, 240, 200 - y / 2);
    });
    list.ReadFrameList();
    ui = FakeFrameUi{};
    list.ReplaceFrame(picture, 3);
    EXPECT_TRUE(ui.errors.empty() && ui.plain.empty());
    EXPECT_EQ(ui.replaced, std::vector<int>{3});
    // Cancelling stays disabled after the write, so a replace cannot be cancelled.
    EXPECT_FALSE(ui.cancelEnabled);

    // The stream the encoder makes of that picture, made again here.
    CImagePtr loaded = LoadImageFile(picture);
    BitmapPtr frame, mask;
    // The expected stream is rebuilt through the same preparation and encoding steps.
    ASSERT_EQ(PrepareFramePicture(*loaded, frame, mask), FramePictureResult::Ok);
    ASSERT_GT(EncodeFrameFile(pictures / "expected.RLE", *frame), 0u);
    auto expected = FileBytes(pictures / "expected.RLE");
    EXPECT_EQ(PrinterStream(3), expected);

    // Read back from the printer: the same ten streams.
    std::vector<std::vector<std::uint8_t>> streams;
    // The printer's streams are taken before Refresh, so the cache files it writes can be compared
    // with them.
    for (int slot = 0; slot < 10; ++slot) streams.push_back(PrinterStream(slot));
    list.Refresh();
    ASSERT_EQ(ui.labels.size(), 10u);
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(FileBytes(FrameCacheFile(slot)), streams[std::size_t(slot)]) << slot;
    EXPECT_EQ(FileBytes(FrameCacheFile(3)), expected);
}

TEST_F(FrameList, FailuresOfTheListAndOfReplace)
{
    const std::string picture = pictures / "plain.bmp";
    WritePicture(picture, 64, 48, [](int x, int) { return x < 32 ? RGB(10, 200, 10) : RGB(200, 10, 10); });

    // A busy printer: the communication error, an empty list; replacing drops the new cache file.
    Change([](printersim::Printer& p) { p.MutableFaults().busy = true; });
    // With the busy fault set, the list stays empty and one error is shown, made of strings 110,
    // 111 and 112.
    list.ReadFrameList();
    EXPECT_TRUE(ui.labels.empty());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], LoadString("frametool", 110) + LoadString("frametool", 111) + LoadString("frametool", 112));
    // The replace fails with a second error and leaves no cache file for slot 2.
    list.ReplaceFrame(picture, 2);
    EXPECT_EQ(ui.errors.size(), 2u);
    EXPECT_FALSE(platform::FileExists(FrameCacheFile(2)));
    EXPECT_EQ(ui.created, ui.destroyed);
    Change([](printersim::Printer& p) { p.MutableFaults().busy = false; });

    // A slot that cannot be read ends the list there.
    Change([](printersim::Printer& p) { p.SetStopAfter(3 * 4096 * 2 + 100); });
    ui = FakeFrameUi{};
    // The printer stops answering partway through the slots, so the list holds at least one frame
    // and fewer than ten.
    list.ReadFrameList();
    EXPECT_LT(ui.labels.size(), 10u);
    EXPECT_GE(ui.labels.size(), 1u);
    EXPECT_EQ(messages.shown.size(), 1u);  // reported by the slot read, with no owner
    // -1 lifts the stop, so later reads in this test run to the end.
    Change([](printersim::Printer& p) { p.SetStopAfter(-1); });
}

TEST_F(FrameList, CancelWhileReadingEndsTheList)
{
    ui.cancelAtPump = 4;  // slot 0 takes three calls, slot 1 is stopped at its first reply
    // Only slot 0 is listed. Slot 1's cache file is never written, no message is shown and the
    // port driver is closed.
    list.ReadFrameList();
    EXPECT_EQ(ui.labels.size(), 1u);
    EXPECT_FALSE(platform::FileExists(FrameCacheFile(1)));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(IsPortDriverOpen());
}

TEST_F(FrameList, APictureTooComplexIsRefusedAndTheListRead)
{
    const std::string noise = pictures / "noise.bmp";
    WritePicture(noise, 344, 256, [](int x, int y) {
        // Mixes x and y into a 32-bit value; its upper bytes become red, green and blue. This
        // gives almost no runs, so the encoded frame cannot fit.
        std::uint32_t h = (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u;
        return RGB(h >> 24, h >> 16, h >> 8);
    });
    // Refused with a plain message; the list is then read afresh, and slot 5 still matches the
    // printer's stream.
    list.ReplaceFrame(noise, 5);
    ASSERT_EQ(ui.plain.size(), 1u);
    EXPECT_EQ(ui.plain[0], "画像が複雑すぎるため、64Kバイト以下に圧縮できませんでした");
    EXPECT_EQ(ui.labels.size(), 10u);  // the list is read afresh
    EXPECT_EQ(FileBytes(FrameCacheFile(5)), PrinterStream(5));
    // A file that does not exist gives the load message instead.
    list.ReplaceFrame(pictures / "missing.bmp", 5);
    EXPECT_EQ(ui.plain.back(), "画像がロードできません");
}
