// Thumbnail strips and the per-folder cache files; one visit after another, driven directly.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "sources/tests/cachetest.h"
#include "sources/tests/fixtures.h"
#include "sources/thumbnails.h"

using fixtures::CellCenter;
using fixtures::Near;
using fixtures::PhotoColor;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// An 80 x 60 single-colour picture matching the cell size the tests pass to Init, optionally
// paired with an 80 x 60 monochrome mask.
CImage SolidImage(COLORREF color, bool withMask)
{
    BitmapPtr picture = CreateDIB(80, 60);
    CDC dc(picture.get());
    dc.FillSolidRect(CRect(0, 0, 80, 60), color);
    return CImage(std::move(picture), withMask ? CreateMonoBitmap(80, 60, false) : nullptr);
}

// Reads a little-endian 32-bit value at byte offset at, as BMP headers store them; s must hold at
// least at + 4 bytes.
std::uint32_t Le32(const std::string& s, std::size_t at)
{
    auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(s[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// Returns 0 when stat fails. A changed inode shows that a cache file was written anew rather than
// left alone.
ino_t Inode(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(ImageArray, CellsGrowAndKeepTheirPictures)
{
    CImageArray array;
    ASSERT_TRUE(array.Init(80, 60, CImageArray::kKeepMasks, 0, 8));
    EXPECT_EQ(array.GetCapacity(), 8);  // one strip row
    for (int i = 0; i < 20; ++i) ASSERT_EQ(array.AddImage(SolidImage(PhotoColor(i), true)), i);
    // Twenty images need three rows of 8, so capacity grows in whole strip rows, from 8 to 24.
    EXPECT_EQ(array.GetCapacity(), 24);
    EXPECT_EQ(array.GetCount(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Near(CellCenter(array, i), PhotoColor(i), 0)) << i;
    // Cell 9 sits in row 1, column 1 of the 8-column strip, so its rectangle starts at (80, 60).
    EXPECT_EQ(array.GetCellRect(9), CRect(80, 60, 160, 120));
    // The rectangle tests false for an index at the count or below zero.
    EXPECT_FALSE(array.GetCellRect(20));
    EXPECT_FALSE(array.GetCellRect(-1));
    CDC dc;
    // An out-of-range index fails even with a DC that has no bitmap.
    EXPECT_FALSE(array.DrawCell(dc, 20, 0, 0));

    CImageArray copy;
    copy.Init(80, 60, CImageArray::kKeepMasks, 0, 8);
    // CopyCell appends to the target and returns the new index, or -1 when the source cell does
    // not exist.
    EXPECT_EQ(copy.CopyCell(array, 13), 0);
    EXPECT_EQ(copy.CopyCell(array, 20), -1);
    EXPECT_TRUE(Near(CellCenter(copy, 0), PhotoColor(13), 0));
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0);
    // Clear drops the strip itself, not only the count.
    EXPECT_FALSE(array.HasStrip());
}

TEST(ImageArray, MaskedCellsAreDrawnThroughTheirMask)
{
    CImageArray array;
    array.Init(80, 60, CImageArray::kKeepMasks, 0, 8);
    array.AddImage(SolidImage(RGB(200, 0, 0), false));  // no mask: the cell's mask stays black
    BitmapPtr target = CreateDIB(80, 60);
    CDC dc(target.get());
    dc.FillSolidRect(CRect(0, 0, 80, 60), RGB(0, 0, 200));
    ASSERT_TRUE(array.DrawCell(dc, 0, 0, 0));
    // The black mask hides the red cell completely, so the blue background shows at the centre.
    EXPECT_EQ(dc.GetPixel(40, 30), RGB(0, 0, 200));
}

class ImageCacheTest : public ::testing::Test {
protected:
    CScopedCacheFolder cache;
    testsupport::TempDir photos;
    std::string folder = photos.Path();
    // base is the path that the .IDX, .NPI and .NPM cache files of this photo folder share.
    std::string base = CacheBaseName(folder);

    // One visit as the worker makes it: every file in item order, then the cache written back.
    struct Visit {
        int decoded = 0;
        bool loaded = false;
        bool saved = false;
        std::vector<int> indices;
    };
    std::map<int, COLORREF> replaced;  // photos given another colour

    // Each call builds its own CFolder, so an earlier visit can reach this one only through state
    // outside it, such as the cache files.
    Visit RunVisit()
    {
        CFolder f(folder);
        Visit v;
        CThumbnailManager& m = f.GetManager();
        m.Reserve(f.GetItemCount());
        // loaded records whether BeginFolder found cache files it could use.
        v.loaded = m.BeginFolder(folder);
        for (int i = 0; i < f.GetItemCount(); ++i) {
            CItem* item = f.GetItem(i);
            item->LoadThumbnail();
            v.indices.push_back(item->GetThumbnailIndex());
            int n = fixtures::PhotoNumber(item->GetPath());
            // Files that are not numbered photos, and items without a thumbnail (negative index),
            // are recorded but their colour is not checked.
            if (n < 0 || item->GetThumbnailIndex() < 0) continue;
            COLORREF expected = replaced.count(n) ? replaced[n] : PhotoColor(n);
            EXPECT_TRUE(Near(CellCenter(m.GetCache(), item->GetThumbnailIndex()), expected)) << item->GetPath();
        }
        // The decode count is read before EndFolder writes the cache back.
        v.decoded = m.GetDecodeCount();
        v.saved = m.EndFolder(folder);
        return v;
    }
};

TEST_F(ImageCacheTest, VisitsDecodeOnlyWhatChanged)
{
    fixtures::MakePhotoFolder(folder, 30);
    Visit first = RunVisit();
    EXPECT_FALSE(first.loaded);
    // With no cache yet, all 30 photos are decoded.
    EXPECT_EQ(first.decoded, 30);
    EXPECT_TRUE(first.saved);
    ASSERT_TRUE(platform::FileExists(base + ".IDX"));
    ino_t idx = Inode(base + ".IDX"), npi = Inode(base + ".NPI"), npm = Inode(base + ".NPM");

    Visit second = RunVisit();  // every thumbnail from the cache: nothing decoded, nothing written
    EXPECT_TRUE(second.loaded);
    EXPECT_EQ(second.decoded, 0);
    EXPECT_FALSE(second.saved);
    EXPECT_EQ(Inode(base + ".IDX"), idx);
    EXPECT_EQ(Inode(base + ".NPI"), npi);

    replaced[7] = RGB(250, 250, 10);  // a newer photo under the same name
    // The photo is rewritten at 120 x 160 in a new colour. Touching it ten seconds ahead gives it
    // a write time that differs from the cached one, even within the same second.
    ASSERT_TRUE(fixtures::WritePhoto(photos / "p007.jpg", 120, 160, replaced[7]));
    fixtures::Touch(photos / "p007.jpg", 10);
    Visit third = RunVisit();
    // Only p007 is decoded. The save rewrites all three cache files, which the new inodes show.
    EXPECT_EQ(third.decoded, 1);
    EXPECT_TRUE(third.saved);
    EXPECT_NE(Inode(base + ".IDX"), idx);
    EXPECT_NE(Inode(base + ".NPI"), npi);
    EXPECT_NE(Inode(base + ".NPM"), npm);
    // After the save, the replaced photo is served from the cache as well.
    EXPECT_EQ(RunVisit().decoded, 0);

    // A file that cannot be read keeps -2 and is tried at every visit.
    WriteFile(photos / "broken.jpg", "not a picture");
    Visit fourth = RunVisit();
    // The unreadable file fails to decode again, so decoded is 1 even though every photo comes
    // from the cache.
    EXPECT_EQ(fourth.indices.front(), -2);  // "broken.jpg" sorts first
    EXPECT_EQ(fourth.decoded, 1);
}

TEST_F(ImageCacheTest, NoCacheFolderNeverGetsFiles)
{
    fixtures::MakePhotoFolder(folder, 5);
    WriteFile(photos / ".nocache", "");
    EXPECT_TRUE(RunVisit().saved);  // "written" without writing
    // Nothing was cached, so every visit decodes all five photos again.
    EXPECT_EQ(RunVisit().decoded, 5);
    EXPECT_FALSE(platform::FileExists(base + ".IDX"));
    EXPECT_FALSE(platform::FileExists(base + ".NPI"));
    EXPECT_EQ(GetCacheEntryCount(), 0);
}

TEST_F(ImageCacheTest, FilesHaveTheirFormats)
{
    fixtures::MakePhotoFolder(folder, 10);
    RunVisit();
    const std::string npi = ReadFile(base + ".NPI"), idx = ReadFile(base + ".IDX"), npm = ReadFile(base + ".NPM");
    // Strip: 8 columns of 80 pixels, 2 rows of 60 (10 cells, one spare row reserved by Reserve).
    ASSERT_GE(npi.size(), 56u);
    EXPECT_EQ(npi.substr(0, 2), "BM");
    // Pixel data starts at 56: the 14-byte file header and 40-byte info header fill 54 bytes, and
    // two more bytes follow.
    EXPECT_EQ(Le32(npi, 10), 56u);
    EXPECT_EQ(Le32(npi, 14), 40u);
    // Width 640 is 8 columns of 80 pixels.
    EXPECT_EQ(Le32(npi, 18), 640u);
    const std::uint32_t height = Le32(npi, 22);
    // The height is a whole number of 60-pixel rows, at least the two rows that 10 cells need.
    EXPECT_EQ(height % 60, 0u);
    EXPECT_GE(height, 120u);
    // A row is 640 x 3 = 1920 bytes, a multiple of four, so rows carry no padding.
    EXPECT_EQ(Le32(npi, 34), 640u * 3 * height);  // image size filled in
    EXPECT_EQ(Le32(npi, 2), 56 + 640u * 3 * height);
    EXPECT_EQ(npi.size(), 56 + 640u * 3 * height);
    EXPECT_EQ(npm.substr(0, 2), "BM");
    EXPECT_EQ(Le32(npm, 18), 640u);
    // Offset 28 is the low byte of the bit count in the info header.
    EXPECT_EQ(npm[28], 1);  // one bit per pixel
    // The index is one fixed-size record per photo, with no header.
    ASSERT_EQ(idx.size(), 10 * kCacheEntrySize);
    auto entries = ParseIndexFile(idx);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%03d.jpg", int(i));
        EXPECT_EQ(entries[i].path, folder + name);
        // Entries follow item order, and entry i points at cell i.
        EXPECT_EQ(entries[i].index, i);
    }
}

TEST_F(ImageCacheTest, DamagedFilesFailTheLoad)
{
    fixtures::MakePhotoFolder(folder, 10);
    RunVisit();
    const std::string npi = ReadFile(base + ".NPI"), idx = ReadFile(base + ".IDX"), npm = ReadFile(base + ".NPM");
    // restore brings back the intact files before each case, so the damage from one case never
    // carries into the next.
    auto restore = [&] {
        WriteFile(base + ".NPI", npi);
        WriteFile(base + ".IDX", idx);
        WriteFile(base + ".NPM", npm);
    };
    // Overwrites bytes in place at an offset, keeping the length unchanged.
    auto with = [](std::string s, std::size_t at, std::string bytes) { return s.replace(at, bytes.size(), bytes); };
    // loads is the expected Load result and entries the expected entry count. Damage to the strip
    // or mask fails the whole load. Damage to the index only drops the records it touches: a
    // trailing partial record is ignored, and a record pointing outside the strip is left out,
    // leaving 9.
    struct Case {
        const char* name;
        std::string file;
        std::string content;
        bool loads;
        std::size_t entries;
    } cases[] = {
        {"intact", ".NPI", npi, true, 10},
        {"not BM", ".NPI", with(npi, 0, "XM"), false, 0},
        {"pixel offset 53", ".NPI", with(npi, 10, std::string("\x35\0\0\0", 4)), false, 0},
        {"strip cut short", ".NPI", npi.substr(0, npi.size() - 1), false, 0},
        {"strip height beyond the file", ".NPI", with(npi, 22, std::string("\0\x10\0\0", 4)), false, 0},
        {"mask of another size", ".NPM", with(npm, 22, std::string("\x3c\0\0\0", 4)), false, 0},
        {"no mask", ".NPM", "", false, 0},
        {"trailing partial record", ".IDX", idx + std::string(100, 'x'), true, 10},
        {"cell outside the strip", ".IDX", with(idx, 272 * 3 + 268, std::string("\xff\xff\0\0", 4)), true, 9},
    };
    for (const Case& c : cases) {
        restore();
        WriteFile(base + c.file, c.content);
        CImageCache loaded;
        EXPECT_EQ(loaded.Load(folder), c.loads) << c.name;
        EXPECT_EQ(loaded.GetEntryCount(), c.entries) << c.name;
        if (!c.loads) {
            // A failed load keeps no strip.
            EXPECT_FALSE(loaded.HasStrip()) << c.name;
        }
        for (int i = 0; i < loaded.GetCount(); ++i) CellCenter(loaded, i);  // every kept cell can be read
    }
    restore();
    // Without the index file the load fails, even though the strip and mask are intact.
    unlink((base + ".IDX").c_str());
    CImageCache loaded;
    EXPECT_FALSE(loaded.Load(folder));
}

TEST(CacheSize, Display)
{
    struct Case {
        std::uint32_t bytes;
        const char* text;
    } cases[] = {{1572864, "1.5 MB"}, {1048575, "0.9 MB"}, {0, "0.0 MB"}, {16777216, "16.0 MB"}, {0xFFFFFFFF, "4095.9 MB"}};
    // Sizes are shown in units of 1048576 bytes with one decimal, cut off rather than rounded:
    // 1048575 gives 0.9 rather than 1.0, and 0xFFFFFFFF gives 4095.9.
    for (const Case& c : cases) EXPECT_EQ(FormatCacheSize(c.bytes), c.text);
}
