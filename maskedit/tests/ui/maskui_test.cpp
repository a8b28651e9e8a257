// The mask editing view and the transparency panel in the running program: the view switch at
// the transparency step, tools driven by mouse and keys, every mask change one undo step.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ids.h"
#include "app/step.h"
#include "imaging/imageobj.h"
#include "app/undo.h"
#include "maskedit/maskops.h"
#include "maskedit/tests/fakeview.h"
#include "maskedit/tests/ui/maskprogram.h"
#include "maskedit/ui/maskids.h"
#include "ui/ctlview.h"
#include "ui/guidetext.h"
#include "ui/kolajuview.h"
#include "ui/uiids.h"
#include "ui/controls.h"

using namespace maskids;

namespace {

// Current() serves as a counter of filed commands: each undoable action raises it by one, and undo
// lowers it.
CCmdHistory& History(MaskProgram& m) { return m.p.Doc().GetHistory(); }

void Click(MaskProgram& m, Qt::MouseButton button, int x, int y)
{
    // The click goes to the viewport, which receives the view's mouse events, at the centre of the
    // picture pixel.
    QTest::mouseClick(m.View()->viewport(), button, {}, m.WindowPoint(x, y));
    Program::Settle();
}

void PushButton(MaskProgram& m, unsigned id)
{
    QAbstractButton* b = m.Panel()->Button(id);
    // A failed ASSERT here ends only this helper; the test is marked failed and goes on.
    ASSERT_NE(b, nullptr) << id;
    ASSERT_TRUE(b->isEnabled()) << id;
    QTest::mouseClick(b, Qt::LeftButton);  // the repeat buttons act at the press
    Program::Settle();
}

// A scissor selection of the rectangle (10, 10)-(30, 30) by four clicks and a right click.
void SelectSquare(MaskProgram& m)
{
    PushButton(m, kCmdScissor);
    // A null tool is reported as Track, so a missing tool fails the comparison instead of being
    // dereferenced.
    ASSERT_EQ(m.View()->GetTool() ? m.View()->GetTool()->Kind() : ToolKind::Track, ToolKind::Scissor);
    // Each left click adds one corner of the polygon, in picture pixels.
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {30, 30}, {10, 30}}) Click(m, Qt::LeftButton, x, y);
    // The right click decides the polygon and makes it the selection.
    Click(m, Qt::RightButton, 10, 30);
}

}  // namespace

TEST(TransparencyStep, ShowsTheMaskViewBesideThePanelAndTheSheetAfterIt)
{
    MaskProgram m;
    ASSERT_TRUE(m.LoadGradient(64, 48));
    // The added object's step is the last one, so its index is the step count minus one.
    PanelObj* other = m.p.AddObject("Other", {"edit"});
    ASSERT_NE(other, nullptr);
    const int otherStep = int(m.p.Doc().GetSteps().size()) - 1;

    ASSERT_TRUE(m.p.Doc().GetSteps().MoveStep(ids::kMoveTo, otherStep));
    Program::Settle();
    // Away from the transparency step, the right pane shows the sheet.
    EXPECT_EQ(m.RightPane(), static_cast<QWidget*>(m.p.Frame().SheetView()));

    ASSERT_TRUE(m.ShowTransparentStep());
    ASSERT_NE(m.Panel(), nullptr);
    ASSERT_NE(m.View(), nullptr);
    // At the transparency step, the mask view takes the sheet's place in the right pane.
    EXPECT_EQ(m.RightPane(), m.View());
    EXPECT_TRUE(m.View()->HasPicture());
    EXPECT_EQ(m.View()->GetPictureSize(), CSize(64, 48));
    EXPECT_TRUE(m.Panel()->Button(kCmdScissor)->isEnabled());
    EXPECT_EQ(m.p.Frame().ControlView()->GuideLine()->GetTextId(), kGuideChooseTool);

    // A tool in use ends with the step; the view lets go of the picture.
    SelectSquare(m);
    // A new scissor tool plus one click leaves a point pending when the step is left.
    PushButton(m, kCmdScissor);
    Click(m, Qt::LeftButton, 5, 5);
    ASSERT_TRUE(m.p.Doc().GetSteps().MoveStep(ids::kMoveTo, otherStep));
    Program::Settle();
    EXPECT_EQ(m.RightPane(), static_cast<QWidget*>(m.p.Frame().SheetView()));
    // Leaving the step hides the view, drops the tool, releases the picture, empties the selection
    // and stops the outline.
    EXPECT_TRUE(m.View()->isHidden());
    EXPECT_EQ(m.View()->GetTool(), nullptr);
    EXPECT_FALSE(m.View()->HasPicture());
    EXPECT_TRUE(m.View()->GetSelection().IsEmpty());
    EXPECT_FALSE(m.View()->IsOutlineRunning());
}

TEST(TransparencyStep, WithoutPictureTheToolsAreDisabled)
{
    MaskProgram m;
    ASSERT_TRUE(m.ShowTransparentStep());
    ASSERT_NE(m.Panel(), nullptr);
    // Without a picture, even the zoom button is disabled.
    for (unsigned id : {kCmdScissor, kCmdEraser, kCmdCrop, kCmdTurnRight, unsigned(kIdZoomIn)})
        EXPECT_FALSE(m.Panel()->Button(id)->isEnabled()) << id;
    ASSERT_TRUE(m.LoadGradient(40, 30));
    for (unsigned id : {kCmdScissor, kCmdEraser, kCmdTurnRight, unsigned(kIdZoomIn)})
        EXPECT_TRUE(m.Panel()->Button(id)->isEnabled()) << id;
    // Crop needs a selection, so it stays disabled after the load.
    EXPECT_FALSE(m.Panel()->Button(kCmdCrop)->isEnabled()) << "nothing selected";
}

TEST(MaskView, ScissorSelectionFilledIsOneUndoStep)
{
    struct Case {
        unsigned button;
        int inside, outside;  // mask bits after the fill
    };
    // Mask bit 1 is opaque and 0 transparent. Crop makes the selection transparent and the rest
    // opaque, while Remain keeps only the selection opaque.
    for (const Case& c : {Case{kCmdCrop, 0, 1}, Case{kCmdRemain, 1, 0}}) {
        SCOPED_TRACE(c.button);
        MaskProgram m;
        ASSERT_TRUE(m.LoadGradient(64, 48));
        ASSERT_TRUE(m.ShowTransparentStep());
        SelectSquare(m);
        EXPECT_FALSE(m.View()->GetSelection().IsEmpty());
        EXPECT_TRUE(m.View()->IsOutlineRunning());
        EXPECT_TRUE(m.Panel()->HasSelection());
        EXPECT_EQ(m.p.Frame().ControlView()->GuideLine()->GetTextId(), kGuideSelection);

        const std::size_t before = History(m).Current();
        PushButton(m, c.button);
        const CBitmap* mask = m.Obj()->GetMask();
        ASSERT_NE(mask, nullptr);
        // (20, 20) is the square's middle, (11, 11) lies just inside its corner, and (40, 20) and
        // (5, 5) lie outside it.
        EXPECT_EQ(MaskBit(*mask, 20, 20), c.inside);
        EXPECT_EQ(MaskBit(*mask, 11, 11), c.inside);
        EXPECT_EQ(MaskBit(*mask, 40, 20), c.outside);
        EXPECT_EQ(MaskBit(*mask, 5, 5), c.outside);
        // The fill files exactly one command, whichever button was used.
        EXPECT_EQ(History(m).Current(), before + 1);
        const int transparent = TransparentCount(*mask);

        m.p.Frame().ExecuteCommand(ids::kCmdUndo);
        // Undo goes back to no mask at all, not to an all-opaque one.
        EXPECT_EQ(m.Obj()->GetMask(), nullptr) << "the picture had no mask";
        EXPECT_EQ(History(m).Current(), before);
        m.p.Frame().ExecuteCommand(ids::kCmdRedo);
        ASSERT_NE(m.Obj()->GetMask(), nullptr);
        // Redo brings back the same count of transparent pixels.
        EXPECT_EQ(TransparentCount(*m.Obj()->GetMask()), transparent);
    }
}

TEST(MaskView, EraserStrokeIsOneUndoStep)
{
    MaskProgram m;
    ASSERT_TRUE(m.LoadGradient(64, 48));
    ASSERT_TRUE(m.ShowTransparentStep());
    // Choosing a size also switches to the eraser tool and stores the choice, as the next checks
    // show.
    m.Panel()->ChooseEraserSize(1);  // "8"
    Program::Settle();
    EXPECT_EQ(ReadEraserPattern(), 1);
    ASSERT_EQ(m.View()->GetTool() ? m.View()->GetTool()->Kind() : ToolKind::Track, ToolKind::Eraser);
    EXPECT_TRUE(m.Panel()->Button(kCmdEraser)->isChecked());
    EXPECT_EQ(m.p.Frame().ControlView()->GuideLine()->GetTextId(), kGuideEraserBoth);  // says what right-drag does

    const std::size_t before = History(m).Current();
    QWidget* vp = m.View()->viewport();
    // One stroke: a press, two moves and a release, all on row 20.
    QTest::mousePress(vp, Qt::LeftButton, {}, m.WindowPoint(10, 20));
    QTest::mouseMove(vp, m.WindowPoint(30, 20));
    QTest::mouseMove(vp, m.WindowPoint(50, 20));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, m.WindowPoint(50, 20));
    Program::Settle();

    const CBitmap* mask = m.Obj()->GetMask();
    ASSERT_NE(mask, nullptr);
    for (int x : {10, 30, 50}) EXPECT_EQ(MaskBit(*mask, x, 20), 0) << x;
    EXPECT_EQ(MaskBit(*mask, 20, 20), 0) << "the stroke joins the points the mouse was reported at";
    // Ten rows below the stroke is untouched, and the new mask is opaque there.
    EXPECT_EQ(MaskBit(*mask, 30, 30), 1);
    EXPECT_EQ(History(m).Current(), before + 1);

    // A right-button stroke makes opaque again: a step of its own.
    QTest::mousePress(vp, Qt::RightButton, {}, m.WindowPoint(30, 20));
    // A press and release at one point still stamps once, because a line that is a point keeps its
    // start.
    QTest::mouseRelease(vp, Qt::RightButton, {}, m.WindowPoint(30, 20));
    Program::Settle();
    EXPECT_EQ(MaskBit(*m.Obj()->GetMask(), 30, 20), 1);
    // Each stroke is its own step, so the two strokes together raise the history by two.
    EXPECT_EQ(History(m).Current(), before + 2);

    m.p.Frame().ExecuteCommand(ids::kCmdUndo);
    m.p.Frame().ExecuteCommand(ids::kCmdUndo);
    // Two undos go back past both strokes to no mask.
    EXPECT_EQ(m.Obj()->GetMask(), nullptr);
}

TEST(MaskView, KeysTakeBackScissorPointsAndEscDropsTheTool)
{
    MaskProgram m;
    ASSERT_TRUE(m.LoadGradient(64, 48));
    ASSERT_TRUE(m.ShowTransparentStep());
    SelectSquare(m);
    // The selection made by SelectSquare is itself a filed command, and the count after it is the
    // reference.
    const std::size_t filled = History(m).Current();

    // Three points, then Ctrl+Z and Z each take one back; the decision with the one left
    // empties the selection.
    PushButton(m, kCmdScissor);
    auto* scissor = dynamic_cast<CRegionTool*>(m.View()->GetTool());
    ASSERT_NE(scissor, nullptr);
    // Three points, all still pending because no right click has come.
    for (auto [x, y] : {std::pair{5, 5}, {50, 5}, {50, 40}}) Click(m, Qt::LeftButton, x, y);
    ASSERT_EQ(scissor->Points().size(), 3u);
    // The view is given the focus before keys are sent to it.
    m.View()->setFocus();
    QTest::keyClick(m.View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(scissor->Points().size(), 2u);
    QTest::keyClick(m.View(), Qt::Key_Z);
    EXPECT_EQ(scissor->Points().size(), 1u);
    EXPECT_EQ(History(m).Current(), filled) << "the keys went to the tool, not to the history";
    // A decision with a single point encloses nothing, so the selection becomes empty and the
    // point list is cleared.
    Click(m, Qt::RightButton, 5, 5);
    EXPECT_TRUE(m.View()->GetSelection().IsEmpty());
    EXPECT_TRUE(scissor->Points().empty());

    // Esc with points pending: no decision, no selection, no tool.
    Click(m, Qt::LeftButton, 5, 5);
    Click(m, Qt::LeftButton, 40, 5);
    // Esc with two points pending drops them without deciding.
    QTest::keyClick(m.View(), Qt::Key_Escape);
    Program::Settle();
    EXPECT_EQ(m.View()->GetTool(), nullptr);
    EXPECT_TRUE(m.View()->GetSelection().IsEmpty());
    EXPECT_FALSE(m.Panel()->Button(kCmdScissor)->isChecked());
    EXPECT_EQ(m.p.Frame().ControlView()->GuideLine()->GetTextId(), kGuideChooseTool);
    // Nothing was undone, so there is nothing to redo.
    EXPECT_FALSE(m.p.Doc().GetHistory().CanRedo());
}

TEST(MaskView, QuarterTurnKeepsTheZoomAndAnotherPictureResetsIt)
{
    MaskProgram m;
    ASSERT_TRUE(m.LoadGradient(64, 48));
    ASSERT_TRUE(m.ShowTransparentStep());
    // 100 % -> 150 % -> 200 % -> 400 %, and the fourth press finds no larger step and leaves 400
    // %.
    for (int i = 0; i < 4; ++i) PushButton(m, kIdZoomIn);  // the last one past the list's end
    int num = 0, den = 0;
    m.View()->GetZoom(num, den);
    EXPECT_EQ(std::pair(num, den), std::pair(4, 1)) << "100 % -> 150 % -> 200 % -> 400 %";

    const std::size_t before = History(m).Current();
    PushButton(m, kCmdTurnRight);
    // A quarter turn swaps the sides, so 64 x 48 becomes 48 x 64.
    EXPECT_EQ(m.View()->GetPictureSize(), CSize(48, 64));
    EXPECT_EQ(History(m).Current(), before + 1);
    m.View()->GetZoom(num, den);
    EXPECT_EQ(std::pair(num, den), std::pair(4, 1));

    ASSERT_TRUE(m.LoadGradient(50, 50));
    m.View()->GetZoom(num, den);
    // A newly loaded picture starts again at 1/1.
    EXPECT_EQ(std::pair(num, den), std::pair(1, 1));
}

// The runs of one colour along a window row of the view, from x0 to x1.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1)
{
    // The first run counts pixel x0. Each pixel equal to its left neighbour lengthens the last
    // run, and any other pixel starts a new run; for example, A A B B B gives {2, 3}.
    std::vector<int> runs{1};
    for (int x = x0 + 1; x <= x1; ++x) {
        if (image.pixel(x, y) == image.pixel(x - 1, y)) ++runs.back();
        else runs.push_back(1);
    }
    return runs;
}

// A picture larger than the window opens whole; what the eraser took away shows as the same
// checkerboard of about 8 screen pixels at every zoom, or tinted when the user prefers it.
TEST(MaskView, APictureOpensWholeAndTransparencyLooksTheSameAtEveryZoom)
{
    MaskProgram m;
    ASSERT_TRUE(m.LoadGradient(1600, 1200));
    ASSERT_TRUE(m.ShowTransparentStep());
    CPaintView* view = m.View();
    int num = 0, den = 0;
    view->GetZoom(num, den);
    const QSize room = view->viewport()->size();
    // The picture is larger than the viewport, so it opens zoomed below 100 %.
    EXPECT_LT(num, den);
    EXPECT_LE(1600 * num / den, room.width());
    EXPECT_LE(1200 * num / den, room.height());
    // The larger of the two shortfalls is at most one pixel, so the picture fills the width or the
    // height to within rounding.
    EXPECT_GE(std::max(1600 * num / den - room.width(), 1200 * num / den - room.height()), -1) << "fills one way";

    // A 64-pixel stroke across the middle, given as two points only.
    m.Panel()->ChooseEraserSize(5);
    Program::Settle();
    ASSERT_EQ(m.Panel()->EraserBox()->currentData().toInt(), 5);
    // Item 0 of the size box is the size chosen by index 5.
    EXPECT_EQ(m.Panel()->EraserBox()->itemData(0).toInt(), 5) << "the largest brush first";
    QWidget* vp = view->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, m.WindowPoint(100, 600));
    QTest::mouseMove(vp, m.WindowPoint(1500, 600));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, m.WindowPoint(1500, 600));
    Program::Settle();
    // Every seventh pixel along the row is checked to be transparent.
    for (int x = 100; x <= 1500; x += 7) ASSERT_EQ(MaskBit(*m.Obj()->GetMask(), x, 600), 0) << x;

    // Zoom 0 keeps the opening zoom, and the other two are run as zoom commands.
    for (unsigned zoom : {0u, unsigned(ids::kCmdZoom100), unsigned(ids::kCmdZoom400)}) {
        if (zoom) m.p.Frame().ExecuteCommand(zoom);
        Program::Settle();
        const QImage image = vp->grab().toImage();
        // Snapshots are written only when the variable is set.
        if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR"))
            image.save(QString("%1/maskview-checker-%2.png").arg(out).arg(zoom));
        const QPoint from = m.WindowPoint(600, 600), to = m.WindowPoint(1000, 600);
        // At 400 % the span runs past the window, so it is clipped to the grabbed image.
        const int x0 = std::max(from.x(), 0), x1 = std::min(to.x(), image.width() - 1);
        ASSERT_GT(x1 - x0, 40) << zoom;
        std::vector<int> runs = Runs(image, from.y(), x0, x1);
        ASSERT_GT(runs.size(), 3u) << zoom;
        // The first and last runs are cut by the span's ends, so only the inner runs are checked;
        // each is about 8 screen pixels whatever the zoom.
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 8, 2) << "zoom " << zoom;
        const QColor c(image.pixel((x0 + x1) / 2, from.y()));
        // The middle pixel is one of the checkerboard's two colours, white or light grey.
        EXPECT_TRUE(c == QColor(255, 255, 255) || c == QColor(204, 204, 204)) << c.name().toStdString();
    }

    // The tint instead, remembered for the next time.
    QTest::mouseClick(m.Panel()->Button(kCmdLookTint), Qt::LeftButton);
    Program::Settle();
    EXPECT_EQ(view->GetMaskLook(), MaskLook::Tint);
    // The choice is also stored, so the next start uses it.
    EXPECT_EQ(ReadMaskLook(), MaskLook::Tint);
    EXPECT_TRUE(m.Panel()->Button(kCmdLookTint)->isChecked());
    EXPECT_FALSE(m.Panel()->Button(kCmdLookChecker)->isChecked());
    const QImage tinted = vp->grab().toImage();
    if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR")) tinted.save(QString(out) + "/maskview-tint.png");
    const QPoint inside = m.WindowPoint(800, 600), outside = m.WindowPoint(800, 560);  // the band is 568..631
    const QColor a(tinted.pixel(inside)), b(tinted.pixel(outside));
    // Inside the erased band the tint raises red and lowers green compared with the untouched row
    // above it.
    EXPECT_GT(a.red(), b.red() + 40);
    EXPECT_LT(a.green(), b.green());
}

TEST(MaskView, CutOutShapeKeptThroughTheCropFrame)
{
    MaskProgram m;
    ASSERT_TRUE(m.LoadGradient(90, 60));
    ASSERT_TRUE(m.ShowTransparentStep());
    // A black disc on white: the shape that stays.
    QImage disc(40, 40, QImage::Format_RGB888);
    disc.fill(Qt::white);
    {
        QPainter p(&disc);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(0, 0, 40, 40));
    }
    const std::string shape = m.dir / "Disc.bmp";
    ASSERT_TRUE(disc.save(QString::fromStdString(shape), "BMP"));
    // Choosing a shape starts the pattern tool with its crop frame.
    ASSERT_TRUE(m.Panel()->ChooseShape(shape));
    Program::Settle();
    auto* pattern = dynamic_cast<CPatternTool*>(m.View()->GetTool());
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(m.p.Frame().ControlView()->GuideLine()->GetTextId(), kGuideCrop);

    // The frame is the middle third; the panel's buttons move and widen it.
    const CRect start = pattern->GetFrame();
    // The middle third of 90 x 60: x from 30 to 60 and y from 20 to 40.
    EXPECT_EQ(start, CRect(30, 20, 60, 40));
    PushButton(m, kCmdFrameRight);
    PushButton(m, kCmdFrameWider);
    const CRect frame = pattern->GetFrame();
    // Right moves the frame by 2 to 32..62, and wider then adds 2 on each side, giving 30..64.
    EXPECT_EQ(frame, CRect(30, 20, 64, 40));

    PushButton(m, kCmdRemain);
    EXPECT_EQ(m.View()->GetTool(), nullptr);
    const CBitmap* mask = m.Obj()->GetMask();
    ASSERT_NE(mask, nullptr);
    // The frame's centre lies inside the black disc, so it stays opaque.
    EXPECT_EQ(MaskBit(*mask, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2), 1);
    // The disc's corner is white, so it becomes transparent, and so does everything outside the
    // frame.
    EXPECT_EQ(MaskBit(*mask, frame.left + 1, frame.top + 1), 0) << "the disc's corner";
    EXPECT_EQ(MaskBit(*mask, 5, 5), 0);
    EXPECT_EQ(m.p.Frame().ControlView()->GuideLine()->GetTextId(), kGuideIfOk);
}
