// The thumbnail window: tiles, selection and notifications, scrolling, switching folders while
// the worker runs, and drawing while it fills the cache.
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gmock/gmock.h>
#include <set>
#include <thread>

#include "platform/fsutil.h"
#include "sources/tests/cachetest.h"
#include "sources/tests/fixtures.h"
#include "sources/tests/qtapp.h"
#include "sources/ui/thumbnailwnd.h"

using ::testing::ElementsAre;

namespace {

// One Notify signal as the tests record it: its code, its path (empty when the signal has none)
// and whether it carries an item. The defaulted equality lets ElementsAre compare whole sequences,
// and PrintTo makes gtest print a note as code:path.
struct Note {
    int code;
    std::string path;
    bool hasItem;
    friend bool operator==(const Note&, const Note&) = default;
    friend void PrintTo(const Note& n, std::ostream* os) { *os << n.code << ":" << n.path; }
};

QColor Pixel(const QImage& image, CPoint p) { return QColor(image.pixel(p.x, p.y)); }
// COLORREF keeps red in its low byte, so the channels are taken apart with GetRValue and its
// siblings rather than read as a hex RGB value.
QColor Color(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// Matches within the tolerance on each channel, for reduced pictures whose colours blend: with the
// default 10, (205, 25, 30) is near (200, 30, 30) and (212, 30, 30) is not.
bool Near(const QColor& a, const QColor& b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

class ThumbnailWndTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    CScopedCacheFolder cache;
    testsupport::TempDir photos;
    // Filled in arrival order by the connection made in MakeWindow; tests clear it between steps.
    std::vector<Note> notes;

    // The window is shown and events processed first so the viewport has a real size. The second
    // resize adds the window-minus-viewport difference (frame, scroll bar) to the wanted size, so
    // the viewport ends exactly viewportWidth by viewportHeight. Every notification must come from
    // id 112.
    std::unique_ptr<CThumbnailWnd> MakeWindow(int viewportWidth, int viewportHeight, unsigned flags = 0)
    {
        auto w = std::make_unique<CThumbnailWnd>(nullptr, flags);
        w->resize(400, 400);
        w->show();
        QCoreApplication::processEvents();
        w->resize(viewportWidth + w->width() - w->viewport()->width(), viewportHeight + w->height() - w->viewport()->height());
        QCoreApplication::processEvents();
        QObject::connect(w.get(), &CThumbnailWnd::Notify, [this](const NMTHUMBNAIL& n) {
            EXPECT_EQ(n.hdr.idFrom, 112);
            notes.push_back({n.hdr.code, n.path ? n.path : "", n.item != nullptr});
        });
        return w;
    }
    // Polls IsWorking while processing events so the window's queued updates are handled. The
    // sleep keeps the loop from spinning, and the final processEvents handles what was queued just
    // before the worker finished.
    static void WaitForThumbnails(CThumbnailWnd& w)
    {
        while (w.IsWorking()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        QCoreApplication::processEvents();
    }
    // Sent straight to the viewport, so the point is in viewport coordinates, which equal content
    // coordinates only while the view is unscrolled.
    static void Mouse(CThumbnailWnd& w, QEvent::Type type, CPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QPointF at(p.x, p.y);
        QMouseEvent e(type, at, w.viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(w.viewport(), &e);
    }
    // The middle of the thumbnail cell: 8 and 7 in from the tile corner, then 40 and 30 further.
    static CPoint Centre(const CRect& tile) { return {tile.left + 48, tile.top + 37}; }
    // Zero-padded to three digits: Photo(7) ends in /p007.jpg.
    std::string Photo(int i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "/p%03d.jpg", i);
        return photos.Path() + name;
    }
};

TEST_F(ThumbnailWndTest, DrawsTilesAndSelection)
{
    fixtures::MakePhotoFolder(photos.Path(), 12);
    auto w = MakeWindow(300, 300);
    ASSERT_TRUE(w->SetFolder(photos.Path()));
    WaitForThumbnails(*w);
    EXPECT_EQ(w->GetItemCount(), 12);
    // Rows are 90 pixels apart, so a 300-pixel height shows rows 0 to 2 (up to 270) whole: tiles 0
    // to 8.
    CTileLayout layout(300, 300);  // 3 columns, left margin 6
    Mouse(*w, QEvent::MouseButtonPress, Centre(layout.Tile(4)));
    QImage image = w->viewport()->grab().toImage();
    if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR")) image.save(QString(out) + "/thumbnailwnd.png");
    for (int k = 0; k < 9; ++k) {
        CRect tile = layout.Tile(k);
        EXPECT_TRUE(Near(Pixel(image, {tile.left + 8 + 40, tile.top + 7 + 30}), Color(fixtures::PhotoColor(k)))) << k;
        // Left of the thumbnail, near the tile edge, the tile colour shows exactly, inside the
        // selected tile's border too.
        EXPECT_EQ(Pixel(image, {tile.left + 4, tile.top + 60}), Color(0x551F2A)) << k;
    }
    const CRect selected = layout.Tile(4), other = layout.Tile(3);
    // The selected tile gets a three-pixel border with the colours checked here. The unselected
    // tile 3 leaves its corner in the workspace colour, like the left margin.
    EXPECT_EQ(Pixel(image, {selected.left, selected.top}), Color(0xAAFFFF));
    EXPECT_EQ(Pixel(image, {selected.right, selected.bottom}), Color(0x7FAA));
    EXPECT_EQ(Pixel(image, {selected.left + 1, selected.top + 1}), Color(0xDFFF));
    EXPECT_EQ(Pixel(image, {selected.left + 2, selected.top + 2}), Color(0x7FAA));
    const QColor workspace = QColor(w->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(Pixel(image, {other.left, other.top}), workspace);
    EXPECT_EQ(Pixel(image, {2, 10}), workspace);  // the margin
    // Labels are white text on the tile colour.
    bool white = false;
    // Any pixel with lightness over 200 in tile 3's label band (x 5 to 90, y 69 to 82) counts as
    // label text.
    for (int x = 5; x < 91; ++x)
        for (int y = 69; y < 83; ++y) white |= Pixel(image, {other.left + x, other.top + y}).lightness() > 200;
    EXPECT_TRUE(white);
}

// A file that cannot be read keeps its tile, with the broken-picture mark in place of a
// thumbnail.
TEST_F(ThumbnailWndTest, AnUnreadableFileShowsTheBrokenPictureMark)
{
    fixtures::MakePhotoFolder(photos.Path(), 2);
    // Named to follow p000 and p001, so it is item 2.
    testsupport::WriteFile(photos / "z-broken.jpg", "not a picture");
    auto w = MakeWindow(300, 300);
    ASSERT_TRUE(w->SetFolder(photos.Path()));
    WaitForThumbnails(*w);
    ASSERT_EQ(w->GetItemCount(), 3);
    EXPECT_EQ(w->GetFolder()->GetItem(2)->GetThumbnailIndex(), kUnreadable);
    const QImage image = w->viewport()->grab().toImage();
    if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR")) image.save(QString(out) + "/thumbnailwnd-broken.png");
    CTileLayout layout(300, 300);
    const CRect broken = layout.Tile(2), fine = layout.Tile(0);
    const CPoint middle{8 + 40, 7 + 30};  // the middle of the thumbnail cell
    // The mark is red at the cell's middle and grey 14 pixels to its left, while tile 0 shows its
    // photo.
    EXPECT_TRUE(Near(Pixel(image, {broken.left + middle.x, broken.top + middle.y}), QColor(220, 30, 30)));
    EXPECT_TRUE(Near(Pixel(image, {broken.left + middle.x - 14, broken.top + middle.y}), QColor(110, 110, 110)));
    EXPECT_TRUE(Near(Pixel(image, {fine.left + middle.x, fine.top + middle.y}), Color(fixtures::PhotoColor(0))));
}

TEST_F(ThumbnailWndTest, MouseNotifiesTheOwner)
{
    fixtures::MakePhotoFolder(photos.Path(), 5);
    auto w = MakeWindow(300, 300);
    // No wait here: the clicks below may come while the worker still runs.
    w->SetFolder(photos.Path());
    CTileLayout layout(300, 300);
    Mouse(*w, QEvent::MouseButtonPress, Centre(layout.Tile(1)));
    // A press on a newly chosen item sends code 100 with the item and its path, then NM_CLICK with
    // neither.
    EXPECT_THAT(notes, ElementsAre(Note{100, Photo(1), true}, Note{NM_CLICK, "", false}));
    EXPECT_EQ(w->GetSelection(), w->GetFolder()->GetItem(1));
    notes.clear();
    // Pressing the item that is already selected sends only NM_CLICK; the double-click adds
    // NM_DBLCLK and then 101 with the item.
    Mouse(*w, QEvent::MouseButtonPress, Centre(layout.Tile(1)));  // the same item: no change
    Mouse(*w, QEvent::MouseButtonDblClick, Centre(layout.Tile(1)));
    EXPECT_THAT(notes, ElementsAre(Note{NM_CLICK, "", false}, Note{NM_DBLCLK, "", false}, Note{101, Photo(1), true}));
    notes.clear();
    // (150, 250) is row 2, column (150 - 6) / 96 = 1, index 7, past the five items. The press
    // clears the selection (100 with no item), and the double-click sends no 101.
    Mouse(*w, QEvent::MouseButtonPress, {150, 250});  // no item there
    Mouse(*w, QEvent::MouseButtonDblClick, {150, 250});
    // Right-button events send only NM_RCLICK and NM_RDBLCLK and leave the selection alone.
    Mouse(*w, QEvent::MouseButtonPress, Centre(layout.Tile(2)), Qt::RightButton);
    Mouse(*w, QEvent::MouseButtonDblClick, Centre(layout.Tile(2)), Qt::RightButton);
    EXPECT_THAT(notes, ElementsAre(Note{100, "", false}, Note{NM_CLICK, "", false}, Note{NM_DBLCLK, "", false},
                                   Note{NM_RCLICK, "", false}, Note{NM_RDBLCLK, "", false}));
    EXPECT_EQ(w->GetSelection(), nullptr);

    notes.clear();
    // With kClickKeepsSelection a press on an item sends NM_CLICK alone and selects nothing.
    w->SetDisplayFlags(CThumbnailWnd::kClickKeepsSelection);
    Mouse(*w, QEvent::MouseButtonPress, Centre(layout.Tile(3)));
    EXPECT_THAT(notes, ElementsAre(Note{NM_CLICK, "", false}));
    EXPECT_EQ(w->GetSelection(), nullptr);
    // Lets the worker finish before the window and the temporary folders are destroyed.
    WaitForThumbnails(*w);
}

TEST_F(ThumbnailWndTest, HitTestAndScrolling)
{
    fixtures::MakePhotoFolder(photos.Path(), 40);
    auto w = MakeWindow(300, 200);
    EXPECT_EQ(w->HitTest({10, 10}), nullptr);  // no folder
    EXPECT_EQ(w->verticalScrollBar()->maximum(), 0);
    w->SetFolder(photos.Path());
    // HitTest takes content coordinates. (0, 0) is in the left margin, which counts as column 0,
    // and row 13 starts at 90 * 13 = 1170 with item 13 * 3 = 39.
    EXPECT_EQ(w->HitTest({0, 0}), w->GetFolder()->GetItem(0));
    EXPECT_EQ(w->HitTest({6 + 5, 90 * 13 + 5}), w->GetFolder()->GetItem(39));
    EXPECT_EQ(w->HitTest({6 + 96 + 5, 90 * 13 + 5}), nullptr);  // past the last item
    EXPECT_EQ(w->HitTest({6 + 96 * 2 + 5, 90 * 12 + 5}), w->GetFolder()->GetItem(38));
    EXPECT_EQ(w->HitTest({299, 5}), nullptr);
    QScrollBar* bar = w->verticalScrollBar();
    // 40 items in 3 columns make 14 rows, 1260 pixels, so the maximum is 1260 - 1 - 200 = 1059.
    EXPECT_EQ(bar->maximum(), 14 * 90 - 1 - 200);  // 14 rows
    EXPECT_EQ(bar->pageStep(), 200);
    EXPECT_EQ(bar->singleStep(), 90);
    // One notch toward the user (angle delta -120) scrolls down one 90-pixel row.
    QWheelEvent down(QPointF(50, 50), w->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->viewport(), &down);
    EXPECT_EQ(bar->value(), 90);
    // Clicks land on the scrolled content.
    Mouse(*w, QEvent::MouseButtonPress, {10, 5});
    EXPECT_EQ(w->GetSelection(), w->GetFolder()->GetItem(3));
    WaitForThumbnails(*w);

    // An 80-pixel viewport is narrower than a 95-pixel tile, so nothing is hit and the bar gets no
    // range.
    auto narrow = MakeWindow(80, 200);
    narrow->SetFolder(photos.Path());
    EXPECT_EQ(narrow->HitTest({10, 10}), nullptr);
    EXPECT_EQ(narrow->verticalScrollBar()->maximum(), 0);
    WaitForThumbnails(*narrow);
}

TEST_F(ThumbnailWndTest, SwitchingFoldersStopsTheWorker)
{
    // The second SetFolder follows at once. Afterwards only the second folder's cache index may
    // exist, and its three items all need thumbnails.
    for (int i = 0; i < 40; ++i) fixtures::WritePhoto(Photo(i), 1600, 1200, fixtures::PhotoColor(i), true);
    testsupport::TempDir second;
    fixtures::MakePhotoFolder(second.Path(), 3);
    auto w = MakeWindow(300, 300);
    w->SetFolder(photos.Path());
    w->SetFolder(second.Path());  // the first folder's worker is stopped and its cache not written
    WaitForThumbnails(*w);
    EXPECT_FALSE(platform::FileExists(CacheBaseName(photos.Path()) + ".IDX"));
    EXPECT_TRUE(platform::FileExists(CacheBaseName(second.Path()) + ".IDX"));
    for (int k = 0; k < 3; ++k) EXPECT_GE(w->GetFolder()->GetItem(k)->GetThumbnailIndex(), 0);
}

TEST_F(ThumbnailWndTest, DrawsWhileTheWorkerFillsTheCache)
{
    fixtures::MakePhotoFolder(photos.Path(), 120);
    auto w = MakeWindow(300, 400, CThumbnailWnd::kNamesWithoutExtension);
    w->SetFolder(photos.Path());
    int frames = 0;
    // At least three frames, and more while the worker runs, so painting reads the cache while it
    // is being filled.
    while (w->IsWorking() || frames < 3) {
        w->viewport()->grab();  // paints from the cache the worker is filling
        QCoreApplication::processEvents();
        ++frames;
    }
    WaitForThumbnails(*w);
    QImage image = w->viewport()->grab().toImage();
    if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR")) image.save(QString(out) + "/thumbnailwnd-names.png");
    CTileLayout layout(300, 400);
    // A 400-pixel height shows rows 0 to 3 (up to 360) whole, which is tiles 0 to 11.
    for (int k = 0; k < 12; ++k) {
        CRect tile = layout.Tile(k);
        EXPECT_TRUE(Near(Pixel(image, {tile.left + 48, tile.top + 37}), Color(fixtures::PhotoColor(k)))) << k;
    }
}

TEST_F(ThumbnailWndTest, RefreshPicksUpNewFiles)
{
    fixtures::MakePhotoFolder(photos.Path(), 3);
    auto w = MakeWindow(300, 300);
    w->SetFolder(photos.Path());
    WaitForThumbnails(*w);
    CItem* first = w->GetFolder()->GetItem(0);
    int firstIndex = first->GetThumbnailIndex();
    // p003 is added and p001 deleted before Refresh. The first item object must survive with its
    // thumbnail index, and the new file comes third with a thumbnail.
    fixtures::WritePhoto(Photo(3), 160, 120, fixtures::PhotoColor(3));
    unlink(Photo(1).c_str());
    w->Refresh();
    WaitForThumbnails(*w);
    ASSERT_EQ(w->GetItemCount(), 3);
    EXPECT_EQ(w->GetFolder()->GetItem(0), first);  // kept with its thumbnail
    EXPECT_EQ(first->GetThumbnailIndex(), firstIndex);
    EXPECT_EQ(w->GetFolder()->GetItem(2)->GetPath(), Photo(3));
    EXPECT_GE(w->GetFolder()->GetItem(2)->GetThumbnailIndex(), 0);
}

TEST_F(ThumbnailWndTest, AContentFolderNamesItsPicturesWithoutTheirExtension)
{
    fixtures::MakePhotoFolder(photos.Path(), 3);
    // Sections are file names without extension, keys are languages. p001 has only a German name;
    // p002 has no section.
    testsupport::WriteFile(photos / "names.ini", "[p000]\nen=Mt. Fuji at dawn\n[p001]\nde=Nur deutsch\n");
    CFolder folder(photos.Path());
    ASSERT_EQ(folder.GetItemCount(), 3);
    EXPECT_EQ(folder.GetItem(0)->GetDisplayName(), "Mt. Fuji at dawn");
    EXPECT_TRUE(folder.GetItem(0)->HasContentName());
    // Without a name in the language or in English the file's own name stays.
    EXPECT_EQ(folder.GetItem(1)->GetDisplayName(), "p001.jpg");
    EXPECT_FALSE(folder.GetItem(1)->HasContentName());
    EXPECT_EQ(folder.GetItem(2)->GetDisplayName(), "p002.jpg");
}

// A frame's see-through part, marked by its colour key, shows as a checkerboard rather than as
// the key colour; the frame itself and pictures of windows without a key keep their colours.
TEST_F(ThumbnailWndTest, AFramesSeeThroughPartShowsAsACheckerboard)
{
    // A blue middle, which is the colour the key below marks, inside a 24-pixel red border.
    QImage frame(160, 120, QImage::Format_RGB32);
    frame.fill(QColor(0, 0, 255));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            if (x < 24 || y < 24 || x >= 136 || y >= 96) frame.setPixel(x, y, qRgb(200, 30, 30));
    ASSERT_TRUE(frame.save(QString::fromStdString(photos / "Frame.bmp")));
    CTileLayout layout(300, 300);
    const CRect tile = layout.Tile(0);
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "with the key" : "without");
        auto w = MakeWindow(300, 300);
        if (keyed) w->SetTransparentColor(RGB(0, 0, 255));
        ASSERT_TRUE(w->SetFolder(photos.Path()));
        WaitForThumbnails(*w);
        const QImage image = w->viewport()->grab().toImage();
        // Three pixels into the cell lies the red border, kept with or without the key.
        EXPECT_TRUE(Near(Pixel(image, {tile.left + 8 + 3, tile.top + 7 + 3}), QColor(200, 30, 30)));
        std::set<QRgb> middle;
        // A 16 by 8 sample round the cell's middle, with alpha masked off: with the key only the
        // two checker colours appear, without it only pure blue.
        for (int y = 30; y < 38; ++y)
            for (int x = 36; x < 52; ++x) middle.insert(image.pixel(tile.left + 8 + x, tile.top + 7 + y) & 0xFFFFFF);
        if (keyed) EXPECT_EQ(middle, (std::set<QRgb>{0xCCCCCC, 0xFFFFFF}));
        else EXPECT_EQ(middle, std::set<QRgb>{0x0000FF});
    }
    // Colours near the key (a reduced picture blends it) go too; others stay.
    QImage strip(4, 1, QImage::Format_RGB32);
    // The key and a nearby blend turn white, the checker colour at these pixels. Dark blue and red
    // are too far from the key and stay.
    const QRgb before[] = {qRgb(0, 0, 255), qRgb(40, 30, 215), qRgb(0, 0, 120), qRgb(200, 30, 30)};
    for (int x = 0; x < 4; ++x) strip.setPixel(x, 0, before[x]);
    PaintKeyAsChecker(strip, strip.rect(), RGB(0, 0, 255));
    EXPECT_EQ(strip.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(strip.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(strip.pixel(2, 0), before[2]);
    EXPECT_EQ(strip.pixel(3, 0), before[3]);
}

// From the keyboard alone: the mark moves over the tiles (scrolling them into view), Enter and
// Space choose the marked item as a click does, and a screen reader sees each tile's name.
TEST_F(ThumbnailWndTest, KeysMoveTheFocusMarkAndChooseTheMarkedItem)
{
    fixtures::MakePhotoFolder(photos.Path(), 20);
    auto w = MakeWindow(300, 200);  // 3 columns, 2 rows whole
    w->SetFolder(photos.Path());
    w->activateWindow();
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->hasFocus());
    EXPECT_EQ(w->GetFocusIndex(), 0);
    // Keys go to the window itself, not its viewport.
    auto press = [&w](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &e);
    };
    // With 3 columns, a 200-pixel view and 90-pixel rows: Down from 4 to 7 scrolls to 270 - 200 =
    // 70. PageDown moves two rows to 13 and scrolls to 450 - 200 = 250. End reaches 19, where 7
    // rows give the maximum 630 - 1 - 200 = 429.
    struct Step {
        int key, focus, scroll;
    } steps[] = {
        {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 4, 0},      {Qt::Key_Down, 7, 70},  {Qt::Key_PageDown, 13, 250},
        {Qt::Key_End, 19, 429}, {Qt::Key_Left, 18, 429}, {Qt::Key_Home, 0, 0},   {Qt::Key_PageUp, 0, 0},
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(w->GetFocusIndex(), s.focus) << s.key;
        EXPECT_EQ(w->verticalScrollBar()->value(), s.scroll) << s.key;
    }
    EXPECT_TRUE(notes.empty());  // moving chooses nothing

    // Space sends only the code-100 note for item 1, without NM_CLICK; Return then selects item 4
    // with one more note.
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_THAT(notes, ElementsAre(Note{100, Photo(1), true}));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(w->GetSelection(), w->GetFolder()->GetItem(4));
    ASSERT_EQ(notes.size(), 2u);

    // The mark shows on the focused tile only.
    const QImage image = w->viewport()->grab().toImage();
    if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR")) image.save(QString(out) + "/thumbnailwnd-focus.png");
    CTileLayout layout(300, 200);
    const CRect marked = layout.Tile(4), plain = layout.Tile(3);
    // Counts light pixels along the row 3 pixels below a tile's top edge.
    auto whiteOnEdge = [&image](const CRect& tile) {
        int n = 0;
        for (int x = 3; x <= 92; ++x) n += Pixel(image, {tile.left + x, tile.top + 3}).lightness() > 200;
        return n;
    };
    EXPECT_GT(whiteOnEdge(marked), 20);
    EXPECT_EQ(whiteOnEdge(plain), 0);

    // Mouse clicks move the mark along.
    Mouse(*w, QEvent::MouseButtonPress, Centre(layout.Tile(2)));
    EXPECT_EQ(w->GetFocusIndex(), 2);

    // One accessible child per item. Child 2, just clicked, is named by its file name and is
    // selected and focused, and childAt with the centre of its screen rectangle finds it again.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 20);
    QAccessibleInterface* item = list->child(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), "p002.jpg");
    EXPECT_TRUE(item->state().selected);
    EXPECT_TRUE(item->state().focused);
    EXPECT_FALSE(list->child(3)->state().selected);
    EXPECT_EQ(list->indexOfChild(item), 2);
    EXPECT_EQ(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
    WaitForThumbnails(*w);
}
