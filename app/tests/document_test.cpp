/*
 * Tests the document against fakes: new documents of every kind, picture and definition-file
 * opening, and failed opens that must leave the current document intact. It also covers round
 * trips through save and reopen, save naming and template-folder protection, printing and the
 * print and save steps, command states and sheet hit testing. The Document fixture builds each
 * document with a kind callback reading the fixture's kind member, so NewOfKind sets kind before
 * OnNewDocument asks for it. A FakeObserver attached to the document records hints, shown panels
 * and hides, and TearDown clears any print-settings factory a test installed.
 */
#include <gtest/gtest.h>

#include "app/definitionfile.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/objregistry.h"
#include "app/paths.h"
#include "app/properties.h"
#include "app/tests/fakes.h"
#include "app/undo.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

namespace {

class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKinds();
        // The lambda reads kind when the document calls it, so later changes to kind take effect.
        doc = std::make_unique<CKolajuDoc>(shell, [this] { return kind; });
        doc->AddObserver(&observer);
    }
    void TearDown() override { SetPrintSettingsFactory({}); }

    bool NewOfKind(int k)
    {
        kind = k;
        return doc->OnNewDocument();
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    FakeShell shell;
    FakeObserver observer;
    int kind = ids::kKindSeal;
    std::unique_ptr<CKolajuDoc> doc;
};

std::string Category(CKolajuDoc& doc) { return doc.GetTemplateObj()->AsTemplate()->GetCategory(); }

}  // namespace

// Each row gives the category, sheet, step commands and whether the sheet follows the page.
// Picture kinds get an empty sheet and their own steps; the unknown kind 1999 gets no steps. Every
// new document ends with a Layout hint, unmodified, with the shell's wait depth back at 0.
TEST_F(Document, NewDocumentsOfEveryKind)
{
    struct Case {
        int kind;
        const char* category;
        CRect sheet;
        std::vector<std::string> commands;
        bool followsPage;
    } cases[] = {
        {ids::kKindSeal, "seal", kTemplateSheet, {"template"}, false},
        {ids::kKindCalendar, "calendar", kTemplateSheet, {"template"}, false},
        {ids::kKindCard, "card", kTemplateSheet, {"template"}, false},
        {ids::kKindDivided, "divided", kTemplateSheet, {"template"}, false},
        {ids::kKindLabel, "Label", kTemplateSheet, {"template"}, false},
        {ids::kKindImagePrint, "Label", CRect(), {"select", "print"}, true},
        {ids::kKindFrameMaking, "Label", CRect(), {"select", "transparent", "save"}, true},
        {1999, "Label", kTemplateSheet, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        observer.hints.clear();
        ASSERT_TRUE(NewOfKind(c.kind));
        EXPECT_EQ(Category(*doc), c.category);  // kept from the last kind that set one
        EXPECT_EQ(doc->GetSheet().GetRect(), c.sheet);
        std::vector<std::string> commands;
        for (std::size_t i = 0; i < doc->GetSteps().size(); ++i) commands.push_back(doc->GetSteps()[i].m_command);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(doc->SheetFollowsPage(), c.followsPage);
        // The current index is 0 when steps exist and -1 when there are none.
        EXPECT_EQ(doc->GetSteps().GetCurrentIndex(), c.commands.empty() ? -1 : 0);
        EXPECT_EQ(observer.hints.back().first, int(DocChangeKind::Layout));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(shell.waitDepth, 0);
    }
}

// Frame making creates an object named Image of 1023x680 with its position cleared, one place over
// it and the select step active. Image printing names its picture Image1, turns auto-fine on from
// the DefaultAutoFinePrint setting, and gives its print step no object.
TEST_F(Document, FrameMakingAndPictureDocumentsSetUp)
{
    ASSERT_TRUE(NewOfKind(ids::kKindFrameMaking));
    EXPECT_TRUE(doc->IsFrameMaking());
    CObj* image = doc->GetObjects().Find("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(static_cast<FakePicture*>(image)->positionCleared);
    ASSERT_EQ(doc->GetSheet().size(), 1u);
    EXPECT_EQ(doc->GetSheet()[0].GetViewport(), CRect(0, 0, 1023, 680));
    EXPECT_EQ(image->GetWidth(), 1023);
    EXPECT_EQ(image->GetHeight(), 680);
    EXPECT_EQ(doc->GetActiveObj(), image);  // the select step was activated
    EXPECT_EQ(observer.shown.back(), (std::pair<std::string, CObj*>{"select", image}));

    {
        // The braces limit the registry guard to this one write.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryDword("Settings", "DefaultAutoFinePrint", 1);
    }
    ASSERT_TRUE(NewOfKind(ids::kKindImagePrint));
    EXPECT_FALSE(doc->IsFrameMaking());
    auto* pic = static_cast<FakePicture*>(doc->GetObjects().Find("Image1"));
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->autoFine);
    EXPECT_EQ(doc->GetSteps()[1].m_pObj, nullptr);

    RegisterInternalKind(InternalKind::PaintImage, {});
    EXPECT_FALSE(NewOfKind(ids::kKindFrameMaking));  // no frame-making picture kind linked
}

// DeleteContents hides the panel once, empties the steps and keeps the template category; closing
// afterwards hides nothing more.
TEST_F(Document, DeleteContentsEmptiesButKeepsTheTemplateCategory)
{
    NewOfKind(ids::kKindCard);
    int hidden = observer.hidden;
    doc->DeleteContents();
    EXPECT_EQ(observer.hidden, hidden + 1);
    EXPECT_EQ(doc->GetSteps().size(), 0u);
    EXPECT_EQ(Category(*doc), "card");
    doc->OnCloseDocument();
    EXPECT_EQ(observer.hidden, hidden + 1);  // not while closing
}

// The sheet is an inclusive rectangle built from picture size and page metrics. On a 1376x1024
// area, 640x480 becomes 1376x1032 (scaled by 1376/640) and 640x320 becomes 2048x1024 (scaled by
// 1024/320); the 3000x2000 row gives exactly the area. With no printer or a zero paper width the
// sheet is the picture size, and orientation follows the picture's shape.
TEST_F(Document, ComputePictureSheet)
{
    struct Case {
        PageMetrics metrics;
        int w, h;
        CRect expected;
        int orientation;
    } cases[] = {
        {{}, 640, 480, CRect(0, 0, 639, 479), kOrientationLandscape},                        // no printer
        {{1687, 1204, 1376, 1024, 166, 90}, 3000, 2000, CRect(0, 0, 1375, 1023), kOrientationLandscape},
        {{1687, 1204, 1376, 1024, 166, 90}, 640, 480, CRect(0, 0, 1375, 1031), kOrientationLandscape},
        {{1687, 1204, 1376, 1024, 166, 90}, 640, 320, CRect(0, 0, 2047, 1023), kOrientationLandscape},
        {{1204, 1687, 1024, 1376, 90, 166}, 480, 640, CRect(0, 0, 1031, 1375), kOrientationPortrait},
        {{1687, 1204, 1376, 1024, 166, 90}, 1, 480, CRect(0, 0, 0, 479), kOrientationPortrait},  // no extent
        {{0, 0, 1376, 1024, 0, 0}, 640, 480, CRect(0, 0, 639, 479), kOrientationLandscape},     // paper width 0
    };
    for (const Case& c : cases) {
        FakePrintSettings::metrics = c.metrics;
        // The factory is set per row, so each new document reads that row's metrics from the fake.
        SetPrintSettingsFactory([](CKolajuDoc&) { return std::make_unique<FakePrintSettings>(); });
        CKolajuDoc d(shell);
        EXPECT_EQ(d.ComputePictureSheet(c.w, c.h), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(d.GetPrintSettings().GetOrientation(), c.orientation);
    }
}

// Each picture extension, in any letter case, opens as an untitled, unmodified picture document.
// Its sheet and picture size come from the file's two numbers, the sheet follows the page and step
// 0 is current.
TEST_F(Document, PictureFilesOpenAsUntitledPictureDocuments)
{
    for (const char* name : {"photo.jpeg", "PHOTO.JPG", "a.Jpe", "b.gif", "c.BMP"}) {
        SCOPED_TRACE(name);
        std::string path = dir / name;
        testsupport::WriteFile(path, "640 480");
        // A path is set first to show that opening a picture clears it.
        doc->SetPathName(dir / "old.KJU", false);
        ASSERT_TRUE(doc->OnOpenDocument(path));
        EXPECT_TRUE(doc->GetPathName().empty());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetSheet().GetRect(), CRect(0, 0, 639, 479));
        EXPECT_EQ(doc->GetSheet().GetPictureSize(), (CSize{640, 480}));
        EXPECT_TRUE(doc->SheetFollowsPage());
        EXPECT_EQ(doc->GetSteps().GetCurrentIndex(), 0);
        EXPECT_EQ(observer.hints.back().first, int(DocChangeKind::Layout));
    }
    // ".pmp" is read as a definition file, which it is not.
    std::string pmp = dir / "photo.pmp";
    testsupport::WriteFile(pmp, "640 480");
    EXPECT_FALSE(doc->OnOpenDocument(pmp));
    EXPECT_EQ(shell.messages.back(), sid::kFailedToOpen);
}

// This document is built without a kind callback. A loaded document with an undo entry, a pending
// change and a current step is set up. Then eight files fail to open: junk, empty, definitions cut
// inside places, objects or steps, a .pmp, a broken picture and a missing file. Each must report
// once and leave every part as it was.
TEST_F(Document, AFileThatDoesNotOpenLeavesTheDocumentAsItWas)
{
    doc = std::make_unique<CKolajuDoc>(shell);
    doc->AddObserver(&observer);

    const std::string current = dir / "current.KJU";
    // CRLF line ends and # comment lines, as the saved files below have them; the cut cases end
    // this text just before a section header.
    const std::string text =
        "# sheet definition\r\n\r\n[Sheet]\r\nSheet=0,0,1375,1023\r\nPlace=P1,P2\r\n\r\n"
        "[P1]\r\nObject=Photo\r\nViewport=10,20,700,1000\r\n\r\n[P2]\r\nObject=Note\r\nViewport=700,20,1300,500\r\n\r\n"
        "# object definition\r\n\r\n[Note]\r\nType=Text\r\nText=Hi\r\n\r\n[Photo]\r\nType=Image\r\n\r\n"
        "# step definition\r\n\r\n[Step]\r\nStep=S1,S2\r\nCurrent=S2\r\n\r\n"
        "[S1]\r\nCommand=select\r\nObject=Photo\r\n\r\n[S2]\r\nCommand=property\r\nObject=Note\r\n";
    testsupport::WriteFile(current, text);
    ASSERT_TRUE(doc->OnOpenDocument(current));
    doc->SetPathName(current, false);
    CObj* note = doc->GetObjects().Find("Note");
    // The document keeps an undo step until its history is cleared.
    ASSERT_TRUE(RunCommand(std::make_unique<CCmdProperty>(note, &doc->GetHistory()), nullptr));
    note->NotifyChanged();
    ASSERT_TRUE(doc->IsModified());
    const CStep* step = doc->GetSteps().GetCurrent();
    ASSERT_NE(step, nullptr);

    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"notes.KJU", "Shopping list\nmilk, eggs\n[not a section\n"},
        {"empty.KJU", ""},
        {"cut-in-places.KJU", text.substr(0, text.find("[P2]"))},
        {"cut-in-objects.KJU", text.substr(0, text.find("[Photo]"))},
        {"cut-in-steps.KJU", text.substr(0, text.find("[S2]"))},
        {"photo.pmp", "640 480"},
        {"broken.jpg", "junk"},
        {"missing.KJU", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir / c.name;
        if (std::string(c.name) != "missing.KJU") testsupport::WriteFile(path, c.bytes);
        shell.messages.clear();
        observer.hints.clear();
        int hidden = observer.hidden;
        EXPECT_FALSE(doc->OnOpenDocument(path));
        EXPECT_EQ(shell.messages, std::vector<unsigned>{sid::kFailedToOpen});
        EXPECT_TRUE(shell.posted.empty());
        EXPECT_TRUE(observer.hints.empty());
        EXPECT_EQ(observer.hidden, hidden);  // the panel stays
        EXPECT_EQ(doc->GetPathName(), current);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(doc->GetHistory().CanUndo());
        EXPECT_EQ(doc->GetObjects().Find("Note"), note);
        EXPECT_EQ(doc->GetObjects().size(), 2u);
        EXPECT_EQ(doc->GetSheet().size(), 2u);
        EXPECT_EQ(doc->GetSheet()[1].GetObject(), note);
        EXPECT_EQ(doc->GetSheet().GetRect(), kTemplateSheet);
        // Three steps: the leading template step, then S1 and S2.
        EXPECT_EQ(doc->GetSteps().size(), 3u);
        EXPECT_EQ(doc->GetSteps().GetCurrent(), step);
        EXPECT_EQ(shell.waitDepth, 0);
    }
    // What opens replaces it all.
    ASSERT_TRUE(doc->OnOpenDocument(current));
    // A successful open clears the undo history and the modified flag.
    EXPECT_FALSE(doc->GetHistory().CanUndo());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(doc->GetObjects().Find("Note"), nullptr);
}

// Opening a definition, saving it and reopening the save keeps the places and one object shared by
// two places. Links, the blank colour, escaped text, steps, done flags and the current step
// survive as well, and a second save gives identical bytes.
TEST_F(Document, RoundTripKeepsPlacesObjectsLinksStepsAndCurrentStep)
{
    std::string templ = dir / "template.kju";
    testsupport::WriteFile(templ,
                           "# sheet definition\r\n\r\n[Sheet]\r\nSheet=0,0,1375,1023\r\nPlace=P1,P2,P3\r\n\r\n"
                           "[P1]\r\nObject=Photo\r\nViewport=10,20,700,1000\r\n\r\n"
                           "[P2]\r\nObject=Greeting\r\nViewport=700,20,1300,500\r\n\r\n"
                           "[P3]\r\nObject=Photo\r\nViewport=700,520,1300,1000\r\n\r\n"
                           "# object definition\r\n\r\n"
                           "[Frame]\r\nType=Image\r\nCaption=\r\nPath=frames/heart.bmp\r\n\r\n"
                           "[Greeting]\r\nType=Text\r\nCaption=Text\r\nText=Happy%0Abirthday 100%25\r\n\r\n"
                           "[Photo]\r\nType=Image\r\nCaption=Photo\r\nBlankColor=0x00112233\r\nLink=Frame\r\n\r\n"
                           "# step definition\r\n\r\n[Step]\r\nStep=S1,S2,S3,S4\r\nCurrent=S2\r\n\r\n"
                           "[S1]\r\nCommand=select\r\nCaption=Choose an image\r\nDone=1\r\nObject=Photo\r\n\r\n"
                           "[S2]\r\nCommand=edit\r\nCaption=Adjustment\r\nObject=Photo\r\n\r\n"
                           "[S3]\r\nCommand=property\r\nCaption=Text\r\nObject=Greeting\r\n\r\n"
                           "[S4]\r\nCommand=print\r\nCaption=Print\r\n");
    ASSERT_TRUE(doc->OnOpenDocument(templ));
    std::string saved = dir / "saved.KJU";
    ASSERT_TRUE(doc->OnSaveDocument(saved));

    CKolajuDoc again(shell);
    ASSERT_TRUE(again.OnOpenDocument(saved));
    for (CKolajuDoc* d : {doc.get(), &again}) {
        const CSheet& sheet = d->GetSheet();
        ASSERT_EQ(sheet.size(), 3u);
        EXPECT_EQ(sheet[1].GetViewport(), CRect(700, 20, 1300, 500));
        EXPECT_EQ(sheet[0].GetObject(), sheet[2].GetObject());  // one shared object
        CObjManager& objects = d->GetObjects();
        EXPECT_EQ(objects.size(), 3u);
        EXPECT_EQ(*objects.NameOf(sheet[0].GetObject()), "Photo");
        EXPECT_EQ(objects.Find("Photo")->GetLink(), objects.Find("Frame"));
        EXPECT_EQ(objects.Find("Photo")->GetBlankColor(), 0x00112233u);
        CProperties text;
        objects.Find("Greeting")->SaveProperties(text);
        // %0A is read as a newline and %25 as a percent sign.
        EXPECT_EQ(text.GetString("Text"), "Happy\nbirthday 100%");
        const CStepRoot& steps = d->GetSteps();
        // Five steps: the leading template step bound to the template object, then S1 to S4, so
        // Current=S2 lands on index 2.
        ASSERT_EQ(steps.size(), 5u);
        EXPECT_EQ(steps[0].m_command, "template");
        EXPECT_EQ(steps[0].m_pObj, d->GetTemplateObj());
        EXPECT_EQ(steps[2].m_command, "edit");
        EXPECT_EQ(steps.GetCurrentIndex(), 2);
        EXPECT_TRUE(steps[1].m_done);
        EXPECT_EQ(steps[3].m_pObj, objects.Find("Greeting"));
        // S4 has no Object key, so the print step has no object.
        EXPECT_EQ(steps[4].m_pObj, nullptr);
        EXPECT_FALSE(d->IsModified());
    }
    // Saving what was read gives the same file again.
    std::string twice = dir / "twice.KJU";
    ASSERT_TRUE(again.OnSaveDocument(twice));
    // Identical bytes show that reading and writing again changes nothing.
    EXPECT_EQ(testsupport::ReadFile(twice), testsupport::ReadFile(saved));
}

// A card saved before a template is chosen has no Place key and an empty step section. Opened into
// a calendar document, it gives one empty place and only the template step, while the category
// stays calendar.
TEST_F(Document, CardSavedBeforeChoosingATemplate)
{
    NewOfKind(ids::kKindCard);
    std::string path = dir / "card.KJU";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::string text = testsupport::ReadFile(path);
    EXPECT_EQ(text.find("Place"), std::string::npos);
    EXPECT_EQ(text.find("Step="), std::string::npos);
    EXPECT_NE(text.find("[Step]\r\n\r\n"), std::string::npos);

    NewOfKind(ids::kKindCalendar);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_EQ(doc->GetSheet().size(), 1u);  // one empty place
    EXPECT_EQ(doc->GetSheet()[0].GetObject(), nullptr);
    EXPECT_EQ(doc->GetSheet()[0].GetViewport(), CRect());
    ASSERT_EQ(doc->GetSteps().size(), 1u);
    EXPECT_EQ(Category(*doc), "calendar");
}

// BaseDir1 names a folder that does not exist and is skipped; BaseDir2 is the real template
// folder. The card is saved inside it first so there is an original to protect.
TEST_F(Document, SaveNamesAndTemplateFolderProtection)
{
    std::string templates = dir / "Template";
    platform::MakeFolders(templates + "/card");
    SetMachineString("Template", "BaseDir1", "/nonexistent");
    SetMachineString("Template", "BaseDir2", templates);
    std::string inside = templates + "/card/birthday.KJU";
    NewOfKind(ids::kKindCard);
    ASSERT_TRUE(doc->OnSaveDocument(inside));
    const std::string original = testsupport::ReadFile(inside);

    // A template never becomes the document's path.
    doc->SetPathName(dir.Path() + "/../" + GetFileNamePart(dir.Path()) + "/Template/card/birthday.KJU", true);
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    SetUserString("Settings", "LastUserFolder", dir / "gone");
    // When the last user folder no longer exists, the proposed name falls back to ./Untitled.KJU.
    EXPECT_EQ(doc->GetDefaultSaveName(true), "./Untitled.KJU");
    SetUserString("Settings", "LastUserFolder", dir.Path());
    EXPECT_EQ(doc->GetDefaultSaveName(true), dir / "Untitled.KJU");
    // Nor is a name proposed inside a template folder: the user's home takes its place.
    SetUserString("Settings", "LastUserFolder", templates + "/card");
    EXPECT_EQ(doc->GetDefaultSaveName(true), platform::HomeFolder() + "/Untitled.KJU");
    SetUserString("Settings", "LastUserFolder", dir.Path());

    // Saving under a template's path asks for a name, even through a link; a file picked inside
    // a template folder is refused and the dialog asked again.
    symlink(templates.c_str(), (dir / "link").c_str());
    // The first answer names a file inside the templates through the link and is refused with the
    // protected message. The second answer is saved with .KJU added.
    shell.fileAnswers.push_back(FileDialogResult{dir / "link/card/birthday", 1});
    shell.fileAnswers.push_back(FileDialogResult{dir / "mine", 1});
    ASSERT_TRUE(doc->DoSave(dir / "link/card/birthday.KJU", true));
    ASSERT_EQ(shell.fileRequests.size(), 2u);
    // The dialog proposes Untitled in the last user folder and asks before overwriting.
    EXPECT_EQ(shell.fileRequests[0].fileName, dir / "Untitled.KJU");
    EXPECT_TRUE(shell.fileRequests[0].overwritePrompt);
    EXPECT_EQ(shell.messages, std::vector<unsigned>{sid::kTemplateProtected});
    EXPECT_EQ(testsupport::ReadFile(inside), original);
    EXPECT_EQ(doc->GetPathName(), dir / "mine.KJU");
    EXPECT_TRUE(platform::FileExists(dir / "mine.KJU"));
    EXPECT_EQ(LastUserFolder(), dir.Path());

    // An ordinary path saves without asking; cancelling the dialog saves nothing.
    ASSERT_TRUE(doc->DoSave(doc->GetPathName(), true));
    // The count stays at 2, so saving to the ordinary path showed no dialog.
    EXPECT_EQ(shell.fileRequests.size(), 2u);
    EXPECT_FALSE(doc->DoSave({}, false));
    EXPECT_EQ(doc->GetPathName(), dir / "mine.KJU");
}

TEST_F(Document, UntitledNamesComeFromTheTitle)
{
    NewOfKind(ids::kKindSeal);
    doc->SetTitle("My: card?");
    SetUserString("Settings", "LastUserFolder", dir.Path());
    // The title "My: card?" is cut before the colon, giving My.KJU; with false only the folder
    // with a trailing slash is proposed.
    EXPECT_EQ(doc->GetDefaultSaveName(true), dir / "My.KJU");
    EXPECT_EQ(doc->GetDefaultSaveName(false), dir.Path() + "/");
}

// Saving into a missing folder shows failed-to-save. A frame-making document saves a picture, and
// a failed picture save names the file in its message. With saving working again, DoSave takes the
// frame name from frameAnswers, saves there and confirms with the name.
TEST_F(Document, FailedSavesReportAndLeaveNothingBehind)
{
    NewOfKind(ids::kKindSeal);
    std::string missingFolder = dir / "no/such/doc.KJU";
    EXPECT_FALSE(doc->OnSaveDocument(missingFolder));
    EXPECT_EQ(shell.messages.back(), sid::kFailedToSave);

    ASSERT_TRUE(NewOfKind(ids::kKindFrameMaking));
    FakePicture::failSave = true;
    std::string frame = dir / "frame.BMP";
    EXPECT_FALSE(doc->OnSaveDocument(frame));
    EXPECT_EQ(shell.messages.back(), sid::kCannotSaveFrame);
    EXPECT_NE(shell.texts.back().find(frame), std::string::npos);
    EXPECT_FALSE(platform::FileExists(frame));  // created by the attempt, so deleted

    FakePicture::failSave = false;
    shell.frameAnswers.push_back(frame);
    ASSERT_TRUE(doc->DoSave(doc->GetPathName(), true));
    EXPECT_EQ(doc->GetPathName(), frame);
    EXPECT_TRUE(platform::FileExists(frame));
    EXPECT_EQ(shell.messages.back(), sid::kFrameSaved);  // the save is confirmed, naming the file
    EXPECT_NE(shell.texts.back().find(frame), std::string::npos);
}

// A seal document with nothing to print asks to choose an image. A picture without a
// print-settings factory shows print unavailable, and with the fake factory the direct print
// command prints once with its flag true.
TEST_F(Document, PrintNeedsSomethingToPrintAndAPrinter)
{
    NewOfKind(ids::kKindSeal);
    doc->OnCommand(ids::kCmdPrint);
    EXPECT_EQ(shell.messages.back(), sid::kChooseImage);

    std::string photo = dir / "p.jpg";
    testsupport::WriteFile(photo, "100 50");
    ASSERT_TRUE(doc->OnOpenDocument(photo));
    doc->OnCommand(ids::kCmdPrint);
    EXPECT_EQ(shell.messages.back(), sid::kPrintUnavailable);

    FakePrintSettings::prints.clear();
    SetPrintSettingsFactory([](CKolajuDoc&) { return std::make_unique<FakePrintSettings>(); });
    CKolajuDoc printing(shell);
    ASSERT_TRUE(printing.OnOpenDocument(photo));
    printing.OnCommand(ids::kCmdPrintDirect);
    EXPECT_EQ(FakePrintSettings::prints, std::vector<bool>{true});
}

// Moving next onto the print step prints once with its flag false, returns to step 0 and leaves
// the print step not done.
TEST_F(Document, PrintStepPrintsAndReturns)
{
    FakePrintSettings::prints.clear();
    SetPrintSettingsFactory([](CKolajuDoc&) { return std::make_unique<FakePrintSettings>(); });
    doc = std::make_unique<CKolajuDoc>(shell, [] { return ids::kKindImagePrint; });
    std::string photo = dir / "p.jpg";
    testsupport::WriteFile(photo, "100 50");
    ASSERT_TRUE(doc->OnOpenDocument(photo));
    ASSERT_TRUE(doc->OnCommand(ids::kCmdNextStep));
    EXPECT_EQ(FakePrintSettings::prints, std::vector<bool>{false});
    EXPECT_EQ(doc->GetSteps().GetCurrentIndex(), 0);
    EXPECT_FALSE(doc->GetSteps()[1].m_done);
}

// Steps are template, S1 and S2, so index 1 is S1. Moving next onto the save step saves to the
// document's own path with no dialog and returns to S1, which the file records as Current=S1.
TEST_F(Document, SaveStepSavesAndReopensOnTheStepBefore)
{
    std::string path = dir / "steps.KJU";
    testsupport::WriteFile(path,
                           "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n[P1]\nObject=T\nViewport=0,0,9,9\n"
                           "[T]\nType=Text\n[Step]\nStep=S1,S2\n[S1]\nCommand=property\nObject=T\n"
                           "[S2]\nCommand=save\n");
    ASSERT_TRUE(doc->OnOpenDocument(path));
    doc->SetPathName(path, false);
    doc->GetSteps().MoveStep(ids::kMoveTo, 1);
    ASSERT_TRUE(doc->OnCommand(ids::kCmdNextStep));  // the save step saves and returns
    EXPECT_EQ(doc->GetSteps().GetCurrentIndex(), 1);
    std::string text = testsupport::ReadFile(path);
    EXPECT_NE(text.find("Current=S1\r\n"), std::string::npos);
    EXPECT_TRUE(shell.fileRequests.empty());
}

// IsCommandEnabled returns an optional that is empty for an unknown id. With an empty history,
// undo and redo each beep. Print setup sends hint 6 and refresh hint 0, both with a null pointer,
// and frame making disables image export.
TEST_F(Document, CommandStatesAndUndoBeep)
{
    NewOfKind(ids::kKindImagePrint);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdNextStep), true);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdPrevStep), false);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdFirstStep), false);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdExportImage), true);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdUndo), false);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdPrintSetup), false);
    EXPECT_EQ(doc->IsCommandEnabled(12345), std::nullopt);
    doc->OnCommand(ids::kCmdUndo);
    doc->OnCommand(ids::kCmdRedo);
    EXPECT_EQ(shell.beeps, 2);
    observer.hints.clear();
    doc->OnCommand(ids::kCmdPrintSetup);
    doc->OnCommand(ids::kCmdRefresh);
    EXPECT_EQ(observer.hints, (std::vector<std::pair<int, void*>>{{6, nullptr}, {0, nullptr}}));
    NewOfKind(ids::kKindFrameMaking);
    EXPECT_EQ(doc->IsCommandEnabled(ids::kCmdExportImage), false);
}

// HitTest maps the point from the view to sheet coordinates and returns the object of the last
// place holding it. The view is 200 pixels for a 100-unit sheet, so (160,160) maps to (30,30),
// inside both places, giving b. (250,250) maps to (75,75), just outside b.
TEST_F(Document, HitTestFindsTheTopmostPlaceWithAnObject)
{
    CObj* a = doc->CreateObject("Image", std::string("a"));
    CObj* b = doc->CreateObject("Text", std::string("b"));
    CSheet& sheet = doc->GetSheet();
    sheet.SetRect(CRect(0, 0, 99, 99));
    sheet.AddPlace(CRect(0, 0, 49, 49), a);
    sheet.AddPlace(CRect(25, 25, 74, 74), b);
    sheet.AddPlace(CRect(0, 0, 99, 99), nullptr);  // places without object are ignored
    CRect view(100, 100, 299, 299);                 // twice the size
    EXPECT_EQ(sheet.HitTest({110, 110}, view), a);
    EXPECT_EQ(sheet.HitTest({160, 160}, view), b);  // the later place is on top
    EXPECT_EQ(sheet.HitTest({199, 199}, view), b);
    EXPECT_EQ(sheet.HitTest({250, 250}, view), nullptr);
    EXPECT_EQ(sheet.HitTest({50, 50}, view), nullptr);
    sheet.SetRect(CRect(0, 0, -1, 5));               // no extent
    EXPECT_EQ(sheet.HitTest({110, 110}, view), nullptr);
}
