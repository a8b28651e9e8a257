// The driver's requests and the system port on ppdev, against a fake of the kernel's ppdev
// driver (fakeos.h lists what it models).
#include <gmock/gmock.h>

#include <sys/ioctl.h>
#include <linux/parport.h>
#include <unistd.h>

#include "fakeos.h"
#include "portdriver/driverabi.h"
#include "portdriver/portdriver.h"
#include "portdriver/ppdevbackend.h"
#include "portdriver/ppdevclaim.h"
#include "portdriver/systemport.h"

using namespace portdriver;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The node behind LPT1. The fixture's driver is built on it, and a claim of base 0x378 (888, the
// first base-addr entry below) opens it.
const std::string kPort0 = "/dev/parport0";

// Each test gets its own FakeOs and a PortDriver whose ppdev backend uses kPort0. Everything the
// driver does to the kernel shows in os.Log() and in os.ports.
class PpdevDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        os.ports[kPort0].control = 0x33;  // strobe, autofeed, direction and irq bits set
        // parport2 exists with the fake's defaults but has no base-addr file. So the third base
        // reads as 0, and a base not in the table is claimed through this node.
        os.ports["/dev/parport2"];
        // The first number in each file is the I/O base: 888 is 0x378 and 632 is 0x278. parport1
        // has a base but no node, which the LPT2 claim relies on to fail.
        os.files["/proc/sys/dev/parport/parport0/base-addr"] = "888\t1912\n";
        os.files["/proc/sys/dev/parport/parport1/base-addr"] = "632\t1656\n";
    }
    // Every test must end with no call stuck in the fake and no background ppdev claim still
    // waiting. The tests that leave a claim pending therefore wait for it before they end.
    void TearDown() override
    {
        EXPECT_FALSE(os.hung);
        EXPECT_FALSE(PpdevClaimPending());
    }
    // Passes the vectors' own sizes as the buffer sizes, so a test makes a buffer too short by
    // giving a shorter vector. The byte count the driver reports is not looked at.
    std::uint32_t Call(std::uint32_t code, std::vector<std::uint8_t> in, std::vector<std::uint8_t>& out)
    {
        std::uint32_t returned = 0xABCD;
        return driver.Control(code, in.data(), std::uint32_t(in.size()), out.data(), std::uint32_t(out.size()),
                              &returned);
    }
    // Sends the base as two bytes, low first, and turns the four reply bytes, low first, back into
    // the signed claim result. Four 0xFF bytes give -1.
    std::int32_t Claim(std::uint16_t base)
    {
        std::vector<std::uint8_t> out(4);
        EXPECT_EQ(Call(kClaimPort, {std::uint8_t(base), std::uint8_t(base >> 8)}, out), kResultSuccess);
        // The top byte is shifted as unsigned so that a value of 0x80 or more does not overflow
        // int. The conversion to int32 then makes 0xFFFFFFFE come out as -2.
        return std::int32_t(out[0] | out[1] << 8 | out[2] << 16 | std::uint32_t(out[3]) << 24);
    }
    // Returns the log entries written after a mark taken with os.Log().size(), so a check sees
    // only the calls made since then.
    std::vector<std::string> LogFrom(std::size_t start)
    {
        std::vector<std::string> log = os.Log();
        return {log.begin() + long(start), log.end()};
    }

    // Declared before driver, so it is built first and destroyed last. The driver's destructor
    // still gives back claims through it, as UnloadingGivesBackAForgottenClaim checks.
    FakeOs os;
    PortDriver driver{std::make_unique<PpdevBackend>(os, kPort0)};
};

}  // namespace

TEST_F(PpdevDriver, ReportsTheBaseAddressesOfTheThreePorts)
{
    // Filled with 0xEE so that the zeros of the missing third base show they were written.
    std::vector<std::uint8_t> out(6, 0xEE);
    EXPECT_EQ(Call(kPortBases, {}, out), kResultSuccess);
    EXPECT_THAT(out, ElementsAre(0x78, 0x03, 0x78, 0x02, 0x00, 0x00));  // 888, 632, none
}

TEST_F(PpdevDriver, ClaimsBesideTheLpDriverAndSetsUpStandardMode)
{
    // The claim is made while the lp driver is registered on the port. The expected log has no
    // PPEXCL, so the driver never asks for the port for itself alone.
    ASSERT_TRUE(os.ports[kPort0].lpRegistered);
    std::int32_t handle = Claim(0x378);
    EXPECT_GT(handle, 0);
    // The node is opened nonblocking, claimed, set to forward data and negotiated to compatibility
    // mode, and then its control register is read and rewritten, in that order.
    EXPECT_THAT(os.Log(), ElementsAre("open /dev/parport0 nonblocking", "PPCLAIM", "PPDATADIR 0",
                                    "PPNEGOT " + std::to_string(IEEE1284_MODE_COMPAT), "PPRCONTROL", "PPWCONTROL 1c"));
    EXPECT_EQ(driver.PortBase(), 0x378);

    std::vector<std::uint8_t> out(4);
    std::size_t mark = os.Log().size();
    // The reply 1 means the claim was given back. Releasing the same handle again still succeeds
    // as a request but answers 0.
    EXPECT_EQ(Call(kReleasePort, {std::uint8_t(handle), 0, 0, 0}, out), kResultSuccess);
    EXPECT_THAT(out, ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPRELEASE", "close"));
    EXPECT_EQ(Call(kReleasePort, {std::uint8_t(handle), 0, 0, 0}, out), kResultSuccess);
    EXPECT_THAT(out, ElementsAre(0, 0, 0, 0));  // not a claim any more
}

TEST_F(PpdevDriver, APortHeldByAnotherDriverGivesMinusTwoInTimeAndTheClaimIsCleanedUpLater)
{
    // heldElsewhere makes PPCLAIM wait in the fake until LetGo. The driver must give up on its own
    // and answer kClaimInUse while that kernel call is still outstanding.
    os.ports[kPort0].heldElsewhere = true;
    EXPECT_EQ(Claim(0x378), kClaimInUse);
    EXPECT_EQ(driver.PortBase(), 0x378);  // kept all the same
    EXPECT_THAT(os.Log(), Not(Contains(StartsWith("PPWCONTROL"))));
    std::vector<std::uint8_t> none;
    EXPECT_EQ(Call(kWriteControl, {0x04}, none), kResultSuccess);  // no claim: nothing is written
    EXPECT_EQ(os.ports[kPort0].control, 0x33);

    // While the first claim still waits in the kernel, another one fails at once instead of
    // queueing behind ppdev's lock.
    std::size_t mark = os.Log().size();
    EXPECT_EQ(Claim(0x378), kClaimInUse);
    EXPECT_THAT(LogFrom(mark), Not(Contains("PPCLAIM")));

    os.LetGo(kPort0);  // the other driver is done: the waiting claim is released and closed
    EXPECT_TRUE(os.WaitAllClosed(5));
    // Polls up to 500 times, a millisecond apart, for the driver's pending claim to finish, so
    // that the next claim and TearDown find it gone.
    for (int i = 0; i < 500 && PpdevClaimPending(); ++i) usleep(1000);
    EXPECT_FALSE(os.ports[kPort0].claimed);
    EXPECT_GT(Claim(0x378), 0);
}

// A denied node, a node without a port and a missing node all come back as kClaimNoPort, and none
// of them may leave a descriptor open.
TEST_F(PpdevDriver, PortsThatCannotBeClaimedGiveMinusOne)
{
    os.ports[kPort0].denied = true;
    EXPECT_EQ(Claim(0x378), kClaimNoPort);
    os.ports[kPort0].denied = false;
    os.ports[kPort0].present = false;  // a node without a port behind it
    EXPECT_EQ(Claim(0x378), kClaimNoPort);
    EXPECT_EQ(Claim(0x278), kClaimNoPort);  // LPT2's node is missing
    EXPECT_EQ(os.OpenFds(), 0);
    // None of the attempts asked for exclusive access.
    EXPECT_THAT(os.Log(), Not(Contains("PPEXCL")));
}

// 0x3BC is none of the reported bases (0x378, 0x278, 0), so the claim falls to the third node,
// parport2. PortBase still reports the base that was asked for.
TEST_F(PpdevDriver, AnUnknownBaseIsClaimedAsLpt3)
{
    EXPECT_GT(Claim(0x3BC), 0);
    EXPECT_EQ(os.Log().front(), "open /dev/parport2 nonblocking");
    EXPECT_EQ(driver.PortBase(), 0x3BC);
}

TEST_F(PpdevDriver, RegisterRequests)
{
    Claim(0x378);
    std::vector<std::uint8_t> none, one(1);
    std::size_t mark = os.Log().size();
    // 0xFF comes out as 0xDF: bit 5, the direction bit, is cleared, so a control write cannot turn
    // the data lines around.
    EXPECT_EQ(Call(kWriteControl, {0xFF}, none), kResultSuccess);
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPWCONTROL df"));  // bit 5 forced to 0

    // With control at 0x2C, kSendByte writes the data, reads control, then pulses strobe. 0x2C
    // with bit 5 cleared and bit 0 set is 0x0D, then it goes back to 0x0C.
    os.ports[kPort0].control = 0x2C;
    mark = os.Log().size();
    EXPECT_EQ(Call(kSendByte, {0x5A}, none), kResultSuccess);
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPWDATA 5a", "PPRCONTROL", "PPWCONTROL 0d", "PPWCONTROL 0c"));

    os.ports[kPort0].status = 0x5F;
    EXPECT_EQ(Call(kReadStatus, {}, one), kResultSuccess);
    EXPECT_EQ(one[0], 0x5F);
    EXPECT_EQ(Call(kReadControl, {}, one), kResultSuccess);
    // 0x0C is the value the strobe pulse above left in the register.
    EXPECT_EQ(one[0], 0x0C);
    mark = os.Log().size();
    EXPECT_EQ(Call(kWriteData, {0x81}, none), kResultSuccess);
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPWDATA 81"));
}

TEST_F(PpdevDriver, CodesOutsideTheTableAndShortBuffers)
{
    std::vector<std::uint8_t> none, one(1);
    // Codes outside the request table, including one with the top bit set, are refused as
    // unsupported.
    for (std::uint32_t code : {10u, 255u, 0x80000000u}) EXPECT_EQ(Call(code, {}, none), kErrorNotSupported) << code;
    // Closing and the version query need no buffers.
    EXPECT_EQ(Call(kCloseHandle, {}, none), kResultClosed);
    EXPECT_EQ(Call(kGetVersion, {}, none), kResultSuccess);
    // Each short reply buffer is refused before anything reaches the kernel: the bases need 6
    // bytes, a claim needs 4, and a receive needs as many as it asks for. The empty log at the end
    // checks this.
    EXPECT_EQ(Call(kPortBases, {}, one), kErrorInvalidParameter);
    EXPECT_EQ(Call(kClaimPort, {0x78, 0x03}, one), kErrorInvalidParameter);
    EXPECT_EQ(Call(kReceiveBlock, {16, 0}, one), kErrorInvalidParameter);  // room for 1 of 16
    EXPECT_TRUE(os.Log().empty());
}

TEST_F(PpdevDriver, UnloadingGivesBackAForgottenClaim)
{
    {
        // A driver that is destroyed while it still holds a claim releases the claim and closes
        // its descriptor.
        PortDriver scoped{std::make_unique<PpdevBackend>(os, kPort0)};
        std::vector<std::uint8_t> out(4);
        std::uint32_t returned = 0;
        std::uint8_t base[2] = {0x78, 0x03};
        // The result is not checked; only the fake's claimed flag shows that the claim happened.
        scoped.Control(kClaimPort, base, 2, out.data(), 4, &returned);
        EXPECT_TRUE(os.ports[kPort0].claimed);
    }
    EXPECT_FALSE(os.ports[kPort0].claimed);
    EXPECT_EQ(os.OpenFds(), 0);
}

namespace {

// Builds a device ID as the printer sends it: two length bytes, high first unless lowFirst, then
// the text. The length counts its own two bytes, so RawId(23, false, ...) with 21 characters gives
// 0x00, 0x17 and then the text.
std::vector<std::uint8_t> RawId(std::size_t length, bool lowFirst, const std::string& text)
{
    std::vector<std::uint8_t> bytes{std::uint8_t(length >> 8), std::uint8_t(length)};
    if (lowFirst) std::swap(bytes[0], bytes[1]);
    for (char c : text) bytes.push_back(std::uint8_t(c));
    return bytes;
}

// Opens LPT1 against the fake. SetUp makes parport0 the only node, with a 23-byte device ID and a
// ten-byte status record.
class PpdevSystemPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakePort& port = os.ports[kPort0];
        port.deviceId = RawId(23, false, "MFG:Orvo;MDL:QPX-R70;");
        port.statusRecord = {0, 0x70, 10, 3, 1, 0, 0, 0, 0, 0};
    }
    void TearDown() override
    {
        EXPECT_FALSE(os.hung);
        // No test may leave a descriptor open, whether the port was opened, refused or closed.
        EXPECT_EQ(os.OpenFds(), 0);
    }
    std::unique_ptr<SystemPort> Open(PortOpenError* error = nullptr)
    {
        return OpenSystemPortDevice("LPT1", device, os, error);
    }
    FakeOs os;
    PortDevice device;  // ppdev:/dev/parport0
};

}  // namespace

// Device IDs as the printer sends them in nibble mode (length bytes first).
TEST_F(PpdevSystemPort, ReadsTheDeviceIdTheWayPrintingSystemsReadRealIds)
{
    const std::string id = "MFG:Orvo;MDL:QPX-R70;";
    const std::string longId = "MFG:Orvo;MDL:QPX-R70;DES:" + std::string(300, 'x') + ";";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> expected;
    } const cases[] = {
        {"length high byte first", RawId(id.size() + 2, false, id), id},
        {"length low byte first", RawId(id.size() + 2, true, id), id},
        {"length past the bytes read", RawId(200, false, id), id},
        {"length shorter than the text", RawId(14, false, id), id.substr(0, 12)},
        {"trailing NUL and line end", RawId(id.size() + 5, false, id + "\r\n" + std::string(1, '\0')), id},
        {"too short", RawId(13, false, "MFG:O;MDL:Q"), std::nullopt},
        {"too short once trimmed", RawId(16, false, "MFG:x;MD\n\n\n\n\n"), std::nullopt},
        {"control character", RawId(id.size() + 2, false, "MFG:Orvo;\x01MDL:QPX-R70;"), std::nullopt},
        {"eight-bit character", RawId(id.size() + 2, false, "MFG:Orvo;MDL:QPX-R70\xff"), std::nullopt},
        {"only the length", {0, 2}, std::nullopt},
        {"nothing", {}, std::nullopt},
        {"longer than the buffer", RawId(longId.size() + 2, false, longId), longId.substr(0, 255)},
    };
    // Each case reopens the port with new ID bytes. The cases accept a 12-character ID and refuse
    // an 11-character one, cut the text to the announced length, and keep at most 255 characters.
    for (const Case& c : cases) {
        os.ports[kPort0].deviceId = c.bytes;
        os.ClearLog();
        auto port = Open();
        ASSERT_TRUE(port) << c.name;
        EXPECT_EQ(port->DeviceId(), c.expected) << c.name;
        // Closing must give the claim back and leave the port in compatibility mode. The ID read
        // negotiated nibble mode with the device-ID flag and never asked for exclusive access.
        port.reset();
        EXPECT_FALSE(os.ports[kPort0].claimed) << c.name;
        EXPECT_EQ(os.ports[kPort0].mode, IEEE1284_MODE_COMPAT) << c.name;
        EXPECT_THAT(os.Log(), Contains("PPNEGOT " + std::to_string(IEEE1284_MODE_NIBBLE | IEEE1284_DEVICEID))) << c.name;
        EXPECT_THAT(os.Log(), Not(Contains("PPEXCL"))) << c.name;
    }
}

TEST_F(PpdevSystemPort, WritesInCompatibilityModeAndReadsTheStatusRecordInNibbleMode)
{
    auto port = Open();
    ASSERT_TRUE(port);
    const std::uint8_t connect[] = {0x1B, 'T', 'C', 'N', 'T'};
    // The five bytes reach the printer unchanged in compatibility mode.
    EXPECT_EQ(port->Write(connect, 5), 5);
    EXPECT_THAT(os.ports[kPort0].written, ElementsAre(0x1B, 'T', 'C', 'N', 'T'));
    std::uint8_t record[10] = {};
    // The ten-byte status record comes back in nibble mode; its second byte, 0x70, was set in
    // SetUp.
    EXPECT_EQ(port->Read(record, 10), 10);
    EXPECT_EQ(record[1], 0x70);
    EXPECT_EQ(os.ports[kPort0].mode, IEEE1284_MODE_COMPAT);  // left again after the read
    EXPECT_THAT(os.Log(), Contains("PPNEGOT " + std::to_string(IEEE1284_MODE_NIBBLE)));
}

// A printer that is busy, off or silent ends every operation within its time-out.
TEST_F(PpdevSystemPort, EveryOperationEndsWithinItsTimeOut)
{
    enum class Op { Write, Read, DeviceId };
    struct Case {
        const char* name;
        FakePort::Printer printer;
        Op op;
        long result;              // bytes moved (-1 failed; for the ID, 1 when one was read)
        std::uint64_t atLeastMs, atMostMs;
    } const cases[] = {
        {"busy printer, write", FakePort::Printer::Busy, Op::Write, 0, 1000, 1100},
        {"printer off, write", FakePort::Printer::Off, Op::Write, 0, 0, 1100},
        {"silent printer, status", FakePort::Printer::Silent, Op::Read, 0, 5000, 5100},
        {"printer off, status", FakePort::Printer::Off, Op::Read, -1, 0, 100},
        {"silent printer, device ID", FakePort::Printer::Silent, Op::DeviceId, -1, 5000, 5100},
        {"printer off, device ID", FakePort::Printer::Off, Op::DeviceId, -1, 0, 100},
        {"busy printer, status", FakePort::Printer::Busy, Op::Read, 10, 0, 10},
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case to restore the device ID and status record, and the
        // printer's behaviour is then set for that case.
        SetUp();
        os.ports[kPort0].printer = c.printer;
        auto port = Open();
        ASSERT_TRUE(port) << c.name;
        // Only the total write time-out is set, to 1000 ms. Busy writes end between 1000 and 1100
        // ms, while the status and ID reads of a silent printer run to five seconds.
        PortTimeouts timeouts;
        timeouts.writeTotal = 1000;
        port->SetTimeouts(timeouts);
        std::uint8_t buffer[10] = {1, 2, 3, 4, 5};
        // Time is read from os.Microseconds() before and after the operation and compared in whole
        // milliseconds.
        std::uint64_t start = os.Microseconds();
        long result = 0;
        switch (c.op) {
        case Op::Write: result = port->Write(buffer, 5); break;
        case Op::Read: result = port->Read(buffer, 10); break;
        case Op::DeviceId: result = port->DeviceId() ? 1 : -1; break;
        }
        std::uint64_t ms = (os.Microseconds() - start) / 1000;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_GE(ms, c.atLeastMs) << c.name;
        EXPECT_LE(ms, c.atMostMs) << c.name;
        EXPECT_FALSE(os.hung) << c.name;
    }
}

TEST_F(PpdevSystemPort, OpeningTellsWhyAPortCannotBeUsed)
{
    PortOpenError error;
    // A refused open reports both why and which node: here a denied permission, then a port held
    // by another driver, then a missing node.
    os.ports[kPort0].denied = true;
    EXPECT_FALSE(Open(&error));
    EXPECT_EQ(error.problem, PortProblem::PermissionDenied);
    EXPECT_EQ(error.device, kPort0);

    os.ports[kPort0].denied = false;
    os.ports[kPort0].heldElsewhere = true;
    EXPECT_FALSE(Open(&error));
    EXPECT_EQ(error.problem, PortProblem::InUse);
    EXPECT_FALSE(Open(&error));  // at once: the first claim still waits in the kernel
    EXPECT_EQ(error.problem, PortProblem::InUse);
    os.LetGo(kPort0);
    EXPECT_TRUE(os.WaitAllClosed(5));
    // Waits for the background claim to end before the node is removed, as the driver test does.
    for (int i = 0; i < 500 && PpdevClaimPending(); ++i) usleep(1000);

    os.ports.erase(kPort0);
    EXPECT_FALSE(Open(&error));
    EXPECT_EQ(error.problem, PortProblem::NoPort);
    // With parport0 gone and no other node present, these names open nothing.
    for (const char* name : {"LPT4", "COM1", "LPT3"}) EXPECT_FALSE(OpenSystemPortDevice(name, device, os)) << name;
    os.ports["/dev/parport1"];
    // The name is matched without regard to case, and a successful open sets the error back to
    // None.
    EXPECT_TRUE(OpenSystemPortDevice("lpt2", device, os, &error));
    EXPECT_EQ(error.problem, PortProblem::None);
}

TEST_F(PpdevSystemPort, TheReleasePulsesNInitInCompatibilityMode)
{
    // A nibble-mode read comes first, so the reset starts from a port that has been out of
    // compatibility mode.
    auto port = Open();
    ASSERT_TRUE(port);
    std::uint8_t record[10];
    port->Read(record, 10);
    os.ClearLog();
    EXPECT_TRUE(port->Reset());
    // The control register is read and nInit, bit 2, is pulsed low: 0x0C with bit 2 cleared is
    // 0x08, then it goes back to 0x0C.
    EXPECT_THAT(os.Log(), ElementsAre("PPRCONTROL", "PPWCONTROL 08", "PPWCONTROL 0c"));
    EXPECT_EQ(os.ports[kPort0].mode, IEEE1284_MODE_COMPAT);
}
