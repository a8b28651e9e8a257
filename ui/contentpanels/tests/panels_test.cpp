/*
 * Tests the three content panels end to end on a running program. Fixture writes a small document
 * holding a text, a clip art and a three-month calendar, opens it and makes one step current. Each
 * test then works the panel's widgets and checks the object, the undo count, the guide line and
 * the status bar. Typing and calendar entries become an undo step only when a timer fires or the
 * panel is left, so tests call OnTypingTimer or OnEntryTimer directly instead of waiting.
 * ColorAnswer answers the colour dialog, and the last test checks that no panel text is cut in
 * five languages at two scales.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

#include "app/paths.h"
#include "app/usersettings.h"
#include "content/calendarobj.h"
#include "content/clipartobj.h"
#include "content/monthlycalendar.h"
#include "content/textobj.h"
#include "platform/gdi/font.h"
#include "resources/strings.h"
#include "sources/thumbnails.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/contentpanels/calendardlg.h"
#include "ui/contentpanels/clipartdlg.h"
#include "ui/contentpanels/colordlg.h"
#include "ui/contentpanels/fontlist.h"
#include "ui/contentpanels/panelids.h"
#include "ui/contentpanels/panelwidgets.h"
#include "ui/contentpanels/textdlg.h"
#include "ui/contentpanels/tests/contentprogram.h"
#include "ui/controls.h"
#include "ui/guidetext.h"
#include "ui/switchsplitter.h"
#include "ui/repeatbutton.h"
#include "ui/uiids.h"

namespace {

// A text whose size and face the system cannot use as they are, a clip art of a group that is
// gone, and a three-month calendar across a year's end.
const char* kFixture =
    "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1,P2,P3\n\n"
    "[P1]\nObject=Note\nViewport=50,50,649,349\n\n"
    "[P2]\nObject=Picture\nViewport=700,50,999,349\n\n"
    "[P3]\nObject=Month\nViewport=50,400,1299,999\n\n"
    "[Note]\nType=Text\nCaption=Note\nText=Hello\nColor=0x00000000\nFormat=0\nOrientation=\nStyle=7\n"
    "FontSize=0\nFontName=No Such Face\nRuledLine=0\nAttribute=text\n\n"
    "[Picture]\nType=Clipart\nCaption=Picture\nGroup=Gone\n\n"
    "[Month]\nType=Calendar\nCaption=Month\nStartYear=2000\nStartMonth=11\nYear=2000\nMonth=11\nMonthCount=3\n"
    "MonthlyCalendarType=1\nMonthlyCalendarStyle=64\nCP1=0,0,399,599\nCP2=400,0,799,599\nCP3=800,0,1199,599\n\n"
    "[Step]\nStep=S1,S2,S3,S4\nCurrent=S1\n\n"
    "[S1]\nCommand=property\nCaption=Note\nObject=Note\n\n"
    "[S2]\nCommand=select\nCaption=Picture\nObject=Picture\n\n"
    "[S3]\nCommand=property\nCaption=Month\nObject=Month\n\n"
    "[S4]\nCommand=print\nCaption=Print\n";

// The program on the fixture document, at one of its steps.
struct Fixture {
    explicit Fixture(const char* step, const char* language = "en")
    {
        // The language is set before the program is made, and ok is false when the open or the
        // step change fails, which each test asserts before touching the panel.
        resources::SetLanguage(language);
        program = std::make_unique<ContentProgram>(ids::kKindCard);
        testsupport::WriteFile(dir / "Fixture.KJU", kFixture);
        ok = program->OpenFile(dir / "Fixture.KJU") && program->GoToStep(step);
    }
    ~Fixture()
    {
        // The program goes first, while the strings still exist. Clearing the runner then drops
        // the lambda that points at a ColorAnswer, and the test has already destroyed that object,
        // since it was declared after the Fixture.
        program.reset();
        SetColorDialogRunner({});
        resources::ResetStrings();
    }
    ContentProgram& operator*() { return *program; }
    ContentProgram* operator->() { return program.get(); }
    // This is the id of the string on the guide line, compared with ids such as sid::kTextGuide
    // (61465).
    unsigned Guide() { return program->p.Frame().ControlView()->GuideLine()->GetTextId(); }

    testsupport::TempDir dir;
    std::unique_ptr<ContentProgram> program;
    bool ok = false;
};

// The colour dialog answers with a colour (or is cancelled) and counts its runs.
struct ColorAnswer {
    explicit ColorAnswer(std::optional<COLORREF> answer)
    {
        // The lambda records the first custom colour the panel passes in. With an answer it writes
        // that colour and returns true; with none it leaves the colour alone and returns false, as
        // a cancelled dialog does.
        SetColorDialogRunner([this, answer](QWidget*, COLORREF& color, CustomColors& custom) {
            ++runs;
            firstCustom = custom[0];
            if (answer) color = *answer;
            return answer.has_value();
        });
    }
    int runs = 0;
    COLORREF firstCustom = 0;
};

// --- Text panel ---------------------------------------------------------------------------

TEST(TextPanel, ShowsTheObjectAndStoresWhatItShows)
{
    Fixture f("Note");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    ASSERT_NE(dlg, nullptr);
    CTextObj* note = f->Object<CTextObj>("Note");
    EXPECT_EQ(dlg->TextEdit()->toPlainText(), "Hello");
    // Size 0 shows and stores 12; a face the system lacks gives way to the default face; a style
    // out of range becomes the first.
    EXPECT_EQ(dlg->SizeBox()->currentText(), "12");
    EXPECT_EQ(note->GetFontSize(), 12);
    EXPECT_EQ(dlg->FontBox()->currentText(), "DejaVu Sans");
    EXPECT_EQ(note->GetFontName(), "DejaVu Sans");
    EXPECT_EQ(dlg->StyleBox()->currentIndex(), 0);
    EXPECT_EQ(note->GetStyle(), 0);
    EXPECT_TRUE(dlg->AlignButton(0)->isChecked());
    EXPECT_TRUE(dlg->VerticalBox()->isVisible());  // offered in every language
    EXPECT_FALSE(dlg->RuledLineBox()->isVisible());
    // 61465 is sid::kTextGuide.
    EXPECT_EQ(f.Guide(), 61465u);
}

TEST(TextPanel, TypingIsOneUndoStepAfterThePause)
{
    Fixture f("Note");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    const std::size_t before = f->UndoSteps();
    dlg->TextEdit()->setFocus();
    dlg->TextEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg->TextEdit(), " there");
    QTest::keyClick(dlg->TextEdit(), Qt::Key_Return);
    QTest::keyClicks(dlg->TextEdit(), "friend");
    // The object follows every key; the undo step waits for the pause.
    EXPECT_EQ(note->GetText(), "Hello there\r\nfriend");
    EXPECT_TRUE(dlg->TypingTimer().isActive());
    EXPECT_EQ(f->UndoSteps(), before);
    // Calling the slot directly files the typing without waiting; Settle then lets the guide line
    // catch up.
    dlg->OnTypingTimer();
    f->Settle();
    EXPECT_FALSE(dlg->TypingTimer().isActive());
    EXPECT_EQ(f->UndoSteps(), before + 1);
    // 61507 is sid::kTextCommitted.
    EXPECT_EQ(f.Guide(), 61507u);

    f->Undo();
    EXPECT_EQ(note->GetText(), "Hello");
    EXPECT_EQ(dlg->TextEdit()->toPlainText(), "Hello");
    f->Redo();
    EXPECT_EQ(dlg->TextEdit()->toPlainText(), "Hello there\nfriend");

    // Leaving the panel while the pause runs files what was typed.
    dlg->TextEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg->TextEdit(), "!");
    ASSERT_TRUE(f->GoToStep("Picture"));
    EXPECT_EQ(note->GetText(), "Hello there\r\nfriend!");
    EXPECT_FALSE(dlg->TypingTimer().isActive());
    f->Undo();
    EXPECT_EQ(note->GetText(), "Hello there\r\nfriend");
}

// A name typed into stickers whose one text object fills many places (and shrinks to fit
// them) is one undo step that takes the name away again, in the object and in the edit.
TEST(TextPanel, TypedNameOnStickersIsUndone)
{
    resources::SetLanguage("en");
    ContentProgram f(ids::kKindSeal);
    ASSERT_TRUE(f.OpenTemplate("seal/Name"));
    ASSERT_TRUE(f.GoToStep("Name"));
    CTextDlg* dlg = f.Panel<CTextDlg>();
    ASSERT_NE(dlg, nullptr);
    CTextObj* name = f.Object<CTextObj>("Name");
    ASSERT_NE(name, nullptr);
    const std::string empty = name->GetText();
    const std::size_t before = f.UndoSteps();
    dlg->TextEdit()->setFocus();
    QTest::keyClicks(dlg->TextEdit(), "Maximilian");
    // This test waits out the real delay, with 300 ms to spare, instead of calling the slot.
    QTest::qWait(CTextDlg::kTypingDelay + 300);  // the pause that files the typing
    f.Settle();
    EXPECT_EQ(f.UndoSteps(), before + 1);
    EXPECT_TRUE(f.p.Frame().Action(ids::kCmdUndo)->isEnabled());  // the toolbar follows without a further key
    f.Undo();
    EXPECT_EQ(name->GetText(), empty);
    EXPECT_EQ(dlg->TextEdit()->toPlainText().toStdString(), empty);
    f.Redo();
    EXPECT_EQ(name->GetText(), "Maximilian");
}

TEST(TextPanel, EveryOtherChangeIsOneUndoStepAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(CTextDlg&)> act;
        std::function<bool(const CTextObj&)> done;
    };
    auto choose = [](QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted here to make the panel respond.
        emit box->activated(i);
    };
    const Case cases[] = {
        {"style", [&](CTextDlg& d) { choose(d.StyleBox(), "Bold, Italic"); }, [](const CTextObj& o) { return o.GetStyle() == 3; }},
        {"size from the list", [&](CTextDlg& d) { choose(d.SizeBox(), "36"); }, [](const CTextObj& o) { return o.GetFontSize() == 36; }},
        {"face", [&](CTextDlg& d) { choose(d.FontBox(), d.FontBox()->itemText(d.FontBox()->count() - 1)); },
         [](const CTextObj& o) { return o.GetFontName() != "DejaVu Sans"; }},
        {"centred", [](CTextDlg& d) { d.AlignButton(1)->click(); }, [](const CTextObj& o) { return o.GetFormat() == 1; }},
        {"right", [](CTextDlg& d) { d.AlignButton(2)->click(); }, [](const CTextObj& o) { return o.GetFormat() == 2; }},
        {"colour", [](CTextDlg& d) { d.ColorButton()->click(); }, [](const CTextObj& o) { return o.GetColor() == 0x00123456; }},
        {"ruled lines", [](CTextDlg& d) { d.RuledLineBox()->click(); }, [](const CTextObj& o) { return o.GetRuledLine() == 1; }},
    };
    Fixture f("Note");
    ASSERT_TRUE(f.ok);
    ColorAnswer colors(0x00123456);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = f->UndoSteps();
        c.act(*dlg);
        EXPECT_TRUE(c.done(*note));
        EXPECT_FALSE(dlg->TypingTimer().isActive());
        // The expected count stops growing at 8, so once 8 steps are held each further change
        // leaves it at 8.
        EXPECT_EQ(f->UndoSteps(), std::min<std::size_t>(before + 1, 8));
        f->Undo();
        EXPECT_FALSE(c.done(*note));
        f->Redo();
        EXPECT_TRUE(c.done(*note));
    }
    // The panel hands the dialog a custom-colour table whose first entry is kFirstCustomColor.
    EXPECT_EQ(colors.firstCustom, kFirstCustomColor);
    EXPECT_EQ(dlg->Swatch()->GetColor(), 0x00123456u);
    EXPECT_TRUE(dlg->SnapBox()->isEnabled());
    dlg->SnapBox()->click();
    EXPECT_EQ(note->GetRuledLine(), 2);
}

TEST(TextPanel, TypedSizeWaitsForThePauseAndNonNumbersBecomeTheDefault)
{
    Fixture f("Note");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    const std::size_t before = f->UndoSteps();
    QLineEdit* sizeEdit = dlg->SizeBox()->lineEdit();
    sizeEdit->selectAll();
    QTest::keyClicks(sizeEdit, "20");
    // A typed size reaches the object with each key, but the undo step waits for the pause.
    EXPECT_EQ(note->GetFontSize(), 20);
    EXPECT_TRUE(dlg->TypingTimer().isActive());
    dlg->OnTypingTimer();
    EXPECT_EQ(f->UndoSteps(), before + 1);
    sizeEdit->selectAll();
    QTest::keyClicks(sizeEdit, "big");
    // A size with no digits stores 0 at once, and the pause then shows 12 again.
    EXPECT_EQ(note->GetFontSize(), 0);
    dlg->OnTypingTimer();
    EXPECT_EQ(dlg->SizeBox()->currentText(), "12");
}

TEST(TextPanel, VerticalWritingSwitchesTheFaceToItsVerticalForm)
{
    Fixture f("Note", "ja");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    EXPECT_TRUE(dlg->VerticalBox()->isVisible());
    const std::string horizontal = note->GetFontName();
    dlg->VerticalBox()->click();
    EXPECT_TRUE(note->IsVertical());
    // The "@" prefix names the vertical form of a face, and the whole font list switches to such
    // faces.
    EXPECT_EQ(note->GetFontName(), "@" + horizontal);
    ASSERT_GT(dlg->FontBox()->count(), 0);
    for (int i = 0; i < dlg->FontBox()->count(); ++i) EXPECT_TRUE(dlg->FontBox()->itemText(i).startsWith('@'));
    dlg->VerticalBox()->click();
    EXPECT_FALSE(note->IsVertical());
    EXPECT_EQ(note->GetFontName(), horizontal);
    // The second click is undone, so the panel returns to vertical writing with the "@" face.
    f->Undo();
    EXPECT_TRUE(dlg->VerticalBox()->isChecked());
    EXPECT_EQ(dlg->FontBox()->currentText().toStdString(), "@" + horizontal);
}

// In a language whose faces write no Japanese the switch picks the vertical default face.
TEST(TextPanel, VerticalWritingInEnglishPicksAVerticalFace)
{
    Fixture f("Note", "en");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    ASSERT_TRUE(dlg->VerticalBox()->isVisible());
    dlg->VerticalBox()->click();
    EXPECT_TRUE(note->IsVertical());
    // In English the switch picks sid::kDefaultVerticalFace instead of prefixing the current face.
    EXPECT_EQ(note->GetFontName(), LoadString(sid::kDefaultVerticalFace));
    EXPECT_TRUE(dlg->FontBox()->currentText().startsWith('@'));
}

// Text too large for its place is drawn smaller; the panel says so, and says when even the
// smallest size does not fit.
TEST(TextPanel, TheNoteTellsHowTheTextFitsItsPlace)
{
    Fixture f("Note");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    EXPECT_FALSE(dlg->FitNote()->isVisible());  // "Hello" at 12 points in 600 x 300
    const struct {
        const char* typed;
        bool note, fits;
    } cases[] = {{"Hello", false, true},
                 {"A greeting wider than its place", true, true},
                 {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dlg->TextEdit()->setPlainText(QString::fromUtf8(c.typed));
        // isVisibleTo measures visibility within the panel alone, whether or not the top-level
        // window is shown.
        EXPECT_EQ(dlg->FitNote()->isVisibleTo(dlg), c.note);
        const CTextObj::Fit fit = note->FitInPlace();
        EXPECT_EQ(fit.fits, c.fits);
        // The fitted height never exceeds the 12-point height. With the note shown it is strictly
        // smaller, and when the text does not fit it is the kMinFitPoints height.
        EXPECT_LE(fit.pixelHeight, CTextObj::PixelHeight(12));
        if (c.note) {
            EXPECT_LT(fit.pixelHeight, CTextObj::PixelHeight(12));
        }
        if (!c.fits) {
            EXPECT_EQ(fit.pixelHeight, CTextObj::PixelHeight(CTextObj::kMinFitPoints));
            EXPECT_EQ(dlg->FitNote()->text().toStdString(), LoadString(sid::kTextTooLong));
        }
    }
}

// The font box lists each family once, the faces of the user's language first and no symbol
// faces; a Windows face a document uses stays offered; the face picked is the face drawn.
TEST(TextPanel, FontBoxListsFamiliesOnceTheLanguagesFirstAndDrawsThePickedFace)
{
    EnsureApp();
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        resources::SetLanguage(language);
        // Passing false asks for the horizontal list; WithDocumentFace shows what true does,
        // giving the "@" form.
        const std::vector<std::string> faces = FontBoxFaces(ScreenFontFaces(), false);
        ASSERT_FALSE(faces.empty());
        EXPECT_EQ(std::set<std::string>(faces.begin(), faces.end()).size(), faces.size());
        for (const char* unwanted : {"DejaVu Sans Condensed", "Standard Symbols PS", "D050000L", "DejaVu Math TeX Gyre"})
            EXPECT_EQ(std::count(faces.begin(), faces.end(), unwanted), 0) << unwanted;
        for (const char* wanted : {"IPAMincho", "DejaVu Sans"}) EXPECT_EQ(std::count(faces.begin(), faces.end(), wanted), 1) << wanted;
        const bool japaneseFirst = std::string(language) == "ja";
        // Faces of the user's language come first, so only in Japanese does the list open with a
        // Japanese face.
        EXPECT_EQ(faces.front().starts_with("IPA"), japaneseFirst) << faces.front();
    }
    const std::vector<std::string> listed = {"IPAMincho"};
    // A document face that is not installed but has a substitute goes in front of the list, in its
    // "@" form for vertical text. A face with no substitute is not added, and the list stays as it
    // was.
    EXPECT_EQ(WithDocumentFace(listed, "ＭＳ 明朝", false), (std::vector<std::string>{"ＭＳ 明朝", "IPAMincho"}));
    EXPECT_EQ(WithDocumentFace(listed, "ＭＳ 明朝", true), (std::vector<std::string>{"@ＭＳ 明朝", "IPAMincho"}));
    EXPECT_EQ(WithDocumentFace(listed, "No Such Face", false), listed);

    Fixture f("Note", "ja");
    ASSERT_TRUE(f.ok);
    CTextDlg* dlg = f->Panel<CTextDlg>();
    CTextObj* note = f->Object<CTextObj>("Note");
    const int mincho = dlg->FontBox()->findText("IPAMincho");
    ASSERT_GE(mincho, 0);
    dlg->FontBox()->setCurrentIndex(mincho);
    emit dlg->FontBox()->activated(mincho);
    f->Settle();
    EXPECT_EQ(note->GetFontName(), "IPAMincho");
    for (const std::string& face : {note->GetFontName(), std::string("ＭＳ 明朝")}) {
        LOGFONT font;
        font.lfHeight = 40;
        font.lfFaceName = face;
        // Both the picked face and the document's face must draw as the same installed family.
        EXPECT_EQ(QFontInfo(gdi::MakeQFont(font, true)).family(), "IPAMincho") << face;
    }
}

// --- Clip-art panel -----------------------------------------------------------------------

// Clicks the first drawing of the thumbnails, inside its tile.
bool ClickFirstDrawing(CThumbnailWnd* thumbs, bool twice)
{
    // The scan runs over the viewport on a 4-pixel grid from (20, 20). It clicks the first point
    // whose tile is also the tile 20 pixels up and to the left, so the click lands well inside a
    // tile rather than on its edge, and it returns false when no tile qualifies.
    for (int y = 20; y < thumbs->viewport()->height(); y += 4)
        for (int x = 20; x < thumbs->viewport()->width(); x += 4)
            if (thumbs->HitTest(CPoint{x, y}) && thumbs->HitTest(CPoint{x, y}) == thumbs->HitTest(CPoint{x - 20, y - 20})) {
                if (twice) QTest::mouseDClick(thumbs->viewport(), Qt::LeftButton, {}, QPoint(x, y));
                else QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, QPoint(x, y));
                return true;
            }
    return false;
}

TEST(ClipArtPanel, AGroupThatIsGoneGivesWayToTheFirst)
{
    Fixture f("Picture");
    ASSERT_TRUE(f.ok);
    CClipArtDlg* dlg = f->Panel<CClipArtDlg>();
    ASSERT_NE(dlg, nullptr);
    CClipArtObj* picture = f->Object<CClipArtObj>("Picture");
    // A gone group falls back to the first group, and two groups are needed to test a change.
    ASSERT_GE(dlg->GroupBox()->count(), 2);
    EXPECT_EQ(dlg->GroupBox()->currentIndex(), 0);
    EXPECT_EQ(picture->GetGroup(), dlg->GroupBox()->itemText(0).toStdString());
    EXPECT_GT(dlg->Thumbnails()->GetItemCount(), 0);
    f->Settle();
    // 61460 is sid::kClipArtGuide.
    EXPECT_EQ(f.Guide(), 61460u);

    dlg->GroupBox()->setCurrentIndex(1);
    emit dlg->GroupBox()->activated(1);
    f->Settle();
    EXPECT_EQ(picture->GetGroup(), dlg->GroupBox()->itemText(1).toStdString());
    EXPECT_EQ(dlg->Thumbnails()->GetFolder()->GetPath(), dlg->GroupBox()->itemData(1).toString().toStdString());

    // Templates name the group by its folder, whatever the display name in the user's language.
    emit dlg->GroupBox()->activated(0);
    // The group is set to the folder's file name in upper case. The panel matches it to the folder
    // despite the case and stores the display name in its place.
    picture->SetGroup(QString::fromStdString(GetFileNamePart(dlg->GroupBox()->itemData(1).toString().toStdString())).toUpper().toStdString());
    picture->NotifyChanged();
    f->Settle();
    EXPECT_EQ(dlg->GroupBox()->currentIndex(), 1);
    EXPECT_EQ(picture->GetGroup(), dlg->GroupBox()->itemText(1).toStdString());
}

TEST(ClipArtPanel, ADrawingAndAColourAreEachOneUndoStep)
{
    Fixture f("Picture");
    ASSERT_TRUE(f.ok);
    ColorAnswer colors(0x0000AA00);
    CClipArtDlg* dlg = f->Panel<CClipArtDlg>();
    CClipArtObj* picture = f->Object<CClipArtObj>("Picture");
    const std::size_t before = f->UndoSteps();
    ASSERT_TRUE(ClickFirstDrawing(dlg->Thumbnails(), false));
    ASSERT_TRUE(picture->GetDrawing());
    EXPECT_FALSE(picture->GetPath().empty());
    EXPECT_EQ(f->UndoSteps(), before + 1);
    f->Settle();
    // 61461 is sid::kClipArtChosen, and 2601 is sid::kClipArtStatus.
    EXPECT_EQ(f.Guide(), 61461u);
    EXPECT_EQ(f->p.Frame().statusBar()->currentMessage().toStdString(), LoadString(2601));

    dlg->ColorButton()->click();
    EXPECT_EQ(picture->GetColor(), 0x0000AA00u);
    EXPECT_EQ(dlg->Swatch()->GetColor(), 0x0000AA00u);
    EXPECT_EQ(f->UndoSteps(), before + 2);
    f->Undo();
    EXPECT_NE(picture->GetColor(), 0x0000AA00u);
    // After the undo the swatch follows the object's colour back.
    EXPECT_EQ(dlg->Swatch()->GetColor(), picture->GetColor());
    f->Undo();
    EXPECT_FALSE(picture->GetDrawing());

    // A file that is no drawing changes nothing.
    testsupport::WriteFile(f.dir / "broken.bmp", "BM nothing");
    EXPECT_FALSE(dlg->ChooseDrawing(f.dir / "broken.bmp"));
    EXPECT_FALSE(picture->GetDrawing());

    // A double click goes on to the next step.
    ASSERT_TRUE(ClickFirstDrawing(dlg->Thumbnails(), true));
    f->Settle();
    // A double click chooses the drawing and moves on to the next step, the calendar.
    EXPECT_NE(f->Panel<CCalendarDlg>(), nullptr);
}

// --- Calendar panel -----------------------------------------------------------------------

// The centre of a day's cell in the preview, in panel coordinates.
QPoint DayCell(CCalendarDlg& dlg, int day)
{
    const QRect r = dlg.PreviewRect();
    // The preview has 7 columns and 6 bands, and the first band holds no days. Day d sits at index
    // d - 1 plus the first column. With a first column of 3, day 5 is index 7: column 0 of band 2.
    const int i = day - 1 + dlg.WorkingMonth()->GetFirstColumn();
    return {r.x() + (i % 7) * r.width() / 7 + r.width() / 14, r.y() + (i / 7 + 1) * r.height() / 6 + r.height() / 12};
}

void ClickPanel(CCalendarDlg& dlg, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // childAt skips mouse-transparent widgets such as CPaintArea, so clicks on the preview go to
    // the panel. Clicks on real controls go to the control, in its own coordinates.
    QWidget* target = dlg.childAt(at);
    if (!target) target = &dlg;
    QTest::mouseClick(target, button, {}, target->mapFrom(&dlg, at));
}

// Moves the pointer, no button held, to a point of the panel over whatever control lies there.
void MovePointer(CCalendarDlg& dlg, QPoint at)
{
    QWidget* target = dlg.childAt(at);
    if (!target) target = &dlg;
    const QPointF local = target->mapFrom(&dlg, at);
    // The move is sent straight to the target with no button held, without moving the real
    // pointer.
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

TEST(CalendarPanel, StartsOnTheObjectsMonthAndStepsWithinTheRange)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->YearEdit()->text(), "2000");
    EXPECT_EQ(dlg->MonthEdit()->text(), "11");
    EXPECT_EQ(dlg->Caption()->text(), "2000 / 11");
    // The range is the three months from November 2000, so at the start only the next arrow is
    // enabled.
    EXPECT_FALSE(dlg->PrevButton()->isEnabled());
    EXPECT_TRUE(dlg->NextButton()->isEnabled());
    EXPECT_TRUE(dlg->SundayBox()->isChecked());
    EXPECT_FALSE(dlg->MondayBox()->isChecked());
    EXPECT_EQ(f.Guide(), 61462u);

    const char* captions[] = {"2000 / 12", "2001 / 1"};
    for (const char* caption : captions) {
        // onCommand runs the button's command directly.
        dlg->NextButton()->onCommand();
        EXPECT_EQ(dlg->Caption()->text(), caption);
    }
    EXPECT_FALSE(dlg->NextButton()->isEnabled());
    EXPECT_TRUE(dlg->PrevButton()->isEnabled());
    dlg->PrevButton()->onCommand();
    dlg->PrevButton()->onCommand();
    EXPECT_EQ(dlg->Caption()->text(), "2000 / 11");
    EXPECT_FALSE(dlg->PrevButton()->isEnabled());
}

// The mark strip from the keyboard: it takes the focus, and the arrows, Home and End choose
// the mark to put on days.
TEST(CalendarPanel, TheArrowKeysChooseTheMark)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    const int count = dlg->MarkStrip().GetCount();
    ASSERT_GT(count, 2);
    QWidget* marks = dlg->MarkArea();
    EXPECT_TRUE(marks->focusPolicy() & Qt::TabFocus);
    struct Case {
        int key, number;
    } cases[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_End, count}, {Qt::Key_Right, count},
                 {Qt::Key_Left, count - 1}, {Qt::Key_Home, 1}, {Qt::Key_Left, 1}};
    for (const Case& c : cases) {
        QTest::keyClick(marks, Qt::Key(c.key));
        EXPECT_EQ(dlg->MarkStrip().GetSelection(), c.number) << c.key;
        EXPECT_EQ(dlg->CurrentMark(), dlg->MarkStrip().GetName(c.number));
        EXPECT_TRUE(dlg->IsMarking());
    }
    EXPECT_EQ(marks->accessibleDescription().toStdString(), dlg->MarkStrip().GetName(1));
}

TEST(CalendarPanel, DayColoursAndMarksAreOneUndoStepAfterTheCheck)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    ColorAnswer colors(0x00008000);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    CCalendarObj* month = f->Object<CCalendarObj>("Month");
    const std::size_t before = f->UndoSteps();
    dlg->NextButton()->onCommand();  // December 2000
    const COLORREF ownColor = month->GetHeldMonth(1)->GetDayColor(5);
    ASSERT_GT(dlg->MarkStrip().GetCount(), 2);

    // The panel starts in colouring mode with red.
    ClickPanel(*dlg, DayCell(*dlg, 5));  // colouring: red
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayColor(5), 0x000000FFu);
    dlg->ColorButton()->click();
    EXPECT_EQ(dlg->CurrentColor(), 0x00008000u);
    const CRect strip = dlg->StripArea();
    // Each mark takes 30 pixels, so 40 pixels into the strip falls on mark 2, and choosing a mark
    // turns on marking.
    ClickPanel(*dlg, QPoint(strip.left + 40, strip.top + 10));  // the second mark
    EXPECT_TRUE(dlg->IsMarking());
    EXPECT_EQ(dlg->CurrentMark(), dlg->MarkStrip().GetName(2));
    ClickPanel(*dlg, DayCell(*dlg, 24));
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayMark(24), dlg->MarkStrip().GetName(2));
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayMarkColor(24), 0x00008000u);
    // Right of the last mark selects the last.
    ClickPanel(*dlg, QPoint(strip.right - 3, strip.top + 10));
    // Only when every mark fits inside the area is there room to the right of the last one.
    if (dlg->MarkStrip().GetStrip()->Width() < strip.Width()) {
        EXPECT_EQ(dlg->MarkStrip().GetSelection(), dlg->MarkStrip().GetCount());
    }

    EXPECT_TRUE(dlg->EntryTimer().isActive());
    // The timer is running and nothing has been filed yet.
    EXPECT_EQ(f->UndoSteps(), before);
    // Over a day the status line tells what the buttons do.
    MovePointer(*dlg, DayCell(*dlg, 12));
    EXPECT_EQ(f->p.Frame().statusBar()->currentMessage().toStdString(), LoadString(2602));
    MovePointer(*dlg, DayCell(*dlg, -3));
    // DayCell with -3 gives a point off every day, and there the status line is cleared.
    EXPECT_EQ(f->p.Frame().statusBar()->currentMessage(), "");
    dlg->OnEntryTimer();
    EXPECT_EQ(f->UndoSteps(), before + 1);
    // No message means the entry check passed.
    EXPECT_TRUE(f->p.messages.empty());

    // Right clicks take the mark off and give the day its own colour back, in a second step.
    ClickPanel(*dlg, DayCell(*dlg, 24), Qt::RightButton);
    // Clicking the swatch goes back from marking to colouring, so the next right click gives day 5
    // its own colour back.
    ClickPanel(*dlg, dlg->Swatch()->geometry().center() + dlg->Swatch()->parentWidget()->mapTo(dlg, QPoint(0, 0)));
    ClickPanel(*dlg, DayCell(*dlg, 5), Qt::RightButton);
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayMark(24), "");
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayColor(5), ownColor);
    ASSERT_TRUE(f->GoToStep("Note"));  // leaving files the pending change unchecked
    EXPECT_EQ(f->UndoSteps(), before + 2);
    // Each undo takes back one of the two filed steps, newest first.
    f->Undo();
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayMark(24), dlg->MarkStrip().GetName(2));
    f->Undo();
    EXPECT_EQ(month->GetHeldMonth(1)->GetDayColor(5), ownColor);
}

TEST(CalendarPanel, ChangesToAnOpenedCalendarAreNeverDroppedUnasked)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CKolajuDoc& doc = f->p.Doc();
    EXPECT_FALSE(doc.IsModified());
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    ClickPanel(*dlg, DayCell(*dlg, 8));  // a Wednesday turns red
    dlg->OnEntryTimer();
    EXPECT_TRUE(doc.IsModified());
    // Saving clears the modified flag; undoing past the save sets it again.
    ASSERT_TRUE(doc.OnSaveDocument(f.dir / "saved.KJU"));
    EXPECT_FALSE(doc.IsModified());
    f->Undo();
    EXPECT_TRUE(doc.IsModified());
    // File > New asks before the change goes; cancelled, it stays.
    f->p.ui.messageHook = [&f](const Message& m) {
        f->p.messages.push_back(m);
        return MsgResult::Cancel;
    };
    f->p.Frame().ExecuteCommand(ids::kCmdFileNew);
    ASSERT_FALSE(f->p.messages.empty());
    EXPECT_EQ(f->p.messages.back().id, sid::kAskToSave);
    EXPECT_TRUE(doc.IsModified());
    // Cancelled, File > New keeps the document and its calendar.
    EXPECT_NE(f->Object<CCalendarObj>("Month"), nullptr);
}

TEST(CalendarPanel, TheStartMonthKeepsTheMonthsStillInRange)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    CCalendarObj* month = f->Object<CCalendarObj>("Month");
    dlg->NextButton()->onCommand();  // December 2000
    ClickPanel(*dlg, DayCell(*dlg, 5));
    dlg->OnEntryTimer();
    const std::size_t before = f->UndoSteps();

    // Calling onStep directly does what one click on the month's up arrow does.
    dlg->MonthSpin()->onStep(1);
    EXPECT_EQ(dlg->MonthEdit()->text(), "12");
    EXPECT_EQ(month->GetStartMonth(), 12);
    // The colour given to December stays on December, now held month 0, and the three months run
    // from December to February.
    EXPECT_EQ(month->GetHeldMonth(0)->GetDayColor(5), 0x000000FFu);
    EXPECT_EQ(month->GetHeldMonth(2)->GetYear(), 2001);
    EXPECT_EQ(month->GetHeldMonth(2)->GetMonth(), 2);
    EXPECT_EQ(dlg->Caption()->text(), "2000 / 12");
    // The month spin turns the year over, both ways.
    dlg->MonthSpin()->onStep(1);
    EXPECT_EQ(dlg->MonthEdit()->text(), "1");
    EXPECT_EQ(dlg->YearEdit()->text(), "2001");
    EXPECT_EQ(month->GetStartYear(), 2001);
    EXPECT_EQ(month->GetStartMonth(), 1);
    dlg->MonthSpin()->onStep(-1);
    EXPECT_EQ(dlg->MonthEdit()->text(), "12");
    EXPECT_EQ(dlg->YearEdit()->text(), "2000");
    EXPECT_EQ(month->GetStartMonth(), 12);
    dlg->OnEntryTimer();
    // All three spin steps together become one undo step.
    EXPECT_EQ(f->UndoSteps(), before + 1);
    f->Undo();
    EXPECT_EQ(month->GetStartMonth(), 11);
    EXPECT_EQ(dlg->MonthEdit()->text(), "11");
}

// A calendar of one month: the arrows move that month, over the year's end and back, as one
// undo step, and stop at the last year offered.
TEST(CalendarPanel, TheArrowsOfOneMonthMoveItAcrossTheYears)
{
    testsupport::TempDir dir;
    ContentProgram program(ids::kKindCalendar);
    testsupport::WriteFile(dir / "One.KJU",
                           "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n\n[P1]\nObject=Month\nViewport=50,50,1299,999\n\n"
                           "[Month]\nType=Calendar\nCaption=Month\nStartYear=2026\nStartMonth=11\nYear=2026\nMonth=11\n"
                           "MonthCount=1\nMonthlyCalendarType=1\nMonthlyCalendarStyle=64\nCP1=0,0,1249,949\n\n"
                           "[Step]\nStep=S1,S2\nCurrent=S1\n\n[S1]\nCommand=property\nCaption=Month\nObject=Month\n\n"
                           "[S2]\nCommand=print\nCaption=Print\n");
    ASSERT_TRUE(program.OpenFile(dir / "One.KJU") && program.GoToStep("Month"));
    CCalendarDlg* dlg = program.Panel<CCalendarDlg>();
    CCalendarObj* month = program.Object<CCalendarObj>("Month");
    ASSERT_TRUE(dlg && month);
    // With only one month, both arrows start enabled.
    EXPECT_TRUE(dlg->PrevButton()->isEnabled());
    EXPECT_TRUE(dlg->NextButton()->isEnabled());
    const std::size_t before = program.UndoSteps();
    const struct {
        bool forward;
        const char* caption;
        int year, month;
    } steps[] = {{true, "2026 / 12", 2026, 12}, {true, "2027 / 1", 2027, 1}, {false, "2026 / 12", 2026, 12},
                 {false, "2026 / 11", 2026, 11}, {false, "2026 / 10", 2026, 10}};
    for (const auto& step : steps) {
        (step.forward ? dlg->NextButton() : dlg->PrevButton())->onCommand();
        EXPECT_EQ(dlg->Caption()->text(), step.caption);
        EXPECT_EQ(month->GetStartYear(), step.year);
        EXPECT_EQ(month->GetStartMonth(), step.month);
        EXPECT_EQ(dlg->YearEdit()->text(), QString::number(step.year));
        EXPECT_EQ(dlg->MonthEdit()->text(), QString::number(step.month));
    }
    // All five moves are filed as one step.
    dlg->OnEntryTimer();
    EXPECT_EQ(program.UndoSteps(), before + 1);
    EXPECT_TRUE(program.p.Doc().IsModified());
    program.Undo();
    EXPECT_EQ(month->GetStartMonth(), 11);
    EXPECT_EQ(dlg->Caption()->text(), "2026 / 11");

    for (auto [edit, typed] : {std::pair{dlg->YearEdit(), "2100"}, std::pair{dlg->MonthEdit(), "12"}}) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
    }
    dlg->OnEntryTimer();
    // December 2100 is the last month offered, so the next arrow is off and its command changes
    // nothing.
    EXPECT_FALSE(dlg->NextButton()->isEnabled());
    dlg->NextButton()->onCommand();
    EXPECT_EQ(month->GetStartYear(), 2100);
    EXPECT_EQ(month->GetStartMonth(), 12);
}

TEST(CalendarPanel, TheEntryCheckRefusesYearsAndMonthsOutOfRange)
{
    // One field typed key by key; a value in range on the way moves the start at once, so
    // "13" leaves January behind it.
    struct Case {
        bool year;
        const char* typed;
        unsigned message;
        int startYear, startMonth;
    };
    // Each refused entry brings exactly one message, and both fields then show the object's start
    // again. Years 1899 and 2101 are refused while 2010 and 2100 (earlier test) pass. For "13",
    // the "1" moves the start to January before the "3" is refused.
    const Case cases[] = {{true, "1899", 61448, 2000, 11}, {true, "2101", 61448, 2000, 11}, {true, "", 61448, 2000, 11},
                          {false, "0", 61447, 2000, 11},   {false, "x", 61447, 2000, 11},   {false, "13", 61447, 2000, 1}};
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    CCalendarObj* month = f->Object<CCalendarObj>("Month");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list is cleared so each case sees only its own message.
        f->p.messages.clear();
        QLineEdit* edit = c.year ? dlg->YearEdit() : dlg->MonthEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, c.typed);
        EXPECT_TRUE(dlg->EntryTimer().isActive());
        dlg->OnEntryTimer();
        ASSERT_EQ(f->p.messages.size(), 1u);
        EXPECT_EQ(f->p.messages[0].id, c.message);
        EXPECT_EQ(month->GetStartYear(), c.startYear);
        EXPECT_EQ(month->GetStartMonth(), c.startMonth);
        EXPECT_EQ(dlg->YearEdit()->text(), QString::number(c.startYear));
        EXPECT_EQ(dlg->MonthEdit()->text(), QString::number(c.startMonth));
    }
    // A year in range passes the check.
    f->p.messages.clear();
    dlg->YearEdit()->selectAll();
    // selectAll makes the typing replace the year, and the start moves with the keys, before the
    // check.
    QTest::keyClicks(dlg->YearEdit(), "2010");
    EXPECT_EQ(month->GetStartYear(), 2010);
    dlg->OnEntryTimer();
    EXPECT_TRUE(f->p.messages.empty());
}

TEST(CalendarPanel, StyleBoxesChangeEveryMonth)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    CCalendarObj* month = f->Object<CCalendarObj>("Month");
    dlg->MondayBox()->click();
    dlg->SaturdayBox()->click();
    dlg->OnEntryTimer();
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(month->GetHeldMonth(k)->GetStyle() & CMonthlyCalendar::kMondayFirst);
        EXPECT_TRUE(month->GetHeldMonth(k)->GetStyle() & CMonthlyCalendar::kSaturdayBlue);
    }
    // A single undo takes back the Monday style of the third month too, so both clicks on all
    // three months were one step.
    f->Undo();
    EXPECT_FALSE(dlg->MondayBox()->isChecked());
    EXPECT_FALSE(month->GetHeldMonth(2)->GetStyle() & CMonthlyCalendar::kMondayFirst);
}

// The holiday boxes show the calendar's table (a document made without one: Japan's), choose
// another for every month at once as one undo step, and keep the choice for new calendars.
TEST(CalendarPanel, HolidayBoxesChooseTheTableOfTheWholeCalendar)
{
    Fixture f("Month");
    ASSERT_TRUE(f.ok);
    CCalendarDlg* dlg = f->Panel<CCalendarDlg>();
    CCalendarObj* month = f->Object<CCalendarObj>("Month");
    QComboBox* country = dlg->CountryBox();
    QComboBox* region = dlg->RegionBox();
    EXPECT_EQ(country->currentData().toString(), "JP");
    // Without regional tables for JP, the region box is disabled.
    EXPECT_FALSE(region->isEnabled());
    EXPECT_TRUE(month->GetHeldMonth(1)->IsHoliday(23));  // December 2000: the Emperor's Birthday
    const std::size_t steps = f->UndoSteps();

    auto choose = [&](QComboBox* box, const char* code) {
        const int index = box->findData(QString(code));
        ASSERT_GE(index, 0) << code;
        box->setCurrentIndex(index);
        emit box->activated(index);
        f->Settle();
    };
    choose(country, "DE");
    EXPECT_EQ(month->GetHolidayRegion(), "DE");
    EXPECT_EQ(dlg->WorkingMonth()->GetHolidayRegion(), "DE");
    EXPECT_TRUE(region->isEnabled());
    // For DE the region box holds 17 entries, with the nationwide table as item 0.
    EXPECT_EQ(region->count(), 17);
    EXPECT_EQ(region->itemData(0).toString(), "DE");  // the nationwide table first
    EXPECT_TRUE(month->GetHeldMonth(1)->IsHoliday(26));
    EXPECT_FALSE(month->GetHeldMonth(1)->IsHoliday(23));
    EXPECT_FALSE(month->GetHeldMonth(0)->IsHoliday(1));
    choose(region, "DE-BY");
    EXPECT_TRUE(month->GetHeldMonth(0)->IsHoliday(1));  // All Saints' Day
    // Each of the two choices is its own undo step, and the last one is kept as the setting for
    // new calendars.
    EXPECT_EQ(f->UndoSteps(), steps + 2);
    EXPECT_EQ(HolidayRegionSetting(), "DE-BY");

    f->Undo();
    EXPECT_EQ(month->GetHolidayRegion(), "DE");
    EXPECT_EQ(region->currentData().toString(), "DE");
    f->Undo();
    EXPECT_EQ(month->GetHolidayRegion(), "JP");
    EXPECT_EQ(country->currentData().toString(), "JP");
    EXPECT_TRUE(month->GetHeldMonth(1)->IsHoliday(23));

    // A country without a nationwide table starts with its first region.
    choose(country, "GB");
    EXPECT_EQ(month->GetHolidayRegion(), "GB-EAW");
    // GB has no nationwide table, so its first region is chosen, and the box holds three regions.
    EXPECT_EQ(region->count(), 3);
}

// --- Every panel in every language at 96 and 192 dpi ---------------------------------------

TEST(ContentPanels, TextsFitInEveryLanguageAt96And192Dpi)
{
    struct Screen {
        int scale;  // 1 at 96 dpi, 2 at 192 dpi
        QSize window;
    };
    // The window as the program first opens it, and a roomier one.
    const Screen screens[] = {{1, {640, 480}}, {1, {900, 640}}, {2, {1800, 1280}}};
    EnsureApp();
    const QFont font = QApplication::font();
    ASSERT_GT(font.pointSizeF(), 0);
    for (const Screen& screen : screens) {
        for (const char* language : {"en", "ja", "de", "es", "fr"}) {
            SCOPED_TRACE(std::string(language) + " x" + std::to_string(screen.scale) + " " +
                         std::to_string(screen.window.width()));
            QFont scaled = font;
            // The application font is scaled before the Fixture builds the panels, so every
            // control is laid out at that size.
            scaled.setPointSizeF(font.pointSizeF() * screen.scale);
            QApplication::setFont(scaled);
            Fixture f("Note", language);
            ASSERT_TRUE(f.ok);
            CMainFrame& frame = f->p.Frame();
            // The control pane's column is 320 pixels, scaled with the font.
            frame.Splitter()->SetColumnWidth(0, 320 * screen.scale);
            frame.resize(screen.window);
            for (const char* step : {"Note", "Picture", "Month"}) {
                ASSERT_TRUE(f->GoToStep(step));
                ASSERT_TRUE(frame.ControlView()->GetCurrentPanel());
                QWidget* dlg = frame.ControlView()->GetCurrentDialog();
                ASSERT_TRUE(dlg);
                f->Settle();
                // CutTexts lists the panel texts that do not fit; every panel must list none.
                EXPECT_EQ(CutTexts(*dlg), std::vector<std::string>{}) << step;
            }
        }
    }
    // The original font is restored so later tests run at the normal size.
    QApplication::setFont(font);
}

}  // namespace
