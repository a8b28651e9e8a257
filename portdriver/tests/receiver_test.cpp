// The block receiver against a scripted printer that answers the nAutoFd/nAck handshake.
#include <gmock/gmock.h>

#include <deque>

#include "portdriver/driverabi.h"
#include "portdriver/portdriver.h"

using namespace portdriver;

namespace {

// Presents each byte as two nibbles: the low one while nAck is low, the high one once nAck is
// high again, each showing after `latency` further status reads.
class ScriptedPrinter final : public PortBackend {
public:
    // answered is how many bytes the printer still acknowledges, with -1 meaning all of them.
    // Every status read is counted through reads, which the caller owns.
    ScriptedPrinter(std::vector<std::uint8_t> bytes, int answered, std::uint64_t* reads)
        : m_bytes(bytes.begin(), bytes.end()), m_answered(answered), m_reads(reads)
    {
    }
    std::array<std::uint16_t, 3> PortBases() override { return {0x378, 0, 0}; }
    std::int32_t Claim(int) override { return 1; }
    std::uint32_t Release(std::int32_t) override { return 1; }
    void SetStandardMode() override {}
    // Each read is counted. After Show, the old status stays for two more reads, and the new one
    // is returned from the third read on.
    std::uint8_t ReadStatus() override
    {
        ++*m_reads;
        if (m_delay > 0) return --m_delay, m_shown;
        return m_shown = m_target;
    }
    std::uint8_t ReadControl() override { return m_control; }
    // Bit 1 set is nAutoFd low. Its falling edge shows the front byte's low nibble with nAck low.
    // Its rising edge, if nAck was low, shows the high nibble with nAck high and takes the byte.
    // With m_answered at 0 the low nibble never shows, so the handshake stalls.
    void WriteControl(std::uint8_t value) override
    {
        bool feedLow = value & 2, wasLow = m_control & 2;
        m_control = value;
        if (feedLow && !wasLow && m_answered != 0 && !m_bytes.empty()) {
            Show(Nibble(m_bytes.front() & 15));
        } else if (!feedLow && wasLow && !(m_target & 0x40) && !m_bytes.empty()) {
            Show(std::uint8_t(Nibble(m_bytes.front() >> 4) | 0x40));
            m_bytes.pop_front();
            if (m_answered > 0) --m_answered;
        }
    }
    void WriteData(std::uint8_t) override {}

private:
    // Nibble bits 0 to 2 go to status bits 3 to 5, and bit 3 goes, inverted, to bit 7: 5 gives
    // 0xA8 and 15 gives 0x38.
    static std::uint8_t Nibble(unsigned n) { return std::uint8_t((n & 7) << 3 | ((n & 8) ? 0 : 0x80)); }
    void Show(std::uint8_t status)
    {
        m_target = status;
        m_delay = 2;
    }
    std::deque<std::uint8_t> m_bytes;
    int m_answered;  // bytes still acknowledged (-1: all)
    std::uint64_t* m_reads;
    // 0xD8 has nAck (0x40) high, the idle state before any byte.
    std::uint8_t m_control = 0x0C, m_shown = 0xD8, m_target = 0xD8;
    int m_delay = 0;
};

struct Received {
    std::uint32_t returned;
    std::vector<std::uint8_t> bytes;
    std::uint64_t statusReads;
};

// Sends count as two bytes, low first, with an out buffer of exactly count bytes filled with 0xEE,
// so that untouched bytes show.
Received Receive(std::vector<std::uint8_t> printerBytes, std::uint16_t count, int answered = -1)
{
    std::uint64_t reads = 0;
    PortDriver driver(std::make_unique<ScriptedPrinter>(std::move(printerBytes), answered, &reads));
    std::vector<std::uint8_t> out(count, 0xEE);
    std::uint8_t in[2] = {std::uint8_t(count), std::uint8_t(count >> 8)};
    std::uint32_t returned = 0x12345678;
    EXPECT_EQ(driver.Control(kReceiveBlock, in, 2, out.data(), count, &returned), kResultSuccess);
    return {returned, out, reads};
}

}  // namespace

TEST(BlockReceiver, TakesTheAnnouncedBytesNibbleByNibble)
{
    // The first two bytes, 0x00 0x05, announce 5 bytes, high byte first.
    Received r = Receive({0x00, 0x05, 0x00, 0xFF, 0x5A, 0xA5, 0x81}, 5);
    EXPECT_EQ(r.returned, 4u);  // one less than the bytes stored
    EXPECT_THAT(r.bytes, ::testing::ElementsAre(0x00, 0xFF, 0x5A, 0xA5, 0x81));
}

TEST(BlockReceiver, EmptyBlocksAndBlocksLongerThanAsked)
{
    // When nothing is stored the driver reports 0 - 1, which wraps to 0xFFFFFFFF.
    EXPECT_EQ(Receive({0x00, 0x00}, 0).returned, 0xFFFFFFFFu);
    Received empty = Receive({0x00, 0x00}, 4);
    EXPECT_EQ(empty.returned, 0xFFFFFFFFu);
    EXPECT_THAT(empty.bytes, ::testing::Each(0xEE));
    // Four bytes are announced but only two asked for, so two are stored and 1 is reported.
    Received longer = Receive({0x00, 0x04, 1, 2, 3, 4}, 2);
    EXPECT_EQ(longer.returned, 1u);
    EXPECT_THAT(longer.bytes, ::testing::ElementsAre(1, 2));
}

TEST(BlockReceiver, APrinterThatStopsAcknowledgingEndsTheBlockWithinOneTimeOut)
{
    // Two length bytes and three data bytes are answered, then nothing.
    Received r = Receive({0x01, 0x00, 1, 2, 3, 4, 5}, 256, 5);
    // 0x01 0x00 announces 256 bytes. After three data bytes the printer stops, and a block cut
    // short reports 0.
    EXPECT_EQ(r.returned, 0u);
    std::uint64_t answered = Receive({0x00, 0x03, 1, 2, 3}, 3).statusReads;
    // One wait ran to its poll limit, but the stalled block may add no more than two limits' worth
    // of reads to an answered one.
    EXPECT_GE(r.statusReads, std::uint64_t(kPollLimit));
    EXPECT_LE(r.statusReads, answered + 2 * kPollLimit);

    Received silent = Receive({0x00, 0x03, 1, 2, 3}, 3, 0);
    EXPECT_EQ(silent.returned, 0u);
    EXPECT_LE(silent.statusReads, std::uint64_t(4 * kPollLimit));  // the two length bytes at most
}
