/*
 * Drives the real template panel and the frame-saving dialog against content folders made on disk
 * for each test. ContentFixture writes two template categories, each holding one tiny template
 * with its preview, plus a bundled and a user frame folder. It also writes their base folders into
 * the program's machine hive file. RealPanels registers the real template dialog and puts the test
 * panels back when destroyed, so it must live only for the test that needs it. The tests check
 * what the panel lists, what opening a template does to the steps, title and recent files, and
 * which group the save dialog preselects.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "app/step.h"
#include "content/contentkinds.h"
#include "imaging/imageobj.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/ctlview.h"
#include "ui/guidebar.h"
#include "ui/guidetext.h"
#include "ui/imagesavedlg.h"
#include "ui/kolajuview.h"
#include "ui/paneldialogs.h"
#include "ui/templatedlg.h"
#include "ui/tests/program_fixture.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

// One placed image and two steps, select then print. After opening, the document's steps are the
// template step followed by these two, which is the count of three checked below.
const char* kTinyTemplate =
    "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n\n[P1]\nObject=Photo\nViewport=100,100,700,600\n\n"
    "[Photo]\nType=Image\nCaption=A\n\n"
    "[Step]\nStep=S1,S2\nCurrent=S1\n\n[S1]\nCommand=select\nCaption=Choose image A\nObject=Photo\n\n"
    "[S2]\nCommand=print\nCaption=Print\n";

// Content folders of our own: two template categories and two frame groups.
struct ContentFixture {
    // In the first test it is built before Program::Start, so the hive already names these folders
    // when the program starts.
    explicit ContentFixture(const std::string& machineHive)
    {
        for (const char* category : {"seal", "card"}) {
            std::string folder = dir / ("Template/" + std::string(category));
            platform::MakeFolders(folder);
            QImage preview(40, 30, QImage::Format_RGB32);
            preview.fill(Qt::darkCyan);
            // Tiny.bmp is the preview the thumbnail list shows, and opening it opens the Tiny.KJU
            // beside it, as the first test does.
            preview.save(QString::fromStdString(folder + "/Tiny.bmp"));
            testsupport::WriteFile(folder + "/Tiny.KJU", kTinyTemplate);
        }
        platform::MakeFolders(dir / "Frames/simple");
        platform::MakeFolders(dir / "MyFrames");
        // One template base and two frame bases. The second frame base, MyFrames, is where the
        // save dialog puts the user's own groups.
        testsupport::WriteFile(machineHive,
                               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvo Corporation\\Kolaju\\2.0\\Template]\n"
                               "\"BaseDir1\"=\"" + (dir / "Template") + "\"\n\n"
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvo Corporation\\Kolaju\\2.0\\Frames]\n"
                               "\"BaseDir1\"=\"" + (dir / "Frames") + "\"\n\"BaseDir2\"=\"" + (dir / "MyFrames") + "\"\n");
    }
    // The only data member, so it already exists when the constructor body writes into it. Its
    // folder goes with the fixture.
    testsupport::TempDir dir;
};

// The real template panel and content objects for one test.
struct RealPanels {
    RealPanels()
    {
        RegisterImageObjects();
        RegisterContentKinds();
        // Registers the real CTemplateDlg for the template step's panel. The destructor restores
        // the test panels for later tests.
        RegisterPanelDialog("CTemplateDlg", [] { return std::make_unique<CTemplateDlg>(); });
    }
    ~RealPanels() { RegisterTestPanels(); }
};

CTemplateDlg* TemplatePanel(Program& p)
{
    // Null when the current panel is not a template dialog, which the callers assert against.
    return dynamic_cast<CTemplateDlg*>(p.Frame().ControlView()->GetCurrentDialog());
}

TEST(TemplatePanel, ShowsTheCategoryAndOpensThePickedTemplate)
{
    Program p(ids::kKindSeal, false);
    ContentFixture content(p.settings.MachineHive());
    RealPanels real;
    CommandLine cl;
    cl.showSplash = false;
    ASSERT_TRUE(p.Start(cl));
    CTemplateDlg* dlg = TemplatePanel(p);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->CategoryBox()->count(), 2);
    // The program was started with the seal kind, and the seal category is the one shown first.
    EXPECT_EQ(dlg->CategoryBox()->currentText(), "seal");
    ASSERT_NE(dlg->Thumbnails()->GetFolder(), nullptr);
    EXPECT_EQ(dlg->Thumbnails()->GetItemCount(), 1);
    EXPECT_EQ(p.Frame().ControlView()->GuideLine()->GetTextId(), sid::kGuideTemplate);

    // Another category becomes the template object's.
    int card = dlg->CategoryBox()->findText("card");
    // The choice is written into the document's template object. That is why returning to the
    // template step later still shows "card".
    dlg->SelectCategory(card);
    EXPECT_EQ(p.Doc().GetTemplateObj()->AsTemplate()->GetCategory(), "card");

    ASSERT_TRUE(dlg->OpenTemplate(content.dir / "Template/card/Tiny.bmp"));
    Program::Settle();
    CStepRoot& steps = p.Doc().GetSteps();
    ASSERT_EQ(steps.size(), 3u);  // the template step, then the template's own
    // Index 1 is the template's own current step S1, after the template step at 0.
    EXPECT_EQ(steps.GetCurrentIndex(), 1);
    EXPECT_EQ(steps[1].m_caption, "Choose image A");
    EXPECT_TRUE(p.Doc().GetPathName().empty());  // untitled: saving never overwrites the template
    EXPECT_TRUE(p.app->RecentFiles().Paths().empty());
    EXPECT_EQ(p.Frame().GuideBar()->GetSteps(), &steps);
    EXPECT_TRUE(p.Frame().GuideBar()->BackButton()->isEnabled());

    // Back to the template step: the category chosen last is still shown.
    p.Frame().ExecuteCommand(ids::kCmdFirstStep);
    // The pointer is looked up again after the step change instead of reusing the earlier one.
    dlg = TemplatePanel(p);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->CategoryBox()->currentText(), "card");
}

TEST(FrameSaving, StartsOnTheUsersOwnGroupsNameAndNewGroup)
{
    Program p(ids::kKindSeal, false);
    ContentFixture content(p.settings.MachineHive());
    NullShell shell;
    // The group the dialog makes when the user has none. Its name comes from a text resource, so
    // it follows the language.
    const std::string myFrames = content.dir / ("MyFrames/" + Ss(Text(sid::kMyFramesGroup)));
    {
        // No group of the user's own yet: one is made for the frames the user saves.
        CImageSaveDlg dlg(nullptr, content.dir / "Frames/simple/Rose.bmp", shell);
        // Two groups: the bundled "simple" and the one just made under MyFrames.
        ASSERT_EQ(dlg.GroupBox()->count(), 2);
        EXPECT_EQ(Ss(dlg.GroupBox()->currentData().toString()), myFrames);
        EXPECT_TRUE(platform::IsFolder(myFrames));
        EXPECT_EQ(dlg.NameEdit()->text(), "Rose");
        EXPECT_TRUE(dlg.OkButton()->isEnabled());
        ASSERT_NE(dlg.Thumbnails()->GetFolder(), nullptr);
        dlg.NameEdit()->setText("Ro:se");
        // A colon makes the name unusable, so OK is turned off.
        EXPECT_FALSE(dlg.OkButton()->isEnabled());
        // Adds MyFrames/Mine, giving the three groups the loop below expects.
        ASSERT_TRUE(dlg.Model().NewGroup(shell, "Mine"));
        EXPECT_TRUE(platform::IsFolder(content.dir / "MyFrames/Mine"));
    }
    // A bundled group saved to last gives way to one of the user's own; the user's own group
    // saved to last stays, whichever is listed first.
    for (const std::string& last : std::vector<std::string>{"simple", "Mine", Ss(Text(sid::kMyFramesGroup))}) {
        {
            // The guard spans only the write. The dialog is built after it has ended.
            RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
            WriteRegistryString("Settings", "LastSavedFrameGroup", last);
        }
        CImageSaveDlg dlg(nullptr, content.dir / "frame.bmp", shell);
        EXPECT_EQ(dlg.GroupBox()->count(), 3);
        const std::string chosen = Ss(dlg.GroupBox()->currentData().toString());
        // A bundled last group gives way. Only the MyFrames/ prefix is checked because either of
        // the user's groups may be listed first.
        if (last == "simple") EXPECT_EQ(chosen.rfind(content.dir / "MyFrames/", 0), 0u) << chosen;
        else EXPECT_EQ(chosen, content.dir / ("MyFrames/" + last));
    }
}

}  // namespace
