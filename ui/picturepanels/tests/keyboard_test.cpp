// Without a mouse: every choice in a thumbnail grid made with the arrows and Enter, the steps
// gone through with the step keys, Tab reaching the guide bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/document.h"
#include "app/ids.h"
#include "app/paths.h"
#include "app/step.h"
#include "imaging/imageobj.h"
#include "maskedit/tool.h"
#include "maskedit/ui/maskediting.h"
#include "maskedit/ui/paintview.h"
#include "maskedit/ui/transparentdlg.h"
#include "platform/fsutil.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/controls.h"
#include "ui/guidebar.h"
#include "ui/picturepanels/imagecorrectdlg.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/sealdlg.h"
#include "ui/picturepanels/tests/panels_fixture.h"
#include "ui/templatedlg.h"

namespace {

// Drives the program's window from the keyboard, as the user's keys reach it.
struct Keys {
    explicit Keys(PanelsProgram& prog) : p(prog)
    {
        CMainFrame& f = p.p.Frame();
        f.activateWindow();
        active = QTest::qWaitForWindowActive(&f);
    }
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &p.p.Frame();
        QTest::keyClick(to, Qt::Key(key), mods);
        Program::Settle();
    }
    // Tab until the widget has the focus; false when a round of the window does not reach it.
    bool TabTo(const QWidget* target)
    {
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) Press(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }
    // In the grid that has the focus: the item with that file name marked and chosen.
    bool Choose(CThumbnailWnd* grid, const std::string& name)
    {
        CItem* wanted = ItemNamed(grid, name);
        if (!wanted || !TabTo(grid)) return false;
        Press(Qt::Key_Home);
        for (int i = 0; i < grid->GetItemCount() && grid->GetFolder()->GetItem(grid->GetFocusIndex()) != wanted; ++i)
            Press(Qt::Key_Right);
        Press(Qt::Key_Return);
        return true;
    }
    // Types a folder into the select panel's folder box and opens it with Enter.
    bool OpenFolder(CImageSelectDlg* select, const std::string& folder)
    {
        if (!select || !TabTo(select->FolderBox())) return false;
        select->FolderBox()->lineEdit()->selectAll();
        QTest::keyClicks(select->FolderBox(), QString::fromStdString(folder));
        Press(Qt::Key_Return);
        return select->Thumbnails()->GetItemCount() > 0;
    }
    int Step() { return p.p.Doc().GetSteps().GetCurrentIndex(); }
    std::string Command() { return p.p.Doc().GetSteps().GetCurrent()->m_command; }

    PanelsProgram& p;
    bool active = false;
};

TEST(Keyboard, ATemplateAPhotoAFrameAndAMaskShapeChosenAndEveryStepTakenByKeys)
{
    testsupport::TempDir dir;
    const std::string photos = dir / "Photos";
    platform::MakeFolders(photos);
    for (int i = 1; i <= 3; ++i) WritePhoto(photos + "/Photo" + std::to_string(i) + ".jpg", 320, 240, i);

    {
        PanelsProgram prog;
        Keys keys(prog);
        ASSERT_TRUE(keys.active);
        // The template panel: the first step.
        auto* templates = prog.Panel<CTemplateDlg>();
        ASSERT_NE(templates, nullptr);
        ASSERT_TRUE(keys.Choose(templates->Thumbnails(), "Hearts.jpg"));
        CStepRoot& steps = prog.p.Doc().GetSteps();
        ASSERT_GT(steps.size(), 3u);
        EXPECT_EQ(keys.Command(), "select");

        // A photo: the folder typed, the second photo chosen in the grid.
        ASSERT_TRUE(keys.OpenFolder(prog.Panel<CImageSelectDlg>(), photos));
        ASSERT_TRUE(keys.Choose(prog.Panel<CImageSelectDlg>()->Thumbnails(), "Photo2.jpg"));
        CImageObj* photo = prog.StepObject();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->GetPath(), photos + "/Photo2.jpg");

        // On through the steps with Alt+Right; a frame chosen on its way.
        const int first = keys.Step();
        int frames = 0;
        while (steps.CanMoveNext() && steps[std::size_t(keys.Step() + 1)].m_command != "print") {
            const int before = keys.Step();
            keys.Press(Qt::Key_Right, Qt::AltModifier);
            ASSERT_EQ(keys.Step(), before + 1) << "from " << steps[std::size_t(before)].m_command;
            if (auto* seal = prog.Panel<CSealDlg>(); seal && prog.StepObject() == photo) {
                ASSERT_GT(seal->Thumbnails()->GetItemCount(), 1);
                ASSERT_TRUE(keys.Choose(seal->Thumbnails(), GetFileNamePart(seal->Thumbnails()->GetFolder()->GetItem(1)->GetPath())));
                ASSERT_NE(photo->GetFrame(false), nullptr);
                EXPECT_EQ(photo->GetFrame(false)->GetPath(), seal->Thumbnails()->GetFolder()->GetItem(1)->GetPath());
                ++frames;
            }
        }
        EXPECT_EQ(frames, 1);
        const int last = keys.Step();
        EXPECT_GT(last, first + 1);
        // Back to the photo's step with Alt+Left, one step a key; Ctrl+Page keys do the same.
        for (int i = last; i > first; --i) {
            keys.Press(Qt::Key_Left, Qt::AltModifier);
            ASSERT_EQ(keys.Step(), i - 1);
        }
        keys.Press(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(keys.Step(), first + 1);
        keys.Press(Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(keys.Step(), first);
        EXPECT_EQ(photo->GetPath(), photos + "/Photo2.jpg");

        // Tab reaches the guide bar's buttons, and Enter there goes on.
        CGuideBar* bar = prog.p.Frame().GuideBar();
        ASSERT_TRUE(keys.TabTo(bar->NextButton()));
        keys.Press(Qt::Key_Return);
        EXPECT_EQ(keys.Step(), first + 1);
        ASSERT_TRUE(keys.TabTo(bar->BackButton()));
        keys.Press(Qt::Key_Space);
        EXPECT_EQ(keys.Step(), first);
    }

    // A frame of one's own: a photo chosen, then a cut-out shape, by the keys alone.
    PanelsProgram prog(false);
    prog.p.ui.startDialogHook = [] { return ids::kKindFrameMaking; };
    RegisterMaskEditing([] { return true; });
    ASSERT_TRUE(prog.Start());
    Keys keys(prog);
    ASSERT_TRUE(keys.active);
    ASSERT_TRUE(keys.OpenFolder(prog.Panel<CImageSelectDlg>(), photos));
    ASSERT_TRUE(keys.Choose(prog.Panel<CImageSelectDlg>()->Thumbnails(), "Photo1.jpg"));
    keys.Press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(keys.Command(), "transparent");
    auto* transparent = prog.Panel<CImageTransparentDlg>();
    ASSERT_NE(transparent, nullptr);
    CThumbnailWnd* shapes = transparent->Shapes();
    ASSERT_GT(shapes->GetItemCount(), 1);
    ASSERT_TRUE(keys.Choose(shapes, GetFileNamePart(shapes->GetFolder()->GetItem(1)->GetPath())));
    CPaintView* view = nullptr;
    for (QWidget* w : prog.p.Frame().findChildren<QWidget*>())
        if (auto* v = dynamic_cast<CPaintView*>(w)) view = v;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetTool(), nullptr);
    EXPECT_EQ(view->GetTool()->Kind(), ToolKind::Pattern);
    EXPECT_EQ(shapes->GetSelection(), shapes->GetFolder()->GetItem(1));
}

}  // namespace
