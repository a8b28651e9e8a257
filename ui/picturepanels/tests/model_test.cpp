// The picture panels' working geometry, capture file naming and writing, and settings, without
// windows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "imaging/imagefile.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "ui/picturepanels/capturefile.h"
#include "ui/picturepanels/correctionbase.h"
#include "ui/picturepanels/panelsettings.h"
#include "ui/picturepanels/picturescale.h"
#include "ui/picturepanels/previewpicture.h"

namespace {

TEST(CaptureName, DateAndNumbering)
{
    struct Case {
        CaptureDate date;
        std::vector<std::string> taken;
        const char* expected;
    };
    // A name is built from the year modulo 100, month and day, each with two digits. Taken names
    // get "-2", "-3" and so on; the first free one wins. A gap before the plain name is not
    // filled: the plain name is free, so it is used.
    const Case cases[] = {
        {{2000, 1, 5}, {}, "QPX000105"},
        {{2000, 1, 5}, {"QPX000105"}, "QPX000105-2"},
        {{2000, 1, 5}, {"QPX000105", "QPX000105-2", "QPX000105-3"}, "QPX000105-4"},
        {{2000, 1, 5}, {"QPX000105-2"}, "QPX000105"},  // a gap before the first is not filled
        {{1999, 12, 31}, {}, "QPX991231"},
        {{2024, 2, 29}, {}, "QPX240229"},
        {{2100, 10, 1}, {}, "QPX001001"},  // the year modulo 100
        {{2009, 9, 9}, {}, "QPX090909"},
    };
    for (const Case& c : cases) {
        // A name counts as taken only when it appears exactly in the case's list.
        auto taken = [&c](const std::string& n) {
            return std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end();
        };
        EXPECT_EQ(ProposeCaptureName(c.date, taken), c.expected) << c.date.year << "-" << c.date.month;
    }
    // A folder that takes every name still ends the search.
    EXPECT_FALSE(ProposeCaptureName({2000, 1, 5}, [](const std::string&) { return true; }).empty());
}

TEST(CaptureName, ANameIsTakenByAFileWithOrWithoutPictureEnding)
{
    testsupport::TempDir dir;
    struct Case {
        const char* file;
        bool taken;
    };
    // A file with no ending, or with a picture ending (.bmp, .jpg, .jpeg, in any letter case for
    // name and ending), takes the name. Other endings, suffixed names and longer names do not.
    const Case cases[] = {{"QPX000105", true},     {"QPX000105.bmp", true}, {"qpx000105.JPG", true},
                          {"QPX000105.jpeg", true}, {"QPX000105.txt", false}, {"QPX000105-2.bmp", false},
                          {"QPX0001055.bmp", false}};
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so the files of one case cannot take the name in another.
        testsupport::TempDir folder;
        testsupport::WriteFile(folder / c.file, "x");
        EXPECT_EQ(IsCaptureNameTaken(folder.Path(), "QPX000105"), c.taken) << c.file;
    }
    EXPECT_FALSE(IsCaptureNameTaken(dir / "missing", "QPX000105"));
}

TEST(CaptureFile, TypeFollowsTheEndingThenTheChoice)
{
    // A known ending decides the type whatever the filter index is. Without a known ending the
    // index decides: no ending with 2 gives Jpeg, and ".x" with 1 gives Bitmap.
    EXPECT_EQ(CaptureTypeFor("/a/QPX.bmp", 2), CaptureFileType::Bitmap);
    EXPECT_EQ(CaptureTypeFor("/a/QPX.JPG", 1), CaptureFileType::Jpeg);
    EXPECT_EQ(CaptureTypeFor("/a/QPX.jpeg", 1), CaptureFileType::Jpeg);
    EXPECT_EQ(CaptureTypeFor("/a/QPX", 2), CaptureFileType::Jpeg);
    EXPECT_EQ(CaptureTypeFor("/a/QPX.x", 1), CaptureFileType::Bitmap);
}

// A captured block: the library's header and 688 x 512 rows of a gradient.
std::vector<std::uint8_t> CapturedBlock()
{
    // The stride 2064 is 688 x 3 bytes, already a multiple of 4, so rows need no padding. The
    // block is a 40-byte header plus 2064 x 512 bytes of pixels.
    constexpr int w = 688, h = 512, stride = 2064;
    std::vector<std::uint8_t> block(40 + std::size_t(stride) * h);
    // Writes v little-endian over the given number of bytes.
    auto put = [&block](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) block[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    // These are the info header fields of a 24-bit Windows DIB: the header size of 40, width,
    // positive height, 1 plane, 24 bits per pixel and the pixel data size.
    put(0, 40, 4), put(4, w, 4), put(8, h, 4), put(12, 1, 2), put(14, 24, 2), put(20, stride * h, 4);
    // The two resolution fields at offsets 24 and 28 are set to the same value.
    put(24, 5669, 4), put(28, 5669, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &block[40 + std::size_t(y) * stride + std::size_t(x) * 3];
            // Pixels are stored blue, green, red. Blue runs 0..229 (687 / 3) across, green 0..255
            // (511 / 2) down, and red stays 200.
            p[0] = std::uint8_t(x / 3), p[1] = std::uint8_t(y / 2), p[2] = 200;
        }
    return block;
}

TEST(CaptureFile, BitmapIsTheBlockBehindAFileHeaderAndJpegReadsBack)
{
    testsupport::TempDir dir;
    const std::vector<std::uint8_t> block = CapturedBlock();
    ASSERT_TRUE(WriteCaptureFile(dir / "QPX000105.bmp", CaptureFileType::Bitmap, block.data(), block.size()));
    const std::string file = testsupport::ReadFile(dir / "QPX000105.bmp");
    // The bitmap file is the block unchanged behind a 14-byte file header. The size field at
    // offset 2 counts the whole file, and the pixel offset at 10 is 14 + 40 = 54.
    ASSERT_EQ(file.size(), 14 + block.size());
    EXPECT_EQ(file.substr(0, 2), "BM");
    std::uint32_t size = 0, offset = 0;
    std::memcpy(&size, file.data() + 2, 4);
    std::memcpy(&offset, file.data() + 10, 4);
    EXPECT_EQ(size, 14 + block.size());
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(std::memcmp(file.data() + 14, block.data(), block.size()), 0);
    CImagePtr bmp = LoadImageFile(dir / "QPX000105.bmp");
    ASSERT_TRUE(bmp && bmp->image);
    EXPECT_EQ(bmp->image->Width(), 688);

    // The same block is encoded as JPEG and must read back with the block's 512 rows.
    ASSERT_TRUE(WriteCaptureFile(dir / "QPX000105.jpg", CaptureFileType::Jpeg, block.data(), block.size()));
    CImagePtr jpeg = LoadImageFile(dir / "QPX000105.jpg");
    ASSERT_TRUE(jpeg && jpeg->image);
    EXPECT_EQ(jpeg->image->Height(), 512);

    // A folder that cannot be written: failure, and nothing is left behind.
    EXPECT_FALSE(WriteCaptureFile(dir / "missing/QPX.bmp", CaptureFileType::Bitmap, block.data(), block.size()));
    // A null block of size zero fails too, and no partial file may be left under the name.
    EXPECT_FALSE(WriteCaptureFile(dir / "QPX.bmp", CaptureFileType::Bitmap, nullptr, 0));
    EXPECT_FALSE(platform::FileExists(dir / "QPX.bmp"));
}

TEST(RecentFolders, TwentyNewestFirstKeptInTheUserSettings)
{
    // ScopedSettings isolates the test's settings, so the list starts empty.
    testsupport::ScopedSettings settings;
    CRecentFolderList list;
    list.Load();
    EXPECT_TRUE(list.Folders().empty());
    // 21 folders go into a list of 20. The newest is first, and the first added, "/pictures/1", is
    // dropped.
    for (int i = 1; i <= 21; ++i) list.Add("/pictures/" + std::to_string(i));
    ASSERT_EQ(list.Folders().size(), 20u);
    EXPECT_EQ(list.Folders().front(), "/pictures/21");
    EXPECT_EQ(list.Folders().back(), "/pictures/2");  // the first one went
    // An old entry comes to the front; a trailing separator does not make another folder.
    EXPECT_TRUE(list.Add("/pictures/5/"));
    EXPECT_EQ(list.Folders().front(), "/pictures/5");
    EXPECT_EQ(list.Folders().size(), 20u);
    EXPECT_FALSE(list.Add("/pictures/5"));
    // Remove returns false for a folder that is not in the list.
    EXPECT_TRUE(list.Remove("/pictures/21"));
    EXPECT_FALSE(list.Remove("/pictures/21"));
    list.Save();

    CRecentFolderList again;
    again.Load();
    EXPECT_EQ(again.Folders(), list.Folders());
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // Entries are saved as Folder1, Folder2, ... newest first. After the removal 19 are left, so
    // Folder20 is absent and value_or gives "".
    EXPECT_EQ(ReadRegistryString("Recent Image Folders", "Folder1", nullptr).value_or(""), "/pictures/5");
    EXPECT_EQ(ReadRegistryString("Recent Image Folders", "Folder20", nullptr).value_or(""), "");
}

TEST(RecentFolders, FirstRunOffersThePicturesFolderWithFilesThenTheSamples)
{
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    const std::string pictures = dir / "Pictures", samples = dir / "Samples";
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(samples);
    // An empty pictures folder and no sample setting: nothing to offer.
    EXPECT_TRUE(FirstRunImageFolders(pictures).empty());
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        WriteRegistryString("Samples", "Folder", samples);
    }
    EXPECT_EQ(FirstRunImageFolders(pictures), std::vector<std::string>{samples});
    testsupport::WriteFile(pictures + "/beach.jpg", "x");
    EXPECT_EQ(FirstRunImageFolders(pictures), (std::vector<std::string>{pictures, samples}));
    EXPECT_EQ(FirstRunImageFolders(dir / "missing"), std::vector<std::string>{samples});
    testsupport::RemoveTree(samples);
    EXPECT_EQ(FirstRunImageFolders(pictures), std::vector<std::string>{pictures});
}

TEST(FrameGroups, TheLastGroupOrTheFirst)
{
    const std::vector<std::string> groups{"Simple frames", "Decorated frames"};
    // The saved group name must match exactly to be chosen. Any other name, including one
    // differing only in case or an empty one, gives 0. An empty list gives -1.
    EXPECT_EQ(ChooseFrameGroup(groups, "Decorated frames"), 1);
    EXPECT_EQ(ChooseFrameGroup(groups, "decorated frames"), 0);  // the exact text only
    EXPECT_EQ(ChooseFrameGroup(groups, "Gone"), 0);
    EXPECT_EQ(ChooseFrameGroup(groups, ""), 0);
    EXPECT_EQ(ChooseFrameGroup({}, "Gone"), -1);
}

TEST(PreviewFit, ThePlaceContainedAndCentred)
{
    // A 431 x 323 place put into a 215 x 215 box is limited by its width: num / den is (215 + 1) /
    // (431 + 1) = 216 / 432. The height of 324 x 1/2 = 162 is less than 216, so the place is
    // centred vertically.
    CPreviewFit fit = FitPreview({431, 323}, CRect(0, 0, 215, 215));
    EXPECT_EQ(fit.rect.left, 0);
    EXPECT_EQ(fit.rect.right, 215);
    EXPECT_GT(fit.rect.top, 0);  // centred in height
    EXPECT_EQ(fit.num, 216);
    EXPECT_EQ(fit.den, 432);
    // ToSheet maps preview pixels back to place units by den / num: 5 x 2 = 10. Margin is two
    // preview pixels in place units, 2 x 2 = 4.
    EXPECT_EQ(fit.ToSheet(5), 10);
    EXPECT_EQ(fit.Margin(), 4);
    // An empty place or an empty box gives an empty fit.
    EXPECT_TRUE(FitPreview({0, 0}, CRect(0, 0, 215, 215)).IsEmpty());
    EXPECT_TRUE(FitPreview({431, 323}, CRect(0, 0, 0, 0)).IsEmpty());
}

TEST(WorkScale, ZoomStepsAndTheirLimits)
{
    const CSize place{431, 323}, picture{400, 300};
    // The denominator is 50 times the picture width (50 x 400). A position 400 wide (0..399
    // inclusive) is shown at its pixel size.
    CWorkScale s(CRect(0, 0, 399, 299), picture, place);
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(s.Denominator(), 50 * 400);
    EXPECT_EQ(s.DisplayWidth(), 400);
    EXPECT_FALSE(s.IsChanged());
    // One step: 2 % of the pixel width, the centre kept.
    ASSERT_TRUE(s.Zoom(1));
    EXPECT_EQ(s.GetPosition(), CRect(-4, -3, 403, 302));
    ASSERT_TRUE(s.Zoom(-1));
    ASSERT_TRUE(s.Zoom(-1));
    EXPECT_EQ(s.GetPosition(), CRect(4, 3, 395, 296));

    // 16 times the pixel size at most, 1/64 at least.
    struct Case {
        std::int64_t num;
        int step;
        bool allowed;
    };
    // The upper limit is 16 x d. The lower limit is d / 64 rounded up: 20063 / 64 gives 313. One
    // step changes the numerator by 400, so 16d - 400 may grow and low + 400 may shrink. Any step
    // that would cross a limit is refused, even by one unit (low + 399).
    const std::int64_t d = 50 * 400, low = (d + 63) / 64;
    const Case cases[] = {{16 * d - 400, 1, true}, {16 * d, 1, false}, {16 * d, -1, true},
                          {low + 400, -1, true},   {low + 399, -1, false}, {low, 1, true}};
    for (const Case& c : cases) {
        CWorkScale z(CRect(0, 0, 399, 299), picture, place);
        z.Set(0, 0, c.num);
        EXPECT_EQ(z.CanZoom(c.step), c.allowed) << c.num << " " << c.step;
        EXPECT_EQ(z.Zoom(c.step), c.allowed);
    }
}

// A portrait picture in a landscape place goes from fitting to filling it in a few coarse
// steps, which stop exactly at both sizes on the way, both ways, and at the size limits.
TEST(WorkScale, CoarseStepsReachFillAndStopAtFitAndFill)
{
    const CSize place{599, 399}, picture{300, 400};
    // A 300 x 400 portrait in a 600 x 400 place fits at full height, centred as 150..449. It fills
    // at full width, 800 high, centred as -200..599.
    const CRect fit = DefaultPosition(picture, place), fill = FillPosition(picture, place);
    EXPECT_EQ(fit, CRect(150, 0, 449, 399));
    EXPECT_EQ(fill, CRect(0, -200, 599, 599));
    const std::int64_t fitNum = CWorkScale::NumeratorOf(fit), fillNum = CWorkScale::NumeratorOf(fill);
    CWorkScale s(CRect(), picture, place);
    int clicks = 0;
    // CoarseStep returns the next numerator and never steps past the fit or fill numerator given
    // to it. The count of 20 only keeps a faulty step from looping forever.
    while (s.Numerator() != fillNum && clicks < 20) {
        const std::int64_t next = s.CoarseStep(1, {fitNum, fillNum});
        ASSERT_GT(next, s.Numerator());
        ASSERT_LE(next, fillNum);
        s.ZoomTo(next, s.Centre());
        ++clicks;
    }
    EXPECT_LE(clicks, 4);
    // Centred, within the rounding of each step.
    EXPECT_NEAR(s.GetPosition().left, 0, 1);
    EXPECT_NEAR(s.GetPosition().top, -200, 1);
    s.ZoomTo(s.CoarseStep(1, {fitNum, fillNum}), s.Centre());
    while (s.Numerator() > fitNum) s.ZoomTo(s.CoarseStep(-1, {fitNum, fillNum}), s.Centre());
    EXPECT_EQ(s.Numerator(), fitNum);
    // At the limits a step gives nothing.
    const std::int64_t d = s.Denominator();
    // At 16 x d a step up returns 0. At the rounded-up d / 64 a step down returns 0, the same
    // limits as above.
    s.Set(0, 0, 16 * d);
    EXPECT_EQ(s.CoarseStep(1, {}), 0);
    s.Set(0, 0, (d + 63) / 64);
    EXPECT_EQ(s.CoarseStep(-1, {}), 0);
}

// Zooming about a point keeps that point of the picture under it.
TEST(WorkScale, ZoomAboutAPointKeepsItInPlace)
{
    const CSize picture{400, 300};
    // ZoomTo keeps the anchor's picture point under the anchor. Doubling about (0, 0) keeps the
    // top-left. Doubling about (400, 300) keeps the right and bottom edges at 399 and 299. Halving
    // about (100, 150) gives a left of 100 - 100 / 2 = 50 and a top of 150 - 150 / 2 = 75, with a
    // size of 200 x 150.
    const struct {
        CPoint anchor;
        std::int64_t num;
        CRect position;
    } cases[] = {{{0, 0}, 2 * 50 * 400, CRect(0, 0, 799, 599)},
                 {{400, 300}, 2 * 50 * 400, CRect(-400, -300, 399, 299)},
                 {{100, 150}, 50 * 400 / 2, CRect(50, 75, 249, 224)}};
    for (const auto& c : cases) {
        CWorkScale s(CRect(0, 0, 399, 299), picture, {599, 399});
        EXPECT_TRUE(s.ZoomTo(c.num, c.anchor));
        EXPECT_EQ(s.GetPosition(), c.position) << c.anchor.x << "," << c.anchor.y;
        // ZoomTo returns false when the numerator and position are already there.
        EXPECT_FALSE(s.ZoomTo(c.num, c.anchor));  // no change
    }
}

TEST(WorkScale, MovesStopWithTwoPreviewPixelsInside)
{
    const CSize place{431, 323};
    const int margin = 4;
    // An empty rectangle places the picture at DefaultPosition for the place.
    CWorkScale s(CRect(), CSize{400, 300}, place);  // empty: the default placement
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(s.GetPosition(), DefaultPosition({400, 300}, place));
    EXPECT_TRUE(s.CanMove(MoveDirection::Left, place, margin));
    // A move far to the left is clamped so that margin units of the picture stay inside: Left =
    // margin - DisplayWidth.
    s.Move(-10000, 0, place, margin);
    EXPECT_EQ(s.Left(), margin - s.DisplayWidth());  // margin units still inside
    EXPECT_FALSE(s.CanMove(MoveDirection::Left, place, margin));
    EXPECT_TRUE(s.CanMove(MoveDirection::Right, place, margin));
    s.Move(0, 10000, place, margin);
    // Downwards the top stops at 323 + 1 - 4 = 320, leaving rows 320..323 of the place covered.
    EXPECT_EQ(s.Top(), place.cy + 1 - margin);
    EXPECT_FALSE(s.CanMove(MoveDirection::Down, place, margin));
    // A picture already past a limit is not pulled back by a move towards it.
    s.Shift(-50, 0);
    const int left = s.Left();
    s.Move(-5, 0, place, margin);
    EXPECT_EQ(s.Left(), left);
    s.Move(7, 0, place, margin);
    EXPECT_EQ(s.Left(), left + 7);
}

TEST(FrameFollower, TheFrameMovesAndScalesWithThePicture)
{
    const CSize place{431, 323};
    CWorkScale picture(CRect(100, 50, 299, 199), CSize{200, 150}, place);
    CWorkScale frame(CRect(0, 0, 431, 323), CSize{432, 324}, place);
    CFrameFollower follower;
    // Attach records the frame's place relative to the picture; Apply re-derives it after the
    // picture changes.
    follower.Attach(picture, frame);
    picture.Shift(10, -5);
    follower.Apply(picture, frame);
    // Shifting the picture by (10, -5) moves the frame from (0, 0) by the same amount and leaves
    // its width of 432.
    EXPECT_EQ(frame.Left(), 10);
    EXPECT_EQ(frame.Top(), -5);
    EXPECT_EQ(frame.DisplayWidth(), 432);
    // Twice the size: the frame's size and its offset from the picture double too.
    picture.Set(picture.Left(), picture.Top(), picture.Numerator() * 2);
    follower.Apply(picture, frame);
    EXPECT_EQ(frame.DisplayWidth(), 864);
    // The frame's offset from the picture was (0 - 110, -5 - 45) = (-110, -50) minus the shift,
    // that is (-100, -50). Doubled to (-200, -100), it puts the frame at 110 - 200, 45 - 100,
    // twice as wide.
    EXPECT_EQ(frame.Left(), 110 - 200);
    EXPECT_EQ(frame.Top(), 45 - 100);
}

TEST(FrameFollower, TurnsKeepTheFramesOffsetTurned)
{
    // The picture's centre at (100, 100); the frame's 20 to the right and 10 below.
    const CRect picture(50, 50, 150, 150);
    const CRect frame(70, 60, 170, 160);
    struct Case {
        int angle;
        bool mirror;
        int dx, dy;
    };
    // The frame centre's offset of (20, 10) turns with the picture: 90 gives (-10, 20), 270 gives
    // (10, -20), and a mirror gives (-20, 10).
    const Case cases[] = {{90, false, -10, 20}, {270, false, 10, -20}, {0, true, -20, 10}};
    for (const Case& c : cases) {
        CRect moved = TurnFrameOffset(picture, frame, c.angle, c.mirror);
        EXPECT_EQ((moved.left + moved.right) / 2 - 100, c.dx) << c.angle << c.mirror;
        EXPECT_EQ((moved.top + moved.bottom) / 2 - 100, c.dy) << c.angle << c.mirror;
        EXPECT_EQ(moved.Width(), frame.Width());
    }
}

TEST(PreviewPicture, ReducedCopiesKeepTransparencyAndAreRemadeWhenZoomed)
{
    BitmapPtr picture = CreateDIB(800, 600);
    BitmapPtr mask = CreateMonoBitmap(800, 600, true);
    ASSERT_TRUE(picture && mask);
    // Shown only in the left half.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 400; ++x) SetBit(mask->RowFromTop(y), x, 1);
    CPreviewPicture copy;
    // The reduced copy is 100 x 75 of the 800 x 600 picture, with the mask reduced along with it.
    ASSERT_TRUE(copy.Make(*picture, mask.get(), {100, 75}));
    EXPECT_EQ(copy.Size(), (CSize{100, 75}));
    EXPECT_EQ(copy.FullSize(), (CSize{800, 600}));
    // A shown size close to the copy's, 110 x 82, reuses it. Double the size or well under half
    // needs a new copy.
    EXPECT_FALSE(copy.NeedsRemake({110, 82}));
    EXPECT_TRUE(copy.NeedsRemake({200, 150}));  // zoomed in: too coarse
    EXPECT_TRUE(copy.NeedsRemake({40, 30}));    // zoomed out: needlessly large
    // Drawn on white, the transparent half stays white.
    BitmapPtr target = CreateCompatibleBitmap(100, 75);
    CDC dc(target.get());
    dc.FillSolidRect(CRect(0, 0, 100, 75), 0xFFFFFF);
    // Drawn on white, a pixel from the left half shows the black picture, and the masked-out right
    // half leaves the white untouched.
    copy.Draw(dc, CRect(0, 0, 99, 74), {99, 74}, CRect(0, 0, 99, 74));
    EXPECT_EQ(dc.GetPixel(10, 30), 0u);          // the black picture
    EXPECT_EQ(dc.GetPixel(90, 30), 0xFFFFFFu);  // transparent
    EXPECT_EQ(ShownSize({800, 600}, CRect(0, 0, 431, 323), 1, 2, 2.0), (CSize{433, 325}));
    EXPECT_EQ(ShownSize({300, 200}, CRect(0, 0, 431, 323), 1, 1, 1.0), (CSize{300, 200}));
}

// Lines one pixel wide in the preview are an even grey, not stripes: when the copy is made and
// when a copy larger than the shown size is drawn smaller, with and without a mask.
TEST(PreviewPicture, ShrunkLineGratingIsEvenGrey)
{
    BitmapPtr grating = CreateDIB(2000, 1500);
    // Every odd column is white (255 in all three bytes) and every even column black, so a correct
    // reduction averages to mid grey.
    for (int y = 0; y < 1500; ++y)
        for (int x = 1; x < 2000; x += 2) std::memset(grating->RowFromTop(y) + 3 * x, 255, 3);
    BitmapPtr mask = CreateMonoBitmap(2000, 1500, false);
    struct Case {
        CSize copy;
        CRect view;
    };  // the place is 279 x 209 units, the picture fills it
    // The cases are a copy the size of the view, a double-size copy shown at the same size, the
    // same copy shown smaller, and a copy with a non-integral ratio to its view.
    const Case cases[] = {{{280, 210}, {0, 0, 279, 209}},
                          {{560, 420}, {0, 0, 279, 209}},
                          {{560, 420}, {0, 0, 199, 149}},
                          {{300, 225}, {0, 0, 236, 177}}};
    for (const Case& c : cases)
        for (bool masked : {false, true}) {
            CPreviewPicture copy;
            ASSERT_TRUE(copy.Make(*grating, masked ? mask.get() : nullptr, c.copy));
            BitmapPtr target = CreateCompatibleBitmap(c.view.right + 1, c.view.bottom + 1);
            CDC dc(target.get());
            copy.Draw(dc, CRect(0, 0, 279, 209), {279, 209}, c.view);
            double sum = 0, sq = 0;
            int n = 0;
            // Only the middle half of each axis is measured, keeping edges out. The spread is
            // sqrt(E[g²] - mean²), clamped at zero against rounding below zero. It must stay under
            // 10, with the mean within 12 of 128.
            for (int y = c.view.bottom / 4; y < c.view.bottom * 3 / 4; ++y)
                for (int x = c.view.right / 4; x < c.view.right * 3 / 4; ++x, ++n) {
                    const double g = GetGValue(dc.GetPixel(x, y));
                    sum += g, sq += g * g;
                }
            const double mean = sum / n;
            EXPECT_LT(std::sqrt(std::max(0.0, sq / n - mean * mean)), 10.0)
                << c.copy.cx << " shown in " << c.view.right + 1 << (masked ? " masked" : "");
            EXPECT_NEAR(mean, 128, 12) << c.copy.cx;
        }
}

TEST(Correction, ZeroSettingsLeaveThePictureAndTurnsGoBack)
{
    BitmapPtr picture = CreateDIB(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* p = picture->RowFromTop(y) + x * 3;
            // Bytes are blue 40 x column, green 70 x row, and red 99 everywhere.
            p[0] = std::uint8_t(40 * x), p[1] = std::uint8_t(70 * y), p[2] = 99;
        }
    // Rows are compared over width x 3 bytes only, so row padding does not count.
    auto same = [](const CBitmap& a, const CBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            if (std::memcmp(a.RowFromTop(y), b.RowFromTop(y), std::size_t(a.Width()) * 3)) return false;
        return true;
    };
    BitmapPtr plain = CorrectPicture(*picture, {});
    ASSERT_TRUE(plain);
    EXPECT_TRUE(same(*plain, *picture));
    BitmapPtr redder = CorrectPicture(*picture, {20, 0, 0, 0, 0, false});
    // A first correction value of 20 scales red to 99 x 1.2 = 118.8, stored as 118.
    EXPECT_EQ(redder->RowFromTop(0)[2], 118);  // 99 x 120 %
    // Turning 90 swaps the sides, so the width becomes the height of 3. Turning 270 then restores
    // the picture byte for byte, as does mirroring twice.
    BitmapPtr turned = TurnPicture(*picture, 90, false);
    EXPECT_EQ(turned->Width(), 3);
    BitmapPtr back = TurnPicture(*turned, 270, false);
    EXPECT_TRUE(same(*back, *picture));
    BitmapPtr mirrored = TurnPicture(*TurnPicture(*picture, 0, true), 0, true);
    EXPECT_TRUE(same(*mirrored, *picture));
}

}  // namespace
