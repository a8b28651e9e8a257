// Memory and connection commands against the emulated printer.
#include "printerlink/tests/linkfixture.h"
#include "resources/strings.h"

namespace {

// Holds the arguments of one progress callback.
struct Call {
    std::uint32_t done, total, moved, asked;
};

std::vector<Call> g_calls;
int g_stopAfter = -1;  // calls answered before the callback asks to stop

int Record(std::uint32_t done, std::uint32_t total, std::uint32_t moved, std::uint32_t asked, TransferContext*)
{
    g_calls.push_back({done, total, moved, asked});
    // The size is taken after the push. With g_stopAfter 1, the first call returns 1 (size 1) and
    // the second returns 0 (size 2); with g_stopAfter 0, even the first call stops.
    return g_stopAfter < 0 || int(g_calls.size()) <= g_stopAfter;
}

class Memory : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        EmulatedPrinterTest::SetUp();
        g_calls.clear();
        g_stopAfter = -1;
        // The printer answers memory reads only after the connect command, as the disconnect test
        // shows.
        ASSERT_TRUE(SendConnectCommand("LPT1"));
    }
};

}  // namespace

TEST(MemoryCommand, Layout)
{
    // 0x01BFFF00 goes out as 01 BF FF 00 and 0x12345 as 00 01 23 45, after ESC, '!' and 'W'.
    auto command = BuildMemoryCommand(0x01BFFF00, 0x00012345);
    EXPECT_THAT(command, ::testing::ElementsAre(0x1B, 0x21, 0x57, 0x01, 0xBF, 0xFF, 0x00, 0x00, 0x01, 0x23, 0x45));
}

TEST_F(Memory, ReadsTheInformationBlock)
{
    Change([](printersim::Printer& p) { p.Memorise(std::vector<std::uint8_t>(printersim::kVideoSize, 1)); });
    std::uint8_t info[20] = {};
    TransferContext context;
    // A chunk of 2048 covers all 20 bytes, so there are two callbacks: one before, asking for 20,
    // and one after the single chunk.
    EXPECT_EQ(ReadPrinterMemory(printersim::kInfoAddress, info, 20, 2048, Record, &context), 1);
    EXPECT_EQ(context.lastResult, 1);
    auto p = Printer();
    auto expected = p->InfoBlock();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), info));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].done, 0u);
    EXPECT_EQ(g_calls[0].asked, 20u);
    EXPECT_EQ(g_calls[1].done, 20u);
    EXPECT_EQ(g_calls[1].moved, 20u);
    // A finished read leaves the driver closed too.
    EXPECT_FALSE(IsPortDriverOpen());
}

TEST_F(Memory, ReadingNothingCallsBackOnceAndFails)
{
    std::uint8_t none = 0;
    // With no bytes to read, there is one all-zero callback and the result is 0, and no command is
    // sent.
    EXPECT_EQ(ReadPrinterMemory(printersim::kInfoAddress, &none, 0, 2048, Record, nullptr), 0);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].done + g_calls[0].total + g_calls[0].moved + g_calls[0].asked, 0u);
}

TEST_F(Memory, CancelAfterTheFirstChunkEndsTheReverseChannelAndClosesTheDriver)
{
    std::vector<std::uint8_t> buffer(40000);
    g_stopAfter = 0;  // before it begins: a cancel too, and nothing is sent
    EXPECT_EQ(ReadPrinterMemory(printersim::kVideoAddress, buffer.data(), 40000, 16384, Record, nullptr), -1);
    EXPECT_EQ(Printer()->GetCounters().strobedBytes, 0u);
    g_calls.clear();
    // The first callback lets the read start, and the second, after the first 16384-byte chunk,
    // stops it.
    g_stopAfter = 1;
    EXPECT_EQ(ReadPrinterMemory(printersim::kVideoAddress, buffer.data(), 40000, 16384, Record, nullptr), -1);
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_FALSE(IsPortDriverOpen());
    EXPECT_EQ(PortClaimHandle(), 0);
    auto p = Printer();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->CurrentPhase(), printersim::Phase::Compat);
    // Only the first chunk was answered before the stop.
    EXPECT_EQ(p->GetCounters().replyBytes, 16384u);
}

TEST_F(Memory, WithoutTheConnectionThePrinterDoesNotAnswer)
{
    ASSERT_TRUE(SendDisconnectCommand("LPT1"));
    std::uint8_t info[20];
    // With the connection dropped, the read fails rather than being stopped, so the result is 0
    // and not -1.
    EXPECT_EQ(ReadPrinterMemory(printersim::kInfoAddress, info, 20, 2048, nullptr, nullptr), 0);
    EXPECT_FALSE(IsPortDriverOpen());
}

TEST_F(Memory, APrinterThatStopsAcknowledgingFailsWithinOneTimeOut)
{
    // The emulated printer stops after 1000 reply bytes; the read reports failure and the printer
    // returns to compatibility mode.
    Change([](printersim::Printer& p) { p.SetStopAfter(1000); });
    std::uint64_t before = Printer()->GetCounters().statusReads;
    std::vector<std::uint8_t> buffer(4096);
    EXPECT_EQ(ReadPrinterMemory(printersim::kSlotBase, buffer.data(), 4096, 4096, nullptr, nullptr), 0);
    auto p = Printer();
    EXPECT_EQ(p->GetCounters().replyBytes, 1000u);
    EXPECT_EQ(p->CurrentPhase(), printersim::Phase::Compat);
    // About four status reads a byte for the bytes sent, then one handshake edge waited out.
    std::uint64_t reads = p->GetCounters().statusReads - before;
    EXPECT_GE(reads, 5000u);
    // The upper bound works out to 1002 × 8 + 2 × 5000 + 2000 = 20016 status reads.
    EXPECT_LT(reads, 1002u * 8 + 2 * 5000 + 2000);
    EXPECT_FALSE(IsPortDriverOpen());
}

TEST_F(Memory, WritesASlotThroughTheSystemPort)
{
    std::vector<std::uint8_t> stream(5000);
    // The values 0 to 250 repeat, so the slot comparison catches bytes placed at the wrong offset.
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = std::uint8_t(i % 251);
    std::uint32_t sent = 0;
    const std::uint32_t slot2 = printersim::kSlotBase + 2 * printersim::kSlotSize;
    // Writes have no callback before the start, so 5000 bytes in 2048-byte pieces give callbacks
    // after 2048, 4096 and 5000 bytes, and the last one moves 904.
    EXPECT_TRUE(WritePrinterMemory("LPT1", slot2, stream.data(), 5000, 2048, Record, nullptr, &sent));
    EXPECT_EQ(sent, 5000u);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[2].done, 5000u);
    EXPECT_EQ(g_calls[2].moved, 904u);
    auto slot = Printer()->Slot(2);
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), slot.begin()));

    g_calls.clear();
    g_stopAfter = 0;  // a stop is not a failure: the sent total tells
    // The first callback stops the write after one piece, yet the call returns true with 2048
    // bytes sent.
    EXPECT_TRUE(WritePrinterMemory("LPT1", slot2, stream.data(), 5000, 2048, Record, nullptr, &sent));
    EXPECT_EQ(sent, 2048u);
}

TEST_F(Memory, ConnectionCommandsAndTheRelease)
{
    EXPECT_TRUE(Printer()->Connected());
    // Resetting the port drops the connection that SetUp made.
    EXPECT_TRUE(ReleaseSystemPort("LPT1"));
    EXPECT_FALSE(Printer()->Connected());
    Change([](printersim::Printer& p) { p.MutableFaults().busy = true; });
    // A busy printer takes no byte, so reset and connect report failure while the release still
    // works. LPT2 has no printer at all.
    EXPECT_FALSE(SendResetCommand("LPT1"));
    EXPECT_FALSE(SendConnectCommand("LPT1"));
    EXPECT_TRUE(ReleaseSystemPort("LPT1"));
    EXPECT_FALSE(SendDisconnectCommand("LPT2"));
}

TEST_F(Memory, TheCommunicationErrorJoinsThreeTextsOfTheCallersTable)
{
    resources::SetLanguage("ja");
    LinkSettings settings;
    settings.stringModule = "capture";
    settings.firstTextId = 111;
    // The error texts come from the capture module from id 111 on, and they are shown through the
    // recorded messages.
    ConfigureLink(settings);
    ShowCommunicationError();
    // Goes back to the default settings so later tests see the link's own texts.
    ConfigureLink(LinkSettings{});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "Kolaju");
    EXPECT_THAT(messages.shown[0].second, ::testing::StartsWith("プリンターとの通信中にエラーが発生しました。\n\n"));
    EXPECT_THAT(messages.shown[0].second, ::testing::HasSubstr("・プリンターがパラレルポートに正しく接続されているか。\n"));
    // Advice a Linux user can follow: no Windows port name, no restart of the computer.
    for (const char* lang : {"ja", "en", "de", "es", "fr"})
        for (auto [module, first] : {std::pair{"capture", 111u}, std::pair{"frametool", 110u}}) {
            resources::SetLanguage(lang);
            std::string text;
            // Joins three consecutive ids from the module's first one, the same texts the
            // communication error joins.
            for (unsigned id = first; id < first + 3; ++id) text += LoadString(module, id);
            EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("LPT1"))) << lang << " " << module;
            for (const char* restart : {"再起動", "restart", "Computer neu", "reinicie", "redémarrez"})
                EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(restart))) << lang << " " << module;
        }
    // Restores the strings so the language choice does not carry into other tests.
    resources::ResetStrings();
}
