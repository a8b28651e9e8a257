// Pictures as cameras, phones, scanners and other programs write them: every common Windows
// bitmap kind, 32-bit alpha, EXIF orientation, damaged and huge JPEGs. Every file is generated
// here and checked pixel by pixel.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imaging/imagefile.h"
#include "imaging/picturecache.h"
#include "imaging/tests/kinds.h"
#include "imaging/tests/largejpeg.h"
#include "platform/fsutil.h"
#include "platform/gdi/pixelview.h"
#include "platform/testsupport/testsupport.h"

namespace {

using fixtures::BmpKind;
using fixtures::Indexed;

COLORREF At(const CBitmap& b, int x, int y) { return gdi::PixelColor(gdi::ViewOf(b), x, y); }

// What a reader shows for the picture written in that kind: the palette colours, or for
// pixels of 16 and 32 bits the colours reduced to the masks' widths and widened again.
std::vector<std::uint8_t> Shown(const Indexed& pic, const BmpKind& k)
{
    std::array<std::uint32_t, 4> m = k.masks;
    if (k.bitCount == 16 && k.compression == BI_RGB) m = {0x7C00, 0x3E0, 0x1F, 0};
    if (k.bitCount < 16 || m[0] == 0) return fixtures::Rgb(pic);
    std::vector<std::uint8_t> out;
    for (std::uint8_t i : pic.index) {
        const RGBQUAD q = pic.palette[i];
        out.push_back(fixtures::Expand(fixtures::Reduce(q.rgbRed, m[0]), m[0]));
        out.push_back(fixtures::Expand(fixtures::Reduce(q.rgbGreen, m[1]), m[1]));
        out.push_back(fixtures::Expand(fixtures::Reduce(q.rgbBlue, m[2]), m[2]));
    }
    return out;
}

class PictureKinds : public ::testing::Test {
protected:
    CImagePtr Load(const std::string& name, const std::string& bytes, PictureReport* report = nullptr)
    {
        fixtures::Write(dir / name, bytes);
        return LoadImageFile(dir / name, report);
    }
    testsupport::TempDir dir;
};

TEST_F(PictureKinds, EveryCommonBitmapKindDecodesToItsPixels)
{
    struct Case { const char* name; BmpKind kind; int colors; };
    const Case cases[] = {
        {"OS/2 1.x, 1 bit", {12, 1}, 2},
        {"OS/2 1.x, 8 bits", {12, 8}, 256},
        {"OS/2 1.x, 24 bits", {12, 24}, 256},
        {"OS/2 2.x short header, 4 bits", {16, 4}, 16},
        {"OS/2 2.x full header, 8 bits", {64, 8}, 200},
        {"2 bits", {40, 2}, 4},
        {"16 bits 5-5-5", {40, 16}, 256},
        {"16 bits 5-6-5", {40, 16, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F, 0}}, 256},
        {"16 bits 4-4-4, 108-byte header, top-down", {108, 16, BI_BITFIELDS, {0xF00, 0xF0, 0xF, 0}, true}, 256},
        {"32 bits, red in the low byte", {40, 32, BI_BITFIELDS, {0xFF, 0xFF00, 0xFF0000, 0}}, 256},
        {"32 bits 10-10-10, 124-byte header", {124, 32, BI_BITFIELDS, {0x3FF00000, 0xFFC00, 0x3FF, 0}}, 256},
        {"32 bits, masks in a 52-byte header", {52, 32, BI_BITFIELDS, {0xFF00, 0xFF0000, 0xFF000000u, 0}}, 256},
        {"32 bits, no alpha mask in a 56-byte header", {56, 32, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF, 0}}, 256},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        const Indexed pic = fixtures::Pattern(37, 23, c.colors, seed++);
        CImagePtr img = Load("k.bmp", fixtures::BmpOf(pic, c.kind));
        ASSERT_TRUE(img) << c.name;
        EXPECT_FALSE(img->mask) << c.name;
        EXPECT_EQ(fixtures::Rgb(*img->image), Shown(pic, c.kind)) << c.name;
    }
}

TEST_F(PictureKinds, FourBitRunLengthEqualsItsUncompressedTwin)
{
    for (int width : {29, 30}) {  // odd widths end rows in half a byte
        Indexed pic = fixtures::Pattern(width, 13, 16, unsigned(width));
        for (int x = 3; x < 20; ++x) pic.index[std::size_t(4 * width + x)] = 0;  // a stretch written with a delta
        CImagePtr packed = Load("r.bmp", fixtures::RunLength(pic, 4));
        ASSERT_TRUE(packed) << width;
        EXPECT_EQ(fixtures::Rgb(*packed->image), fixtures::Rgb(pic)) << width;
    }
    // Data that ends early is shown as far as it goes, and said to be damaged.
    const Indexed pic = fixtures::Pattern(30, 13, 16, 3);
    const std::string whole = fixtures::RunLength(pic, 4);
    PictureReport report;
    CImagePtr cut = Load("cut.bmp", whole.substr(0, whole.size() - 40), &report);
    ASSERT_TRUE(cut);
    EXPECT_EQ(report.state, PictureState::Partial);
    const auto rgb = fixtures::Rgb(*cut->image), expected = fixtures::Rgb(pic);
    EXPECT_TRUE(std::equal(expected.end() - 30 * 3, expected.end(), rgb.end() - 30 * 3));  // the bottom row
}

// The fourth byte (or alpha mask) of a file: 0 everywhere means opaque; otherwise the mask
// shows where alpha is at least one half, with its rows following the pixel rows.
TEST_F(PictureKinds, AlphaMakesAMaskThatFollowsThePixelRows)
{
    const int w = 19, h = 12;
    const Indexed pic = fixtures::Pattern(w, h, 256, 5);
    std::vector<std::uint8_t> alpha(std::size_t(w * h)), none(std::size_t(w * h), 0);
    for (int y = 0; y < h; ++y)  // transparent at the top left only, half-transparent stripes
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y * w + x)] = std::uint8_t(y < 4 && x < 9 ? 0 : x % 5 == 1 ? 100 : x % 5 == 2 ? 200 : 255);
    struct Case { const char* name; BmpKind kind; bool withAlpha; };
    const std::array<std::uint32_t, 4> argb = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    const Case cases[] = {
        {"32 bits, alpha 0 everywhere", {40, 32}, false},
        {"32 bits, alpha", {40, 32}, true},
        {"32 bits, alpha, top-down", {40, 32, BI_RGB, {}, true}, true},
        {"32 bits, no resolution, alpha", {40, 32, BI_RGB, {}, false, 0}, true},
        {"alpha bit fields after a 40-byte header", {40, 32, 6, argb}, true},
        {"alpha mask in a 124-byte header", {124, 32, BI_BITFIELDS, argb}, true},
        {"16 bits 4-4-4-4, 56-byte header", {56, 16, BI_BITFIELDS, {0xF00, 0xF0, 0xF, 0xF000}}, true},
    };
    for (const Case& c : cases) {
        CImagePtr img = Load("a.bmp", fixtures::BmpOf(pic, c.kind, c.withAlpha ? alpha : none));
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(fixtures::Rgb(*img->image), Shown(pic, c.kind)) << c.name;
        if (!c.withAlpha) {
            EXPECT_FALSE(img->mask) << c.name;
            continue;
        }
        ASSERT_TRUE(img->mask) << c.name;
        const std::uint32_t alphaMask = c.kind.masks[3] ? c.kind.masks[3] : 0xFF000000u;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t a = fixtures::Expand(fixtures::Reduce(alpha[std::size_t(y * w + x)], alphaMask), alphaMask);
                ASSERT_EQ(GetBit(img->mask->RowFromTop(y), x), a >= 128 ? 1 : 0) << c.name << " at " << x << "," << y;
            }
    }
}

// A 64 x 32 picture of four flat quarters: red, green (top), blue, white (bottom).
std::string Quarters(const std::string& path)
{
    BitmapPtr pic = CreateDIB(64, 32);
    CDC dc(pic.get());
    dc.FillSolidRect(CRect(0, 0, 32, 16), RGB(255, 0, 0));
    dc.FillSolidRect(CRect(32, 0, 64, 16), RGB(0, 255, 0));
    dc.FillSolidRect(CRect(0, 16, 32, 32), RGB(0, 0, 255));
    dc.FillSolidRect(CRect(32, 16, 64, 32), RGB(255, 255, 255));
    EXPECT_TRUE(JpegSave(path, *pic, 95));
    return testsupport::ReadFile(path);
}

// Where the pixel shown at (x, y) lies in the stored w x h picture, for each EXIF orientation.
CPoint Stored(int orientation, int x, int y, int w, int h)
{
    switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, h - 1 - x};
    case 7: return {w - 1 - y, h - 1 - x};
    case 8: return {w - 1 - y, x};
    default: return {x, y};
    }
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) < 12 && std::abs(int(GetGValue(a)) - int(GetGValue(b))) < 12 &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) < 12;
}

TEST_F(PictureKinds, JpegsAreShownAsTheirEXIFOrientationSays)
{
    const std::string plain = Quarters(dir / "q.jpg");
    BitmapPtr upright = JpegLoad(dir / "q.jpg");
    int fw = 0, fh = 0;
    BitmapPtr uprightSmall = JpegLoadReduced(dir / "q.jpg", 16, 8, &fw, &fh);
    ASSERT_TRUE(upright && uprightSmall);
    ASSERT_EQ(uprightSmall->Width(), 16);
    struct Case { int orientation; COLORREF topLeft; };
    const Case cases[] = {{1, RGB(255, 0, 0)}, {2, RGB(0, 255, 0)}, {3, RGB(255, 255, 255)}, {4, RGB(0, 0, 255)},
                          {5, RGB(255, 0, 0)}, {6, RGB(0, 0, 255)}, {7, RGB(255, 255, 255)}, {8, RGB(0, 255, 0)},
                          {9, RGB(255, 0, 0)}};  // not an orientation: as stored
    for (const Case& c : cases)
        for (bool motorola : {false, true}) {
            const std::string what = "orientation " + std::to_string(c.orientation) + (motorola ? " MM" : " II");
            const std::string path = dir / "o.jpg";
            fixtures::Write(path, fixtures::WithOrientation(plain, c.orientation, motorola));
            const bool turned = c.orientation >= 5 && c.orientation <= 8;
            CImagePtr img = LoadImageFile(path);
            ASSERT_TRUE(img) << what;
            const CBitmap& shown = *img->image;
            ASSERT_EQ(shown.Width(), turned ? 32 : 64) << what;
            EXPECT_TRUE(Near(At(shown, 4, 4), c.topLeft)) << what;
            for (int y = 0; y < shown.Height(); ++y)
                for (int x = 0; x < shown.Width(); ++x) {
                    const CPoint s = Stored(c.orientation, x, y, 64, 32);
                    ASSERT_EQ(At(shown, x, y), At(*upright, s.x, s.y)) << what << " at " << x << "," << y;
                }
            // Reduced decoding (thumbnails, fitted pictures) is turned the same way, and states the
            // size as shown.
            BitmapPtr small = JpegLoadReduced(path, turned ? 8 : 16, turned ? 16 : 8, &fw, &fh);
            ASSERT_TRUE(small) << what;
            EXPECT_EQ(fw, turned ? 32 : 64) << what;
            ASSERT_EQ(small->Width(), turned ? 8 : 16) << what;
            for (int y = 0; y < small->Height(); ++y)
                for (int x = 0; x < small->Width(); ++x) {
                    const CPoint s = Stored(c.orientation, x, y, 16, 8);
                    ASSERT_EQ(At(*small, x, y), At(*uprightSmall, s.x, s.y)) << what << " reduced at " << x << "," << y;
                }
            CRect placed;
            ASSERT_TRUE(LoadImageFitted(path, 40, 40, &placed)) << what;
            EXPECT_EQ(placed, turned ? CRect(10, 0, 30, 40) : CRect(0, 10, 40, 30)) << what;
        }
}

// A baseline JPEG of noisy content, its decoded picture, and the report of each damaged form.
TEST_F(PictureKinds, DamagedJpegsAreShownAsFarAsTheyGoAndSaySo)
{
    const Indexed pic = fixtures::Pattern(96, 64, 256, 9);
    const std::string bmp = fixtures::Bmp(pic, 24);
    BitmapPtr src = ReadBmpData(reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size());
    ASSERT_TRUE(JpegSave(dir / "whole.jpg", *src, 90));
    const std::string whole = testsupport::ReadFile(dir / "whole.jpg");
    PictureReport report;
    BitmapPtr full = JpegLoad(dir / "whole.jpg", &report);
    ASSERT_TRUE(full);
    EXPECT_EQ(report.state, PictureState::Read);

    const std::size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::size_t data = scan + 2 + ((std::uint8_t(whole[scan + 2]) << 8) | std::uint8_t(whole[scan + 3]));
    std::string marked = whole;
    marked.replace(data + (whole.size() - data) * 2 / 3, 2, "\xFF\xD9");
    struct Case { const char* what; std::string bytes; PictureState state; };
    const Case cases[] = {
        {"cut in the middle of its data", whole.substr(0, data + (whole.size() - data) / 2), PictureState::Partial},
        {"an end marker inside its data", marked, PictureState::Partial},
        {"cut where its data begins", whole.substr(0, data), PictureState::Damaged},
        {"cut in its tables", whole.substr(0, scan - 40), PictureState::Damaged},
        {"not a JPEG", std::string(500, 'x'), PictureState::Damaged},
    };
    for (const Case& c : cases) {
        PictureReport r;
        CImagePtr img = Load("d.jpg", c.bytes, &r);
        EXPECT_EQ(r.state, c.state) << c.what;
        EXPECT_EQ(img != nullptr, c.state == PictureState::Partial) << c.what;
        if (!img) continue;
        // The rows before the damage are exact; the rest is filled grey.
        ASSERT_EQ(img->image->Width(), 96);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 96; ++x) ASSERT_EQ(At(*img->image, x, y), At(*full, x, y)) << c.what;
        EXPECT_TRUE(Near(At(*img->image, 90, 62), RGB(128, 128, 128))) << c.what;
        PictureReport fitted;
        EXPECT_TRUE(LoadImageFitted(dir / "d.jpg", 40, 30, nullptr, &fitted)) << c.what;
        EXPECT_EQ(fitted.state, PictureState::Partial) << c.what;
    }
}

TEST_F(PictureKinds, ReportsSayWhyAPictureDidNotLoad)
{
    const std::string huge = fixtures::BmpClaim(20000, 20000, 1, 0, 0, 0);
    fixtures::Write(dir / "huge.bmp", huge);
    ASSERT_EQ(truncate((dir / "huge.bmp").c_str(), off_t(huge.size() + 2500ull * 20000)), 0);
    platform::MakeFolders(dir / "folder.jpg");
    fixtures::Write(dir / "noise.gif", std::string(300, '\x5A'));
    fixtures::Write(dir / "noise.bmp", "BM" + std::string(300, '\x5A'));
    fixtures::Write(dir / "picture.tif", fixtures::Bmp(fixtures::Pattern(4, 4, 2, 1), 8));  // a bitmap named TIFF
    fixtures::Write(dir / "picture.xcf", fixtures::Bmp(fixtures::Pattern(4, 4, 2, 1), 8));
    fixtures::Write(dir / "fine.bmp", fixtures::Bmp(fixtures::Pattern(4, 4, 2, 1), 8));
    struct Case { const char* name; PictureState state; };
    const Case cases[] = {
        {"missing.jpg", PictureState::NotFound}, {"folder.jpg", PictureState::NoAccess},
        {"picture.xcf", PictureState::UnknownKind}, {"picture.tif", PictureState::Damaged},
        {"noise.gif", PictureState::Damaged},
        {"noise.bmp", PictureState::Damaged}, {"huge.bmp", PictureState::TooLarge},
        {"fine.bmp", PictureState::Read},
    };
    for (const Case& c : cases) {
        PictureReport direct, shared;
        const bool loaded = LoadImageFile(dir / c.name, &direct) != nullptr;
        EXPECT_EQ(loaded, direct.Loaded()) << c.name;
        EXPECT_EQ(direct.state, c.state) << c.name;
        LoadSharedImage(dir / c.name, &shared);
        EXPECT_EQ(shared.state, c.state) << c.name;
    }
    PictureReport big;
    LoadImageFile(dir / "huge.bmp", &big);
    EXPECT_EQ(big.width, 20000);
    EXPECT_EQ(big.height, 20000);
}

// A picture above the pixel limit (12,000 x 12,000) is decoded at a reduced scale for
// thumbnails and fitted pictures. Its memory is measured by the imaging benchmark.
TEST_F(PictureKinds, HugeJpegMakesThumbnailsAndFittedPictures)
{
    const std::string path = dir / "huge.jpg";
    ASSERT_TRUE(fixtures::WriteLargeJpeg(path, 12000, 12000));
    struct Case { int w, h; CRect placed; };
    const Case cases[] = {{80, 60, CRect(10, 0, 70, 60)}, {1376, 1024, CRect(176, 0, 1200, 1024)}};
    for (const Case& c : cases) {
        CRect placed;
        PictureReport report;
        CImagePtr img = LoadImageFitted(path, c.w, c.h, &placed, &report);
        ASSERT_TRUE(img) << c.w;
        EXPECT_EQ(report.state, PictureState::Read);
        EXPECT_EQ(report.width, 12000);
        EXPECT_EQ(placed, c.placed);
        const int mid = c.h / 2;
        EXPECT_TRUE(Near(At(*img->image, c.placed.left + 4, mid) & 0xFF00FF, RGB(220, 0, 30))) << c.w;
        EXPECT_TRUE(Near(At(*img->image, c.placed.right - 4, mid) & 0xFF00FF, RGB(30, 0, 220))) << c.w;
    }
}

// A cut file that states a picture far larger than its data could ever have shown (arithmetic
// coding has no lower bound of bits per block) is refused at once instead of being decoded as a
// huge grey picture; a file cut later keeps what it shows. (Corrupt ones of that kind are in
// the JPEG fuzz corpus as former timeouts.)
TEST_F(PictureKinds, CutJpegStatingAHugePictureIsRefused)
{
    const std::string path = dir / "flat.jpg";
    ASSERT_TRUE(fixtures::WriteLargeJpeg(path, 6000, 6000, true));
    const std::string whole = testsupport::ReadFile(path);
    struct Case { std::size_t bytes; PictureState state; };
    const Case cases[] = {{1500, PictureState::Damaged}, {whole.size() - 2, PictureState::Partial}};
    for (const Case& c : cases) {
        testsupport::WriteFile(dir / "cut.jpg", whole.substr(0, c.bytes));
        PictureReport report;
        CImagePtr img = LoadImageFile(dir / "cut.jpg", &report);
        EXPECT_EQ(report.state, c.state) << c.bytes << " of " << whole.size();
        EXPECT_EQ(bool(img), c.state == PictureState::Partial) << c.bytes;
    }
}

}  // namespace
