/*
 * SetUp creates an emulated QPX-R70 printer in the test folder, points Printer\Device at it with a
 * "sim:" prefix, and installs the fixture's clock and message recorder. TearDown closes the driver
 * and, unless checkHandshakes is cleared, checks that the printer counted no refused bytes or
 * protocol errors. It then puts back the clock and message hooks that were there before.
 */
#include "printerlink/tests/linkfixture.h"

#include "platform/registry.h"

void EmulatedPrinterTest::SetUp()
{
    ASSERT_TRUE(printersim::Printer::Create(PrinterFolder(), "QPX-R70", nullptr));
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    ASSERT_TRUE(WriteRegistryString("Printer", "Device", "sim:" + PrinterFolder()));
    m_oldClock = SetLinkClock(&clock);
    m_oldMessages = SetLinkMessages(&messages);
}

void EmulatedPrinterTest::TearDown()
{
    ClosePortDriver();
    if (checkHandshakes)
        if (auto printer = Printer()) {
            EXPECT_EQ(printer->GetCounters().refusedBytes, 0u);
            EXPECT_EQ(printer->GetCounters().protocolErrors, 0u);
        }
    SetLinkClock(m_oldClock);
    SetLinkMessages(m_oldMessages);
}

std::unique_ptr<printersim::Printer> EmulatedPrinterTest::Printer()
{
    return printersim::Printer::Open(PrinterFolder(), false);
}
