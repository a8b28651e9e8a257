/*
 * Converts colours to and from 16-bit frame codes, and packs or unpacks frame streams. Packing is
 * greedy: four or more equal bytes become a repeat packet, and anything else joins a literal
 * packet. A literal packet ends before the next such run or at 127 bytes. Without output the
 * packer only measures, so a caller can size a buffer and pack again. Unpacking stops at a
 * truncated packet or at one that would overflow the output.
 */
#include "frametool/framecodec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kLongestPacket = 127;
constexpr std::size_t kShortestRun = 4;

// Length of the run of bytes equal to input[at]. It is at least 1 and at most 127, so it always
// fits the low seven bits of a control byte.
std::size_t RunAt(const std::uint8_t* input, std::size_t length, std::size_t at)
{
    std::size_t run = 1;
    while (at + run < length && run < kLongestPacket && input[at + run] == input[at]) ++run;
    return run;
}

}  // namespace

std::uint16_t ColorToFrameCode(COLORREF color)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    // The luma weights sum to 65536, so y stays within 0..255 and luminance spans 60..199, never
    // the transparent low byte 0x3B. White gives y 255, luminance 0xC7 and both differences 8,
    // which makes code 0x88C7.
    const int y = (19595 * r + 38470 * g + 7471 * b) >> 16;
    const int luminance = 60 + ((140 * y) >> 8);
    const int red = std::clamp(r - y + 128, 0, 255) >> 4;
    const int blue = std::clamp(b - y + 128, 0, 255) >> 4;
    return std::uint16_t(luminance | red << 8 | blue << 12);
}

COLORREF FrameCodeToColor(std::uint16_t code)
{
    if ((code & 0xFF) == (kTransparentFrameCode & 0xFF)) return RGB(0, 0, 255);
    const int y = ((code & 0xFF) - 60) * 256 / 140;
    const int dr = (((code >> 8) & 15) - 8) * 16;
    const int db = ((code >> 12) - 8) * 16;
    // Green is recovered from y and the two differences by inverting the luma weights. Code 0x88C7
    // decodes to (254, 254, 254).
    const int g = int((std::int64_t(y) * 65536 - 12714 * db - 33358 * dr) / 65536);
    return RGB(std::clamp(y + dr, 0, 255), std::clamp(g, 0, 255), std::clamp(y + db, 0, 255));
}

std::size_t CompressFrameStream(std::uint8_t* output, std::size_t outputSize, const std::uint8_t* input,
                                std::size_t inputLength)
{
    std::size_t written = 0;
    auto emit = [&](std::uint8_t control, const std::uint8_t* data, std::size_t count) {
        // Once one packet misses, written already exceeds outputSize and no later packet fits. The
        // output therefore holds a prefix of whole packets while the count goes on.
        if (output && written + 1 + count <= outputSize) {
            output[written] = control;
            std::memcpy(output + written + 1, data, count);
        }
        written += 1 + count;
    };
    std::size_t i = 0;
    while (i < inputLength) {
        std::size_t run = RunAt(input, inputLength, i);
        if (run >= kShortestRun) {
            emit(std::uint8_t(run), input + i, 1);
            i += run;
            continue;
        }
        std::size_t start = i;
        do ++i;
        while (i < inputLength && i - start < kLongestPacket && RunAt(input, inputLength, i) < kShortestRun);
        emit(std::uint8_t(0x80 + (i - start)), input + start, i - start);
    }
    return written;
}

std::size_t ExpandFrameStream(std::uint8_t* output, std::size_t outputSize, const std::uint8_t* stream,
                              std::size_t streamLength)
{
    std::size_t in = 0, out = 0;
    while (in < streamLength && out < outputSize) {
        const std::uint8_t control = stream[in];
        const std::size_t n = control & 0x7F;
        const bool literal = control & 0x80;
        const std::size_t needed = literal ? 1 + n : 2;
        if (in + needed > streamLength || out + n > outputSize) break;  // cut short, or past the end
        if (output) {
            if (literal)
                std::memcpy(output + out, stream + in + 1, n);
            else
                std::memset(output + out, stream[in + 1], n);
        }
        in += needed;
        out += n;
    }
    return out;
}
