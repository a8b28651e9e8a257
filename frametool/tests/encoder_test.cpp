/*
 * Checks the frame encoder and decoder against the expanded picture: a table of 16-bit colour
 * codes, then one index byte per pixel, top row first. It covers transparency with and without a
 * mask, the size checks, and the decoder's refusal of files without a picture. It also covers
 * MakeFrameFile's fitting, palette matching, failures and size limit.
 */
#include <gmock/gmock.h>

#include "framefixtures.h"
#include "frametool/framecodec.h"
#include "frametool/frameencoder.h"
#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "platform/testsupport/testsupport.h"

namespace {

std::vector<std::uint8_t> Expand(const std::vector<std::uint8_t>& stream)
{
    std::vector<std::uint8_t> picture(kFramePictureSize);
    // Every stream in these tests must expand to a whole picture.
    EXPECT_EQ(ExpandFrameStream(picture.data(), picture.size(), stream.data(), stream.size()), kFramePictureSize);
    return picture;
}

std::uint16_t CodeAt(const std::vector<std::uint8_t>& picture, int index)
{
    // Code entries are little-endian pairs at the start of the picture.
    return std::uint16_t(picture[2 * index] | picture[2 * index + 1] << 8);
}

int PixelAt(const std::vector<std::uint8_t>& picture, int x, int y)
{
    // Pixel indices follow the code table, row by row, kFrameWidth bytes to a row.
    return picture[kFrameTableBytes + std::size_t(y) * kFrameWidth + std::size_t(x)];
}

// RGBQUAD is blue, green, red, so kBlue is pure blue and kRed pure red.
const RGBQUAD kBlue{255, 0, 0, 0}, kWhite{255, 255, 255, 0}, kRed{0, 0, 255, 0};

}  // namespace

TEST(FrameEncoder, WithoutAMaskPureBlueIsTransparent)
{
    testsupport::TempDir dir;
    // Rows 0 to 9 are red (index 2); below them, columns under 100 are blue (1) and the rest white
    // (0).
    BitmapPtr frame = IndexedFrame({kWhite, kBlue, kRed}, [](int x, int y) { return y < 10 ? 2 : x < 100 ? 1 : 0; });
    const std::string path = dir / "QPXFRM00.RLE";
    std::size_t written = EncodeFrameFile(path, *frame);
    auto stream = FileBytes(path);
    EXPECT_EQ(written, stream.size());
    auto picture = Expand(stream);
    EXPECT_EQ(CodeAt(picture, 0), 0x88C7);
    // Without a mask the pure-blue entry is the one given the transparent code.
    EXPECT_EQ(CodeAt(picture, 1), kTransparentFrameCode);
    EXPECT_EQ(PixelAt(picture, 0, 0), 2);  // the top row comes first
    EXPECT_EQ(PixelAt(picture, 5, 100), 1);

    BitmapPtr decoded = DecodeFrameFile(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->BitCount(), 8);
    EXPECT_EQ(decoded->RowFromTop(0)[0], 2);
    // Decoding turns the transparent code back into pure blue.
    EXPECT_EQ(decoded->Colors()[1], kBlue);
    EXPECT_EQ(ColorOf(decoded->Colors()[0]), RGB(254, 254, 254));
}

TEST(FrameEncoder, WithAMaskEntry255AndTheMaskedPixelsAreTransparent)
{
    testsupport::TempDir dir;
    BitmapPtr frame = IndexedFrame({kWhite, kBlue}, [](int x, int) { return x % 2; });
    BitmapPtr mask = CreateMonoBitmap(kFrameWidth, kFrameHeight, false);  // all shown
    // Clearing a bit masks that pixel: row 7, columns 0 to 49.
    for (int x = 0; x < 50; ++x) SetBit(mask->RowFromTop(7), x, 0);
    const std::string path = dir / "QPXFRM01.RLE";
    ASSERT_GT(EncodeFrameFileWithMask(path, *frame, *mask), 0u);
    auto picture = Expand(FileBytes(path));
    EXPECT_EQ(CodeAt(picture, 1), 0xF64B);  // pure blue below 255 is an ordinary colour
    // With a mask the last entry, 255, carries the transparency instead.
    EXPECT_EQ(CodeAt(picture, 255), kTransparentFrameCode);
    EXPECT_EQ(PixelAt(picture, 49, 7), 255);
    EXPECT_EQ(PixelAt(picture, 50, 7), 0);
    // Row 8 is unmasked and keeps the odd column's index 1.
    EXPECT_EQ(PixelAt(picture, 49, 8), 1);
}

TEST(FrameEncoder, RefusesOtherSizes)
{
    testsupport::TempDir dir;
    BitmapPtr small = CreateDIB24(100, 100);
    // A 100 x 100 picture is refused with 0 and leaves no file.
    EXPECT_EQ(EncodeFrameFile(dir / "a.RLE", *small), 0u);
    EXPECT_FALSE(platform::FileExists(dir / "a.RLE"));
    BitmapPtr frame = IndexedFrame({kWhite}, [](int, int) { return 0; });
    // A frame of the right size with a mask of the wrong size is refused as well.
    BitmapPtr mask = CreateMonoBitmap(10, 10, true);
    EXPECT_EQ(EncodeFrameFileWithMask(dir / "b.RLE", *frame, *mask), 0u);
}

TEST(FrameDecoder, RefusesFilesWithoutAPicture)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(DecodeFrameFile(dir / "missing.RLE"));
    testsupport::WriteFile(dir / "empty.RLE", "");
    EXPECT_FALSE(DecodeFrameFile(dir / "empty.RLE"));
    // A literal of 5 with only two bytes cannot be used, which leaves nothing to show.
    testsupport::WriteFile(dir / "cut.RLE", std::string("\x85" "AB", 3));
    EXPECT_FALSE(DecodeFrameFile(dir / "cut.RLE"));
    testsupport::WriteFile(dir / "short.RLE", std::string("\x05" "A", 2));  // a partial picture is shown
    EXPECT_TRUE(DecodeFrameFile(dir / "short.RLE"));
}

TEST(FramePicture, ALoadedPictureIsLetterboxedAndMatchedToItsPalette)
{
    testsupport::TempDir dir;
    // Twice as wide as high: fitted by width, bands above and below.
    WritePicture(dir / "wide.bmp", 200, 100, [](int x, int) { return x < 100 ? RGB(200, 30, 30) : RGB(30, 30, 200); });
    ASSERT_EQ(MakeFrameFile(dir / "wide.bmp", dir / "QPXFRM02.RLE"), FramePictureResult::Ok);
    auto picture = Expand(FileBytes(dir / "QPXFRM02.RLE"));
    // The band (index 0) and the two colours of the picture.
    EXPECT_EQ(PixelAt(picture, 170, 5), 0);
    // Columns 10 and 330 fall in the left and right halves of the picture.
    const int left = PixelAt(picture, 10, 128), right = PixelAt(picture, 330, 128);
    EXPECT_NE(left, right);
    EXPECT_EQ(CodeAt(picture, left), ColorToFrameCode(RGB(200, 30, 30)));
    EXPECT_EQ(CodeAt(picture, right), ColorToFrameCode(RGB(30, 30, 200)));
    // Fitted by width, the picture is 344 * 100 / 200 = 172 rows high, which leaves (256 - 172) /
    // 2 = 42 rows above it.
    const int bandTop = (256 - 344 * 100 / 200) / 2;
    EXPECT_EQ(PixelAt(picture, 100, bandTop - 1), 0);
    EXPECT_NE(PixelAt(picture, 100, bandTop + 1), 0);
}

TEST(FramePicture, WithAMaskTheBandsAreTransparent)
{
    testsupport::TempDir dir;
    BitmapPtr picture = DrawPicture(200, 100, [](int, int) { return RGB(40, 160, 60); });
    // A cleared mask bit hides a pixel: here the top-left 10 x 10 corner.
    BitmapPtr mask = CreateMonoBitmap(200, 100, false);  // all shown but one corner
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) SetBit(mask->RowFromTop(y), x, 0);
    ASSERT_TRUE(WriteBmpWithMask(dir / "masked.bmp", *picture, *mask));
    ASSERT_EQ(MakeFrameFile(dir / "masked.bmp", dir / "QPXFRM05.RLE"), FramePictureResult::Ok);
    auto frame = Expand(FileBytes(dir / "QPXFRM05.RLE"));
    EXPECT_EQ(CodeAt(frame, 255), kTransparentFrameCode);
    EXPECT_EQ(PixelAt(frame, 170, 5), 255);    // band
    EXPECT_EQ(PixelAt(frame, 170, 250), 255);  // band
    // Scaled by 344 / 200 = 1.72, the corner covers about 17 rows from row 42, so row 45 at column
    // 5 falls inside it.
    EXPECT_EQ(PixelAt(frame, 5, 45), 255);     // the transparent corner, fitted
    EXPECT_EQ(CodeAt(frame, PixelAt(frame, 170, 128)), ColorToFrameCode(RGB(40, 160, 60)));
}

TEST(FramePicture, FailuresAndTheSizeLimit)
{
    testsupport::TempDir dir;
    // A missing file and a file that only starts like a bitmap both fail to load.
    EXPECT_EQ(MakeFrameFile(dir / "missing.bmp", dir / "QPXFRM03.RLE"), FramePictureResult::LoadFailed);
    testsupport::WriteFile(dir / "broken.bmp", "BM not a picture");
    EXPECT_EQ(MakeFrameFile(dir / "broken.bmp", dir / "QPXFRM03.RLE"), FramePictureResult::LoadFailed);

    // Noise in many colours does not pack into a slot: refused, and the file is gone.
    WritePicture(dir / "noise.bmp", 344, 256, [](int x, int y) {
        std::uint32_t h = (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u;
        return RGB(h >> 24, h >> 16, h >> 8);
    });
    EXPECT_EQ(MakeFrameFile(dir / "noise.bmp", dir / "QPXFRM04.RLE"), FramePictureResult::TooComplex);
    // A refused result leaves no file at the destination.
    EXPECT_FALSE(platform::FileExists(dir / "QPXFRM04.RLE"));
    EXPECT_EQ(FramePictureMessage(FramePictureResult::TooComplex), 20006u);
}
