#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include <algorithm>

#include <sys/stat.h>

#include "imaging/imagefile.h"
#include "imaging/tests/fixtures.h"
#include "platform/fsutil.h"
#include "platform/testsupport/testsupport.h"

namespace {

using fixtures::Indexed;

std::vector<std::uint8_t> Bytes(const CBitmap& b) { return std::vector<std::uint8_t>(b.Bits(), b.Bits() + b.ImageSize()); }

TEST(ImageFiles, MaskSurvivesWritingAndReading)
{
    testsupport::TempDir dir;
    BitmapPtr pic = CreateDIB(7, 5);
    CDC dc(pic.get());
    dc.FillSolidRect(CRect(0, 0, 7, 5), RGB(30, 60, 90));
    BitmapPtr mask = CreateMonoBitmap(7, 5, false);
    FillBitmapRect(*mask, CRect(0, 0, 3, 2), BLACKNESS);  // transparent only at the top left
    const std::string path = dir / "masked.bmp";
    ASSERT_TRUE(WriteBmpWithMask(path, *pic, *mask));
    CImagePtr img = LoadImageFile(path);
    ASSERT_TRUE(img && img->mask);
    EXPECT_EQ(fixtures::Rgb(*img->mask), fixtures::Rgb(*mask));
    EXPECT_EQ(fixtures::Rgb(*img->image), fixtures::Rgb(*pic));
    EXPECT_FALSE(WriteBmpWithMask(path, *pic, *CreateMonoBitmap(6, 5, false)));
}

// A frame saved with its mask shows its transparency the same way round in our reader, Qt's
// BMP reader and ImageMagick; frames saved by earlier versions (mask rows stored from the top
// while the picture rows run from the bottom) still read with the mask they were saved with.
TEST(ImageFiles, SavedFrameTransparencyAgreesInEveryReader)
{
    testsupport::TempDir dir;
    const int w = 6, h = 4;
    BitmapPtr pic = CreateDIB(w, h);
    CDC dc(pic.get());
    dc.FillSolidRect(CRect(0, 0, w, h), RGB(30, 60, 90));
    dc.FillSolidRect(CRect(0, 0, w, 1), RGB(250, 0, 0));  // the top row red
    BitmapPtr mask = CreateMonoBitmap(w, h, false);
    FillBitmapRect(*mask, CRect(0, 0, 2, 1), BLACKNESS);  // transparent: two pixels of the top row
    const auto shown = [&](int x, int y) { return !(y == 0 && x < 2); };
    const std::string path = dir / "frame.bmp";
    ASSERT_TRUE(WriteBmpWithMask(path, *pic, *mask));

    CImagePtr ours = LoadImageFile(path);
    ASSERT_TRUE(ours && ours->mask);
    EXPECT_EQ(fixtures::Rgb(*ours->mask), fixtures::Rgb(*mask));
    EXPECT_EQ(fixtures::Rgb(*ours->image), fixtures::Rgb(*pic));

    QImage qt(QString::fromStdString(path), "BMP");
    ASSERT_FALSE(qt.isNull());
    ASSERT_TRUE(qt.hasAlphaChannel());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(qAlpha(qt.pixel(x, y)) != 0, shown(x, y)) << "Qt " << x << "," << y;
    EXPECT_EQ(qRed(qt.pixel(5, 0)), 250);

    if (fixtures::HaveProgram("convert")) {
        int iw = 0, ih = 0;
        const std::vector<std::uint8_t> alpha = fixtures::RunDecoder("convert '" + path + "' -alpha extract ppm:- 2>/dev/null", &iw, &ih);
        ASSERT_EQ(iw, w);
        ASSERT_EQ(ih, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(alpha[3 * std::size_t(y * w + x)] != 0, shown(x, y)) << "ImageMagick " << x << "," << y;
    }

    // The earlier form: 40-byte header, alpha of file row k = mask row k from the top.
    std::string old = "BM";
    fixtures::Put32(old, 54 + w * h * 4);
    fixtures::Put32(old, 0);
    fixtures::Put32(old, 54);
    for (std::uint32_t v : {40u, std::uint32_t(w), std::uint32_t(h)}) fixtures::Put32(old, v);
    fixtures::Put16(old, 1);
    fixtures::Put16(old, 32);
    for (int i = 0; i < 6; ++i) fixtures::Put32(old, i == 1 ? std::uint32_t(w * h * 4) : 0);
    for (int k = 0; k < h; ++k)  // file row k is picture row h - 1 - k
        for (int x = 0; x < w; ++x) old += std::string{char(90), char(60), char(30), shown(x, k) ? char(0xFF) : char(0)};
    fixtures::Write(dir / "old.bmp", old);
    CImagePtr earlier = LoadImageFile(dir / "old.bmp");
    ASSERT_TRUE(earlier && earlier->mask);
    EXPECT_EQ(fixtures::Rgb(*earlier->mask), fixtures::Rgb(*mask));
}

// PNG and TIFF files are read through Qt's readers with the same checks as our own readers:
// pixels and the alpha's mask, refusal of what is no such file, of a stated size beyond the
// limit and of anything but a regular file.
TEST(ImageFiles, PngAndTiffReadThroughQt)
{
    testsupport::TempDir dir;
    QImage pic(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) pic.setPixel(x, y, qRgba(30 * x, 40 * y, 200, x == 0 && y == 0 ? 0 : 255));
    ASSERT_TRUE(pic.save(QString::fromStdString(dir / "alpha.png"), "PNG"));
    ASSERT_TRUE(pic.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(dir / "opaque.TIFF"), "TIFF"));
    std::string png = testsupport::ReadFile(dir / "alpha.png");
    fixtures::Write(dir / "cut.png", png.substr(0, png.size() / 2));
    std::string huge = png;  // IHDR stating 40,000 x 40,000, with its checksum
    for (std::size_t at : {16, 20}) huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = char(0x9C), huge[at + 3] = 0x40;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= std::uint8_t(huge[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc = ~crc;
    for (int i = 0; i < 4; ++i) huge[29 + std::size_t(i)] = char(crc >> (24 - 8 * i));
    fixtures::Write(dir / "huge.png", huge);
    fixtures::Write(dir / "png-inside.tif", testsupport::ReadFile(dir / "alpha.png"));
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);

    struct Case { const char* name; PictureState state; bool mask; };
    const Case cases[] = {{"alpha.png", PictureState::Read, true},        {"opaque.TIFF", PictureState::Read, false},
                          {"cut.png", PictureState::Damaged, false},      {"huge.png", PictureState::TooLarge, false},
                          {"png-inside.tif", PictureState::Damaged, false}, {"fifo.png", PictureState::NoAccess, false},
                          {"missing.png", PictureState::NotFound, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureReport report;
        CImagePtr img = LoadImageFile(dir / c.name, &report);
        EXPECT_EQ(report.state, c.state);
        ASSERT_EQ(img != nullptr, c.state == PictureState::Read);
        if (!img) continue;
        EXPECT_EQ(img->mask != nullptr, c.mask);
        CDC dc(img->image.get());
        EXPECT_EQ(dc.GetPixel(3, 2), RGB(90, 80, 200));
        if (c.mask) {
            EXPECT_EQ(GetBit(img->mask->RowFromTop(0), 0), 0);
            EXPECT_EQ(GetBit(img->mask->RowFromTop(0), 1), 1);
        }
    }
    CRect placed;
    CImagePtr fitted = LoadImageFitted(dir / "opaque.TIFF", 14, 14, &placed);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(placed, CRect(0, 2, 14, 12));
}

TEST(ImageFiles, ReaderChoiceByEnding)
{
    testsupport::TempDir dir;
    BitmapPtr pic = CreateDIB(16, 8);
    ASSERT_TRUE(JpegSave(dir / "a.jpg", *pic, 80));
    const std::string jpeg = testsupport::ReadFile(dir / "a.jpg");
    struct Case { const char* name; bool loads; };
    const Case cases[] = {{"x.JPEG", true}, {"x.Jpe", true}, {"x.pmp", true}, {"x.jpg", true}, {"x.tif", false}, {"jpg", false}};
    for (const Case& c : cases) {
        fixtures::Write(dir / c.name, jpeg);
        EXPECT_EQ(LoadImageFile(dir / c.name) != nullptr, c.loads) << c.name;
    }
    for (int bits : {8, 24}) {
        fixtures::Write(dir / "p.bmp", fixtures::Bmp(fixtures::Pattern(9, 4, 200, 1), bits));
        CImagePtr img = LoadImageFile(dir / "p.bmp");
        ASSERT_TRUE(img);
        EXPECT_EQ(img->image->BitCount(), bits);
        EXPECT_FALSE(img->mask);
    }
}

TEST(ImageFiles, RunLengthFileEqualsItsUncompressedTwin)
{
    Indexed pic = fixtures::Pattern(29, 11, 7, 3);
    for (int x = 3; x < 20; ++x) pic.index[std::size_t(4 * 29 + x)] = 0;  // a stretch written with a delta
    BitmapPtr plain = ReadBmpData(reinterpret_cast<const std::uint8_t*>(fixtures::Bmp(pic, 8).data()), fixtures::Bmp(pic, 8).size());
    const std::string rle = fixtures::Rle8(pic);
    BitmapPtr packed = ReadBmpData(reinterpret_cast<const std::uint8_t*>(rle.data()), rle.size());
    ASSERT_TRUE(plain && packed);
    EXPECT_EQ(Bytes(*packed), Bytes(*plain));
}

TEST(ImageFiles, GifMaskInterlaceAndControlBlock)
{
    Indexed pic = fixtures::Pattern(13, 19, 16, 5);
    pic.palette[9] = pic.palette[4];  // duplicate colour: only pixels of entry 4 turn transparent
    GifPicture plain, inter, transparent;
    const std::string a = fixtures::Gif(pic, {4, false, -1, false});
    const std::string b = fixtures::Gif(pic, {4, true, -1, false});
    const std::string c = fixtures::Gif(pic, {4, false, 9, false});
    ASSERT_TRUE(ReadGifData(reinterpret_cast<const std::uint8_t*>(a.data()), a.size(), plain));
    ASSERT_TRUE(ReadGifData(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), inter));
    ASSERT_TRUE(ReadGifData(reinterpret_cast<const std::uint8_t*>(c.data()), c.size(), transparent));
    EXPECT_EQ(Bytes(*plain.bitmap), Bytes(*inter.bitmap));
    EXPECT_EQ(plain.transparent, kNoColor);
    EXPECT_EQ(transparent.transparent, ColorOf(pic.palette[9]));
    BitmapPtr mask = CreateMaskFromColor(*transparent.bitmap, transparent.transparent);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(GetBit(mask->RowFromTop(y), x), pic.index[std::size_t(y * 13 + x)] == 4 ? 0 : 1);

    testsupport::TempDir dir;
    fixtures::Write(dir / "t.gif", c);
    fixtures::Write(dir / "p.gif", a);
    EXPECT_TRUE(LoadImageFile(dir / "t.gif")->mask);
    EXPECT_FALSE(LoadImageFile(dir / "p.gif")->mask);
}

// Every prefix of a valid file, and headers claiming absurd sizes, give null without reading
// or writing out of bounds (run under AddressSanitizer).
TEST(ImageFiles, TruncatedAndOversizedHeaders)
{
    const Indexed pic = fixtures::Pattern(21, 9, 16, 7);
    const std::string bmp = fixtures::Bmp(pic, 24), gif = fixtures::Gif(pic, {4, true, 3, true});
    testsupport::TempDir dir;
    BitmapPtr src = CreateDIB(33, 17);
    ASSERT_TRUE(JpegSave(dir / "j.jpg", *src, 75));
    const std::string jpg = testsupport::ReadFile(dir / "j.jpg");
    for (std::size_t n = 0; n + 1 < bmp.size(); n += 7) {
        ASSERT_FALSE(ReadBmpData(reinterpret_cast<const std::uint8_t*>(bmp.data()), n)) << n;
    }
    for (std::size_t n = 0; n + 1 < gif.size(); ++n) {
        GifPicture g;
        const bool ok = ReadGifData(reinterpret_cast<const std::uint8_t*>(gif.data()), n, g);
        if (n + 6 < gif.size()) { ASSERT_FALSE(ok) << n; }  // the last bytes end the codes and the file
    }
    for (std::size_t n = 0; n < 200 && n < jpg.size(); ++n)
        EXPECT_FALSE(JpegLoadData(reinterpret_cast<const std::uint8_t*>(jpg.data()), n)) << n;

    struct Case { std::size_t at; std::uint32_t value; };
    const Case bmpCases[] = {
        {18, 0x7FFFFFFF}, {22, 0x7FFFFFFF}, {22, 0x80000000u}, {10, 0xFFFFFFF0u}, {14, 0xFFFFFF00u}, {34, 0xFFFFFFFFu}};
    for (const Case& c : bmpCases) {
        std::string bad = bmp;
        for (int i = 0; i < 4; ++i) bad[c.at + std::size_t(i)] = char(c.value >> (8 * i));
        BitmapPtr b = ReadBmpData(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size());
        if (c.at == 34) { EXPECT_TRUE(b); continue; }  // a stated image size beyond the rows is read as the rows
        EXPECT_FALSE(b) << c.at;
    }
    std::string bigGif = gif;
    bigGif[6] = bigGif[7] = bigGif[8] = bigGif[9] = '\xFF';
    GifPicture g;
    EXPECT_TRUE(ReadGifData(reinterpret_cast<const std::uint8_t*>(bigGif.data()), bigGif.size(), g));  // screen size unused
}

// A JPEG of the given size as far as its frame header goes (the data is that of a 33 x 17 one).
std::string JpegStating(int width, int height)
{
    testsupport::TempDir dir;
    BitmapPtr src = CreateDIB(33, 17);
    EXPECT_TRUE(JpegSave(dir / "j.jpg", *src, 75));
    std::string jpg = testsupport::ReadFile(dir / "j.jpg");
    const std::size_t sof = jpg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpg[sof + 5] = char(height >> 8), jpg[sof + 6] = char(height);
    jpg[sof + 7] = char(width >> 8), jpg[sof + 8] = char(width);
    return jpg;
}

// A GIF whose image states width x height, followed by `data` bytes of LZW data.
std::string GifStating(int width, int height, std::size_t data)
{
    std::string s("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF,\x00\x00\x00\x00", 24);
    s += {char(width), char(width >> 8), char(height), char(height >> 8), '\0', '\x02'};
    for (std::size_t left = data; left > 0;) {
        const std::size_t n = std::min<std::size_t>(left, 255);
        s += char(n);
        s += std::string(n, '\0');
        left -= n;
    }
    return s + std::string("\0;", 2);
}

// Files stating a picture beyond the limits, or larger than their data can hold, are refused
// from their headers, before the picture is allocated or the rest of the file read.
TEST(ImageFiles, StatedSizesBeyondTheDataOrTheLimitsAreRefused)
{
    const std::string former = fixtures::BmpClaim(13, 16777223, 32, 0, 369, 369);  // the fuzz target's former timeout
    ASSERT_EQ(former.size(), 423u);
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"58 bytes stating 16384 x 16383 x 32", fixtures::BmpClaim(16384, 16383, 32, 0, 0, 4)},
        {"423 bytes stating 13 x 16777223 x 32", former},
        {"top-down rows missing", fixtures::BmpClaim(100, -100, 24, 0, 0, 300 * 99)},
        {"run-length data for 4000 x 4000 in 200 bytes", fixtures::BmpClaim(4000, 4000, 8, BI_RLE8, 0, 200)},
        {"GIF of 5000 x 5000 in 50 bytes", GifStating(5000, 5000, 50)},
        {"GIF of 65535 x 65535", GifStating(65535, 65535, 100000)},
        {"JPEG frame of 11000 x 12000 in a small file", JpegStating(11000, 12000)},
        {"JPEG frame of 60000 x 60000", JpegStating(60000, 60000)},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        GifPicture gif;
        EXPECT_FALSE(ReadBmpData(data, c.bytes.size()) || ReadGifData(data, c.bytes.size(), gif) ||
                     JpegLoadData(data, c.bytes.size()))
            << c.what;
    }
    // Rows complete but for the last row's padding still read.
    const std::string bmp = fixtures::Bmp(fixtures::Pattern(21, 9, 16, 7), 24);
    EXPECT_TRUE(ReadBmpData(reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size() - 1));
}

// Only regular files are read, and of them only what the picture needs: a picture followed by a
// gigabyte of nothing loads, a gigabyte of nothing named as a picture is refused at its first
// bytes, and a picture beyond the pixel limit is refused even when the file holds it.
TEST(ImageFiles, HeadersAreJudgedBeforeTheFileIsRead)
{
    testsupport::TempDir dir;
    auto sparse = [&](const std::string& name, const std::string& head, std::uint64_t size) {
        fixtures::Write(dir / name, head);
        EXPECT_EQ(truncate((dir / name).c_str(), off_t(size)), 0);
        return dir / name;
    };
    const Indexed pic = fixtures::Pattern(21, 9, 16, 7);
    const std::uint64_t gigabyte = std::uint64_t(1) << 30;
    for (const std::string& name : {sparse("tail.bmp", fixtures::Bmp(pic, 24), gigabyte + 1),
                                    sparse("tail.gif", fixtures::Gif(pic, {4, false, -1, false}), gigabyte + 1)}) {
        CImagePtr img = LoadImageFile(name);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(fixtures::Rgb(*img->image), fixtures::Rgb(pic)) << name;
    }
    for (const char* name : {"zero.bmp", "zero.gif", "zero.jpg"}) EXPECT_FALSE(LoadImageFile(sparse(name, "", gigabyte))) << name;
    const std::string huge = fixtures::BmpClaim(20000, 20000, 1, 0, 0, 0);
    EXPECT_FALSE(LoadImageFile(sparse("huge.bmp", huge, huge.size() + 2500ull * 20000)));
    ASSERT_EQ(mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
    EXPECT_FALSE(LoadImageFile(dir / "fifo.bmp"));  // without waiting for a writer
    platform::MakeFolders(dir / "folder.gif");
    EXPECT_FALSE(LoadImageFile(dir / "folder.gif"));
}

TEST(ImageFiles, RunLengthDataCannotWriteOutsideTheRows)
{
    Indexed pic = fixtures::Pattern(4, 2, 4, 1);
    std::string rle = fixtures::Rle8(pic);
    const std::size_t data = rle.size() - 2;  // before the end-of-bitmap code
    rle.insert(data, std::string("\xFF\x07\x00\x02\xFF\xFF\x00\x05\x01\x02", 10));  // long run, far delta, cut-off run
    BitmapPtr b = ReadBmpData(reinterpret_cast<const std::uint8_t*>(rle.data()), rle.size());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Width(), 4);
}

TEST(ImageFiles, WritersKeepEveryDepthAndTheOldFileOnFailure)
{
    testsupport::TempDir dir;
    const Indexed pic = fixtures::Pattern(11, 6, 2, 9);
    for (int bits : {1, 4, 8, 24}) {
        const std::string file = fixtures::Bmp(pic, bits);
        BitmapPtr b = ReadBmpData(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        ASSERT_TRUE(b) << bits;
        ASSERT_TRUE(WriteBmpFile(dir / "w.bmp", *b));
        BitmapPtr back = ReadBmpFile(dir / "w.bmp");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->BitCount(), bits);
        EXPECT_EQ(fixtures::Rgb(*back), fixtures::Rgb(pic)) << bits;
    }
    EXPECT_FALSE(WriteBmpFile(dir / "missing/w.bmp", *CreateDIB(2, 2)));
}

TEST(ImageFiles, FittedLoading)
{
    testsupport::TempDir dir;
    BitmapPtr big = CreateDIB(640, 480);
    CDC dc(big.get());
    dc.FillSolidRect(CRect(0, 0, 640, 480), RGB(250, 250, 250));
    ASSERT_TRUE(JpegSave(dir / "f.jpg", *big, 90));
    ASSERT_TRUE(WriteBmpFile(dir / "f.bmp", *big));
    for (const char* name : {"f.jpg", "f.bmp"}) {
        CRect placed;
        CImagePtr img = LoadImageFitted(dir / name, 100, 100, &placed);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(placed, CRect(0, 12, 100, 87));
        EXPECT_EQ(img->image->Width(), 100);
        EXPECT_EQ(GetBit(img->mask->RowFromTop(11), 50), 0);
        EXPECT_EQ(GetBit(img->mask->RowFromTop(12), 50), 1);
        CDC out(img->image.get());
        EXPECT_EQ(out.GetPixel(50, 5), 0u);
        EXPECT_GT(GetRValue(out.GetPixel(50, 50)), 240);
    }
    EXPECT_FALSE(LoadImageFitted(dir / "none.jpg", 10, 10, nullptr));
}

// A FIFO or a folder named like a picture is refused at once.
TEST(ImageFiles, OnlyRegularFilesAreRead)
{
    testsupport::TempDir dir;
    for (const char* name : {"p.bmp", "p.gif", "p.jpg"}) {
        const std::string fifo = dir / (std::string("fifo-") + name), folder = dir / (std::string("folder-") + name);
        mkfifo(fifo.c_str(), 0600);
        mkdir(folder.c_str(), 0700);
        for (const std::string& path : {fifo, folder}) {
            EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn(fifo, [&] {
                EXPECT_FALSE(LoadImageFile(path)) << path;
                EXPECT_FALSE(LoadImageFitted(path, 80, 60, nullptr)) << path;
            })) << path;
        }
    }
}

}  // namespace
