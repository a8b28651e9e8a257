// The driver path against the emulated printer: claims, the ready wait, the reverse channel.
#include "printerlink/tests/linkfixture.h"
#include "resources/strings.h"

using Driver = EmulatedPrinterTest;

TEST_F(Driver, OpenClaimsThePortUntilClose)
{
    // The claim lasts from open to close. While it stands, the fixture cannot open the printer's
    // state, and afterwards the claim handle is back to 0.
    ASSERT_TRUE(OpenPortDriver());
    EXPECT_TRUE(IsPortDriverOpen());
    EXPECT_GT(PortClaimHandle(), 0);
    EXPECT_FALSE(Printer());  // held
    EXPECT_TRUE(ClosePortDriver());
    EXPECT_FALSE(IsPortDriverOpen());
    EXPECT_EQ(PortClaimHandle(), 0);
    EXPECT_TRUE(Printer());
}

TEST_F(Driver, AClaimRefusedLeavesNothingOpen)
{
    {
        auto held = Printer();  // another program has the port
        // A refused claim must not leave the driver open or a claim handle behind.
        EXPECT_FALSE(OpenPortDriver());
        EXPECT_FALSE(IsPortDriverOpen());
        EXPECT_EQ(PortClaimHandle(), 0);
    }
    // The inner scope has already released the port, so this failure comes from the missing
    // printer alone. ReceiveBytes then fails and resets received from 7 to 0.
    testsupport::RemoveTree(PrinterFolder());  // no printer at all
    EXPECT_FALSE(OpenPortDriver());
    EXPECT_FALSE(IsPortDriverOpen());
    std::uint8_t buffer[4];
    std::uint32_t received = 7;
    EXPECT_FALSE(ReceiveBytes(buffer, 4, &received));
    EXPECT_EQ(received, 0u);
}

TEST_F(Driver, APrinterThatNeverReleasesBusyFailsOnTheFirstByteAfterOneSecond)
{
    Change([](printersim::Printer& p) { p.MutableFaults().busy = true; });
    const std::uint8_t command[] = {0x1B, 'T', 'C', 'N', 'T'};
    std::uint32_t sent = 9;
    // The fake clock moves one millisecond per tick-count read, so the 1100 ms bound also limits
    // the polling beyond the one-second wait.
    std::uint64_t start = clock.now;
    EXPECT_FALSE(SendBytes(command, 5, &sent));
    EXPECT_EQ(sent, 0u);
    EXPECT_GE(clock.now - start, 1000u);
    EXPECT_LT(clock.now - start, 1100u);
    // After the failure nothing has been strobed and the driver is closed again.
    EXPECT_FALSE(IsPortDriverOpen());
    EXPECT_EQ(Printer()->GetCounters().strobedBytes, 0u);
}

TEST_F(Driver, StrobedCommandBytesReachThePrinter)
{
    const std::uint8_t command[] = {0x1B, 'T', 'C', 'N', 'T'};
    std::uint32_t sent = 0;
    EXPECT_TRUE(SendBytes(command, 5, &sent));
    EXPECT_EQ(sent, 5u);
    auto p = Printer();
    // These five bytes are the connect command, so afterwards the printer counts as connected.
    EXPECT_TRUE(p->Connected());
    EXPECT_EQ(p->GetCounters().strobedBytes, 5u);
}

// Without a reply waiting, and when the status reads exactly 0x10 once the printer has
// answered: the negotiation fails, the control register is restored, and the termination
// handshake brings the printer back to compatibility mode.
TEST_F(Driver, NegotiationFailuresRestoreTheControlRegister)
{
    for (bool selectOnly : {false, true}) {
        // Each pass gets a fresh printer and fresh hooks, and the TearDown call also runs the
        // handshake checks for the pass before.
        TearDown();
        SetUp();
        Change([selectOnly](printersim::Printer& p) {
            // The first pass leaves nothing for the printer to send back.
            if (!selectOnly) return;
            p.MutableFaults().selectOnly = true;
            const std::uint8_t connect[] = {0x1B, 'T', 'C', 'N', 'T'};
            // The second pass connects and queues a 20-byte read of the information block, so a
            // reply is waiting when negotiation starts.
            p.WriteBytes(connect, 5);
            auto command = BuildMemoryCommand(printersim::kInfoAddress, 20);
            command[2] = 'R';
            p.WriteBytes(command.data(), command.size());
        });
        ASSERT_TRUE(OpenPortDriver());
        std::uint8_t c0 = ReadPortControl();
        EXPECT_FALSE(NegotiateReverseMode(3)) << selectOnly;
        // The value is compared with the one read right after opening, so any bit the negotiation
        // changed must be undone.
        EXPECT_EQ(ReadPortControl(), c0) << selectOnly;
        EXPECT_TRUE(TerminateReverseMode()) << selectOnly;
        ClosePortDriver();
        EXPECT_EQ(Printer()->CurrentPhase(), printersim::Phase::Compat) << selectOnly;
    }
}

// A port the user may not open, and one another program holds, as the link reports them.
TEST_F(Driver, APortThatRefusesTheUserIsExplainedWithWhatToDo)
{
    // Selects the English texts so the substrings below can be matched.
    resources::SetLanguage("en");
    Change([](printersim::Printer& p) { p.MutableFaults().portDenied = true; });
    std::uint8_t record[10];
    std::uint32_t read = 0;
    EXPECT_FALSE(ReadPrinterStatus("LPT1", record, &read));
    EXPECT_EQ(LastPortProblem().problem, portdriver::PortProblem::PermissionDenied);
    // The problem names the printer's device path, and the explanation quotes it.
    EXPECT_EQ(LastPortProblem().device, PrinterFolder());
    const std::string text = CommunicationErrorText();
    EXPECT_THAT(text, ::testing::HasSubstr(PrinterFolder()));
    EXPECT_THAT(text, ::testing::HasSubstr("\"lp\""));
    EXPECT_THAT(text, ::testing::HasSubstr("log out"));
    EXPECT_EQ(PortPermissionAdvice(), text);

    // Cleared so the next check shows that the driver's own claim records the problem.
    NotePortProblem({});
    EXPECT_FALSE(OpenPortDriver());  // the driver's claim is refused too, and explained alike
    EXPECT_EQ(LastPortProblem().problem, portdriver::PortProblem::PermissionDenied);

    Change([](printersim::Printer& p) { p.MutableFaults().portDenied = false; });
    {
        auto held = Printer();
        EXPECT_FALSE(ReadPrinterStatus("LPT1", record, &read));
        // A port held elsewhere is reported as in use, without the log-out advice given for a
        // denied permission.
        EXPECT_EQ(LastPortProblem().problem, portdriver::PortProblem::InUse);
        EXPECT_THAT(CommunicationErrorText(), ::testing::Not(::testing::HasSubstr("log out")));
    }
    EXPECT_TRUE(ReadPrinterStatus("LPT1", record, &read));
    // The successful open overwrites the earlier problem with None.
    EXPECT_EQ(LastPortProblem().problem, portdriver::PortProblem::None);
    resources::ResetStrings();
}

TEST_F(Driver, ReceiveBytesSplitsAtTheLargestBlock)
{
    std::vector<std::uint8_t> frame(printersim::kVideoSize);
    // The pattern varies with the index, so bytes landing at a wrong offset show up in the final
    // comparison.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint8_t(i * 7 + i / 251);
    Change([&](printersim::Printer& p) { p.Memorise(frame); });
    ASSERT_TRUE(SendConnectCommand("LPT1"));
    auto command = BuildMemoryCommand(printersim::kVideoAddress, 70000);
    command[2] = 'R';
    std::uint32_t sent = 0;
    // The read command goes out over the strobe path, just as ReadPrinterMemory sends it.
    ASSERT_TRUE(SendBytes(command.data(), 11, &sent));

    std::vector<std::uint8_t> buffer(70000);
    std::uint32_t received = 0;
    // One call returns all 70000 bytes, leaves no reply pending and puts the printer back in
    // compatibility mode.
    EXPECT_TRUE(ReceiveBytes(buffer.data(), 70000, &received));
    EXPECT_EQ(received, 70000u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), frame.begin()));
    auto p = Printer();
    EXPECT_EQ(p->GetCounters().negotiations, 2u);  // 65535 and 4465
    EXPECT_FALSE(p->ReplyPending());
    EXPECT_EQ(p->CurrentPhase(), printersim::Phase::Compat);
}
