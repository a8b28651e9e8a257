// Every window and panel of the composition program shows its texts whole, in every language,
// at 96 dpi and with the fonts of a 192 dpi screen: the panel of each step, the guide sentences
// in the hint bar under them, and the dialogs.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "app/document.h"
#include "app/ids.h"
#include "app/step.h"
#include "content/contentkinds.h"
#include "imaging/imageobj.h"
#include "printerlink/ui/transferprogressdialog.h"
#include "printing/printing.h"
#include "printing/psprint.h"
#include "printing/ui/printingui.h"
#include "resources/strings.h"
#include "sources/ui/cacheconfigdlg.h"
#include "sources/ui/queryjobdlg.h"
#include "ui/aboutdlg.h"
#include "ui/contentpanels/contentpanels.h"
#include "ui/ctlview.h"
#include "ui/guidetext.h"
#include "ui/imagesavedlg.h"
#include "ui/mainframe.h"
#include "ui/newframegroupdlg.h"
#include "ui/panels.h"
#include "ui/picturepanels/picturepanels.h"
#include "ui/startdlg.h"
#include "ui/switchsplitter.h"
#include "ui/tests/program_fixture.h"

namespace {

const char* const kLanguages[] = {"en", "ja", "de", "es", "fr"};

// The application font of a screen: 1 at 96 dpi, 2 at 192 dpi. Restores it at the end.
struct ScreenFont {
    // Scales the point size of the current font. Scale 2 gives a font twice as many pixels tall,
    // as on a 192 dpi screen.
    explicit ScreenFont(int scale) : saved(QApplication::font())
    {
        QFont scaled = saved;
        scaled.setPointSizeF(saved.pointSizeF() * scale);
        QApplication::setFont(scaled);
    }
    // Restores the saved font even when a check fails inside the loop, so the next scale and later
    // tests start from the original font.
    ~ScreenFont() { QApplication::setFont(saved); }
    QFont saved;
};

// A framed photo, a text, a drawing and a calendar, each with its steps.
const char* kDocument =
    "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1,P2,P3,P4\n\n"
    "[P1]\nObject=Photo\nViewport=20,20,619,469\n\n"
    "[P2]\nObject=Note\nViewport=700,20,1299,300\n\n"
    "[P3]\nObject=Drawing\nViewport=700,320,999,600\n\n"
    "[P4]\nObject=Month\nViewport=20,500,1299,1000\n\n"
    "[Photo]\nType=Image\nCaption=A\nLink=PhotoFrame\nFrameValid=1\n\n"
    "[PhotoFrame]\nType=Image\nCaption=\nPath=simple\\White.bmp\nTransparentColor=0x00FF0000\n\n"
    "[Note]\nType=Text\nCaption=Note\nText=Hello\nFontSize=12\nAttribute=text\n\n"
    "[Drawing]\nType=Clipart\nCaption=Drawing\nGroup=seasons\nPath=seasons\\Sun.bmp\n\n"
    "[Month]\nType=Calendar\nCaption=Month\nStartYear=2026\nStartMonth=1\nMonthCount=1\nMonthlyCalendarType=1\n"
    "CP1=0,0,988,631\n\n"
    "[Step]\nStep=S1,S2,S3,S4,S5,S6,S7\nCurrent=S1\n\n"
    "[S1]\nCommand=select\nCaption=A\nObject=Photo\n\n"
    "[S2]\nCommand=edit\nCaption=A\nObject=Photo\n\n"
    "[S3]\nCommand=frame\nCaption=A\nObject=Photo\n\n"
    "[S4]\nCommand=property\nCaption=Note\nObject=Note\n\n"
    "[S5]\nCommand=select\nCaption=Drawing\nObject=Drawing\n\n"
    "[S6]\nCommand=property\nCaption=Month\nObject=Month\n\n"
    "[S7]\nCommand=print\nCaption=Print\n";

// The program with the bundled content and every panel, on a window of the screen's size.
struct WholeProgram {
    // Copies the build's machine hive so the bundled content is found. Every object kind and panel
    // is registered before Start, because the test reads the first panel right after it.
    explicit WholeProgram(int scale) : p(2001, false)
    {
        testsupport::WriteFile(p.settings.MachineHive(), testsupport::ReadFile(KOLAJU_BUILD_MACHINE_REG));
        RegisterImageObjects();
        RegisterContentKinds();
        RegisterPrinting();
        RegisterUiPanels();
        RegisterPicturePanels();
        RegisterContentPanels();
        CommandLine cl;
        cl.showSplash = false;
        p.Start(cl);
        // Column and window grow with the scale so text has the same room relative to the font:
        // 320 and 900×640 at scale 1, 640 and 1800×1280 at scale 2.
        p.Frame().Splitter()->SetColumnWidth(0, 320 * scale);
        p.Frame().resize(900 * scale, 640 * scale);
        p.Frame().show();
        Program::Settle();
    }
    QWidget* PanelDialog()
    {
        return p.Frame().ControlView()->GetCurrentDialog();
    }
    Program p;
};

// Runs the check for each language at 96 and 192 dpi with the program on a fitting window.
void ForEachScreenAndLanguage(const std::function<void(WholeProgram&)>& check)
{
    // The application must exist before ScreenFont reads and sets QApplication::font.
    EnsureApp();
    for (int scale : {1, 2}) {
        // One font for all five languages of a scale, restored before the next scale.
        ScreenFont font(scale);
        for (const char* language : kLanguages) {
            // Every failure inside the pass is labelled, e.g. "de at 192 dpi".
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(96 * scale) + " dpi");
            resources::SetLanguage(language);
            // A fresh program for each pass, built after the language and font are set, so every
            // text and layout comes from that pair.
            WholeProgram w(scale);
            // An ASSERT that fails inside check returns only from the lambda, so the loops still
            // go on to the next language.
            check(w);
        }
    }
    resources::ResetStrings();
}

// Texts that take an access key ("&F") another text of the same list already has: Alt+key would
// reach only one of them.
std::vector<std::string> RepeatedAccessKeys(const QStringList& texts)
{
    // Upper-cased key to the first text that claimed it.
    std::map<QChar, QString> owner;
    std::vector<std::string> repeated;
    for (const QString& text : texts) {
        // Stopping at size - 1 leaves a trailing lone '&', which marks no key.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&') continue;
            // "&&" is a literal ampersand. Both characters are skipped so the second is not read
            // as a marker.
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            // Keys compare upper-cased, so "&file" and "&Fold" clash on F.
            auto [it, added] = owner.emplace(text[i + 1].toUpper(), text);
            // Each clash is reported as "first text / later text".
            if (!added) repeated.push_back((it->second + " / " + text).toStdString());
            // Only the first key of a text counts. For "A&&B &Cut", i skips the "&&" pair and the
            // key found is C.
            break;
        }
    }
    return repeated;
}

// The access keys of the labels and buttons a window shows.
std::vector<std::string> RepeatedAccessKeys(const QWidget& root)
{
    QStringList texts;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        // Hidden widgets take no key, so they cannot clash.
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    }
    return RepeatedAccessKeys(texts);
}

// The menu bar's titles, then the entries of each menu and submenu.
std::vector<std::string> RepeatedAccessKeys(const QList<QAction*>& entries)
{
    QStringList texts;
    std::vector<std::string> repeated;
    // Each submenu is checked as a separate list, since its entries show only among themselves.
    // The submenu's own title joins the parent's list.
    for (QAction* entry : entries) {
        texts << entry->text();
        if (!entry->menu()) continue;
        const std::vector<std::string> inner = RepeatedAccessKeys(entry->menu()->actions());
        repeated.insert(repeated.end(), inner.begin(), inner.end());
    }
    const std::vector<std::string> own = RepeatedAccessKeys(texts);
    repeated.insert(repeated.end(), own.begin(), own.end());
    return repeated;
}

// The guide sentences the panels show.
const unsigned kGuideSentences[] = {61456, 61457, 61458, 61459, 61460, 61461, 61462, 61463, 61465, 61466,
                                    61467, 61491, 61494, 61495, 61496, 61497, 61498, 61499, 61500, 61507};

}  // namespace

TEST(TextsFit, EveryPanelAndGuideSentenceInEveryLanguageAt96And192Dpi)
{
    testsupport::TempDir dir;
    // Written once per test and loaded into the program each pass gets.
    testsupport::WriteFile(dir / "Document.KJU", kDocument);
    ForEachScreenAndLanguage([&](WholeProgram& w) {
        QWidget* templates = w.PanelDialog();
        ASSERT_TRUE(templates);
        // The program starts on the template panel, so it is checked before any document is
        // loaded.
        EXPECT_EQ(CutTexts(*templates), std::vector<std::string>{}) << "template panel";
        EXPECT_EQ(RepeatedAccessKeys(w.p.Frame().menuBar()->actions()), std::vector<std::string>{}) << "menus";

        CObj* templ = w.p.Doc().GetTemplateObj();
        // Loading into the template object gives the steps of kDocument that the loop below walks
        // through.
        ASSERT_TRUE(templ && templ->LoadFile(dir / "Document.KJU"));
        Program::Settle();
        CStepRoot& steps = w.p.Doc().GetSteps();
        // Every step but the last is visited. With size_t, i + 1 < size also keeps an empty list
        // from wrapping.
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            ASSERT_TRUE(steps.MoveStep(ids::kMoveTo, int(i)));
            Program::Settle();
            QWidget* dlg = w.PanelDialog();
            ASSERT_TRUE(dlg) << steps[i].m_command;
            EXPECT_EQ(CutTexts(*dlg), std::vector<std::string>{}) << steps[i].m_command;
            EXPECT_EQ(RepeatedAccessKeys(*dlg), std::vector<std::string>{}) << steps[i].m_command;
        }
        CGuideText* guide = w.p.Frame().ControlView()->GuideLine();
        for (unsigned id : kGuideSentences) {
            // A sentence fits when its drawn width is no more than the bar's width at this
            // language and font.
            guide->SetText(id);
            EXPECT_LE(guide->SentenceWidth(), guide->width()) << LoadString(id);
        }
    });
}

TEST(TextsFit, EveryDialogInEveryLanguageAt96And192Dpi)
{
    testsupport::TempDir dir;
    ForEachScreenAndLanguage([&](WholeProgram& w) {
        RecordingShell shell;
        // The print dialog needs the CPsPrint settings. The cast fails, and the pass stops, if the
        // document holds other settings.
        auto* print = dynamic_cast<CPsPrint*>(&w.p.Doc().GetPrintSettings());
        ASSERT_TRUE(print);
        // Each dialog is paired with a name for the failure message. All are built before any is
        // shown.
        std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> dialogs;
        dialogs.emplace_back("start", std::make_unique<CStartDlg>());
        dialogs.emplace_back("about", std::make_unique<CAboutDlg>());
        dialogs.emplace_back("new frame group", std::make_unique<CNewFrameGroupDlg>(nullptr, dir.Path()));
        dialogs.emplace_back("save frame", std::make_unique<CImageSaveDlg>(nullptr, dir / "frame.bmp", shell));
        dialogs.emplace_back("cache", std::make_unique<CCacheConfigDlg>());
        dialogs.emplace_back("print order", std::make_unique<CQueryJobDlg>());
        dialogs.emplace_back("print", std::make_unique<CPsPrintDlg>(*print, shell));
        dialogs.emplace_back("printing", std::make_unique<CAbortDlg>("Document"));
        auto transfer = std::make_unique<TransferProgressDialog>(
            nullptr, QString::fromStdString(LoadString("frametool", 14200)),
            QString::fromStdString(LoadString("frametool", 14205)), TransferProgressDialog::CancelCloses::Yes, true,
            TransferProgressDialog::DisableOwner::No);
        transfer->SetBarLabels(QString::fromStdString(LoadString("frametool", 14207)),
                               QString::fromStdString(LoadString("frametool", 14208)));
        dialogs.emplace_back("transfer", std::move(transfer));
        for (auto& [name, dlg] : dialogs) {
            // CutTexts skips widgets that are not visible, so without show() nothing would be
            // measured. processEvents lets the layout run first.
            dlg->show();
            QApplication::processEvents();
            EXPECT_EQ(CutTexts(*dlg), std::vector<std::string>{}) << name;
            EXPECT_EQ(RepeatedAccessKeys(*dlg), std::vector<std::string>{}) << name;
            // Hidden again so the next dialog is measured on its own.
            dlg->hide();
        }
    });
}
