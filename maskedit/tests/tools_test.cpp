/*
 * Drives the mask tools through FakeMaskView. Send and Key deliver mouse and key messages to a
 * tool, and the tests read back what the fake recorded: capture, cursor, status ids, beeps,
 * translated keys and invalidated rectangles, along with the selection, the mask and the history.
 * Covered are window-to-picture mapping, the scissor polygon (CRegionTool), the crop frame
 * (CTrackTool), the pattern tool and the eraser (CEraseTool). The eraser and cut-out shapes are
 * set globally, so EraserTest and the pattern test reset them when done.
 */
#include <gtest/gtest.h>

#include "imaging/bitmaps.h"
#include "maskedit/maskops.h"
#include "maskedit/tests/fakeview.h"
#include "maskedit/tool.h"

namespace {

using K = ToolMsgKind;

TEST(ToolCoordinates, WindowAndBufferPointsFollowZoomScrollAndOrigin)
{
    struct Case {
        int num, den;
        CPoint scroll, origin, window, buffer;
    };
    // A buffer point is floor((window + scroll - origin) * den / num). For example, 4:1 with
    // scroll (8, 0) maps (0, 3) to (2, 0). 2:1 with origin (10, 10) maps (9, 9) to floor(-1 / 2) =
    // -1, not the 0 that truncation would give.
    const Case cases[] = {
        {1, 1, {0, 0}, {0, 0}, {5, 7}, {5, 7}},
        {1, 1, {10, 0}, {0, 30}, {5, 37}, {15, 7}},
        {2, 1, {0, 0}, {0, 0}, {5, 7}, {2, 3}},
        {4, 1, {8, 0}, {0, 0}, {0, 3}, {2, 0}},
        {1, 2, {0, 0}, {0, 0}, {5, 7}, {10, 14}},
        {2, 1, {0, 0}, {10, 10}, {9, 9}, {-1, -1}},  // left of the picture: a negative pixel
    };
    for (const Case& c : cases) {
        FakeMaskView v(100, 100);
        v.num = c.num, v.den = c.den, v.scroll = c.scroll, v.origin = c.origin;
        CRegionTool tool(&v);
        EXPECT_EQ(tool.WindowToBuffer(c.window), c.buffer) << c.num << ":" << c.den;
    }
    FakeMaskView v(100, 100);
    v.num = 4;
    CRegionTool tool(&v);
    // At 4:1, pixel (3, 1) starts at (12, 4); its centre adds half of a 4-pixel step, giving (14,
    // 6).
    EXPECT_EQ(tool.BufferToWindow({3, 1}), (CPoint{12, 4}));
    EXPECT_EQ(tool.BufferToWindowCentre({3, 1}), (CPoint{14, 6}));
}

TEST(Scissor, ClicksMakeThePolygonAndTheRightButtonDecides)
{
    FakeMaskView v(100, 100);
    CRegionTool tool(&v);
    tool.Activate(true);
    EXPECT_EQ(v.status.back(), kStatusScissorStart);
    FakeMaskView::Send(tool, K::LButtonDown, {10, 10});
    FakeMaskView::Send(tool, K::LButtonUp, {10, 10});
    // The button-up adds no point, and a second press on the same pixel adds none either, so only
    // one point exists.
    FakeMaskView::Send(tool, K::LButtonDown, {10, 10});  // the same pixel again
    EXPECT_EQ(tool.Points().size(), 1u);
    EXPECT_EQ(v.status.back(), kStatusScissorMore);
    EXPECT_TRUE(v.captured);
    FakeMaskView::Send(tool, K::LButtonDown, {30, 10});
    EXPECT_EQ(v.status.back(), kStatusScissorMore);
    FakeMaskView::Send(tool, K::LButtonDown, {30, 30});
    // Once three points exist, the status prompts for closing.
    EXPECT_EQ(v.status.back(), kStatusScissorClose);
    FakeMaskView::Send(tool, K::LButtonDown, {10, 30});
    FakeMaskView::Send(tool, K::MouseMove, {50, 50});
    EXPECT_TRUE(tool.IsRubberBandShown());
    // The right button decides: the four corners give the selection (10, 10, 30, 30), clear the
    // points, release the mouse and file one history step.
    FakeMaskView::Send(tool, K::RButtonDown, {50, 50});
    EXPECT_FALSE(v.captured);
    EXPECT_TRUE(tool.Points().empty());
    EXPECT_EQ(v.selection, CRgn(CRect(10, 10, 30, 30)));
    EXPECT_EQ(v.status.back(), kStatusScissorStart);
    EXPECT_EQ(v.history.size(), 1u);
    ASSERT_TRUE(v.history.Undo());
    EXPECT_TRUE(v.selection.IsEmpty());
}

TEST(Scissor, ADecisionWithOnePointEmptiesTheSelection)
{
    FakeMaskView v(100, 100);
    v.selection = CRgn(CRect(0, 0, 5, 5));
    CRegionTool tool(&v);
    tool.Activate(true);
    FakeMaskView::Send(tool, K::LButtonDown, {10, 10});
    // A single point makes an empty region, which replaces the earlier (0, 0, 5, 5) selection.
    EXPECT_TRUE(tool.Decide());
    EXPECT_TRUE(v.selection.IsEmpty());
    // Nothing to decide now; nor is a second identical selection filed again.
    EXPECT_FALSE(tool.Decide());
    FakeMaskView::Send(tool, K::LButtonDown, {10, 10});
    // Decide succeeds, but the empty selection equals the current one, so the history stays at one
    // step.
    EXPECT_TRUE(tool.Decide());
    EXPECT_EQ(v.history.size(), 1u);
}

TEST(Scissor, TheZKeyTakesBackTheLastPointWithOrWithoutCtrl)
{
    FakeMaskView v(100, 100);
    CRegionTool tool(&v);
    tool.Activate(true);
    for (CPoint p : {CPoint{1, 1}, CPoint{20, 1}, CPoint{20, 20}}) FakeMaskView::Send(tool, K::LButtonDown, p);
    FakeMaskView::Send(tool, K::LButtonUp, {20, 20});
    // A plain Z removes the last point and is reported as handled.
    EXPECT_TRUE(FakeMaskView::Key(tool, kVkZ));
    EXPECT_EQ(tool.Points().size(), 2u);
    EXPECT_EQ(v.status.back(), kStatusScissorMore);
    EXPECT_TRUE(FakeMaskView::Key(tool, kVkZ, kModCtrl));
    EXPECT_TRUE(FakeMaskView::Key(tool, kVkZ, kModCtrl));
    EXPECT_TRUE(tool.Points().empty());
    EXPECT_EQ(v.status.back(), kStatusScissorStart);
    // With no points left the key is not the tool's: it goes to the shortcuts (the history's
    // undo), releasing the mouse the clicks took.
    EXPECT_FALSE(tool.UndoKey());
    // The key now goes to TranslateAccelerator, whose fake result true is what Key returns, and
    // the capture is released.
    EXPECT_TRUE(FakeMaskView::Key(tool, kVkZ, kModCtrl));
    ASSERT_EQ(v.translated.size(), 1u);
    EXPECT_FALSE(v.captured);
    // Alt+Z is not the undo key.
    FakeMaskView::Send(tool, K::LButtonDown, {5, 5});
    EXPECT_TRUE(v.captured);
    // Alt+Z leaves the point in place.
    EXPECT_TRUE(FakeMaskView::Key(tool, kVkZ, kModAlt));  // released and translated instead
    EXPECT_EQ(tool.Points().size(), 1u);
}

TEST(Scissor, KeysWhileCapturedReleaseTheMouseAndGoToTheShortcuts)
{
    FakeMaskView v(100, 100);
    CRegionTool tool(&v);
    tool.Activate(true);
    FakeMaskView::Send(tool, K::LButtonDown, {5, 5});
    // A lone Ctrl press is not handled and keeps the capture.
    EXPECT_FALSE(FakeMaskView::Key(tool, kVkControl, kModCtrl));
    EXPECT_TRUE(v.captured);
    // Any other key while captured goes to TranslateAccelerator with its key and modifiers
    // unchanged.
    EXPECT_TRUE(FakeMaskView::Key(tool, 'S', kModCtrl));
    EXPECT_FALSE(v.captured);
    ASSERT_EQ(v.translated.size(), 1u);
    EXPECT_EQ(v.translated[0], (std::pair<int, unsigned>{'S', kModCtrl}));
    // Not captured: the key is left alone.
    EXPECT_FALSE(FakeMaskView::Key(tool, 'S', kModCtrl));
}

TEST(Scissor, LeavingTheClientAreaReleasesTheMouse)
{
    FakeMaskView v(100, 100);
    CRegionTool tool(&v);
    tool.Activate(true);
    FakeMaskView::Send(tool, K::LButtonDown, {5, 5});
    // The client rectangle is 400 x 300, so x = 500 lies outside and releases the mouse; moving
    // back to x = 50 captures it again.
    FakeMaskView::Send(tool, K::MouseMove, {500, 5});
    EXPECT_FALSE(v.captured);
    FakeMaskView::Send(tool, K::MouseMove, {50, 5});
    EXPECT_TRUE(v.captured);
    // Without activation the rubber band does not follow.
    tool.Activate(false);
    const int changes = v.selectionChanges;
    // A deactivated tool does not handle the move, and SetSelection is not called.
    EXPECT_FALSE(FakeMaskView::Send(tool, K::MouseMove, {60, 5}));
    EXPECT_EQ(v.selectionChanges, changes);
}

TEST(Scissor, DiscardDropsThePointsWithoutTouchingTheSelection)
{
    FakeMaskView v(100, 100);
    CRegionTool tool(&v);
    tool.Activate(true);
    for (CPoint p : {CPoint{1, 1}, CPoint{20, 1}, CPoint{20, 20}}) FakeMaskView::Send(tool, K::LButtonDown, p);
    // Discard clears the points and the capture without calling SetSelection, which is what
    // selectionChanges counts.
    tool.Discard();
    EXPECT_TRUE(tool.Points().empty());
    EXPECT_FALSE(v.captured);
    EXPECT_EQ(v.selectionChanges, 0);
}

TEST(CropFrame, StartsAsTheMiddleThirdOfWhatTheWindowShows)
{
    FakeMaskView v(300, 600);  // the window shows 400 x 300 of it
    CTrackTool tool(&v);
    // The shown area is the smaller of window and picture, 300 x 300. The frame spans w / 3 to w -
    // w / 3, giving 100..200 on each axis.
    EXPECT_EQ(tool.GetFrame(), CRect(100, 100, 200, 200));
    v.num = 2;
    // At 2:1 the shown area is 200 x 150, so x runs 66..134 and y runs 50..100.
    CTrackTool zoomed(&v);  // 200 x 150 picture pixels show
    EXPECT_EQ(zoomed.GetFrame(), CRect(66, 50, 134, 100));
}

TEST(CropFrame, HitTestFindsTheHandles)
{
    FakeMaskView v(300, 300);
    CTrackTool tool(&v);
    tool.SetFrame(CRect(100, 100, 200, 160));
    struct Case {
        CPoint p;
        int handle;
    };
    // Handles 0..3 are the corners clockwise from top left and 4..7 the edge midpoints top, right,
    // bottom, left; 8 is the inside. (92, 120) lies beside the left edge, away from its midpoint
    // box, and still counts as 8, while (89, 130) misses.
    const Case cases[] = {
        {{95, 95}, 0},   {{205, 95}, 1},  {{205, 165}, 2},         {{95, 165}, 3},
        {{150, 95}, 4},  {{205, 130}, 5}, {{150, 165}, 6},         {{95, 130}, 7},
        {{150, 130}, 8}, {{92, 120}, 8},  {{89, 130}, CTrackTool::kNoHandle}, {{150, 171}, CTrackTool::kNoHandle},
    };
    for (const Case& c : cases) EXPECT_EQ(tool.HitTest(c.p), c.handle) << c.p.x << "," << c.p.y;
    // Zoomed, the boxes follow the zoomed frame (view coordinates).
    v.num = 2, v.scroll = {100, 100};
    // Box 0 is a 10-pixel square ending at the zoomed corner (200, 200). The window point (95, 95)
    // plus scroll (100, 100) lands at (195, 195), inside that box.
    EXPECT_EQ(tool.HandleBox(0), CRect(190, 190, 200, 200));
    EXPECT_EQ(tool.HitTest({95, 95}), 0);
}

TEST(CropFrame, DraggingKeepsTheMinimumSize)
{
    FakeMaskView v(300, 300);
    CTrackTool tool(&v);
    tool.Activate(true);
    tool.SetFrame(CRect(100, 100, 200, 160));
    FakeMaskView::Send(tool, K::LButtonDown, {95, 95});
    EXPECT_EQ(tool.DraggedHandle(), 0);
    EXPECT_TRUE(tool.SetToolCursor({0, 0}));
    EXPECT_EQ(v.cursor, ToolCursor::SizeNWSE);
    // Dragging the top-left corner toward bottom-right stops where the frame is 10 x 10, at (190,
    // 150, 200, 160).
    for (int p = 100; p <= 260; p += 20) FakeMaskView::Send(tool, K::MouseMove, {p, p});
    EXPECT_EQ(tool.GetFrame(), CRect(190, 150, 200, 160));
    FakeMaskView::Send(tool, K::LButtonUp, {260, 260});
    EXPECT_EQ(tool.DraggedHandle(), CTrackTool::kNoHandle);
    EXPECT_FALSE(v.captured);

    // Moving from the inside moves the whole frame.
    FakeMaskView::Send(tool, K::LButtonDown, {195, 155});
    FakeMaskView::Send(tool, K::MouseMove, {185, 175});
    FakeMaskView::Send(tool, K::LButtonUp, {185, 175});
    EXPECT_EQ(tool.GetFrame(), CRect(180, 170, 190, 180));
    // The right and bottom edges follow too.
    FakeMaskView::Send(tool, K::LButtonDown, {195, 185});
    FakeMaskView::Send(tool, K::MouseMove, {250, 240});
    EXPECT_EQ(tool.GetFrame(), CRect(180, 170, 250, 240));
}

TEST(CropFrame, ButtonsMoveAndSizeByTwoPixels)
{
    FakeMaskView v(300, 300);
    CTrackTool tool(&v);
    tool.SetFrame(CRect(100, 100, 112, 130));
    struct Case {
        unsigned cmd;
        CRect after;
    };
    // Move commands shift the frame by 2; size commands change each side by 2. The second Narrower
    // takes the width from 12 to 8, at which the check below refuses further narrowing.
    const Case cases[] = {
        {kCmdFrameLeft, {98, 100, 110, 130}},  {kCmdFrameRight, {100, 100, 112, 130}},
        {kCmdFrameUp, {100, 98, 112, 128}},    {kCmdFrameDown, {100, 100, 112, 130}},
        {kCmdFrameWider, {98, 100, 114, 130}}, {kCmdFrameNarrower, {100, 100, 112, 130}},
        {kCmdFrameNarrower, {102, 100, 110, 130}}, {kCmdFrameTaller, {102, 98, 110, 132}},
        {kCmdFrameShorter, {102, 100, 110, 130}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(tool.OnCommand(c.cmd, false, nullptr));
        EXPECT_EQ(tool.GetFrame(), c.after) << c.cmd;
    }
    // 8 pixels wide: narrowing is refused.
    bool enabled = true;
    // The update query (true) reports the command disabled through the flag. Running it anyway
    // still counts as handled, but it keeps the frame and beeps once.
    EXPECT_TRUE(tool.OnCommand(kCmdFrameNarrower, true, &enabled));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(tool.OnCommand(kCmdFrameNarrower, false, nullptr));
    EXPECT_EQ(tool.GetFrame(), CRect(102, 100, 110, 130));
    EXPECT_EQ(v.beeps, 1);
    // A command id the tool does not handle returns false.
    EXPECT_FALSE(tool.OnCommand(32791, false, nullptr));
}

TEST(PatternTool, TheShapeStretchedIntoTheFrameBecomesTheSelection)
{
    // A 4 x 4 shape whose left half is dark.
    BitmapPtr shape = CreateDIB(4, 4);
    CDC dc(shape.get());
    // Only the right half is filled white; the rest of the new DIB is the dark half.
    dc.FillSolidRect(CRect(2, 0, 4, 4), 0xFFFFFF);
    SetCutOutShape(std::move(shape));
    FakeMaskView v(300, 300);
    CPatternTool tool(&v);
    // Constructing the tool already posts the crop status.
    EXPECT_EQ(v.status.back(), kStatusCrop);
    tool.SetFrame(CRect(10, 20, 50, 40));
    EXPECT_TRUE(tool.Decide());
    // The 40-pixel-wide frame stretches the 4-pixel shape 10 times, so dark columns 0..1 cover x
    // 10..30.
    EXPECT_EQ(v.selection, CRgn(CRect(10, 20, 30, 40)));
    EXPECT_EQ(v.history.size(), 1u);
    // Deactivating decides again; the same selection is not filed twice.
    tool.Activate(false);
    EXPECT_EQ(v.history.size(), 1u);
    // The right button decides too, at the frame's new place.
    FakeMaskView::Send(tool, K::LButtonDown, {30, 30});
    FakeMaskView::Send(tool, K::MouseMove, {40, 30});
    FakeMaskView::Send(tool, K::RButtonDown, {40, 30});
    EXPECT_EQ(v.selection, CRgn(CRect(20, 20, 40, 40)));
    EXPECT_EQ(v.history.size(), 2u);

    SetCutOutShape(nullptr);
    CPatternTool without(&v);
    // With no shape, Decide fails and beeps once.
    EXPECT_FALSE(without.Decide());
    EXPECT_EQ(v.beeps, 1);
}

class EraserTest : public ::testing::Test {
protected:
    // Index 0 is the 16-pixel disc.
    void SetUp() override { ASSERT_TRUE(LoadEraserShape(0)); }  // 16 x 16
    // The shape is global, so it is reset for tests outside this fixture.
    void TearDown() override { SetEraserShape(nullptr); }
};

TEST_F(EraserTest, AStampAtTheCornerChangesOnlyPixelsInsideThePicture)
{
    FakeMaskView v(20, 20);
    CEraseTool tool(&v);
    tool.Activate(true);
    EXPECT_EQ(v.status.back(), kStatusEraser);
    // The stamp centres the 16-pixel shape on (0, 0), so only its rows and columns 8..15 land in
    // the picture.
    FakeMaskView::Send(tool, K::LButtonDown, {0, 0});
    FakeMaskView::Send(tool, K::LButtonUp, {0, 0});
    ASSERT_NE(v.obj.GetMask(), nullptr);
    // The disc's lower right quarter: rows 8..15, columns 8..15 of the shape.
    BitmapPtr disc = LoadMaskBitmap(210);
    int quarter = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) quarter += !MaskBit(*disc, x, y);
    EXPECT_EQ(TransparentCount(*v.obj.GetMask()), quarter);
    // The invalidated box spans 8 pixels either side of the point, plus one, and is not clipped to
    // the picture.
    EXPECT_EQ(v.bufferInvalid.front(), CRect(-8, -8, 9, 9));
    FakeMaskView::Send(tool, K::LButtonDown, {19, 19});
    FakeMaskView::Send(tool, K::LButtonUp, {19, 19});
    FakeMaskView::Send(tool, K::LButtonDown, {-100, 500});  // a stroke far outside paints nothing
    FakeMaskView::Send(tool, K::MouseMove, {-300, 40});
    FakeMaskView::Send(tool, K::LButtonUp, {-300, 40});
    // At (19, 19) the shape's columns and rows 0..8 fall inside.
    int upperLeft = 0;
    for (int y = 0; y <= 8; ++y)
        for (int x = 0; x <= 8; ++x) upperLeft += !MaskBit(*disc, x, y);
    EXPECT_EQ(TransparentCount(*v.obj.GetMask()), quarter + upperLeft);
    // Three strokes are filed, including the one far outside that changed no pixel.
    EXPECT_EQ(v.history.size(), 3u);
}

// The mouse reports a fast stroke at a few points only: the band between them is erased
// whole, at every brush size and zoom, and the right button restores it the same way.
TEST_F(EraserTest, AFastStrokeOfSparsePointsErasesAContinuousBand)
{
    struct Case {
        int size;  // index in EraserSizes
        int num, den;
        CPoint a, b;  // window points
    } cases[] = {
        {3, 1, 1, {10, 50}, {190, 50}},   // 1 pixel, one report across the picture
        {0, 1, 1, {10, 10}, {190, 90}},   // 16 pixels, slanting
        {5, 1, 4, {2, 12}, {48, 12}},     // 64 pixels at 25 %: window points 4 picture pixels apart
        {2, 4, 1, {40, 40}, {760, 360}},  // 4 pixels at 400 %
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadEraserShape(c.size));
        FakeMaskView v(200, 100);
        v.num = c.num, v.den = c.den;
        CEraseTool tool(&v);
        tool.Activate(true);
        FakeMaskView::Send(tool, K::LButtonDown, c.a);
        FakeMaskView::Send(tool, K::MouseMove, c.b);
        FakeMaskView::Send(tool, K::LButtonUp, c.b);
        ASSERT_NE(v.obj.GetMask(), nullptr);
        // Every picture pixel on the line between the two reports is transparent, and so are
        // those within a third of the brush across it.
        const CPoint a{c.a.x * c.den / c.num, c.a.y * c.den / c.num}, b{c.b.x * c.den / c.num, c.b.y * c.den / c.num};
        // Sizes 1, 4, 16 and 64 give reaches of 0, 1, 5 and 21.
        const int reach = EraserSizes()[std::size_t(c.size)].size / 3;
        // Stepping along the longer axis, n times, visits every column or row between the two
        // points; the slanting case uses n = 180.
        const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        int gaps = 0;
        for (int k = 0; k <= n; ++k) {
            const int x = a.x + (b.x - a.x) * k / n, y = a.y + (b.y - a.y) * k / n;
            // Rows are clamped to 0..99, and a shown bit (1) counts as a gap.
            for (int d = -reach; d <= reach; ++d) gaps += MaskBit(*v.obj.GetMask(), x, std::clamp(y + d, 0, 99));
        }
        EXPECT_EQ(gaps, 0) << "brush " << EraserSizes()[std::size_t(c.size)].text << " at " << c.num << ":" << c.den;
        EXPECT_EQ(v.history.size(), 1u);

        // The right button brings the band back.
        FakeMaskView::Send(tool, K::RButtonDown, c.a);
        FakeMaskView::Send(tool, K::MouseMove, c.b);
        FakeMaskView::Send(tool, K::RButtonUp, c.b);
        // The right-button stroke covers the same band and makes it opaque again, so no
        // transparent bit remains anywhere.
        EXPECT_EQ(TransparentCount(*v.obj.GetMask()), 0);
    }
}

TEST_F(EraserTest, UndoAndRedoOfAStrokeRestoreTheMaskExactly)
{
    FakeMaskView v(40, 40);
    v.obj.SetMask(CreateMask(40, 40, true));
    // Before the stroke, the top five rows are already transparent.
    FillMaskRegion(*v.obj.GetMask(), CRgn(CRect(0, 0, 40, 5)), kFillTransparent);
    const std::string before = MaskText(*v.obj.GetMask());
    CEraseTool tool(&v);
    tool.Activate(true);
    FakeMaskView::Send(tool, K::LButtonDown, {20, 20});
    FakeMaskView::Send(tool, K::MouseMove, {24, 22});
    FakeMaskView::Send(tool, K::MouseMove, {30, 30});
    FakeMaskView::Send(tool, K::LButtonUp, {30, 30});
    const std::string after = MaskText(*v.obj.GetMask());
    EXPECT_NE(after, before);
    EXPECT_TRUE(v.obj.IsModified());
    EXPECT_EQ(v.history.size(), 1u);
    ASSERT_TRUE(v.history.Undo());
    EXPECT_EQ(MaskText(*v.obj.GetMask()), before);
    ASSERT_TRUE(v.history.Redo());
    EXPECT_EQ(MaskText(*v.obj.GetMask()), after);

    // The right button paints opaque again.
    FakeMaskView::Send(tool, K::RButtonDown, {20, 2});
    FakeMaskView::Send(tool, K::RButtonUp, {20, 2});
    // The 16-pixel stamp at (20, 2) reaches only 8 pixels, so (0, 2) stays transparent.
    EXPECT_EQ(MaskBit(*v.obj.GetMask(), 20, 2), 1);
    EXPECT_EQ(MaskBit(*v.obj.GetMask(), 0, 2), 0);
}

TEST_F(EraserTest, UndoingAStrokeOnAPictureWithoutMaskRemovesTheMask)
{
    FakeMaskView v(40, 40);
    CEraseTool tool(&v);
    tool.Activate(true);
    FakeMaskView::Send(tool, K::LButtonDown, {20, 20});
    EXPECT_TRUE(tool.IsStroking());
    // The undo key finishes the stroke and goes on to the shortcuts (the history's undo).
    EXPECT_TRUE(FakeMaskView::Key(tool, kVkZ, kModCtrl));
    EXPECT_FALSE(tool.IsStroking());
    EXPECT_EQ(v.translated.size(), 1u);
    EXPECT_EQ(v.history.size(), 1u);
    ASSERT_TRUE(v.history.Undo());
    // The stroke created the mask, so undoing it removes the mask entirely.
    EXPECT_EQ(v.obj.GetMask(), nullptr);
    ASSERT_TRUE(v.history.Redo());
    ASSERT_NE(v.obj.GetMask(), nullptr);
    EXPECT_EQ(MaskBit(*v.obj.GetMask(), 20, 20), 0);
}

TEST_F(EraserTest, WithoutPictureAStampBeepsAndNothingIsFiled)
{
    FakeMaskView v(0, 0);
    CEraseTool tool(&v);
    tool.Activate(true);
    FakeMaskView::Send(tool, K::LButtonDown, {5, 5});
    FakeMaskView::Send(tool, K::LButtonUp, {5, 5});
    // Without a picture the stamp beeps and nothing is filed.
    EXPECT_EQ(v.beeps, 1);
    EXPECT_EQ(v.history.size(), 0u);
    // Without an eraser shape the buttons do nothing.
    SetEraserShape(nullptr);
    // Without a shape the press is not handled and no cursor is set.
    EXPECT_FALSE(FakeMaskView::Send(tool, K::LButtonDown, {5, 5}));
    EXPECT_FALSE(tool.SetToolCursor({5, 5}));
}

TEST_F(EraserTest, AStrokeStillPendingWhenTheToolGoesIsFiled)
{
    FakeMaskView v(40, 40);
    {
        CEraseTool tool(&v);
        tool.Activate(true);
        FakeMaskView::Send(tool, K::LButtonDown, {20, 20});
    }
    // Destroying the tool mid-stroke still files the stroke.
    EXPECT_EQ(v.history.size(), 1u);
    ASSERT_TRUE(v.history.Undo());
    EXPECT_EQ(v.obj.GetMask(), nullptr);
}

}  // namespace
