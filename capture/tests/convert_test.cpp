// The conversions and the rescaling, on small hand-made frames.
#include <gmock/gmock.h>

#include "capture/captureconvert.h"

using namespace capture;

namespace {

// Fills a whole frame with one repeated four-byte group (cr, y, cb, y). Each group covers two
// pixels that share the chroma, so every pixel of the frame converts to the same colour.
std::vector<std::uint8_t> FrameOf(std::uint8_t cr, std::uint8_t y, std::uint8_t cb)
{
    std::vector<std::uint8_t> frame(kFrameBytes);
    // Each step writes one group of four bytes, that is two pixels.
    for (std::size_t i = 0; i < frame.size(); i += 4) frame[i] = cr, frame[i + 1] = y, frame[i + 2] = cb, frame[i + 3] = y;
    return frame;
}

// The pixel's first three bytes are returned as ints in blue, green, red order, so they compare
// directly with the case lists.
std::vector<int> Bgr(const Picture& p, int x, int row)
{
    const std::uint8_t* px = p.Pixel(x, row);
    return {px[0], px[1], px[2]};
}

}  // namespace

TEST(CaptureConversion, FloatingPointCases)
{
    struct Case {
        std::uint8_t cr, y, cb;
        std::vector<int> bgr;
    } const cases[] = {
        {128, 0, 128, {0, 0, 0}},          // dark values give negative luminance, clamped
        {128, 59, 128, {0, 0, 0}},
        {128, 60, 128, {0, 0, 0}},
        {128, 235, 128, {255, 255, 255}},  // luminance capped at 255, then 1.164 x
        {128, 148, 128, {148, 148, 148}},  // y = 128, 1.164 x 128 = 148.99, truncated
        {228, 148, 128, {148, 67, 255}},   // red difference +100
        {128, 148, 28, {0, 188, 149}},     // blue difference -100
    };
    for (const Case& c : cases) {
        auto frame = FrameOf(c.cr, c.y, c.cb);
        Picture p = ConvertFrameFloat(frame.data());
        EXPECT_EQ(Bgr(p, 0, 0), c.bgr) << int(c.cr) << " " << int(c.y) << " " << int(c.cb);
        // (753, 447) is the frame's last column and row, so the same colour must reach the far
        // corner.
        EXPECT_EQ(Bgr(p, 753, 447), c.bgr);
    }
}

// The three frames hit the lower bound of the white level (184), its upper bound (232) and a value
// inside (200). The gain in the comments is 54 − level / 8, so 184 gives 31, 232 gives 25 and 200
// gives 29.
TEST(CaptureConversion, WhiteLevelAndGain)
{
    auto dark = FrameOf(128, 20, 128);
    EXPECT_EQ(FindWhiteLevel(dark.data()), 184);  // gain 31
    auto bright = FrameOf(255, 255, 255);
    EXPECT_EQ(FindWhiteLevel(bright.data()), 232);  // gain 25
    auto mid = FrameOf(128, 200, 128);
    EXPECT_EQ(FindWhiteLevel(mid.data()), 200);

    // Y 200 with gain 29 (v = 200): Yk = 130 x 29 + 8 = 3778, / 16 = 236.
    EXPECT_EQ(Bgr(ConvertFrameInteger(mid.data()), 10, 10), (std::vector<int>{236, 236, 236}));
    // Dark: Yk = (20 - 70) x 31 + 8 < 0, clamped to black.
    EXPECT_EQ(Bgr(ConvertFrameInteger(dark.data()), 10, 10), (std::vector<int>{0, 0, 0}));
}

TEST(CaptureRescaling, CornersComeFromTheRectangleCorners)
{
    // Each source pixel stores its column in bytes 0 and 1 and its row in byte 2, so an output
    // pixel tells which source pixel it was sampled from.
    Picture source(kFrameWidth, kFrameHeight);
    for (int row = 0; row < source.height; ++row)
        for (int x = 0; x < source.width; ++x) {
            std::uint8_t* p = source.Pixel(x, row);
            p[0] = std::uint8_t(x), p[1] = std::uint8_t(x >> 8), p[2] = std::uint8_t(row);
        }
    // Rebuilds the 16-bit column from the two low bytes.
    auto column = [](const Picture& p, int x, int row) { return p.Pixel(x, row)[0] | p.Pixel(x, row)[1] << 8; };
    // With a start of 25, width 704 ends at column 728 and width 729 ends at 753, the frame's last
    // column, so last is 25 + width − 1.
    for (auto [width, last] : {std::pair{704, 728}, {729, 753}}) {
        Picture out = RescalePicture(source, 25, 0, width, kFrameHeight, kPictureWidth, kPictureHeight);
        EXPECT_EQ(column(out, 0, 0), 25);
        EXPECT_EQ(out.Pixel(0, 0)[2], 0);
        EXPECT_EQ(column(out, kPictureWidth - 1, kPictureHeight - 1), last);
        EXPECT_EQ(out.Pixel(kPictureWidth - 1, kPictureHeight - 1)[2], std::uint8_t(kFrameHeight - 1));
    }
    // Halfway between two source rows: x = 1 maps to 1 x 703 / 687 = column 26 with 16/687 of 27.
    Picture out = RescalePicture(source, 25, 0, 704, kFrameHeight, kPictureWidth, kPictureHeight);
    // Row 0 has no vertical weight, so only the horizontal blend counts: (26 × 671 + 27 × 16) /
    // 687 = 17878 / 687, which truncates to 26.
    EXPECT_EQ(out.Pixel(1, 0)[0], (26 * (687 - 16) + 27 * 16) / 687);

    // Starting at 700, only 54 of the 108 requested columns lie in the frame. The test expects the
    // target width to shrink by the same half, from 216 to 108, with its last column taken from
    // the frame's last column, 753.
    Picture cut = RescalePicture(source, 700, 0, 108, kFrameHeight, 216, 100);  // 54 columns left
    EXPECT_EQ(cut.width, 108);
    EXPECT_EQ(column(cut, 107, 0), 753);
}

TEST(CapturePacking, HeaderOfThePackedBitmap)
{
    auto frame = FrameOf(128, 148, 128);
    auto block = PackPicture(MakeCaptureDIB(frame.data()));
    // A 40-byte header followed by 512 rows of 688 × 3 = 2064 bytes.
    ASSERT_EQ(block.size(), 40u + 2064u * 512u);
    auto u32 = [&](int at) { return block[at] | block[at + 1] << 8 | block[at + 2] << 16 | block[at + 3] << 24; };
    // The header follows the Windows bitmap info header layout: size, width, then a positive
    // height, which means rows are stored bottom-up.
    EXPECT_EQ(u32(0), 40);
    EXPECT_EQ(u32(4), 688);
    EXPECT_EQ(u32(8), 512);
    EXPECT_EQ(block[12] | block[13] << 8, 1);
    EXPECT_EQ(block[14] | block[15] << 8, 24);
    EXPECT_EQ(u32(16), 0);
    // The image size is 2064 × 512 = 1056768 bytes, and the two resolution fields are equal.
    EXPECT_EQ(u32(20), 1056768);
    EXPECT_EQ(u32(24), 5669);
    EXPECT_EQ(u32(28), 5669);
    EXPECT_EQ(u32(32) | u32(36), 0);
    // The other bitmap uses four bytes per pixel: 688 × 4 = 2752 bytes per row.
    EXPECT_EQ(PackPicture(MakeCaptureBmp(frame.data())).size(), 40u + 2752u * 512u);
}
