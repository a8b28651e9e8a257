/*
 * Tests the application layer through fakes: command-line parsing, the start-dialog loop and its
 * stored setting, opening and saving through the app, template-folder protection, command-line
 * printing, desktop file-type registration and the string tables. The Application fixture
 * registers the test object kinds and starts with no main window. It also gives each test scoped
 * settings, a temporary folder and a FakeUi whose scripted results, answers and file answers are
 * consumed in order as the app asks for them. Tests drive the app with Start or OnCommand and then
 * read back what the fake recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/commandline.h"
#include "app/document.h"
#include "app/filetype.h"
#include "app/ids.h"
#include "app/kolajuapp.h"
#include "app/tests/fakes.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

using Action = CommandLine::Action;

// Each row is an argument list with the action, file and splash flag that parsing must give; every
// row is parsed on its own.
TEST(CommandLineParsing, Forms)
{
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string file;
        bool splash;
    } cases[] = {
        {{}, Action::New, "", true},
        {{"/home/ann/card.kju"}, Action::Open, "/home/ann/card.kju", true},
        {{"/p", "/home/ann/card.kju"}, Action::Print, "/home/ann/card.kju", false},
        {{"-P", "card.kju"}, Action::Print, "card.kju", false},
        {{"/pt", "/a.kju", "QPX", "Orvo QPX-R70", "LPT1:"}, Action::PrintTo, "/a.kju", false},
        {{"/pt", "/a.kju"}, Action::Error, "", true},
        {{"/p"}, Action::Error, "", true},
        {{"a.kju", "b.kju"}, Action::Error, "", true},
        {{"--help"}, Action::Help, "", true},
        {{"--version", "x"}, Action::Version, "", true},
        {{"--bogus"}, Action::Error, "", true},
        {{"--", "--help"}, Action::Open, "--help", true},
        {{"/pictures"}, Action::Open, "/pictures", true},  // a path, not an option
    };
    // The splash flag is checked only for rows that do not end in Error, so an error result's
    // splash value is left unasserted.
    for (const Case& c : cases) {
        CommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(cl.file, c.file) << testing::PrintToString(c.args);
        if (c.action != Action::Error) {
            EXPECT_EQ(cl.showSplash, c.splash) << testing::PrintToString(c.args);
        }
    }
    // The /pt form carries three more arguments, checked separately because the table has no
    // fields for printer, driver and port.
    CommandLine pt = ParseCommandLine({"/pt", "/a.kju", "QPX", "Orvo QPX-R70", "LPT1:"});
    EXPECT_EQ(pt.printer, "QPX");
    EXPECT_EQ(pt.driver, "Orvo QPX-R70");
    EXPECT_EQ(pt.port, "LPT1:");
}

namespace {

class Application : public ::testing::Test {
protected:
    // The test kinds are registered before any document builds objects; mainWindow starts false so
    // InitInstance runs with no window yet.
    void SetUp() override
    {
        RegisterTestKinds();
        ui.shell.mainWindow = false;
    }
    // Writes StartDlg under the current user's program root; the tests below read 1 as skipping
    // the start dialog and 0 as showing it.
    void SetStartDialog(std::uint32_t skip)
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryDword("Settings", "StartDlg", skip);
    }
    // InitInstance gets an empty second argument; true means a document is open and the app keeps
    // running, false that start-up ended.
    bool Start(const CommandLine& cl = {}) { return app.InitInstance(cl, {}); }

    // Settings and the folder are declared before the fake UI and the app, so they are built first
    // and, since members are destroyed in reverse order, outlive them.
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    FakeUi ui;
    CKolajuApp app{ui};
};

}  // namespace

// With the dialog skipped, no dialog is shown and the chosen kind is the seal kind, whose template
// category is "seal".
TEST_F(Application, SkippedStartDialogMakesAStickerDocument)
{
    SetStartDialog(1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ui.dialogs, 0);
    EXPECT_EQ(app.ChosenKind(), ids::kKindSeal);
    EXPECT_EQ(app.GetDocument()->GetTemplateObj()->AsTemplate()->GetCategory(), "seal");
    EXPECT_EQ(ui.shell.title, "Kolaju");
    EXPECT_EQ(app.GetDocument()->GetTitle(), "Untitled");
}

// Each row scripts dialog results in order. Tool results and show-again bring the dialog back,
// recording the tool, until a document kind, cancel, exit or an unknown result such as 2000 or
// 2099 ends the loop. For example, capture, frame, show-again, card gives 4 dialogs, two tools and
// a document.
TEST_F(Application, StartDialogLoop)
{
    struct Case {
        std::vector<int> results;
        bool document;
        int dialogs;
        std::vector<Tool> tools;
    } cases[] = {
        {{ids::kKindCaptureTool, ids::kKindFrameTool, ids::kKindShowAgain, ids::kKindCard}, true, 4,
         {Tool::Capture, Tool::FrameReplace}},
        {{ids::kKindCancel}, false, 1, {}},
        {{2000}, false, 1, {}},
        {{2099}, false, 1, {}},  // a result no button gives
        {{ids::kKindExit}, false, 1, {}},
        {{ids::kKindLabel}, true, 1, {}},
    };
    // A fresh FakeUi and app per row keep one row's dialog count and tools out of the next.
    for (const Case& c : cases) {
        FakeUi fresh;
        fresh.shell.mainWindow = false;
        fresh.results.assign(c.results.begin(), c.results.end());
        CKolajuApp a(fresh);
        // The last scripted result labels a failing row.
        EXPECT_EQ(a.InitInstance({}, {}), c.document) << c.results.back();
        EXPECT_EQ(fresh.dialogs, c.dialogs);
        EXPECT_EQ(fresh.tools, c.tools);
    }
}

// Once a window exists, choosing exit in the dialog posts the app-exit command to that window.
TEST_F(Application, ExitPostsACloseRequestToAnExistingWindow)
{
    SetStartDialog(1);
    ASSERT_TRUE(Start());
    // The dialog is switched back on so the New command shows it and consumes the scripted exit
    // result.
    SetStartDialog(0);
    ui.results = {ids::kKindExit};
    app.OnCommand(ids::kCmdFileNew);
    EXPECT_EQ(ui.shell.posted, std::vector<unsigned>{ids::kCmdAppExit});
}

// Toggling while the dialog is shown stores 1 in StartDlg; the fallback 7 given to the read would
// show if nothing was written.
TEST_F(Application, ToggleStartDialogSetting)
{
    ASSERT_FALSE(Start());  // the scripted dialog cancels
    EXPECT_TRUE(app.IsStartDialogShown());
    app.OnCommand(ids::kCmdToggleStartDialog);
    EXPECT_FALSE(app.IsStartDialogShown());
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 7), 1u);
}

TEST_F(Application, TheDialogsOwnCheckBoxMovesTheMenuCheckMark)
{
    // The user ticks "do not show" in the dialog, then picks a tool: the dialog still comes back.
    ui.whileShown = [this] { SetStartDialog(1); };
    // The fake writes StartDlg=1 while the first dialog is up; the capture tool still brings a
    // second dialog. The menu state then follows the stored 1, so the toggle turns it back to
    // shown and stores 0.
    ui.results = {ids::kKindCaptureTool, ids::kKindCard};
    ASSERT_TRUE(Start());
    EXPECT_EQ(ui.dialogs, 2);
    EXPECT_FALSE(app.IsStartDialogShown());
    app.OnCommand(ids::kCmdToggleStartDialog);
    EXPECT_TRUE(app.IsStartDialogShown());
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 7), 0u);
}

// A picture given on the command line opens as an untitled document whose first step is select.
// The picture's folder becomes the last user folder, and its path enters the recent list.
TEST_F(Application, OpeningAPictureLeavesTheDocumentUntitled)
{
    std::string folder = dir / "Photos";
    platform::MakeFolders(folder);
    std::string photo = folder + "/SUMMER.JPG";
    // The content is two numbers; in the document tests the same form, 640 480, becomes a 640x480
    // picture.
    testsupport::WriteFile(photo, "800 600");
    CommandLine cl;
    cl.action = Action::Open;
    cl.file = photo;
    ASSERT_TRUE(Start(cl));
    CKolajuDoc* doc = app.GetDocument();
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    EXPECT_EQ(doc->GetSteps()[0].m_command, "select");
    EXPECT_EQ(LastUserFolder(), folder);
    EXPECT_EQ(app.RecentFiles().Paths(), std::vector<std::string>{photo});
}

// LastFrameGroup takes an optional byte limit: with kFramePanelGroupBytes a 300-byte name reads
// back as 255 bytes, with the default it reads back whole, and a 2000-byte name comes back cut to
// kFrameGroupBytes.
TEST(UserSettings, LastFrameGroupKeepsEachReadersLimit)
{
    testsupport::ScopedSettings settings;
    EXPECT_EQ(LastFrameGroup(), "");
    SetLastFrameGroup("Decorated frames");
    EXPECT_EQ(LastFrameGroup(kFramePanelGroupBytes), "Decorated frames");
    // The frame panel keeps 255 bytes of a long name; frame saving and the frame program more.
    SetLastFrameGroup(std::string(300, 'x'));
    EXPECT_EQ(LastFrameGroup(kFramePanelGroupBytes).size(), 255u);
    EXPECT_EQ(LastFrameGroup().size(), 300u);
    SetLastFrameGroup(std::string(2000, 'y'));
    EXPECT_EQ(LastFrameGroup().size(), kFrameGroupBytes);
}

// The open dialog gets the last user folder and three filters: the document pattern, six picture
// patterns and all files. The chosen file becomes the document's path.
TEST_F(Application, OpenDialogUsesFiltersAndLastFolder)
{
    SetStartDialog(1);
    ASSERT_TRUE(Start());
    std::string docPath = dir / "card.KJU";
    // Saving first leaves an existing document for the scripted dialog answer to return.
    ASSERT_TRUE(app.GetDocument()->OnSaveDocument(docPath));
    SetLastUserFolder(dir.Path());
    ui.shell.fileAnswers.push_back(FileDialogResult{docPath, 1});
    ASSERT_TRUE(app.OnFileOpen());
    const FileDialogRequest& r = ui.shell.fileRequests.back();
    EXPECT_EQ(r.folder, dir.Path());
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[0].name, "Kolaju document (*.KJU)");
    EXPECT_EQ(r.filters[0].patterns, std::vector<std::string>{"*.KJU"});
    EXPECT_EQ(r.filters[1].patterns.size(), 6u);
    EXPECT_EQ(r.filters[2].patterns, std::vector<std::string>{"*.*"});
    EXPECT_EQ(app.GetDocument()->GetPathName(), docPath);
}

// After the user declines to save, a file that fails to open leaves the open document, its path,
// its modified flag and the recent list as they were. Only the ask and failure messages are shown,
// and nothing is posted.
TEST_F(Application, AFileThatDoesNotOpenKeepsTheDocument)
{
    std::string broken = dir / "broken.KJU";
    testsupport::WriteFile(broken, "no sheet here");
    SetStartDialog(1);
    ASSERT_TRUE(Start());
    std::string card = dir / "card.KJU";
    ASSERT_TRUE(app.GetDocument()->OnSaveDocument(card));
    ASSERT_TRUE(app.OpenDocumentFile(card));
    CKolajuDoc* doc = app.GetDocument();
    // Marking the template object changed makes the document modified, so opening another file
    // asks to save first.
    doc->GetTemplateObj()->NotifyChanged();
    ui.shell.answers.push_back(MsgResult::No);  // do not save the changes first
    EXPECT_EQ(app.OpenDocumentFile(broken), nullptr);
    EXPECT_EQ(ui.shell.messages, (std::vector<unsigned>{sid::kAskToSave, sid::kFailedToOpen}));
    EXPECT_TRUE(ui.shell.posted.empty());
    EXPECT_EQ(doc->GetPathName(), card);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(app.RecentFiles().Paths(), std::vector<std::string>{card});

    // At start-up there is no document to keep: the program ends after telling why.
    CommandLine cl;
    cl.action = Action::Open;
    cl.file = broken;
    // A separate fake and app start with the broken file: only the failure message appears and
    // mainWindow stays false.
    FakeUi other;
    CKolajuApp starting(other);
    EXPECT_FALSE(starting.InitInstance(cl, {}));
    EXPECT_EQ(other.shell.messages, std::vector<unsigned>{sid::kFailedToOpen});
    EXPECT_FALSE(other.shell.mainWindow);
}

// Four routes to a file inside a template folder all give an untitled document that stays out of
// the recent list and keeps the last user folder. On save, each proposes a name in the user's
// folder and leaves the template's bytes unchanged.
TEST_F(Application, TemplatesStayUntitledAndOutOfTheRecentList)
{
    const std::string templates = dir / "Template";
    const std::string mine = dir / "Mine";
    platform::MakeFolders(templates + "/card");
    platform::MakeFolders(mine);
    // BaseDir1 in the machine Template settings is one of the base folders that IsInTemplateFolder
    // reads through ReadBaseFolders.
    SetMachineString("Template", "BaseDir1", templates);
    SetUserString("Settings", "LastUserFolder", mine);
    const std::string templ = templates + "/card/Birthday.KJU";
    // A minimal definition: a sheet rectangle and an empty step section.
    testsupport::WriteFile(templ, "[Sheet]\nSheet=0,0,1375,1023\n\n[Step]\n");
    // These bytes are compared after every save below to show the template file is never
    // rewritten.
    const std::string original = testsupport::ReadFile(templ);
    // Left in the list by an older version.
    SetUserString("Recent File List", "File1", templ);
    SetUserString("Recent File List", "File2", mine + "/old.KJU");

    CommandLine cl;
    cl.action = Action::Open;
    cl.file = templ;
    // Each entry opens the template by another route; the last one has "." and ".." parts that
    // only canonical comparison sees through.
    struct Path {
        const char* name;
        std::function<bool()> open;
    } paths[] = {
        {"command line", [&] { return Start(cl); }},
        {"open dialog",
         [&] {
             ui.shell.fileAnswers.push_back(FileDialogResult{templ, 1});
             return app.OnFileOpen();
         }},
        {"recent list", [&] { return app.OpenDocumentFile(templ) != nullptr; }},
        {"relative path", [&] { return app.OpenDocumentFile(templates + "/card/../card/./Birthday.KJU") != nullptr; }},
    };
    // One app serves all routes, so each route opens over the document saved by the one before.
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(path.open());
        CKolajuDoc* doc = app.GetDocument();
        EXPECT_TRUE(doc->GetPathName().empty());
        EXPECT_EQ(doc->GetTitle(), "Untitled");
        const std::vector<std::string>& recent = app.RecentFiles().Paths();
        // The template is absent even though File1 named it before start, while the other recent
        // entry stays.
        EXPECT_EQ(std::count(recent.begin(), recent.end(), templ), 0);
        EXPECT_EQ(std::count(recent.begin(), recent.end(), mine + "/old.KJU"), 1);
        EXPECT_EQ(LastUserFolder(), mine);

        // Saving (the question on leaving answers Yes, the dialog is confirmed as proposed)
        // goes to the user's folder under a new name.
        doc->GetTemplateObj()->NotifyChanged();
        ui.shell.fileRequests.clear();
        // Answers are consumed in order: the leave question gets Yes, then the save dialog returns
        // a name without extension, which is saved with .KJU added.
        ui.shell.fileAnswers.push_back(FileDialogResult{mine + "/Birthday card", 1});
        ui.shell.answers.push_back(MsgResult::Yes);
        ASSERT_TRUE(doc->SaveModified());
        ASSERT_EQ(ui.shell.fileRequests.size(), 1u);
        // The proposed name is Untitled in the user's folder, taking neither the template's folder
        // nor its name.
        EXPECT_EQ(ui.shell.fileRequests[0].fileName, mine + "/Untitled.KJU");
        EXPECT_TRUE(platform::FileExists(mine + "/Birthday card.KJU"));
        EXPECT_EQ(testsupport::ReadFile(templ), original);
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(Application, ModifiedDocumentAsksBeforeItIsReplaced)
{
    SetStartDialog(1);
    ASSERT_TRUE(Start());
    app.GetDocument()->SetModifiedFlag(true);
    ui.shell.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(app.OnFileNew());
    EXPECT_EQ(ui.shell.messages.back(), sid::kAskToSave);
    EXPECT_TRUE(app.GetDocument()->IsModified());
    ui.shell.answers.push_back(MsgResult::No);
    EXPECT_TRUE(app.OnFileNew());
    EXPECT_FALSE(app.GetDocument()->IsModified());
}

// Command-line printing ends start-up either way. Without a print-settings factory it shows print
// unavailable and sets a nonzero exit code; with the fake factory, the /pt form prints once and
// the exit code is 0.
TEST_F(Application, PrintingFromTheCommandLine)
{
    std::string photo = dir / "p.jpg";
    testsupport::WriteFile(photo, "100 50");
    CommandLine cl = ParseCommandLine({"/p", photo});
    EXPECT_FALSE(Start(cl));  // printing ends the program
    EXPECT_FALSE(ui.visible);
    EXPECT_NE(app.PrintExitCode(), 0);  // no printing module
    EXPECT_EQ(ui.shell.messages.back(), sid::kPrintUnavailable);

    FakePrintSettings::prints.clear();
    // The factory is cleared at the end so later tests start without it.
    SetPrintSettingsFactory([](CKolajuDoc&) { return std::make_unique<FakePrintSettings>(); });
    FakeUi other;
    CKolajuApp printing(other);
    EXPECT_FALSE(printing.InitInstance(ParseCommandLine({"/pt", photo, "a", "b", "c"}), {}));
    EXPECT_EQ(printing.PrintExitCode(), 0);
    EXPECT_EQ(FakePrintSettings::prints, std::vector<bool>{true});
    SetPrintSettingsFactory({});
}

// The path is wrapped in double quotes. Quote, dollar and backtick each get two backslashes before
// them, a backslash becomes four, and a percent sign is doubled. A path holding a newline gives an
// empty string.
TEST(FileType, QuotingForTheExecKey)
{
    EXPECT_EQ(QuoteExecArgument("/usr/bin/kolaju"), "\"/usr/bin/kolaju\"");
    EXPECT_EQ(QuoteExecArgument("/opt/my apps/kolaju"), "\"/opt/my apps/kolaju\"");
    EXPECT_EQ(QuoteExecArgument("/a\"b$c`d\\e%f"), "\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f\"");
    EXPECT_EQ(QuoteExecArgument("/a\nb"), "");
}

// Registration writes a desktop entry and a MIME package under XDG_DATA_HOME only when no data
// folder claims *.kju ignoring case. A repeat call, a foreign glob or an installed package of the
// same name gives AlreadyClaimed and writes nothing.
TEST(FileType, InstalledOnceAndNeverOverExistingClaims)
{
    testsupport::TempDir data, system;
    // Both XDG variables point at temporary folders, so registration reads and writes only there.
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    setenv("XDG_DATA_DIRS", system.Path().c_str(), 1);
    EXPECT_FALSE(IsGlobClaimed("*.kju"));
    EXPECT_EQ(RegisterFileType("/opt/kolaju/bin/kolaju"), FileTypeResult::Installed);
    std::string desktop = testsupport::ReadFile(data / "applications/kolaju.desktop");
    // Two Exec lines are written, one opening and one printing with /p, each with the quoted
    // program path and %f.
    EXPECT_NE(desktop.find("Exec=\"/opt/kolaju/bin/kolaju\" %f\n"), std::string::npos);
    EXPECT_NE(desktop.find("Exec=\"/opt/kolaju/bin/kolaju\" /p %f\n"), std::string::npos);
    EXPECT_NE(desktop.find("MimeType=application/x-kolaju;"), std::string::npos);
    std::string xml = testsupport::ReadFile(data / "mime/packages/kolaju.xml");
    EXPECT_NE(xml.find("<glob pattern=\"*.kju\"/>"), std::string::npos);

    // A second start changes nothing, even for another program path.
    EXPECT_EQ(RegisterFileType("/elsewhere/kolaju"), FileTypeResult::AlreadyClaimed);
    EXPECT_EQ(testsupport::ReadFile(data / "applications/kolaju.desktop"), desktop);

    // Another program's MIME type for *.KJU is left alone.
    testsupport::TempDir data2;
    setenv("XDG_DATA_HOME", data2.Path().c_str(), 1);
    platform::MakeFolders(system / "mime");
    // globs2 lines are weight:type:glob with optional flags; without the cs flag the glob matches
    // ignoring case, so *.KJU claims *.kju.
    testsupport::WriteFile(system / "mime/globs2", "# comment\n50:application/x-other:*.KJU\n");
    EXPECT_TRUE(IsGlobClaimed("*.kju"));
    EXPECT_EQ(RegisterFileType("/opt/kolaju/bin/kolaju"), FileTypeResult::AlreadyClaimed);
    EXPECT_FALSE(platform::FileExists(data2 / "applications/kolaju.desktop"));
    testsupport::WriteFile(system / "mime/globs2", "50:application/x-other:*.KJU:cs\n");
    EXPECT_FALSE(IsGlobClaimed("*.kju"));  // case-sensitive entries match exactly

    // The installed suite's own registration claims it, even before the MIME database is rebuilt.
    platform::MakeFolders(system / "mime/packages");
    testsupport::WriteFile(system / "mime/packages/kolaju.xml", xml);
    EXPECT_EQ(RegisterFileType("/usr/bin/kolaju"), FileTypeResult::AlreadyClaimed);
    EXPECT_FALSE(platform::FileExists(data2 / "applications/kolaju.desktop"));
    EXPECT_FALSE(platform::FileExists(data2 / "mime/packages/kolaju.xml"));

    // The variables go back to the default user data folder under the home folder for the tests
    // that follow.
    unsetenv("XDG_DATA_DIRS");
    setenv("XDG_DATA_HOME", (platform::HomeFolder() + "/.local/share").c_str(), 1);
}

// Reads each language's string table from the source tree; a line that is not empty, does not
// start with # and holds a tab gives the number before the tab as an id. English must hold every
// listed id, and each other language must hold exactly English's set.
TEST(StringTables, EveryLanguageHasEveryText)
{
    auto ids = [](const std::string& lang) {
        std::set<unsigned> found;
        std::string text = testsupport::ReadFile(testsupport::SourceDir() + "/resources/strings/app." + lang);
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t nl = text.find('\n', pos);
            // A last line without a newline finds npos, and substr then takes the rest of the
            // text.
            std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            pos = nl == std::string::npos ? text.size() : nl + 1;
            if (!line.empty() && line[0] != '#' && line.find('\t') != std::string::npos)
                found.insert(unsigned(std::stoul(line.substr(0, line.find('\t')))));
        }
        return found;
    };
    std::set<unsigned> english = ids("en");
    for (unsigned id : {sid::kDocTemplate, sid::kAppTitle, sid::kUntitled, sid::kStepTemplate, sid::kStepSelect,
                        sid::kStepTransparent, sid::kStepPrint, sid::kStepSave, sid::kCannotSaveFrame,
                        sid::kChooseImage, sid::kFailedToOpen, sid::kFailedToSave, sid::kAskToSave, sid::kCliUsage,
                        sid::kPrintUnavailable})
        EXPECT_TRUE(english.count(id)) << id;
    for (const char* lang : {"ja", "de", "es", "fr"}) EXPECT_EQ(ids(lang), english) << lang;
}
