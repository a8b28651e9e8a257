#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QTabBar>
#include <QTest>

#include "app/objmanager.h"
#include "app/step.h"
#include "app/undo.h"
#include "ui/ctlview.h"
#include "ui/guidetext.h"
#include "ui/paneldialogs.h"
#include "ui/panels.h"
#include "ui/standindlg.h"
#include "ui/tests/program_fixture.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

CPanel& PanelAt(PanelObj& obj, std::size_t i) { return (*obj.GetPanels())[i]; }

// A panel whose window cannot be made.
class BrokenPanel : public TestPanel {
public:
    bool Create(QWidget*) override { return false; }
};

TEST(PanelDialogs, MadeByNameOnFirstShowKeptAndReleased)
{
    EnsureApp();
    RegisterTestPanels();
    RegisterPanelDialog("CBrokenDlg", [] { return std::make_unique<BrokenPanel>(); });
    CPanelList list;
    CPanel& good = list.Add("select", "Choose an image", "CTestDlg");
    CPanel& broken = list.Add("edit", "Adjustment", "CBrokenDlg");
    CPanel& missing = list.Add("frame", "Print frame", "CNoSuchDlg");
    CObj obj(nullptr);
    auto pane = std::make_unique<QWidget>();
    CPanelDialogs dialogs;
    EXPECT_EQ(dialogs.Find(good), nullptr);
    ASSERT_TRUE(dialogs.Show(good, pane.get(), CRect(0, 0, 100, 80), &obj));
    auto* dialog = static_cast<TestPanel*>(dialogs.Find(good));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), pane.get());
    EXPECT_TRUE(dialog->isVisibleTo(pane.get()));
    EXPECT_EQ(dialog->GetObject(), &obj);
    EXPECT_EQ(dialog->activations, 1);
    dialogs.Move(good, CRect(5, 6, 50, 40));
    EXPECT_EQ(dialog->pos(), QPoint(5, 6));
    dialogs.Hide(good);
    EXPECT_FALSE(dialog->isVisibleTo(pane.get()));
    EXPECT_EQ(dialog->GetObject(), nullptr);
    // Shown again: the same dialog.
    ASSERT_TRUE(dialogs.Show(good, pane.get(), CRect(0, 0, 100, 80), &obj));
    EXPECT_EQ(dialogs.Find(good), dialog);
    EXPECT_EQ(dialog->activations, 2);
    // A panel of another list gets a dialog of its own, even for the same command and name.
    CPanelList other;
    CPanel& twin = other.Add("select", "Choose an image", "CTestDlg");
    ASSERT_TRUE(dialogs.Show(twin, pane.get(), CRect(0, 0, 100, 80), &obj));
    EXPECT_NE(dialogs.Find(twin), dialog);
    EXPECT_FALSE(dialogs.Show(broken, pane.get(), CRect(), &obj));
    EXPECT_FALSE(dialogs.Show(missing, pane.get(), CRect(), &obj));
    EXPECT_EQ(dialogs.Find(missing), nullptr);

    dialogs.Clear();
    EXPECT_EQ(dialogs.Find(good), nullptr);
    EXPECT_TRUE(pane->findChildren<TestPanel*>().empty());
    // A pane that goes first takes its dialogs along; they are not deleted twice.
    ASSERT_TRUE(dialogs.Show(good, pane.get(), CRect(0, 0, 100, 80), &obj));
    pane.reset();
    EXPECT_EQ(dialogs.Find(good), nullptr);
    dialogs.Clear();
    RegisterPanelDialog("CBrokenDlg", {});
}

TEST(ControlPane, ShowsATabPerPanelAndThePanelOfTheStep)
{
    Program p;
    CCtlView& view = *p.Frame().ControlView();
    PanelObj* obj = p.AddObject("Picture", {"select", "edit", "frame"});
    ASSERT_TRUE(view.ShowPanelsFor("EDIT", obj));
    EXPECT_EQ(view.Tabs()->count(), 3);
    EXPECT_EQ(view.Tabs()->currentIndex(), 1);
    EXPECT_EQ(view.GetCurrentPanel(), &PanelAt(*obj, 1));
    TestPanel* panel = p.PanelOf(PanelAt(*obj, 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetObject(), obj);
    EXPECT_NE(panel->GetPendingSnapshot(), nullptr);

    // A command no panel answers shows the first panel.
    ASSERT_TRUE(view.ShowPanelsFor("print", obj));
    EXPECT_EQ(view.Tabs()->currentIndex(), 0);
    EXPECT_EQ(panel->GetObject(), nullptr);  // the hidden panel let its object go

    // Choosing a tab shows its panel once the tab bar is done.
    view.Tabs()->setCurrentIndex(2);
    Program::Settle();
    EXPECT_EQ(view.GetCurrentPanel(), &PanelAt(*obj, 2));

    // An object without panels: message 61492 naming the command, and no panel left showing.
    TestPanel* shown = p.PanelOf(PanelAt(*obj, 2));
    PanelObj bare(&p.Doc(), {});
    p.messages.clear();
    EXPECT_FALSE(view.ShowPanelsFor("mystery", &bare));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].id, sid::kPanelMissing);
    EXPECT_EQ(view.GetCurrentPanel(), nullptr);
    EXPECT_FALSE(shown->isVisibleTo(&view));
    EXPECT_EQ(shown->GetObject(), nullptr);

    ASSERT_TRUE(view.ShowPanelsFor("edit", obj));
    view.HidePanels();
    EXPECT_EQ(view.Tabs()->count(), 0);
    EXPECT_EQ(view.GetCurrentPanel(), nullptr);
    EXPECT_EQ(view.GetObject(), nullptr);
    EXPECT_EQ(view.GuideLine()->GetTextId(), CGuideText::kInitialId);
}

// The guide bar follows the tabs: a tab that is a step of the document makes it current, so
// Next goes on from there; a tab without a step only shows its panel.
TEST(ControlPane, ATabThatIsAStepMakesTheStepCurrent)
{
    Program p;
    CCtlView& view = *p.Frame().ControlView();
    PanelObj* obj = p.AddObject("Picture", {"select", "transparent"});
    CStepRoot& steps = p.Doc().GetSteps();
    ASSERT_TRUE(steps.MoveStep(ids::kMoveTo, 1));  // select
    Program::Settle();
    view.Tabs()->setCurrentIndex(1);
    Program::Settle();
    EXPECT_EQ(steps.GetCurrentIndex(), 2);
    EXPECT_EQ(view.GetCurrentPanel(), &PanelAt(*obj, 1));
    EXPECT_EQ(view.Tabs()->currentIndex(), 1);
    view.Tabs()->setCurrentIndex(0);
    Program::Settle();
    EXPECT_EQ(steps.GetCurrentIndex(), 1);

    // Only the select step is in the sequence: the other tab shows its panel, the step stays.
    auto owned = std::make_unique<PanelObj>(&p.Doc(), std::vector<std::string>{"select", "edit"});
    PanelObj* single = owned.get();
    ASSERT_EQ(p.Doc().GetObjects().Add("Single", std::move(owned)), nullptr);
    steps.AddStep(single, "select", "Step select");
    ASSERT_TRUE(steps.MoveStep(ids::kMoveTo, 3));
    Program::Settle();
    view.Tabs()->setCurrentIndex(1);
    Program::Settle();
    EXPECT_EQ(steps.GetCurrentIndex(), 3);
    EXPECT_EQ(view.GetCurrentPanel(), &PanelAt(*single, 1));
}

// A guide sentence wider than the pane wraps onto more lines; the panel gives them room.
TEST(ControlPane, ALongGuideSentenceWrapsAndThePanelMakesRoom)
{
    Program p;
    CCtlView& view = *p.Frame().ControlView();
    PanelObj* obj = p.AddObject("Picture", {"select"});
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    TestPanel* panel = p.PanelOf(PanelAt(*obj, 0));
    view.resize(200, 400);
    Program::Settle();
    const int oneLine = view.GuideLineHeight();
    panel->ShowGuide(61506);  // a long status sentence of the mask editor
    Program::Settle();
    CGuideText* line = view.GuideLine();
    ASSERT_GT(line->SentenceWidth(), 2 * view.width());
    EXPECT_EQ(view.GuideLineHeight(), 2 + CGuideText::kMaxLines * line->LineHeight());
    EXPECT_GT(view.GuideLineHeight(), oneLine);
    EXPECT_EQ(line->geometry().bottom(), view.height() - 1);
    EXPECT_EQ(panel->geometry(), view.DisplayArea());
    EXPECT_LE(view.DisplayArea().bottom(), line->y());
    panel->ShowGuide(61463);
    Program::Settle();
    EXPECT_EQ(view.GuideLineHeight(), oneLine);
}

TEST(ControlPane, OneCommittedChangeIsOneUndoStep)
{
    Program p;
    CMainFrame& f = p.Frame();
    PanelObj* obj = p.AddObject("Picture", {"select", "edit"});
    obj->value = 5;
    obj->name = "before";
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    TestPanel* panel = p.PanelOf(PanelAt(*obj, 0));
    ASSERT_NE(panel, nullptr);
    obj->value = 6;
    obj->name = "after";
    obj->SetModified(true);
    panel->CommitProperty(true);
    EXPECT_TRUE(f.QueryCommand(ids::kCmdUndo).IsEnabled());
    f.ExecuteCommand(ids::kCmdUndo);
    EXPECT_EQ(obj->value, 5);
    EXPECT_EQ(obj->name, "before");
    EXPECT_FALSE(f.QueryCommand(ids::kCmdUndo).IsEnabled());
    f.ExecuteCommand(ids::kCmdRedo);
    EXPECT_EQ(obj->name, "after");

    // A commit without change files nothing.
    panel->CommitProperty(false);
    obj->SetModified(false);
    panel->CommitProperty(true);
    EXPECT_EQ(p.Doc().GetHistory().size(), 1u);
}

TEST(ControlPane, ShortcutsWorkInAPanelsTextFieldAndEnterKeepsThePanel)
{
    Program p;
    CMainFrame& f = p.Frame();
    PanelObj* obj = p.AddObject("Picture", {"select"});
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    TestPanel* panel = p.PanelOf(PanelAt(*obj, 0));
    ASSERT_NE(panel, nullptr);
    obj->value = 1;
    obj->SetModified(true);
    panel->CommitProperty(true);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    panel->edit->setFocus();
    QTest::keyClicks(panel->edit, "abc");
    EXPECT_EQ(panel->edit->text(), "abc");
    QTest::keyClick(panel->edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(obj->value, 0);                 // the main window's undo ran
    EXPECT_EQ(panel->edit->text(), "abc");    // not the field's own
    QTest::keyClick(panel->edit, Qt::Key_Insert, Qt::ShiftModifier);  // paste stays the field's
    QTest::keyClick(panel->edit, Qt::Key_Return);
    QTest::keyClick(panel->edit, Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    // Enter on a focused push button presses it, once, and the panel stays.
    int presses = 0;
    QObject::connect(panel->button, &QPushButton::clicked, [&] { ++presses; });
    panel->button->setFocus();
    QTest::keyClick(panel->button, Qt::Key_Return);
    QTest::keyClick(panel->button, Qt::Key_Escape);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(panel->isVisible());

    // A dialog that a panel opens keeps its keys: no undo behind it.
    obj->value = 2;
    obj->SetModified(true);
    panel->CommitProperty(true);
    QDialog dialog(panel);
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(obj->value, 2);
    EXPECT_EQ(f.ControlView()->GetCurrentPanel(), &PanelAt(*obj, 0));
}

TEST(ControlPane, TooltipsComeFromTheControlIdentifiers)
{
    Program p;
    PanelObj* obj = p.AddObject("Picture", {"select"});
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    TestPanel* panel = p.PanelOf(PanelAt(*obj, 0));
    ASSERT_NE(panel, nullptr);
    p.Frame().show();
    EXPECT_EQ(panel->ToolHitTest(panel->edit->geometry().center()), 2500);
    EXPECT_EQ(panel->ToolHitTest(panel->box->geometry().center()), 2501);
    EXPECT_EQ(panel->ToolHitTest(QPoint(300, 5)), -1);
    panel->box->hide();
    EXPECT_EQ(panel->ToolHitTest(panel->box->geometry().center()), -1);

    // Controls arranged inside a group box have their tooltips too; the box's own area has none.
    auto* group = new QGroupBox("Group", panel);
    group->setGeometry(10, 80, 200, 80);
    auto* inner = new QLineEdit(group);
    SetCtrlId(inner, 2502);
    inner->setGeometry(10, 30, 100, 24);
    group->show();
    EXPECT_EQ(panel->ToolHitTest(group->mapToParent(inner->geometry().center())), 2502);
    EXPECT_EQ(panel->ToolHitTest(group->mapToParent(QPoint(180, 70))), -1);
}

TEST(ControlPane, GuideSentencesArePostedAndTheGuideLineCanHide)
{
    Program p;
    CCtlView& view = *p.Frame().ControlView();
    PanelObj* obj = p.AddObject("Picture", {"select"});
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    TestPanel* panel = p.PanelOf(PanelAt(*obj, 0));
    panel->ShowGuide(61463);
    EXPECT_NE(view.GuideLine()->GetTextId(), 61463u);  // not before the event loop runs
    Program::Settle();
    EXPECT_EQ(view.GuideLine()->GetTextId(), 61463u);

    view.resize(320, 400);
    int withGuide = view.DisplayArea().bottom();
    view.ShowGuideText(false);
    EXPECT_FALSE(view.GuideLine()->isVisible());
    EXPECT_EQ(view.DisplayArea().bottom(), withGuide + view.GuideLineHeight());
    EXPECT_EQ(panel->geometry(), view.DisplayArea());
}

TEST(ControlPane, TheStandInPanelChangesTheCaptionUndoably)
{
    RegisterUiPanels();
    Program p;
    CMainFrame& f = p.Frame();
    auto owned = std::make_unique<PanelObj>(&p.Doc(), std::vector<std::string>{"property"}, "CTextDlg");
    PanelObj* obj = owned.get();
    obj->SetCaption("Greeting");
    p.Doc().GetObjects().Add("Text1", std::move(owned));
    ASSERT_TRUE(f.ControlView()->ShowPanelsFor("property", obj));
    auto* panel = dynamic_cast<CStandInDlg*>(f.ControlView()->DialogOf(PanelAt(*obj, 0)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CaptionEdit()->text(), "Greeting");
    panel->CaptionEdit()->setText("Happy birthday");
    emit panel->CaptionEdit()->editingFinished();
    EXPECT_EQ(obj->GetCaption(), "Happy birthday");
    f.ExecuteCommand(ids::kCmdUndo);
    EXPECT_EQ(obj->GetCaption(), "Greeting");
    EXPECT_EQ(panel->CaptionEdit()->text(), "Greeting");
    f.ExecuteCommand(ids::kCmdRedo);
    EXPECT_EQ(panel->CaptionEdit()->text(), "Happy birthday");
}

}  // namespace
