/*
 * Tests the zoom table, page placement and the sheet and buffer views. The zoom cases fix the
 * steps in and out from any percentage. Placement checks paper, printable and reference rectangles
 * with and without a printer page. The sheet view tests drive a shown main frame through zoom
 * commands, title updates, clicks on overlapping places and the smoothing of zoomed-out lines.
 * FloppyProgram swaps the print settings factory for its lifetime, so the document built after it
 * sees a landscape page with margins.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "app/mapping.h"
#include "app/obj.h"
#include "app/printsettings.h"
#include "app/sheet.h"
#include "app/step.h"
#include "ui/kolajuview.h"
#include "ui/osbview.h"
#include "ui/pageplacement.h"
#include "ui/tests/program_fixture.h"
#include "ui/uiids.h"

namespace {

TEST(ZoomTable, StepsInAndOut)
{
    // Each percentage goes in to the next larger step and out to the next smaller one, and a value
    // on a step moves past it. For example, 200 goes in to 4/1 and out to 3/2, while 199 goes in
    // to 2/1. Nothing lies beyond 4/1 or 1/4.
    struct Case {
        int percent;
        std::optional<Zoom> in, out;
    } cases[] = {
        {500, std::nullopt, Zoom{4, 1}}, {400, std::nullopt, Zoom{2, 1}}, {399, Zoom{4, 1}, Zoom{2, 1}},
        {200, Zoom{4, 1}, Zoom{3, 2}},   {199, Zoom{2, 1}, Zoom{3, 2}},   {150, Zoom{2, 1}, Zoom{1, 1}},
        {100, Zoom{3, 2}, Zoom{2, 3}},   {99, Zoom{1, 1}, Zoom{2, 3}},    {66, Zoom{1, 1}, Zoom{1, 2}},
        {65, Zoom{2, 3}, Zoom{1, 2}},    {50, Zoom{2, 3}, Zoom{1, 4}},    {39, Zoom{1, 2}, Zoom{1, 4}},
        {25, Zoom{1, 2}, std::nullopt},  {24, Zoom{1, 4}, std::nullopt},  {0, Zoom{1, 4}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomInFrom(c.percent), c.in) << c.percent;
        EXPECT_EQ(ZoomOutFrom(c.percent), c.out) << c.percent;
    }
    // Fit has no fixed ratio, so its command maps to none.
    EXPECT_EQ(ZoomOfCommand(ids::kCmdZoom66), (Zoom{2, 3}));
    EXPECT_EQ(ZoomOfCommand(ids::kCmdZoomFit), std::nullopt);
}

// A 1687×1204 page whose 1376×1024 printable part starts at (166, 90). The test below gives paper
// (0,0)-(1686,1203) and printable (166,90)-(1541,1113), with right and bottom edges inclusive.
PageMetrics FloppyLandscape() { return {1687, 1204, 1376, 1024, 166, 90}; }

TEST(PagePlacement, PaperPrintableAndReference)
{
    const CRect sheet = kTemplateSheet;
    // Without page metrics the paper and printable area are the sheet itself.
    PageRects none = ComputePageRects({}, false, sheet);
    EXPECT_EQ(none.paper, sheet);
    EXPECT_EQ(none.printable, sheet);
    PageRects floppy = ComputePageRects(FloppyLandscape(), true, sheet);
    EXPECT_EQ(floppy.paper, CRect(0, 0, 1686, 1203));
    EXPECT_EQ(floppy.printable, CRect(166, 90, 1541, 1113));
    EXPECT_EQ(floppy.reference, sheet);
    // An empty sheet rectangle still yields the reference (0,0)-(1375,1023).
    EXPECT_EQ(ComputePageRects(FloppyLandscape(), true, CRect()).reference, CRect(0, 0, 1375, 1023));

    // An empty window and fit off give the page at its own pixels from the origin, with the
    // printable part as its area.
    auto fixed = PlacePage(floppy, CRect(), false, sheet);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->page, CRect(0, 0, 1686, 1203));
    EXPECT_EQ(fixed->area, CRect(166, 90, 1541, 1113));

    // Fit: the whole page inside the window, centred.
    auto fit = PlacePage(none, CRect(10, 10, 609, 409), false, sheet);
    ASSERT_TRUE(fit);
    EXPECT_GE(fit->page.left, 10);
    EXPECT_GE(fit->page.top, 10);
    EXPECT_LE(fit->page.right, 609);
    EXPECT_LE(fit->page.bottom, 409);
    // The percentage is num * 100 / den, truncated.
    EXPECT_EQ(fit->percent, fit->num * 100 / fit->den);
    EXPECT_EQ(fit->area, fit->page);
    // No metrics and an empty sheet leave nothing to place.
    EXPECT_FALSE(PlacePage(ComputePageRects({}, false, CRect()), CRect(10, 10, 609, 409), false, CRect()));
}

// Print settings of the floppy print mode's landscape page.
class FloppySettings : public CNoPrinterSettings {
public:
    PageMetrics GetPageMetrics() const override { return FloppyLandscape(); }
    bool IsFloppyPrint() const override { return true; }
};

struct FloppyProgram {
    // Must be in place before Program builds its document. Cleared afterwards so later tests get
    // the default settings again.
    FloppyProgram() { SetPrintSettingsFactory([](CKolajuDoc&) { return std::make_unique<FloppySettings>(); }); }
    ~FloppyProgram() { SetPrintSettingsFactory({}); }
};

// Shows the main window and its sheet at 100 %.
CKolajuView& ShowAt100(Program& p)
{
    CMainFrame& f = p.Frame();
    f.resize(900, 700);
    f.show();
    f.ExecuteCommand(ids::kCmdZoom100);
    return *f.SheetView();
}

TEST(SheetView, FixedZoomOnTheFloppyPageHasMargins)
{
    // Declared before Program, so it is destroyed after it and the factory stays set for the
    // document's whole life.
    FloppyProgram floppy;
    Program p;
    CMainFrame& f = p.Frame();
    CKolajuView& view = ShowAt100(p);
    ASSERT_NE(view.PageBitmap(), nullptr);
    // The bitmap covers the whole paper, while the view rectangle is only the printable part.
    EXPECT_EQ(view.PageBitmap()->Width(), 1687);
    EXPECT_EQ(view.PageBitmap()->Height(), 1204);
    EXPECT_EQ(view.ViewRect(), CRect(166, 90, 1541, 1113));
    // At 100 %, one bitmap pixel per screen pixel, so the scroll range is the page width less the
    // viewport width.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 1687 - view.viewport()->width());
    EXPECT_TRUE(f.windowTitle().endsWith("[100%]")) << f.windowTitle().toStdString();
    // A new name (save as) shows at once.
    p.Doc().SetPathName("/tmp/Trip.KJU", false);
    EXPECT_TRUE(f.windowTitle().endsWith(" - Trip.KJU [100%]")) << f.windowTitle().toStdString();
    // Unsaved changes are marked in the title until the document is saved (or reverted).
    p.Doc().SetModifiedFlag(true);
    EXPECT_TRUE(f.windowTitle().endsWith(" - Trip.KJU* [100%]")) << f.windowTitle().toStdString();
    p.Doc().SetModifiedFlag(false);
    EXPECT_TRUE(f.windowTitle().endsWith(" - Trip.KJU [100%]")) << f.windowTitle().toStdString();
    // The margins stay white paper.
    EXPECT_EQ(view.PageBitmap()->RowFromTop(10)[10 * 4], 0xFF);
}

TEST(SheetView, WithoutPrinterThePageIsTheSheet)
{
    Program p;
    CMainFrame& f = p.Frame();
    CKolajuView& view = ShowAt100(p);
    ASSERT_NE(view.PageBitmap(), nullptr);
    // The page is the sheet, 0..1375 by 0..1023 inclusive, so 1376×1024 pixels.
    EXPECT_EQ(view.PageBitmap()->Width(), 1376);
    EXPECT_EQ(view.PageBitmap()->Height(), 1024);
    EXPECT_EQ(view.ViewRect(), CRect(0, 0, 1375, 1023));

    f.ExecuteCommand(ids::kCmdZoomFit);
    EXPECT_TRUE(view.IsFitMode());
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), std::max(0, 100 - view.viewport()->width()));
    int shown = view.Percent();
    EXPECT_GT(shown, 0);
    // arg(shown, 3) pads to three characters with spaces, e.g. "[ 58%]".
    EXPECT_TRUE(f.windowTitle().endsWith(QString("[%1%]").arg(shown, 3))) << f.windowTitle().toStdString();
    // Zooming in from the fitted percentage goes to the next step of the table.
    f.ExecuteCommand(ids::kCmdZoomIn);
    Zoom next = *ZoomInFrom(shown);
    EXPECT_EQ(view.ZoomNumerator(), next.num);
    EXPECT_EQ(view.ZoomDenominator(), next.den);
    // 25 % is 1/4, the last step out, where ZoomOutFrom has no answer.
    f.ExecuteCommand(ids::kCmdZoom25);
    // The last step stays offered: going beyond it only beeps.
    EXPECT_TRUE(f.QueryCommand(ids::kCmdZoomOut).IsEnabled());
    f.ExecuteCommand(ids::kCmdZoomOut);
    EXPECT_EQ(view.ZoomNumerator(), 1);
    EXPECT_EQ(view.ZoomDenominator(), 4);
    // The view stays at 1/4 and the 25 % command stays checked.
    EXPECT_TRUE(f.QueryCommand(ids::kCmdZoom25).GetCheck().value_or(false));
}

TEST(SheetView, ClickingOverlappingPlacesPicksTheUpperObject)
{
    Program p;
    CMainFrame& f = p.Frame();
    f.resize(900, 700);
    f.show();
    PanelObj* lower = p.AddObject("Lower", {"select"}, CRect(100, 100, 700, 700));
    // Added after Lower, and the two overlap on sheet (400,400)-(700,700).
    PanelObj* upper = p.AddObject("Upper", {"edit"}, CRect(400, 400, 1000, 900));
    p.Doc().UpdateAllViews(nullptr, DocChangeKind::Layout);
    CKolajuView& view = *f.SheetView();
    f.ExecuteCommand(ids::kCmdZoom50);
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    // Sheet point (500, 500) lies in both places; at 50 % that is (250, 250) before centring.
    QPoint at(250 + std::max(0, (view.viewport()->width() - 688 + 1) / 2), 250 + std::max(0, (view.viewport()->height() - 512 + 1) / 2));
    EXPECT_EQ(view.ObjectAt(at), upper);
    // 100 pixels up-left at 50 % is sheet (300, 300), inside Lower only, since Upper starts at
    // 400.
    EXPECT_EQ(view.ObjectAt(at - QPoint(100, 100)), lower);
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The click makes the clicked object's step current, here Upper's edit step.
    QCoreApplication::sendEvent(view.viewport(), &press);
    ASSERT_NE(p.Doc().GetSteps().GetCurrent(), nullptr);
    EXPECT_EQ(p.Doc().GetSteps().GetCurrent()->m_pObj, upper);
}

// Paints vertical lines one pixel wide over its place, at the target's own pixels.
class GratingObj : public CObj {
public:
    using CObj::CObj;
    void Draw(const DrawTarget& t, const CRect& place, const CRect& sheet, const CRect& view, const CRect*, bool, bool,
              bool) override
    {
        if (!t.dc) return;
        const CRect r = MapSheetRect(place, sheet, view);
        for (int x = r.left; x < r.right; ++x)
            t.dc->FillSolidRect(CRect(x, r.top, x + 1, r.bottom), x & 1 ? RGB(255, 255, 255) : 0);
    }
};

// Shown at two thirds, a half or a quarter of the page bitmap, a grating of lines one pixel wide
// is an even grey, not stripes; scrolling shows the same grey. (At three quarters it beats a
// little, far less than with the pictures' sharper filter.)
TEST(SheetView, ZoomedOutLineGratingIsEvenGrey)
{
    Program p;
    CMainFrame& f = p.Frame();
    f.resize(900, 700);
    f.show();
    GratingObj grating(&p.Doc());
    // The place is given the grating's address, so the sheet is cleared at the end before grating
    // goes out of scope.
    p.Doc().GetSheet().AddPlace(CRect(0, 0, 1375, 1023), &grating);
    p.Doc().UpdateAllViews(nullptr, DocChangeKind::Layout);
    CKolajuView& view = *f.SheetView();
    for (unsigned zoom : {ids::kCmdZoom75, ids::kCmdZoom66, ids::kCmdZoom50, ids::kCmdZoom25})
        for (int scroll : {0, 37}) {
            // The zoom command is sent again at each scroll value, before the scroll bars are set.
            f.ExecuteCommand(zoom);
            view.horizontalScrollBar()->setValue(scroll);
            view.verticalScrollBar()->setValue(scroll);
            const QImage shot = view.viewport()->grab().toImage();
            // The middle of what shows of the sheet.
            const int w = std::min(shot.width(), 1376 * view.ZoomNumerator() / view.ZoomDenominator() - scroll);
            const int h = std::min(shot.height(), 1024 * view.ZoomNumerator() / view.ZoomDenominator() - scroll);
            // The centring offset when the zoomed sheet is narrower or shorter than the viewport,
            // as in the click test.
            const QPoint origin(
                std::max(0, (shot.width() - 1376 * view.ZoomNumerator() / view.ZoomDenominator() + 1) / 2),
                std::max(0, (shot.height() - 1024 * view.ZoomNumerator() / view.ZoomDenominator() + 1) / 2));
            double sum = 0, sq = 0;
            int n = 0;
            // Only the middle half in each direction, away from the sheet's edges.
            for (int y = h / 4; y < h * 3 / 4; ++y)
                for (int x = w / 4; x < w * 3 / 4; ++x, ++n) {
                    const double g = qGreen(shot.pixel(origin + QPoint(x, y)));
                    sum += g, sq += g * g;
                }
            ASSERT_GT(n, 100);
            const double mean = sum / n;
            // Standard deviation of green. max(0, …) keeps rounding from giving the square root a
            // tiny negative. 75 % is allowed slightly more.
            EXPECT_LT(std::sqrt(std::max(0.0, sq / n - mean * mean)), zoom == ids::kCmdZoom75 ? 12.0 : 10.0)
                << view.Percent() << "% scrolled " << scroll;
            // Mean within 12 of mid-grey, so the lines are neither lost nor darkened.
            EXPECT_NEAR(mean, 128, 12) << view.Percent() << "%";
        }
    p.Doc().GetSheet().Clear();
}

TEST(BufferView, ASmallBufferIsCentredOnTheWorkspace)
{
    EnsureApp();
    // A bare buffer view, outside any main frame.
    COSBView view;
    view.resize(400, 300);
    view.show();
    EXPECT_EQ(view.Buffer(), nullptr);
    ASSERT_TRUE(view.SetBufferSize(100, 50));
    QSize client = view.viewport()->size();
    // The 100×50 buffer sits at half the spare viewport space on each side.
    EXPECT_EQ(view.Origin(), QPoint((client.width() - 100) / 2, (client.height() - 50) / 2));
    EXPECT_FALSE(view.SetZoom(0, 1));
    // A zero numerator is refused. 4/2 is accepted and read back reduced to 2/1.
    EXPECT_TRUE(view.SetZoom(4, 2));
    int num = 0, den = 0;
    view.GetZoom(num, den);
    EXPECT_EQ(num, 2);
    EXPECT_EQ(den, 1);
    EXPECT_EQ(view.Origin(), QPoint((client.width() - 200) / 2, (client.height() - 100) / 2));
    // At 2/1 a window offset of (20, 10) from the origin is buffer pixel (10, 5).
    EXPECT_EQ(view.WindowToBuffer(view.Origin() + QPoint(20, 10)), QPoint(10, 5));
    // A zero width is refused and leaves the view with no buffer.
    EXPECT_FALSE(view.SetBufferSize(0, 10));
    EXPECT_EQ(view.Buffer(), nullptr);
}

}  // namespace
