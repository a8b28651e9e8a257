// Arbitrary printer replies through the code that takes them apart: device IDs (raw, with
// their length bytes, then field lookups), status lines of a reverse-channel block as the
// driver's block receiver polls them, frame-stream replies as the slot reader counts their
// packets, and frame streams through the frame decoder.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frametool/framecodec.h"
#include "frametool/frameencoder.h"
#include "frametool/frametransfer.h"
#include "portdriver/driverabi.h"
#include "portdriver/portdriver.h"
#include "portdriver/rawdeviceid.h"
#include "printerlink/printerlink.h"

namespace {

// A printer whose status register gives the input's bytes in turn (then 0xFF).
class ReplayedLines final : public portdriver::PortBackend {
public:
    ReplayedLines(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::array<std::uint16_t, 3> PortBases() override { return {0x378, 0, 0}; }
    std::int32_t Claim(int) override { return 1; }
    std::uint32_t Release(std::int32_t) override { return 1; }
    void SetStandardMode() override {}
    std::uint8_t ReadStatus() override { return m_at < m_size ? m_data[m_at++] : 0xFF; }
    std::uint8_t ReadControl() override { return m_control; }
    void WriteControl(std::uint8_t value) override { m_control = value; }
    void WriteData(std::uint8_t) override {}

private:
    const std::uint8_t* m_data;
    std::size_t m_size, m_at = 0;
    std::uint8_t m_control = 0x0C;
};

void LookUpFields(const std::string& id, std::size_t outputSize)
{
    std::vector<char> output(outputSize + 1);
    for (const char* key : {"MFG", "MDL", "CMD", "DES", "M", ""})
        if (GetDeviceIdField(id.c_str(), key, output.data(), outputSize) && std::strlen(output.data()) >= outputSize)
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Device IDs: raw as read from the port, and the text as it stands.
    if (auto id = portdriver::ParseRawDeviceId(data, size)) {
        if (id->size() > portdriver::kDeviceIdTextMax) __builtin_trap();
        LookUpFields(*id, 256);
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();  // up to the first NUL, as the port hands it over
    LookUpFields(text, size > 0 ? data[0] % 64 : 0);

    // A reverse-channel block: the request size from the first two bytes, the lines after.
    if (size >= 2) {
        std::uint16_t count = std::uint16_t(data[0] | (data[1] & 0x0F) << 8);
        portdriver::PortDriver driver(std::make_unique<ReplayedLines>(data + 2, size - 2));
        std::vector<std::uint8_t> out(count);
        std::uint32_t returned = 0;
        std::uint8_t in[2] = {data[0], std::uint8_t(data[1] & 0x0F)};
        driver.Control(portdriver::kReceiveBlock, in, 2, out.data(), count, &returned);
        if (returned != 0 && returned != 0xFFFFFFFFu && returned >= count) __builtin_trap();
    }

    // A reply to a slot read, and a frame stream to show.
    std::uint32_t counted = 0, expanded = 0;
    CountFramePackets(data, std::uint32_t(size), size > 0 ? data[0] * 300u : 0, counted, expanded);
    if (counted > size) __builtin_trap();
    std::vector<std::uint8_t> picture(kFramePictureSize);
    if (ExpandFrameStream(picture.data(), picture.size(), data, size) > picture.size()) __builtin_trap();
    if (BitmapPtr frame = DecodeFrameStream(data, size))
        if (frame->Width() != kFrameWidth || frame->Height() != kFrameHeight) __builtin_trap();
    return 0;
}
