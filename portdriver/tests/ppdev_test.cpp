// The driver's requests on the ppdev backend, against a fake of the kernel's ioctl layer.
#include <gmock/gmock.h>

#include <sys/ioctl.h>
#include <linux/parport.h>

#include "fakeos.h"
#include "portdriver/driverabi.h"
#include "portdriver/portdriver.h"
#include "portdriver/ppdevbackend.h"
#include "portdriver/systemport.h"

using namespace portdriver;
using ::testing::ElementsAre;

namespace {

class PpdevDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        os.ports["/dev/parport0"].control = 0x33;  // strobe, autofeed, direction and irq bits set
        os.ports["/dev/parport2"];
        os.files["/proc/sys/dev/parport/parport0/base-addr"] = "888\t1912\n";
        os.files["/proc/sys/dev/parport/parport1/base-addr"] = "632\t1656\n";
    }
    std::uint32_t Call(std::uint32_t code, std::vector<std::uint8_t> in, std::vector<std::uint8_t>& out)
    {
        std::uint32_t returned = 0xABCD;
        return driver.Control(code, in.data(), std::uint32_t(in.size()), out.data(), std::uint32_t(out.size()),
                              &returned);
    }
    std::int32_t Claim(std::uint16_t base)
    {
        std::vector<std::uint8_t> out(4);
        EXPECT_EQ(Call(kClaimPort, {std::uint8_t(base), std::uint8_t(base >> 8)}, out), kResultSuccess);
        return std::int32_t(out[0] | out[1] << 8 | out[2] << 16 | std::uint32_t(out[3]) << 24);
    }
    std::vector<std::string> LogFrom(std::size_t start) { return {os.log.begin() + long(start), os.log.end()}; }

    FakeOs os;
    PortDriver driver{std::make_unique<PpdevBackend>(os, "/dev/parport0")};
};

}  // namespace

TEST_F(PpdevDriver, ReportsTheBaseAddressesOfTheThreePorts)
{
    std::vector<std::uint8_t> out(6, 0xEE);
    EXPECT_EQ(Call(kPortBases, {}, out), kResultSuccess);
    EXPECT_THAT(out, ElementsAre(0x78, 0x03, 0x78, 0x02, 0x00, 0x00));  // 888, 632, none
}

TEST_F(PpdevDriver, ClaimsExclusivelyAndSetsUpStandardMode)
{
    std::int32_t handle = Claim(0x378);
    EXPECT_GT(handle, 0);
    EXPECT_THAT(os.log, ElementsAre("open /dev/parport0", "PPEXCL", "PPCLAIM", "PPDATADIR 0",
                                    "PPNEGOT " + std::to_string(IEEE1284_MODE_COMPAT), "PPRCONTROL", "PPWCONTROL 1c"));
    EXPECT_EQ(driver.PortBase(), 0x378);

    std::vector<std::uint8_t> out(4);
    std::size_t mark = os.log.size();
    EXPECT_EQ(Call(kReleasePort, {std::uint8_t(handle), 0, 0, 0}, out), kResultSuccess);
    EXPECT_THAT(out, ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPRELEASE", "close"));
    EXPECT_EQ(Call(kReleasePort, {std::uint8_t(handle), 0, 0, 0}, out), kResultSuccess);
    EXPECT_THAT(out, ElementsAre(0, 0, 0, 0));  // not a claim any more
}

TEST_F(PpdevDriver, FailedClaimsGiveMinusOneOrMinusTwoAndTouchNoRegister)
{
    os.ports["/dev/parport0"].claimedElsewhere = true;
    EXPECT_EQ(Claim(0x378), kClaimInUse);
    EXPECT_EQ(driver.PortBase(), 0x378);  // kept all the same
    EXPECT_THAT(os.log, ::testing::Not(::testing::Contains(::testing::StartsWith("PPWCONTROL"))));
    std::vector<std::uint8_t> none;
    EXPECT_EQ(Call(kWriteControl, {0x04}, none), kResultSuccess);  // no claim: nothing is written
    EXPECT_EQ(os.ports["/dev/parport0"].control, 0x33);
    EXPECT_EQ(os.openFds(), 0);

    EXPECT_EQ(Claim(0x278), kClaimNoPort);  // LPT2's device is missing
}

TEST_F(PpdevDriver, AnUnknownBaseIsClaimedAsLpt3)
{
    EXPECT_GT(Claim(0x3BC), 0);
    EXPECT_EQ(os.log.front(), "open /dev/parport2");
    EXPECT_EQ(driver.PortBase(), 0x3BC);
}

TEST_F(PpdevDriver, RegisterRequests)
{
    Claim(0x378);
    std::vector<std::uint8_t> none, one(1);
    std::size_t mark = os.log.size();
    EXPECT_EQ(Call(kWriteControl, {0xFF}, none), kResultSuccess);
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPWCONTROL df"));  // bit 5 forced to 0

    os.ports["/dev/parport0"].control = 0x2C;
    mark = os.log.size();
    EXPECT_EQ(Call(kSendByte, {0x5A}, none), kResultSuccess);
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPWDATA 5a", "PPRCONTROL", "PPWCONTROL 0d", "PPWCONTROL 0c"));

    os.ports["/dev/parport0"].status = 0x5F;
    EXPECT_EQ(Call(kReadStatus, {}, one), kResultSuccess);
    EXPECT_EQ(one[0], 0x5F);
    EXPECT_EQ(Call(kReadControl, {}, one), kResultSuccess);
    EXPECT_EQ(one[0], 0x0C);
    mark = os.log.size();
    EXPECT_EQ(Call(kWriteData, {0x81}, none), kResultSuccess);
    EXPECT_THAT(LogFrom(mark), ElementsAre("PPWDATA 81"));
}

TEST_F(PpdevDriver, CodesOutsideTheTableAndShortBuffers)
{
    std::vector<std::uint8_t> none, one(1);
    for (std::uint32_t code : {10u, 255u, 0x80000000u}) EXPECT_EQ(Call(code, {}, none), kErrorNotSupported) << code;
    EXPECT_EQ(Call(kCloseHandle, {}, none), kResultClosed);
    EXPECT_EQ(Call(kGetVersion, {}, none), kResultSuccess);
    EXPECT_EQ(Call(kPortBases, {}, one), kErrorInvalidParameter);
    EXPECT_EQ(Call(kClaimPort, {0x78, 0x03}, one), kErrorInvalidParameter);
    EXPECT_EQ(Call(kReceiveBlock, {16, 0}, one), kErrorInvalidParameter);  // room for 1 of 16
    EXPECT_TRUE(os.log.empty());
}

TEST_F(PpdevDriver, UnloadingGivesBackAForgottenClaim)
{
    {
        PortDriver scoped{std::make_unique<PpdevBackend>(os, "/dev/parport0")};
        std::vector<std::uint8_t> out(4);
        std::uint32_t returned = 0;
        std::uint8_t base[2] = {0x78, 0x03};
        scoped.Control(kClaimPort, base, 2, out.data(), 4, &returned);
        EXPECT_TRUE(os.ports["/dev/parport0"].claimed);
    }
    EXPECT_FALSE(os.ports["/dev/parport0"].claimed);
    EXPECT_EQ(os.openFds(), 0);
}

// Device IDs as the printer sends them through ppdev in nibble mode (length bytes first).
TEST(PpdevDeviceId, IsReadTheWayPrintingSystemsReadRealIds)
{
    auto raw = [](std::size_t length, bool lowFirst, std::string text) {
        std::vector<std::uint8_t> bytes{std::uint8_t(length >> 8), std::uint8_t(length)};
        if (lowFirst) std::swap(bytes[0], bytes[1]);
        for (char c : text) bytes.push_back(std::uint8_t(c));
        return bytes;
    };
    const std::string id = "MFG:Orvo;MDL:QPX-R70;";
    const std::string longId = "MFG:Orvo;MDL:QPX-R70;DES:" + std::string(300, 'x') + ";";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> expected;
    } const cases[] = {
        {"length high byte first", raw(id.size() + 2, false, id), id},
        {"length low byte first", raw(id.size() + 2, true, id), id},
        {"length past the bytes read", raw(200, false, id), id},
        {"length shorter than the text", raw(14, false, id), id.substr(0, 12)},
        {"trailing NUL and line end", raw(id.size() + 5, false, id + "\r\n" + std::string(1, '\0')), id},
        {"too short", raw(13, false, "MFG:O;MDL:Q"), std::nullopt},
        {"too short once trimmed", raw(16, false, "MFG:x;MD\n\n\n\n\n"), std::nullopt},
        {"control character", raw(id.size() + 2, false, "MFG:Orvo;\x01MDL:QPX-R70;"), std::nullopt},
        {"eight-bit character", raw(id.size() + 2, false, "MFG:Orvo;MDL:QPX-R70\xff"), std::nullopt},
        {"only the length", {0, 2}, std::nullopt},
        {"nothing", {}, std::nullopt},
        {"longer than the buffer", raw(longId.size() + 2, false, longId), longId.substr(0, 255)},
    };
    for (const Case& c : cases) {
        FakeOs os;
        os.ports["/dev/lp0"];
        os.ports["/dev/parport0"].deviceId = c.bytes;
        PortDevice device;
        auto port = OpenSystemPortDevice("LPT1", device, os);
        ASSERT_TRUE(port) << c.name;
        EXPECT_EQ(port->DeviceId(), c.expected) << c.name;
        EXPECT_FALSE(os.ports["/dev/parport0"].claimed) << c.name;
        EXPECT_EQ(os.ports["/dev/parport0"].mode, IEEE1284_MODE_COMPAT) << c.name;
    }
}

TEST(LpSystemPort, WritesResetsAndPortNames)
{
    FakeOs os;
    os.ports["/dev/lp0"];
    os.ports["/dev/lp1"];
    PortDevice device;
    EXPECT_FALSE(OpenSystemPortDevice("LPT4", device, os));
    EXPECT_FALSE(OpenSystemPortDevice("COM1", device, os));
    EXPECT_FALSE(OpenSystemPortDevice("LPT3", device, os));  // /dev/lp2 is missing
    EXPECT_TRUE(OpenSystemPortDevice("lpt2", device, os));
    auto port = OpenSystemPortDevice("LPT1", device, os);
    ASSERT_TRUE(port);
    EXPECT_TRUE(port->SetWriteTimeout(1000));
    const std::uint8_t reset[] = {0x1B, 'R'};
    EXPECT_EQ(port->Write(reset, 2), 2);
    EXPECT_THAT(os.ports["/dev/lp0"].written, ElementsAre(0x1B, 'R'));
    EXPECT_TRUE(port->Reset());
    EXPECT_EQ(os.ports["/dev/lp0"].resets, 1);
    port.reset();
    EXPECT_EQ(os.openFds(), 0);
}
