// Our readers against independent decoders: ImageMagick for Windows bitmaps and GIF, djpeg for
// JPEG. Every fixture is generated here.
#include <gmock/gmock.h>

#include "imaging/imagefile.h"
#include "imaging/tests/fixtures.h"
#include "platform/testsupport/testsupport.h"

namespace {

using fixtures::Indexed;

// Either ImageMagick command name may be installed. An empty result makes the tests that use it
// skip.
std::string Convert()
{
    if (fixtures::HaveProgram("convert")) return "convert";
    if (fixtures::HaveProgram("magick")) return "magick";
    return {};
}

std::vector<std::uint8_t> Magick(const std::string& path, int* w, int* h)
{
    // Decodes the file to 8-bit PPM without alpha, with the path in single quotes and error output
    // discarded. RunDecoder reports the width and height it read.
    return fixtures::RunDecoder(Convert() + " '" + path + "' -alpha off -depth 8 ppm:- 2>/dev/null", w, h);
}

class Decoders : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder for the files it writes.
    testsupport::TempDir dir;
};

TEST_F(Decoders, BitmapsMatchImageMagick)
{
    if (Convert().empty()) GTEST_SKIP() << "ImageMagick is not installed";
    struct Case { const char* name; int bits; bool rle; bool topDown; int colors; };
    const Case cases[] = {
        {"b1", 1, false, false, 2}, {"b4", 4, false, false, 16}, {"b8", 8, false, false, 256},
        {"b24", 24, false, false, 256}, {"b32", 32, false, false, 256}, {"td24", 24, false, true, 256},
        {"rle", 8, true, false, 5}, {"rle2", 8, true, false, 200},
    };
    for (const Case& c : cases) {
        Indexed pic = fixtures::Pattern(37, 23, c.colors, unsigned(c.bits));
        // Setting x 2..29 of row 7 to index 0 gives a long stretch of one value, which the
        // run-length form writes with a delta.
        for (int x = 2; x < 30; ++x) pic.index[std::size_t(7 * 37 + x)] = 0;  // a delta in the run-length form
        const std::string path = dir / (std::string(c.name) + ".bmp");
        fixtures::Write(path, c.rle ? fixtures::Rle8(pic) : fixtures::Bmp(pic, c.bits, c.topDown));
        BitmapPtr ours = ReadBmpFile(path);
        ASSERT_TRUE(ours) << c.name;
        int w = 0, h = 0;
        const auto theirs = Magick(path, &w, &h);
        ASSERT_EQ(w, 37) << c.name;
        EXPECT_EQ(fixtures::Rgb(*ours), theirs) << c.name;
    }
}

TEST_F(Decoders, GifsMatchImageMagick)
{
    if (Convert().empty()) GTEST_SKIP() << "ImageMagick is not installed";
    for (int code = 2; code <= 8; ++code)
        for (int variant = 0; variant < 3; ++variant) {
            // Large enough for the dictionary to fill and be cleared at 8 bits.
            const int w = code == 8 ? 151 : 41, h = code == 8 ? 97 : 17;
            // Each code size from 2 to 8 bits uses all 1 << code colours. Variant 0 is interlaced,
            // 1 makes index 1 transparent and 2 uses a local colour table. Our pixels must match
            // both the fixture's own colours and ImageMagick's.
            const Indexed pic = fixtures::Pattern(w, h, 1 << code, unsigned(code * 3 + variant));
            fixtures::GifOptions o;
            o.minCode = code;
            o.interlaced = variant == 0;
            o.transparent = variant == 1 ? 1 : -1;
            o.localTable = variant == 2;
            const std::string path = dir / ("g" + std::to_string(code) + "_" + std::to_string(variant) + ".gif");
            fixtures::Write(path, fixtures::Gif(pic, o));
            GifPicture ours;
            ASSERT_TRUE(ReadGifFile(path, ours)) << path;
            EXPECT_EQ(ours.colorBits, code);
            EXPECT_EQ(fixtures::Rgb(*ours.bitmap), fixtures::Rgb(pic)) << path;
            int iw = 0, ih = 0;
            const auto theirs = Magick(path, &iw, &ih);
            ASSERT_EQ(iw, w) << path;
            EXPECT_EQ(fixtures::Rgb(*ours.bitmap), theirs) << path;
        }
}

TEST_F(Decoders, JpegsMatchDjpeg)
{
    if (!fixtures::HaveProgram("djpeg")) GTEST_SKIP() << "djpeg is not installed";
    const Indexed pic = fixtures::Pattern(203, 157, 256, 11);
    const std::string bmp = fixtures::Bmp(pic, 24);
    BitmapPtr src = ReadBmpData(reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size());
    const std::string path = dir / "p.jpg";
    ASSERT_TRUE(JpegSave(path, *src, 86));
    BitmapPtr ours = JpegLoad(path);
    ASSERT_TRUE(ours);
    int w = 0, h = 0;
    EXPECT_EQ(fixtures::Rgb(*ours), fixtures::RunDecoder("djpeg -pnm '" + path + "'", &w, &h));
    EXPECT_EQ(w, 203);

    int fw = 0, fh = 0;
    BitmapPtr reduced = JpegLoadReduced(path, 50, 30, &fw, &fh);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(fw, 203);
    // A full width of 203 at a scale of 1/4 rounds up to 51, the smallest size not under 50 x 30.
    // The reported full width stays 203, and the pixels must match djpeg at the same scale.
    EXPECT_EQ(reduced->Width(), 51);  // the smallest DCT scale at least 50 x 30 wide: 1/4
    EXPECT_EQ(fixtures::Rgb(*reduced), fixtures::RunDecoder("djpeg -scale 1/4 -pnm '" + path + "'", &w, &h));
}

}  // namespace
