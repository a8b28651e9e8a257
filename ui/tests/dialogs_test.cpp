/*
 * Tests the dialogs and helper controls: group-name checks, the about box's version line, the
 * start dialog's skip box, buttons and recent documents, starting external tools, the file
 * dialog's filter and extension handling, and keyboard, input method and picture behaviour of
 * custom controls. Each test calls EnsureApp first so that widgets can be made. Tests that write
 * settings use ScopedSettings, and tests that change PATH put back its old value at the end.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ids.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "resources/version.h"
#include "ui/aboutdlg.h"
#include "ui/controls.h"
#include "ui/filedialogs.h"
#include "ui/newframegroupdlg.h"
#include "ui/runtool.h"
#include "ui/startdlg.h"
#include "ui/tests/ui_fixture.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

TEST(NewFrameGroup, NameCheck)
{
    testsupport::TempDir dir;
    // Creating "Birthday" makes that name hit the exists message. The case ".." refers to the
    // parent of the temporary folder, which also exists, so it gets that message too.
    platform::MakeFolders(dir / "Birthday");
    struct Case {
        const char* name;
        bool ok;
        unsigned message;
    } cases[] = {
        {"", false, sid::kGroupInput},        {"a:b", false, sid::kGroupBadChar}, {"x|y", false, sid::kGroupBadChar},
        {"q?", false, sid::kGroupBadChar},    {"Birthday", false, sid::kGroupExists},
        {"Summer", true, sid::kGroupOk},      {"..", false, sid::kGroupExists},
    };
    for (const Case& c : cases) {
        GroupNameCheck check = CheckGroupName(dir.Path(), c.name);
        // Streaming the name labels whichever case fails.
        EXPECT_EQ(check.ok, c.ok) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
    }
}

TEST(NewFrameGroup, DialogFollowsTheTypedName)
{
    EnsureApp();
    testsupport::TempDir dir;
    // The dialog checks names against the empty temporary folder, and it starts with an empty
    // name, so OK is disabled.
    CNewFrameGroupDlg dlg(nullptr, dir.Path());
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.MessageLine()->text(), Text(sid::kGroupInput));
    // Each text change runs the check again, so the trailing colon gives the bad-character message
    // at once.
    dlg.NameEdit()->setText("Spring:");
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.MessageLine()->text(), Text(sid::kGroupBadChar));
    dlg.NameEdit()->setText("Spring");
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.MessageLine()->text(), Text(sid::kGroupOk));
    EXPECT_EQ(dlg.GetName(), "Spring");
}

// Reads the StartDlg value under the program's current-user root. The default is 7, so a result of
// 7 means the value was never written.
std::uint32_t StartDlgSetting()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    return ReadRegistryDword("Settings", "StartDlg", 7);
}

// The about box and the window titles name the product once, with the version of the build.
TEST(AboutBox, NamesTheProductWithTheBuildsVersion)
{
    EnsureApp();
    // For each language the version prefix changes but the application title stays the same.
    for (const auto& [language, line] : {std::pair{"en", "Version "}, std::pair{"ja", "バージョン "}}) {
        resources::SetLanguage(language);
        EXPECT_EQ(CAboutDlg::VersionLine().toStdString(), std::string(line) + kKolajuVersion);
        EXPECT_EQ(LoadString(sid::kAppTitle), "Kolaju");
    }
    // Puts the strings back so later tests see the default language.
    resources::ResetStrings();
}

TEST(StartDialog, TheBoxWritesTheSettingAtEveryClick)
{
    EnsureApp();
    testsupport::ScopedSettings settings;
    {
        CStartDlg dlg;
        EXPECT_FALSE(dlg.SkipBox()->isChecked());
        // Each click writes the value at once. A checked box writes 1 and an unchecked box writes
        // 0, so the third click writes 1 again.
        dlg.SkipBox()->click();
        EXPECT_EQ(StartDlgSetting(), 1u);
        dlg.SkipBox()->click();
        EXPECT_EQ(StartDlgSetting(), 0u);
        dlg.SkipBox()->click();
        dlg.show();
        // A kind button ends the dialog with that kind as its result and leaves the setting at 1.
        dlg.Button(ids::kKindCard)->click();
        EXPECT_EQ(dlg.result(), ids::kKindCard);
        EXPECT_EQ(StartDlgSetting(), 1u);
    }
    CStartDlg again;
    // The box opens unchecked even though the stored value is 1.
    EXPECT_FALSE(again.SkipBox()->isChecked());  // unchecked every time it opens
    again.show();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(again.result(), CStartDlg::kCancel);
    // Each of these kind ids must have a button of its own.
    for (int kind : {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2011})
        EXPECT_NE(again.Button(kind), nullptr) << kind;
}

TEST(StartDialog, EnterChoosesTheFocusedButtonOnly)
{
    EnsureApp();
    testsupport::ScopedSettings settings;
    // Kind 0 stands for focusing the skip box. Enter on a button ends the dialog with that kind,
    // while Enter on the box leaves the dialog open with result 0.
    for (int kind : {ids::kKindCalendar, ids::kKindExit, 0}) {
        CStartDlg dlg;
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QWidget* focus = kind ? static_cast<QWidget*>(dlg.Button(kind)) : dlg.SkipBox();
        ASSERT_NE(focus, nullptr) << kind;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), kind) << kind;
        EXPECT_EQ(dlg.isVisible(), kind == 0) << kind;
    }
    EXPECT_EQ(StartDlgSetting(), 7u);  // Enter on the box does not tick it
}

// The ways to an existing document: the open dialog and the newest recent documents (by name,
// the path in the tooltip); Cancel only when the dialog is reached from File > New.
TEST(StartDialog, OffersOpenRecentDocumentsAndCancelFromFileNew)
{
    EnsureApp();
    testsupport::ScopedSettings settings;
    std::vector<std::string> recent;
    // The dialog shows only kRecentShown buttons. They are taken from the front of the list, so
    // button 1 matches recent[1].
    for (int i = 1; i <= 7; ++i) recent.push_back("/home/ann/Docs/Card" + std::to_string(i) + ".KJU");
    {
        CStartDlg dlg(nullptr, recent, true);
        ASSERT_EQ(dlg.RecentButtons().size(), CStartDlg::kRecentShown);
        EXPECT_EQ(dlg.RecentButtons()[1]->text(), "Card2.KJU");
        EXPECT_EQ(dlg.RecentButtons()[1]->toolTip().toStdString(), recent[1]);
        dlg.show();
        dlg.RecentButtons()[1]->click();
        EXPECT_EQ(dlg.result(), ids::kKindOpenRecent);
        EXPECT_EQ(dlg.ChosenFile(), recent[1]);
    }
    // With no recent documents there are no recent buttons. Cancel and the open-document button
    // both end the dialog without a chosen file.
    for (bool cancel : {false, true}) {
        CStartDlg dlg(nullptr, {}, true);
        EXPECT_TRUE(dlg.RecentButtons().empty());
        ASSERT_NE(dlg.CancelButton(), nullptr);
        dlg.show();
        if (cancel) dlg.CancelButton()->click();
        else dlg.Button(ids::kKindOpenDocument)->click();
        EXPECT_EQ(dlg.result(), cancel ? CStartDlg::kCancel : ids::kKindOpenDocument);
        EXPECT_TRUE(dlg.ChosenFile().empty());
    }
    CStartDlg first;  // at the program's start there is nothing to go back to
    EXPECT_EQ(first.CancelButton(), nullptr);
    EXPECT_NE(first.Button(ids::kKindOpenDocument), nullptr);
}

TEST(Tools, StartedByNameAndWaitedForWithoutOurOpenFiles)
{
    EnsureApp();
    testsupport::TempDir dir;
    const std::string report = dir / "report";
    {
        // The script waits, then writes to the report file whether descriptor 47 is open in its
        // own process.
        std::ofstream script(dir / "kmrdpe");
        script << "#!/bin/sh\nsleep 0.2\nif [ -e /proc/$$/fd/47 ]; then echo leaked; else echo clean; fi > '" << report
               << "'\n";
    }
    chmod((dir / "kmrdpe").c_str(), 0755);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // Putting the folder first on PATH lets RunTool find the script by name.
    setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
    // Puts /dev/null on descriptor 47. If RunTool let this descriptor reach the child, the script
    // would write "leaked".
    int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(dup2(open, 47), 0);
    ::close(open);

    QWidget window;
    window.show();
    RecordingShell shell;
    EXPECT_TRUE(RunTool("kmrdpe", &window, shell));
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "clean");  // written before the wait ended
    EXPECT_TRUE(window.isVisible());

    // A name that cannot be found returns false and records one tool-missing message, and the
    // window stays visible.
    EXPECT_FALSE(RunTool("QPXCap", &window, shell));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].id, sid::kToolMissing);
    EXPECT_TRUE(window.isVisible());

    ::close(47);
    setenv("PATH", oldPath.c_str(), 1);
}

// Our own tools are found beside the program, the others on PATH; one found nowhere is not
// offered: its start dialog button is disabled and its menu item hidden.
TEST(Tools, OnlyToolsThatCanBeFoundAreOffered)
{
    EnsureApp();
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // PATH now holds only the empty temporary folder, so no tool can be found elsewhere on the
    // path.
    setenv("PATH", dir.Path().c_str(), 1);
    // Tools built next to the program are found there whatever PATH holds.
    EXPECT_EQ(ResolveToolPath("qpxcap"), platform::ProgramFolder() + "/qpxcap");  // built beside us
    EXPECT_EQ(ResolveToolPath("qpxframe"), platform::ProgramFolder() + "/qpxframe");
    EXPECT_TRUE(IsToolAvailable(Tool::Capture));
    EXPECT_FALSE(IsToolAvailable(Tool::PrintOrder));
    EXPECT_EQ(ResolveToolPath("kmrdpe"), "");
    // An executable file of this name on PATH makes CardTransfer available and resolves to that
    // file.
    testsupport::WriteFile(dir / "fotoreel", "#!/bin/sh\n");
    chmod((dir / "fotoreel").c_str(), 0755);
    EXPECT_TRUE(IsToolAvailable(Tool::CardTransfer));
    EXPECT_EQ(ResolveToolPath("fotoreel"), dir / "fotoreel");
    mkdir((dir / "kmrdpe").c_str(), 0755);  // a folder of that name is not the program
    EXPECT_FALSE(IsToolAvailable(Tool::PrintOrder));

    // The capture and frame tool buttons are enabled because both tools were resolved next to the
    // program.
    CStartDlg dlg;
    EXPECT_TRUE(dlg.Button(ids::kKindCaptureTool)->isEnabled());
    EXPECT_TRUE(dlg.Button(ids::kKindFrameTool)->isEnabled());
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(FileDialogs, TheNameFollowsTheChosenFilter)
{
    EnsureApp();
    testsupport::TempDir dir;
    FileDialogRequest request;
    request.save = true;
    request.folder = dir.Path();
    request.fileName = dir / "card";
    // The filter text holds pairs of description and pattern separated by bars. The second
    // description is written "(*jpg)" but comes back from QtFilterText as "(*.jpg)".
    request.filters = ParseFilterText("Windows bitmap (*.bmp) |*.bmp| JPEG file (*jpg)|*.jpg|");
    EXPECT_EQ(QtFilterText(request.filters[0]), "Windows bitmap (*.bmp)");
    EXPECT_EQ(QtFilterText(request.filters[1]), "JPEG file (*.jpg)");
    CFileDlg dlg(nullptr, request);
    dlg.show();
    // At the start the proposed name takes the filter's extension.
    EXPECT_TRUE(dlg.selectedFiles().first().endsWith("/card.bmp")) << dlg.selectedFiles().first().toStdString();
    // A name typed without extension gets the filter's, and the dialog stays open.
    dlg.selectFile("card");
    // Accepting a name without an extension does not close the dialog; it adds the current
    // filter's ".bmp" instead.
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_FALSE(dlg.selectedFiles().isEmpty());
    EXPECT_TRUE(dlg.selectedFiles().first().endsWith("/card.bmp")) << dlg.selectedFiles().first().toStdString();
    dlg.selectNameFilter(QtFilterText(request.filters[1]));
    // Emitting filterSelected runs the dialog's handler, which replaces the extension with ".jpg".
    emit dlg.filterSelected(QtFilterText(request.filters[1]));
    EXPECT_TRUE(dlg.selectedFiles().first().endsWith("/card.jpg")) << dlg.selectedFiles().first().toStdString();
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // filterIndex counts from 1, so the second filter gives 2.
    EXPECT_EQ(dlg.Result().filterIndex, 2);
}

// A name typed with the ending of another type chooses that type when the dialog is accepted.
TEST(FileDialogs, TheTypeFollowsATypedEnding)
{
    EnsureApp();
    testsupport::TempDir dir;
    FileDialogRequest request;
    request.save = true;
    request.folder = dir.Path();
    request.fileName = dir / "card";
    request.filters = ParseFilterText("Windows bitmap (*.bmp) |*.bmp| JPEG file (*jpg)|*.jpg| PNG (*.png)|*.png|");
    CFileDlg dlg(nullptr, request);
    dlg.show();
    // The upper-case ".PNG" ending still matches the third filter's pattern, so accepting the
    // dialog gives filterIndex 3.
    dlg.selectFile(QString::fromStdString(dir / "card.PNG"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Result().filterIndex, 3);
    EXPECT_TRUE(dlg.selectedFiles().first().endsWith("/card.png", Qt::CaseInsensitive)) << dlg.selectedFiles().first().toStdString();
}

TEST(HelperControls, EnterReportsPicturesNeedAListAndTheInputMethodFollowsTheFocus)
{
    EnsureApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* history = new CHistoryBox;
    history->setEditable(true);
    auto* edit = new CJEdit;
    auto* combo = new CJComboBox;
    combo->setEditable(true);
    for (QWidget* w : {static_cast<QWidget*>(history), static_cast<QWidget*>(edit), static_cast<QWidget*>(combo)})
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    int returns = 0;
    // The callback counts presses of Enter. Typing A and then Enter in the editable box calls it
    // exactly once.
    history->onReturn = [&] { ++returns; };
    QTest::keyClick(history, Qt::Key_A);
    QTest::keyClick(history, Qt::Key_Return);
    EXPECT_EQ(returns, 1);

    edit->setFocus();
    // CJEdit turns the input method on when it has focus. Moving focus to the combo box leaves it
    // off for both controls.
    EXPECT_TRUE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    combo->setFocus();
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(combo->testAttribute(Qt::WA_InputMethodEnabled));

    CEraserBox eraser;
    QPixmap picture(12, 10);
    picture.fill(Qt::black);
    // The item size is taken from the pictures, which are 12 by 10 here.
    EXPECT_TRUE(eraser.SetImageList({picture, picture}));
    EXPECT_EQ(eraser.ItemSize(), QSize(12, 10));
    // The closed box shows the chosen picture in the middle of its field.
    eraser.addItem(QString());
    eraser.addItem(QString());
    eraser.resize(80, eraser.sizeHint().height());
    QStyleOptionComboBox opt;
    opt.initFrom(&eraser);
    opt.editable = false;
    QRect field = eraser.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &eraser);
    EXPECT_EQ(eraser.grab().toImage().pixelColor(field.center()), QColor(Qt::black));
    // An empty picture list is rejected and leaves the box with no pictures.
    EXPECT_FALSE(eraser.SetImageList({}));
    EXPECT_TRUE(eraser.ImageList().empty());
}

}  // namespace
