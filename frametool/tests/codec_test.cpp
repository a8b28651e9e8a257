/*
 * Checks the frame codec: the mapping between colours and 16-bit frame colour codes, and the
 * run-length stream. In that stream a control byte with the high bit set starts a literal of as
 * many bytes as its low seven bits, and any other control byte repeats the next byte that many
 * times.
 */
#include <gmock/gmock.h>

#include <random>

#include "frametool/framecodec.h"

TEST(FrameColourCode, CodesAndColours)
{
    struct Case {
        COLORREF colour;
        std::uint16_t code;
    } const cases[] = {
        {RGB(0, 0, 0), 0x883C}, {RGB(255, 255, 255), 0x88C7}, {RGB(128, 128, 128), 0x8882}, {RGB(0, 0, 255), 0xF64B},
    };
    // The colour printed on failure identifies the failing case.
    for (const Case& c : cases) EXPECT_EQ(ColorToFrameCode(c.colour), c.code) << std::hex << c.colour;
    EXPECT_EQ(FrameCodeToColor(0x88C7), RGB(254, 254, 254));  // white comes back as 254
    EXPECT_EQ(FrameCodeToColor(0x883C), RGB(0, 0, 0));
    EXPECT_EQ(FrameCodeToColor(kTransparentFrameCode), RGB(0, 0, 255));
    EXPECT_EQ(FrameCodeToColor(0x553B), RGB(0, 0, 255));  // judged by the low byte alone
    EXPECT_EQ(FrameCodeToColor(0x0000), RGB(0, 0, 0));    // below every luminance: clamped
}

namespace {

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& input)
{
    // A null output asks only for the stream's size; the second call must fill exactly that much.
    std::vector<std::uint8_t> out(CompressFrameStream(nullptr, 0, input.data(), input.size()));
    EXPECT_EQ(CompressFrameStream(out.data(), out.size(), input.data(), input.size()), out.size());
    return out;
}

}  // namespace

TEST(FrameStream, PacketsOfTheEncoder)
{
    // One value repeated throughout, so every packet is a two-byte repeat.
    std::vector<std::uint8_t> plain(kFramePictureSize, 0x42);
    auto stream = Compress(plain);
    ASSERT_EQ(stream.size(), 698u * 2);  // 697 runs of 127 and one of 57
    EXPECT_EQ(stream[0], 127);
    EXPECT_EQ(stream[stream.size() - 2], 57);

    std::vector<std::uint8_t> noise(kFramePictureSize);
    // Neighbouring bytes never match, so no run forms and every packet is a literal: 697 full
    // literals of 128 bytes and one of 58 make 89,274.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = std::uint8_t(i % 2 ? i / 2 % 251 : 255 - i / 2 % 251);
    auto literal = Compress(noise);
    EXPECT_EQ(literal.size(), 89274u);  // 698 literal packets, over the slot's limit
    EXPECT_EQ(literal[0], 0x80 + 127);

    EXPECT_THAT(Compress({'A', 'B', 'C', 'A', 'A', 'A', 'A', 'A'}),
                ::testing::ElementsAre(0x83, 'A', 'B', 'C', 5, 'A'));
    // A run of three stays inside the literal instead of being split off as a repeat.
    EXPECT_THAT(Compress({'A', 'A', 'A', 'B'}), ::testing::ElementsAre(0x84, 'A', 'A', 'A', 'B'));
}

TEST(FrameStream, OnlyWholePacketsAreStoredButAllAreCounted)
{
    std::vector<std::uint8_t> input{'A', 'B', 'C', 'A', 'A', 'A', 'A', 'A'};
    std::vector<std::uint8_t> out(5, 0xEE);
    // Six bytes are needed but five fit: the literal's four are written, the repeat is not, and
    // the last byte keeps its 0xEE.
    EXPECT_EQ(CompressFrameStream(out.data(), out.size(), input.data(), input.size()), 6u);
    EXPECT_THAT(out, ::testing::ElementsAre(0x83, 'A', 'B', 'C', 0xEE));
}

TEST(FrameStream, RoundTripAndTheLimits)
{
    std::mt19937 random(7);
    std::vector<std::uint8_t> picture(kFramePictureSize);
    // About three bytes in four follow i / 300, giving long runs, and the rest are random, giving
    // literals.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = std::uint8_t(random() % 4 ? i / 300 : random());
    auto stream = Compress(picture);
    std::vector<std::uint8_t> back(kFramePictureSize);
    EXPECT_EQ(ExpandFrameStream(back.data(), back.size(), stream.data(), stream.size()), kFramePictureSize);
    EXPECT_EQ(back, picture);
    // A null output still reports the expanded length.
    EXPECT_EQ(ExpandFrameStream(nullptr, kFramePictureSize, stream.data(), stream.size()), kFramePictureSize);

    // A stream that would expand past the end stops at the packet that would pass it.
    std::vector<std::uint8_t> longer(1398, 0);
    for (std::size_t i = 0; i < longer.size(); i += 2) longer[i] = 127;  // 699 x 127 bytes
    std::vector<std::uint8_t> out(kFramePictureSize);
    // 699 x 127 bytes would be 88,773; after 697 packets (88,519) the next would pass 88,576, so
    // it is not expanded.
    EXPECT_EQ(ExpandFrameStream(out.data(), out.size(), longer.data(), longer.size()), 697u * 127);

    // Packets cut short by the end of the stream are not used.
    const std::uint8_t cutLiteral[] = {0x82, 'A', 'B', 0x85, 'C'};
    // The literal AB expands to 2 bytes; the literal of 5 has only one byte left.
    EXPECT_EQ(ExpandFrameStream(out.data(), out.size(), cutLiteral, sizeof cutLiteral), 2u);
    const std::uint8_t cutRepeat[] = {0x04};
    // A repeat control byte with no value byte.
    EXPECT_EQ(ExpandFrameStream(out.data(), out.size(), cutRepeat, sizeof cutRepeat), 0u);
}
