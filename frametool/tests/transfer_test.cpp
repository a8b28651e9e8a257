// The frame program's printer operations against the emulated printer.
#include <filesystem>

#include "frametool/framecodec.h"
#include "frametool/frametransfer.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "printerlink/tests/linkfixture.h"
#include "printersim/framedata.h"
#include "resources/strings.h"

namespace {

// Each test gets an emulated printer set up for frames; TearDown deletes the cache folder.
class FrameTransfer : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        EmulatedPrinterTest::SetUp();
        ConfigureFrameLink();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(FrameCacheFolder());
        EmulatedPrinterTest::TearDown();
    }
    void Connect()
    {
        std::string port;
        // ASSERT_TRUE returns only from Connect; the test goes on, marked failed.
        ASSERT_TRUE(ConnectForFrames("LPT1", port));
    }
    std::vector<std::uint8_t> PrinterStream(int slot)
    {
        auto bytes = Printer()->Slot(slot);
        bytes.resize(printersim::PackedLength(bytes.data(), bytes.size()));
        return bytes;
    }
};

// One progress callback: the bytes of picture done and the stream bytes moved so far.
struct Step {
    std::uint32_t done, moved;
};
std::vector<Step> g_steps;
int g_stopAt = -1;

// The progress callback returns 0, asking the transfer to stop, when the count of recorded steps
// reaches g_stopAt. With -1 it never stops; with 2 it stops at the second call.
int Record(std::uint32_t done, std::uint32_t, std::uint32_t moved, std::uint32_t, TransferContext*)
{
    g_steps.push_back({done, moved});
    return int(g_steps.size()) != g_stopAt;
}

}  // namespace

TEST_F(FrameTransfer, ConnectsAfterTheResetWhenThePrinterIdentifiesItself)
{
    std::string port;
    std::uint64_t start = clock.now;
    EXPECT_TRUE(ConnectForFrames("LPT1", port));
    EXPECT_EQ(port, "LPT1");
    EXPECT_GE(clock.now - start, 1100u);  // a second for the identification, 100 ms before connecting
    EXPECT_TRUE(Printer()->Connected());
    EXPECT_TRUE(DisconnectFrames(port));
    EXPECT_FALSE(Printer()->Connected());
}

TEST_F(FrameTransfer, ConnectionFailures)
{
    struct Case {
        const char* name;
        std::function<void(printersim::Printer&)> fault;
        std::uint64_t minimumWait;
    } const cases[] = {
        {"printing", [](printersim::Printer& p) { p.MutableFaults().printing = true; }, 0},
        {"another model", [](printersim::Printer& p) { p.MutableFaults().wrongModel = true; }, 15000},
        {"busy", [](printersim::Printer& p) { p.MutableFaults().busy = true; }, 1100},
    };
    for (const Case& c : cases) {
        // TearDown then SetUp gives each case a fresh printer, so one case's fault never carries
        // into the next.
        TearDown();
        SetUp();
        Change(c.fault);
        std::string port = "stale";
        std::uint64_t start = clock.now;
        EXPECT_FALSE(ConnectForFrames("LPT1", port)) << c.name;
        // The port is cleared on failure even when it held a value before.
        EXPECT_EQ(port, "") << c.name;
        EXPECT_GE(clock.now - start, c.minimumWait) << c.name;
        // The time taken must fall within one second of the case's minimum; for another model that
        // is at least 15000 and under 16000.
        EXPECT_LT(clock.now - start, c.minimumWait + 1000) << c.name;
        EXPECT_FALSE(Printer()->Connected()) << c.name;
    }
}

TEST_F(FrameTransfer, ReadingASlotKeepsExactlyItsStream)
{
    Connect();
    for (int slot : {0, 9}) {
        const std::string file = FrameCacheFile(slot);
        // 1 is a successful read, with the cache file written.
        EXPECT_EQ(ReadFrameSlot(slot, file, nullptr, nullptr), 1);
        auto text = testsupport::ReadFile(file);
        EXPECT_EQ(std::vector<std::uint8_t>(text.begin(), text.end()), PrinterStream(slot)) << slot;
    }
    EXPECT_EQ(FrameSlotAddress(0), 0x820000u);
    EXPECT_EQ(FrameSlotAddress(9), 0x8B0000u);  // 0x820000 + 9 x 0x10000
}

// Slot streams whose packets straddle the end of a 4096-byte reply.
TEST_F(FrameTransfer, APacketCutOffByTheReplyIsAskedForAgain)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> head;  // bytes before a packet that starts at `at`
        std::vector<std::uint8_t> packet;
        std::uint32_t firstCounted;  // bytes counted from the first reply
    };
    // Each (1, 0) pair expands to one byte and takes two. filler(4090) is 2045 packets ending at
    // byte 4090, so the case's packet starts there.
    auto filler = [](std::size_t length) {  // repeat packets of one byte, which need no more than they take
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < length / 2; ++i) bytes.push_back(1), bytes.push_back(0);
        return bytes;
    };
    const Case cases[] = {
        {"literal across the end", filler(4090), {0x80 + 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 4090},
        {"repeat near the end", filler(4094), {0x05, 7}, 4094},  // needs 6 bytes; 2 remain
        {"repeat needing more than it occupies", filler(4092), {0x07, 7}, 4092},  // 4 remain, 8 needed
        {"repeat of nothing whose value is past the end", [&] { auto f = filler(4094); f.push_back(0x80); return f; }(),
         {0x00, 7}, 4095},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // The head, the packet, then runs up to a whole picture.
        std::vector<std::uint8_t> stream = c.head;
        stream.insert(stream.end(), c.packet.begin(), c.packet.end());
        std::size_t expanded = 0;
        // A byte with the top bit set starts a literal of n bytes that takes n + 1. Any other byte
        // starts a repeat of n that takes 2. For example, 0x94 followed by 20 bytes expands to 20.
        for (std::size_t i = 0; i < stream.size();) {
            std::size_t n = stream[i] & 0x7F;
            expanded += n;
            i += (stream[i] & 0x80) ? n + 1 : 2;
        }
        // Repeats of at most 127 bytes are added until the stream expands to exactly one picture.
        while (expanded < kFramePictureSize) {
            std::size_t n = std::min<std::size_t>(127, kFramePictureSize - expanded);
            stream.push_back(std::uint8_t(n)), stream.push_back(0x3B);
            expanded += n;
        }
        std::vector<std::uint8_t> slot = stream;
        slot.resize(printersim::kSlotSize, 0x81);  // what follows the stream is not kept
        Change([&](printersim::Printer& p) { p.SetSlot(4, slot); });
        Connect();
        g_steps.clear();
        // The buffer is one byte larger than the 65536 passed as the limit.
        std::vector<std::uint8_t> buffer(65537);
        std::uint32_t kept = 0;
        EXPECT_EQ(ReadFrameStream(FrameSlotAddress(4), buffer.data(), 65536, 4096, Record, nullptr, &kept), 1) << c.name;
        EXPECT_EQ(kept, stream.size()) << c.name;
        EXPECT_TRUE(std::equal(stream.begin(), stream.end(), buffer.begin())) << c.name;
        ASSERT_GE(g_steps.size(), 3u) << c.name;
        // The first reply counts only the bytes before the cut packet. In the last case, the
        // zero-length literal 0x80 at 4094 is counted, giving 4095.
        EXPECT_EQ(g_steps[1].moved, c.firstCounted) << c.name;
        // Reading ends once the expansion reaches the picture size; the 0x81 bytes after the
        // stream are never kept.
        EXPECT_EQ(g_steps.back().done, kFramePictureSize) << c.name;
    }
}

TEST_F(FrameTransfer, CancelLeavesTheCacheFileUnwritten)
{
    Connect();
    g_steps.clear();
    g_stopAt = 2;
    // Stopping at the second callback makes the read return -1.
    EXPECT_EQ(ReadFrameSlot(8, FrameCacheFile(8), Record, nullptr), -1);  // slot 8 takes three replies
    g_stopAt = -1;
    // Cancelling leaves no cache file and an unopened port driver, and shows no message.
    EXPECT_FALSE(platform::FileExists(FrameCacheFile(8)));
    EXPECT_FALSE(IsPortDriverOpen());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameTransfer, AFailedSlotReadIsReported)
{
    Connect();
    // The printer stops answering after 100 bytes, so the read fails with 0 and shows message 103.
    Change([](printersim::Printer& p) { p.SetStopAfter(100); });
    EXPECT_EQ(ReadFrameSlot(1, FrameCacheFile(1), nullptr, nullptr), 0);
    EXPECT_FALSE(platform::FileExists(FrameCacheFile(1)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, LoadString("frametool", 103));
}

TEST_F(FrameTransfer, WritesCacheFilesOfOneTo65535Bytes)
{
    Connect();
    testsupport::TempDir dir;
    // 65535 bytes is the largest file accepted. One byte more, an empty file and a missing file
    // are all refused.
    std::string largest(65535, '\x81');
    testsupport::WriteFile(dir / "largest", largest);
    EXPECT_TRUE(WriteFrameSlot("LPT1", 6, dir / "largest", nullptr, nullptr));
    auto slot = Printer()->Slot(6);
    // The first 65535 bytes of slot 6 are exactly the file's bytes.
    EXPECT_TRUE(std::all_of(slot.begin(), slot.begin() + 65535, [](std::uint8_t b) { return b == 0x81; }));
    testsupport::WriteFile(dir / "toolong", largest + "x");
    EXPECT_FALSE(WriteFrameSlot("LPT1", 6, dir / "toolong", nullptr, nullptr));
    testsupport::WriteFile(dir / "empty", "");
    EXPECT_FALSE(WriteFrameSlot("LPT1", 6, dir / "empty", nullptr, nullptr));
    EXPECT_FALSE(WriteFrameSlot("LPT1", 6, dir / "missing", nullptr, nullptr));
}

TEST_F(FrameTransfer, TheCacheFolderDefaultsToTheUsersCache)
{
    EXPECT_EQ(FrameCacheFolder(), platform::XdgCacheHome() + "/kolaju/frames");
    EXPECT_EQ(FrameCacheFile(7), platform::XdgCacheHome() + "/kolaju/frames/QPXFRM07.RLE");
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    EXPECT_EQ(ReadRegistryString("Cache", "QPXFrame", nullptr), "~/.cache/kolaju/frames");
    // Setting the Cache value moves the cache folder, and its trailing slash is not doubled in the
    // file path.
    WriteRegistryString("Cache", "QPXFrame", "/srv/frames/");
    EXPECT_EQ(FrameCacheFile(0), "/srv/frames/QPXFRM00.RLE");
}
