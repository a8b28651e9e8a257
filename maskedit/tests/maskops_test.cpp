/*
 * Tests the mask commands and operations against FakeMaskView. Fill commands run through
 * RunCommand, and the view's eight-step history undoes and redoes them. Other tests cover
 * selection inversion and combining, scaling a selection for display, zoom stepping, the two looks
 * for transparent pixels, the eraser shape bitmaps and lists, and settings round trips. Each test
 * builds its own view, so picture, mask and history never carry over.
 */
#include <gtest/gtest.h>

#include "imaging/bitmaps.h"
#include "maskedit/maskcmds.h"
#include "maskedit/maskops.h"
#include "app/shell.h"
#include "maskedit/tests/fakeview.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"

namespace {

// Fills one rectangle through a CCmdMask filed in the view's own history, with no shell. Returns
// whether the command ran.
bool Fill(FakeMaskView& v, const CRect& r, int kind)
{
    return RunCommand(std::make_unique<CCmdMask>(&v.obj, CRgn(r), kind, &v.history), nullptr);
}

TEST(MaskFill, APictureWithoutMaskGetsOneThatKeepsOnlyWhatTheFillSays)
{
    struct Case {
        int kind;
        bool hadMask;
        const char* after;
    };
    // A 4 x 3 picture, the fill on (1, 1)..(3, 2); an existing mask is transparent at (0, 0).
    const Case cases[] = {
        {kFillTransparent, false, "....\n.##.\n....\n"},
        {kFillOpaque, false, "####\n#..#\n####\n"},
        {kFillTransparent, true, "#...\n.##.\n....\n"},
        {kFillOpaque, true, "#...\n....\n....\n"},
    };
    // Without a prior mask the fill creates one in which everything outside the fill is the
    // opposite of the fill. So an opaque fill of (1, 1)..(3, 2) leaves only those two pixels
    // shown.
    for (const Case& c : cases) {
        FakeMaskView v(4, 3);
        if (c.hadMask) {
            // The prior mask is fully shown except pixel (0, 0).
            v.obj.SetMask(CreateMask(4, 3, true));
            FillMaskRegion(*v.obj.GetMask(), CRgn(CRect(0, 0, 1, 1)), kFillTransparent);
        }
        // Saved before the fill so the undo can be compared exactly; with no mask there is nothing
        // to print.
        const std::string before = c.hadMask ? MaskText(*v.obj.GetMask()) : "";
        ASSERT_TRUE(Fill(v, CRect(1, 1, 3, 2), c.kind));
        ASSERT_NE(v.obj.GetMask(), nullptr);
        EXPECT_EQ(MaskText(*v.obj.GetMask()), c.after) << c.kind << c.hadMask;
        EXPECT_TRUE(v.obj.IsModified());

        // Undo gives the mask back exactly, or takes away the one the fill made.
        ASSERT_TRUE(v.history.Undo());
        if (c.hadMask) EXPECT_EQ(MaskText(*v.obj.GetMask()), before);
        else EXPECT_EQ(v.obj.GetMask(), nullptr);
        ASSERT_TRUE(v.history.Redo());
        EXPECT_EQ(MaskText(*v.obj.GetMask()), c.after);
    }
}

TEST(MaskFill, FailsWithoutPicture)
{
    // A zero size leaves the picture object without a picture.
    FakeMaskView v(0, 0);
    // A separate history, so the test can see that the failed command was not filed.
    CCmdHistory history{8};  // the tests count on eight steps
    auto cmd = std::make_unique<CCmdMask>(&v.obj, CRgn(CRect(0, 0, 2, 2)), kFillTransparent, &history);
    // The failure reaches the user as a beep through the shell given to RunCommand; this shell
    // counts the beeps.
    struct Shell : NullShell {
        void Beep() override { ++beeps; }
        int beeps = 0;
    } shell;
    EXPECT_FALSE(RunCommand(std::move(cmd), &shell));
    EXPECT_EQ(shell.beeps, 1);
    EXPECT_EQ(history.size(), 0u);
    EXPECT_EQ(v.obj.GetMask(), nullptr);
}

TEST(MaskFill, TheHistoryKeepsTheEightMostRecentFills)
{
    FakeMaskView v(12, 1);
    // Nine fills on a 12 x 1 picture each make pixel i transparent; the first also creates the
    // mask.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(Fill(v, CRect(i, 0, i + 1, 1), kFillTransparent));
    EXPECT_EQ(MaskText(*v.obj.GetMask()), "#########...\n");
    // Only eight undos succeed because the history holds eight steps; the ninth undo fails.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(v.history.Undo()) << i;
    EXPECT_FALSE(v.history.Undo());
    // The first fill, which made the mask, is beyond reach: its result stays.
    EXPECT_EQ(MaskText(*v.obj.GetMask()), "#...........\n");
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(v.history.Redo());
    EXPECT_EQ(MaskText(*v.obj.GetMask()), "#########...\n");
    // Undo, then a new command: what was undone cannot come back.
    ASSERT_TRUE(v.history.Undo());
    // The earlier undo made pixel 8 shown again. This new fill at pixel 11 drops that redo step,
    // so "########...#" results.
    ASSERT_TRUE(Fill(v, CRect(11, 0, 12, 1), kFillTransparent));
    EXPECT_FALSE(v.history.Redo());
    EXPECT_EQ(MaskText(*v.obj.GetMask()), "########...#\n");
}

TEST(MaskFill, UndoRefusesAMaskOfAnotherSize)
{
    FakeMaskView v(4, 4);
    v.obj.SetMask(CreateMask(4, 4, true));
    ASSERT_TRUE(Fill(v, CRect(0, 0, 2, 2), kFillTransparent));
    // The mask is swapped for a 3 x 3 one behind the history's back, so the saved 4 x 4 state no
    // longer fits.
    v.obj.SetMask(CreateMask(3, 3, true));  // another picture came in without the history knowing
    EXPECT_FALSE(v.history.Undo());
    // The refused undo leaves the history's position where it was.
    EXPECT_EQ(v.history.Current(), 1u);
}

TEST(Selection, InvertingTwiceGivesTheSelectionBack)
{
    // The cases are an empty selection, one rectangle, two separate rectangles, and the whole 10 x
    // 8 picture.
    const CRgn cases[] = {CRgn(), CRgn(CRect(2, 2, 5, 4)), CRgn::FromRects({CRect(0, 0, 1, 1), CRect(7, 5, 10, 8)}),
                          CRgn(CRect(0, 0, 10, 8))};
    for (const CRgn& s : cases) {
        // Inversion is the complement within 10 x 8, so joined with the original it covers the
        // picture, and a second inversion returns the original.
        CRgn once = InvertSelection(s, 10, 8);
        CRgn all;
        all.CombineRgn(once, s, RGN_OR);
        EXPECT_EQ(all, CRgn(CRect(0, 0, 10, 8)));
        EXPECT_EQ(InvertSelection(once, 10, 8), s);
    }
    EXPECT_EQ(InvertSelection(CRgn(), 10, 8), CRgn(CRect(0, 0, 10, 8)));
}

TEST(Selection, RegionCommandCombinesAndUndoes)
{
    FakeMaskView v(10, 10);
    v.selection = CRgn(CRect(0, 0, 4, 4));
    struct Case {
        int mode;
        CRgn expected;
    };
    // Each mode combines the current square (0, 0, 4, 4) with (2, 2, 6, 6). DIFF leaves an L made
    // of (0, 0, 4, 2) and (0, 2, 2, 4).
    const Case cases[] = {
        {RGN_COPY, CRgn(CRect(2, 2, 6, 6))},
        {RGN_AND, CRgn(CRect(2, 2, 4, 4))},
        {RGN_OR, CRgn::FromRects({CRect(0, 0, 4, 4), CRect(2, 2, 6, 6)})},
        {RGN_DIFF, CRgn::FromRects({CRect(0, 0, 4, 2), CRect(0, 2, 2, 4)})},
    };
    for (const Case& c : cases) {
        auto cmd = std::make_unique<CCmdRegion>(&v, c.mode, &v.history);
        cmd->SetRegion(CRgn(CRect(2, 2, 6, 6)));
        ASSERT_TRUE(RunCommand(std::move(cmd), nullptr));
        EXPECT_EQ(v.selection, c.expected) << c.mode;
        // Undoing after each case restores the starting square, so every case combines with the
        // same selection.
        ASSERT_TRUE(v.history.Undo());
        EXPECT_EQ(v.selection, CRgn(CRect(0, 0, 4, 4)));
    }
    // A mode value outside the four tested ones, here 9, makes the command fail.
    auto bad = std::make_unique<CCmdRegion>(&v, 9, &v.history);
    EXPECT_FALSE(RunCommand(std::move(bad), nullptr));
}

TEST(Selection, DisplayRegionScalesAndDropsVanishingRectangles)
{
    const CRgn s = CRgn::FromRects({CRect(0, 0, 1, 1), CRect(4, 4, 8, 6)});
    // At 2:1 each rectangle doubles and then shifts by (10, 20); for example (4, 4, 8, 6) becomes
    // (8, 8, 16, 12) and then (18, 28, 26, 32).
    EXPECT_EQ(ScaleRegion(s, 2, 1, {10, 20}), CRgn::FromRects({CRect(10, 20, 12, 22), CRect(18, 28, 26, 32)}));
    // At 1 : 2 the single pixel vanishes.
    EXPECT_EQ(ScaleRegion(s, 1, 2, {0, 0}), CRgn(CRect(2, 2, 4, 3)));
}

TEST(Zoom, StepsThroughTheListAndStopsAtItsEnds)
{
    struct Case {
        int num, den;
        bool in;
        std::optional<unsigned> command;
    };
    // Each case gives the current zoom, the direction and the command expected for the next step.
    // 4:1 zooming in and 1:4 zooming out yield none. 8:1 and 1:8 still yield a command when
    // stepping back toward the list.
    const Case cases[] = {
        {2, 3, true, 32783u},  {2, 3, false, 32786u}, {4, 1, true, std::nullopt}, {1, 4, false, std::nullopt},
        {1, 1, true, 32782u},  {3, 2, true, 32781u},  {1, 2, false, 32787u},      {3, 4, true, 32783u},
        {3, 4, false, 32785u}, {8, 1, false, 32780u}, {1, 8, true, 32787u},
    };
    for (const Case& c : cases) {
        auto z = NextMaskZoom(c.num, c.den, c.in);
        // Comparing optionals means both a missing step and a wrong command fail.
        EXPECT_EQ(z ? std::optional(z->command) : std::nullopt, c.command) << c.num << ":" << c.den << c.in;
    }
    EXPECT_FALSE(MaskZoomOf(32784));  // 75 % is the sheet view's only
    EXPECT_EQ(MaskZoomOf(32785)->den, 3);
}

TEST(MaskDrawing, TransparentPixelsShowOneLookAtEveryZoom)
{
    BitmapPtr picture = GradientPicture(40, 2);
    BitmapPtr mask = CreateMask(40, 2, true);
    // Columns 0..31 become transparent; 32..39 stay shown.
    FillMaskRegion(*mask, CRgn(CRect(0, 0, 32, 2)), kFillTransparent);
    BitmapPtr buffer = CreateCompatibleBitmap(40, 2);
    CDC dc(buffer.get());
    const COLORREF light = RGB(255, 255, 255), dark = RGB(204, 204, 204);
    // Squares of 8 picture pixels at 100 %, of 32 at 25 %, of 2 at 400 %: 8 on the screen.
    struct Case {
        int num, den, square;
    } cases[] = {{1, 1, 8}, {1, 4, 32}, {4, 1, 2}, {2, 3, 12}, {3, 2, 5}};
    for (const Case& c : cases) {
        ASSERT_EQ(CheckerSquare(c.num, c.den), c.square) << c.num << ":" << c.den;
        DrawMaskedPicture(dc, *picture, mask.get(), MaskLook::Checkerboard, c.square);
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(dc.GetPixel(x, 0), (x / c.square) % 2 ? dark : light) << c.square << " at " << x;
        EXPECT_EQ(dc.GetPixel(33, 1), RGB(33, 1, 128));  // opaque pixels untouched
    }
    // The tint keeps half of the picture under half magenta.
    DrawMaskedPicture(dc, *picture, mask.get(), MaskLook::Tint, 8);
    // Pixel (10, 1) is RGB(10, 1, 128), and averaging each channel with magenta (255, 0, 255)
    // gives (132, 0, 191).
    EXPECT_EQ(dc.GetPixel(10, 1), RGB((10 + 255) / 2, (1 + 0) / 2, (128 + 255) / 2));
    EXPECT_EQ(dc.GetPixel(35, 0), RGB(35, 0, 128));
    // Without a mask the picture shows as it is.
    DrawMaskedPicture(dc, *picture, nullptr, MaskLook::Checkerboard, 8);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 128));
}

TEST(MaskSettings, TheLookIsRemembered)
{
    testsupport::ScopedSettings settings;
    // With nothing stored, the look reads as Checkerboard.
    EXPECT_EQ(ReadMaskLook(), MaskLook::Checkerboard);
    WriteMaskLook(MaskLook::Tint);
    EXPECT_EQ(ReadMaskLook(), MaskLook::Tint);
    WriteMaskLook(MaskLook::Checkerboard);
    EXPECT_EQ(ReadMaskLook(), MaskLook::Checkerboard);
}

TEST(MaskPictures, EraserShapesAreTheListedDiscs)
{
    struct Case {
        int resource, size, black;
    };
    // The large discs: pi r^2 within a pixel per row.
    for (const Case& c : {Case{206, 1, 1}, Case{208, 4, 12}, Case{209, 8, 52}, Case{210, 16, 208},
                          Case{kEraser32, 32, 812}, Case{kEraser64, 64, 3228}}) {
        // Each listed resource loads as a square bitmap of its size. The 32 disc, for example, has
        // 812 transparent bits against pi * 16^2 ≈ 804.
        BitmapPtr b = LoadMaskBitmap(c.resource);
        ASSERT_TRUE(b) << c.resource;
        EXPECT_EQ(b->Width(), c.size);
        EXPECT_EQ(b->Height(), c.size);
        EXPECT_EQ(TransparentCount(*b), c.black) << c.resource;
    }
    BitmapPtr disc = LoadMaskBitmap(210);
    // Corners of the 16-pixel disc lie outside it (shown), while (5, 0) and (0, 5) are already
    // inside.
    EXPECT_EQ(MaskBit(*disc, 0, 0), 1);
    EXPECT_EQ(MaskBit(*disc, 5, 0), 0);
    EXPECT_EQ(MaskBit(*disc, 0, 5), 0);
    EXPECT_EQ(LoadMaskBitmap(207), nullptr);
    // The stored indices of 16, 8, 4, 1 stay; the panel lists the largest first.
    EXPECT_STREQ(EraserSizes()[3].text, "1");
    EXPECT_EQ(EraserSizes()[0].resource, 210);
    // Panel order puts indices 5 and 4, which come after the stored four, ahead of indices 0..3.
    EXPECT_EQ(EraserSizeOrder(), (std::vector<int>{5, 4, 0, 1, 2, 3}));
    EXPECT_EQ(EraserSizes()[5].size, 64);
}

TEST(MaskSettings, DefaultsAreWrittenBack)
{
    testsupport::ScopedSettings settings;
    // With nothing stored, reading gives 2 and writes it back, as the raw read with fallback 99
    // shows.
    EXPECT_EQ(ReadEraserPattern(), 2);
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        EXPECT_EQ(ReadRegistryDword("Settings", "EraserPattern", 99), 2u);
    }
    WriteEraserPattern(3);
    EXPECT_EQ(ReadEraserPattern(), 3);
    WriteEraserPattern(5);
    EXPECT_EQ(ReadEraserPattern(), 5);  // the 64-pixel brush
    // An index past the six sizes reads back as the default 2.
    WriteEraserPattern(7);
    EXPECT_EQ(ReadEraserPattern(), 2);

    // With no folder stored, the path lies under the program folder.
    EXPECT_EQ(ReadMaskFolder(), platform::ProgramFolder() + "/../share/kolaju/Masks");
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        WriteRegistryString("Transparent", "MaskFolder", ".\\Masks");
    }
    // A relative path with a backslash is resolved against the program folder, with the separator
    // turned into '/'.
    EXPECT_EQ(ReadMaskFolder(), platform::ProgramFolder() + "/./Masks");
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        WriteRegistryString("Transparent", "MaskFolder", "~/shapes");
    }
    // A leading '~' is resolved against the home folder.
    EXPECT_EQ(ReadMaskFolder(), platform::HomeFolder() + "/shapes");
}

}  // namespace
