// The picture panels in the program with its windows, on the bundled content of the build
// tree: folders and recent folders, choosing pictures, the adjustment panel's commits and
// turns, the frame panel's groups, targets and frames, each change as one undo step.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "app/document.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/step.h"
#include "imaging/imageobj.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "resources/strings.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/controls.h"
#include "ui/guidetext.h"
#include "ui/paneldialogs.h"
#include "ui/picturepanels/imagecorrectdlg.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/picturepanelids.h"
#include "ui/picturepanels/sealdlg.h"
#include "ui/picturepanels/tests/panels_fixture.h"
#include "ui/kolajuview.h"
#include "ui/repeatbutton.h"

namespace {

unsigned Guide(PanelsProgram& prog)
{
    Program::Settle();
    return prog.p.Frame().ControlView()->GuideLine()->GetTextId();
}

// A double click on an item of the grid, as the mouse gives it: press, release, double click.
void DoubleClick(CThumbnailWnd* thumbs, CItem* item)
{
    const CTileLayout layout(thumbs->viewport()->width(), thumbs->viewport()->height());
    const CRect tile = layout.Tile(thumbs->GetFolder()->IndexOf(item));
    const QPoint at(tile.left + 40, tile.top + 40);
    QTest::mousePress(thumbs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(thumbs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(thumbs->viewport(), Qt::LeftButton, {}, at);
    Program::Settle();
}

// "Print a photo" on its select step, showing a folder of photos P1.jpg, P2.jpg, ...
struct PrintAPhoto : PanelsProgram {
    explicit PrintAPhoto(int photos) : PanelsProgram(false)
    {
        p.ui.startDialogHook = [] { return ids::kKindImagePrint; };
        dlg = Start() ? Panel<CPaintSelectDlg>() : nullptr;
        for (int i = 1; i <= photos; ++i) WritePhoto(dir / ("P" + std::to_string(i) + ".jpg"), 400, 300, i);
        opened = dlg && dlg->OpenFolder(dir.Path());
    }
    testsupport::TempDir dir;
    CPaintSelectDlg* dlg = nullptr;
    bool opened = false;
};

TEST(SelectPanel, FoldersAndTheRecentList)
{
    Sticker s;
    ASSERT_TRUE(s.opened);
    CImageSelectDlg* dlg = s.Select();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Guide(s), ppsid::kGuideChooseImage);

    // The first run, with no recent folder yet, shows the bundled sample photos.
    const std::string samples = BuildContent() + "/Samples";
    ASSERT_GT(dlg->FolderBox()->count(), 0);
    EXPECT_EQ(dlg->FolderBox()->itemText(0).toStdString(), samples);
    EXPECT_GT(dlg->Thumbnails()->GetItemCount(), 0);
    ASSERT_EQ(dlg->RecentFolders().Folders(), std::vector<std::string>{samples});

    // An empty folder is shown but not remembered.
    platform::MakeFolders(s.dir / "Empty");
    ASSERT_TRUE(dlg->OpenFolder(s.dir / "Empty"));
    EXPECT_EQ(dlg->Thumbnails()->GetItemCount(), 0);
    EXPECT_EQ(dlg->RecentFolders().Folders().size(), 1u);

    ASSERT_TRUE(dlg->OpenFolder(s.photos));
    EXPECT_EQ(dlg->Thumbnails()->GetItemCount(), 3);
    ASSERT_EQ(dlg->RecentFolders().Folders().size(), 2u);
    EXPECT_EQ(dlg->FolderBox()->itemText(0).toStdString(), s.photos);
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        EXPECT_EQ(ReadRegistryString("Recent Image Folders", "Folder1", nullptr).value_or(""), s.photos);
    }

    // Not a folder: message 61509 naming it; the shown folder stays.
    s.p.messages.clear();
    EXPECT_FALSE(dlg->OpenFolder(s.dir / "Gone"));
    ASSERT_EQ(s.p.messages.size(), 1u);
    EXPECT_EQ(s.p.messages[0].id, ppsid::kCannotOpenFolder);
    EXPECT_NE(s.p.messages[0].text.find(s.dir / "Gone"), std::string::npos);
    EXPECT_EQ(dlg->Thumbnails()->GetFolder()->GetPath(), s.photos);

    // A recent folder that has gone leaves the list when it is chosen.
    const std::string other = s.dir / "Other";
    platform::MakeFolders(other);
    WritePhoto(other + "/Sea.jpg", 320, 240, 1);
    ASSERT_TRUE(dlg->OpenFolder(other));
    ASSERT_EQ(dlg->FolderBox()->count(), 3);
    testsupport::RemoveTree(other);
    s.p.messages.clear();
    dlg->OnFolderSelected(0);
    EXPECT_EQ(s.p.messages.size(), 1u);
    ASSERT_EQ(dlg->FolderBox()->count(), 2);
    EXPECT_EQ(dlg->FolderBox()->itemText(0).toStdString(), s.photos);

    // A typed path opened with Enter.
    ASSERT_TRUE(dlg->OpenFolder(s.dir / "Empty"));
    dlg->FolderBox()->setEditText(QString::fromStdString(s.photos));
    QTest::keyClick(dlg->FolderBox(), Qt::Key_Return);
    EXPECT_EQ(dlg->Thumbnails()->GetFolder()->GetPath(), s.photos);

    // The list survives the panel: a panel made anew (as by the next program) reads it back.
    std::unique_ptr<CCtlDialog> made = CreatePanelDialog("CImageSelectDlg");
    auto* fresh = dynamic_cast<CImageSelectDlg*>(made.get());
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(fresh->Create(s.p.Frame().ControlView()));
    fresh->SetObject(dlg->GetObject());
    fresh->Activate(true);
    EXPECT_EQ(fresh->FolderBox()->itemText(0).toStdString(), s.photos);
    EXPECT_EQ(fresh->Thumbnails()->GetItemCount(), 3);
    fresh->Activate(false);
}

TEST(SelectPanel, AChosenPictureIsOneUndoStepAndADoubleClickGoesOn)
{
    Sticker s;
    ASSERT_TRUE(s.opened);
    CImageObj* photo = s.StepObject();
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->HasPicture());
    const std::size_t before = s.HistorySize();
    ASSERT_TRUE(s.Choose(2));
    EXPECT_TRUE(photo->HasPicture());
    EXPECT_EQ(photo->GetPath(), s.photos + "/Photo2.jpg");
    EXPECT_EQ(s.HistorySize(), before + 1);
    EXPECT_EQ(Guide(s), ppsid::kGuideChosen);
    s.Command(ids::kCmdUndo);
    EXPECT_FALSE(photo->HasPicture());
    s.Command(ids::kCmdRedo);
    EXPECT_EQ(photo->GetPath(), s.photos + "/Photo2.jpg");

    // A file that cannot be read: a message naming it and saying why; the photo already in
    // the place stays, its thumbnail selected again, and no step is added.
    testsupport::WriteFile(s.photos + "/Broken.jpg", "not a picture");
    const std::string photo1 = testsupport::ReadFile(s.photos + "/Photo1.jpg");
    testsupport::WriteFile(s.photos + "/Cut.jpg", photo1.substr(0, photo1.size() * 2 / 3));
    CImageSelectDlg* dlg = s.Select();
    dlg->Thumbnails()->Refresh();
    s.p.messages.clear();
    const std::size_t steps = s.HistorySize();
    dlg->Thumbnails()->SetSelection(ItemNamed(dlg->Thumbnails(), "Broken.jpg"));
    ASSERT_EQ(s.p.messages.size(), 1u);
    EXPECT_EQ(s.p.messages[0].id, ppsid::kCannotOpenImage);
    EXPECT_NE(s.p.messages[0].text.find("\"Broken.jpg\""), std::string::npos) << s.p.messages[0].text;
    EXPECT_NE(s.p.messages[0].text.find(LoadString(61530)), std::string::npos) << s.p.messages[0].text;
    EXPECT_EQ(photo->GetPath(), s.photos + "/Photo2.jpg");
    EXPECT_EQ(s.HistorySize(), steps);
    EXPECT_EQ(dlg->Thumbnails()->GetSelection(), ItemNamed(dlg->Thumbnails(), "Photo2.jpg"));

    // A damaged file that loads in part is chosen, with a warning that says so.
    s.p.messages.clear();
    dlg->Thumbnails()->SetSelection(ItemNamed(dlg->Thumbnails(), "Cut.jpg"));
    ASSERT_EQ(s.p.messages.size(), 1u);
    EXPECT_EQ(s.p.messages[0].id, 61526u);
    EXPECT_EQ(photo->GetPath(), s.photos + "/Cut.jpg");
    EXPECT_EQ(s.HistorySize(), steps + 1);
    s.Command(ids::kCmdUndo);
    EXPECT_EQ(photo->GetPath(), s.photos + "/Photo2.jpg");

    // A double click chooses the picture and goes to the next step.
    CThumbnailWnd* thumbs = dlg->Thumbnails();
    const int step = s.p.Doc().GetSteps().GetCurrentIndex();
    DoubleClick(thumbs, ItemNamed(thumbs, "Photo1.jpg"));
    EXPECT_EQ(photo->GetPath(), s.photos + "/Photo1.jpg");
    EXPECT_EQ(s.p.Doc().GetSteps().GetCurrentIndex(), step + 1);
    EXPECT_NE(s.Panel<CImageCorrectDlg>(), nullptr);
}

// "Print a photo" goes from choosing straight to printing; a double click chooses the photo
// and goes on to adjusting it, as in every other document, and prints nothing.
TEST(SelectPanel, ADoubleClickInPrintAPhotoGoesOnToTheAdjustment)
{
    PrintAPhoto prog(1);
    ASSERT_TRUE(prog.opened);
    DoubleClick(prog.dlg->Thumbnails(), ItemNamed(prog.dlg->Thumbnails(), "P1.jpg"));
    EXPECT_EQ(prog.StepObject()->GetPath(), prog.dir / "P1.jpg");
    EXPECT_NE(prog.Panel<CImageCorrectDlg>(), nullptr);
    EXPECT_EQ(prog.p.Doc().GetSteps().GetCurrent()->m_command, "select");
    EXPECT_TRUE(prog.p.messages.empty());  // no print was tried
    EXPECT_TRUE(prog.p.Doc().GetSteps().CanMoveNext());  // Next still prints
}

TEST(SelectPanel, TheSinglePictureAsksBeforeAChangedPictureIsReplaced)
{
    PrintAPhoto prog(2);
    ASSERT_TRUE(prog.opened);
    CPaintSelectDlg* dlg = prog.dlg;
    const testsupport::TempDir& dir = prog.dir;
    CImageObj* obj = prog.StepObject();
    ASSERT_NE(obj, nullptr);

    // Unchanged: loaded without a question; the history is emptied.
    dlg->Thumbnails()->SetSelection(ItemNamed(dlg->Thumbnails(), "P1.jpg"));
    EXPECT_EQ(obj->GetPath(), dir / "P1.jpg");
    EXPECT_TRUE(prog.p.messages.empty());
    EXPECT_FALSE(obj->IsModified());
    EXPECT_TRUE(prog.p.Doc().IsModified());
    EXPECT_EQ(prog.HistorySize(), 0u);

    // Changed, and the question answered Cancel: the old picture and its thumbnail stay.
    obj->SetModified(true);
    prog.p.ui.messageHook = [&prog](const Message& m) {
        prog.p.messages.push_back(m);
        return MsgResult::Cancel;
    };
    dlg->Thumbnails()->SetSelection(ItemNamed(dlg->Thumbnails(), "P2.jpg"));
    ASSERT_EQ(prog.p.messages.size(), 1u);
    EXPECT_EQ(prog.p.messages[0].id, ppsid::kAskReplacePicture);
    EXPECT_EQ(prog.p.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(obj->GetPath(), dir / "P1.jpg");
    EXPECT_EQ(dlg->Thumbnails()->GetSelection(), ItemNamed(dlg->Thumbnails(), "P1.jpg"));

    // Answered OK: the new picture, unchanged, and no way back.
    prog.p.ui.messageHook = [](const Message& m) { return m.defaultButton; };
    dlg->Thumbnails()->SetSelection(ItemNamed(dlg->Thumbnails(), "P2.jpg"));
    EXPECT_EQ(obj->GetPath(), dir / "P2.jpg");
    EXPECT_FALSE(obj->IsModified());
    EXPECT_EQ(prog.HistorySize(), 0u);
}

// The sticker on its adjustment step with Photo1 chosen.
struct Adjusting : Sticker {
    Adjusting()
    {
        chosen = Choose(1);
        Command(ids::kCmdNextStep);
        dlg = Panel<CImageCorrectDlg>();
        photo = StepObject();
        frame = photo ? photo->GetFrame(false) : nullptr;
    }
    bool chosen = false;
    CImageCorrectDlg* dlg = nullptr;
    CImageObj* photo = nullptr;
    CImageObj* frame = nullptr;
};

TEST(AdjustmentPanel, MovesAndZoomsBecomeOneStepWhenTheTimerFires)
{
    Adjusting a;
    ASSERT_TRUE(a.chosen);
    ASSERT_NE(a.dlg, nullptr);
    ASSERT_TRUE(a.frame && a.frame->HasPicture());  // the template's heart frame
    EXPECT_EQ(Guide(a), ppsid::kGuideAdjust);
    EXPECT_FALSE(a.dlg->NoImageText()->isVisible());
    EXPECT_EQ(a.dlg->CommitTimer().interval(), 800);
    const CRect start = a.dlg->PictureScale().GetPosition();
    const CRect frameStart = a.dlg->FrameScale().GetPosition();
    const std::size_t steps = a.HistorySize();
    const int step = a.dlg->Fit().ToSheet(5);
    ASSERT_GT(step, 0);

    a.dlg->OnButton(CPlacementDlg::kRight);
    EXPECT_TRUE(a.dlg->CommitTimer().isActive());
    EXPECT_EQ(a.photo->GetPosition().left, start.left + step);
    EXPECT_EQ(a.frame->GetPosition().left, frameStart.left + step);  // the frame goes along
    a.dlg->OnButton(CPlacementDlg::kEnlarge);
    a.dlg->OnButton(CPlacementDlg::kEnlarge);
    EXPECT_EQ(a.HistorySize(), steps);  // nothing committed yet
    const CRect moved = a.photo->GetPosition();
    EXPECT_GT(moved.Width(), start.Width());

    // Holding a repeat button: one move at the press, the next after the first delay.
    auto* left = dynamic_cast<CRepeatButton*>(a.dlg->ButtonOf(CPlacementDlg::kLeft));
    ASSERT_NE(left, nullptr);
    QTest::mousePress(left, Qt::LeftButton);
    EXPECT_EQ(a.photo->GetPosition().left, moved.left - step);
    EXPECT_TRUE(left->IsTimerRunning());
    left->OnRepeatTimer();
    EXPECT_EQ(a.photo->GetPosition().left, moved.left - 2 * step);
    QTest::mouseRelease(left, Qt::LeftButton);

    a.dlg->OnCommitTimer();
    EXPECT_FALSE(a.dlg->CommitTimer().isActive());
    EXPECT_EQ(a.HistorySize(), steps + 1);
    const CRect done = a.photo->GetPosition();
    a.Command(ids::kCmdUndo);
    EXPECT_EQ(a.photo->GetPosition(), start);
    EXPECT_EQ(a.frame->GetPosition(), frameStart);
    EXPECT_EQ(a.dlg->PictureScale().GetPosition(), start);
    a.Command(ids::kCmdRedo);
    EXPECT_EQ(a.photo->GetPosition(), done);

    // Dragging in the preview: the timer waits while the button is held.
    const QPoint centre((a.dlg->Fit().rect.left + a.dlg->Fit().rect.right) / 2,
                        (a.dlg->Fit().rect.top + a.dlg->Fit().rect.bottom) / 2);
    QTest::mousePress(a.dlg->Area(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(a.dlg->IsDragging());
    a.dlg->OnAreaMove(centre + QPoint(-20, 0));
    EXPECT_EQ(a.photo->GetPosition().left, done.left + a.dlg->Fit().ToSheet(-20));
    a.dlg->CommitTimer().start();
    a.dlg->OnCommitTimer();
    EXPECT_TRUE(a.dlg->CommitTimer().isActive());
    EXPECT_EQ(a.HistorySize(), steps + 1);
    QTest::mouseRelease(a.dlg->Area(), Qt::LeftButton, {}, centre + QPoint(-20, 0));
    EXPECT_FALSE(a.dlg->IsDragging());
    a.dlg->OnCommitTimer();
    EXPECT_EQ(a.HistorySize(), steps + 2);

    // The wheel moves sideways without limits. Undo before the timer fires files the waiting
    // change first and takes back that change alone.
    const int before = a.photo->GetPosition().left;
    a.dlg->OnWheel(120);
    EXPECT_EQ(a.photo->GetPosition().left, before - 120);
    ASSERT_TRUE(a.dlg->CommitTimer().isActive());
    a.Command(ids::kCmdUndo);
    EXPECT_FALSE(a.dlg->CommitTimer().isActive());
    EXPECT_EQ(a.HistorySize(), steps + 3);
    EXPECT_EQ(a.photo->GetPosition().left, before);
    EXPECT_TRUE(a.photo->HasPicture());
    a.Command(ids::kCmdRedo);
    EXPECT_EQ(a.photo->GetPosition().left, before - 120);

    // Leaving the panel commits what waits.
    a.dlg->OnButton(CPlacementDlg::kUp);
    a.Command(ids::kCmdNextStep);
    EXPECT_EQ(a.HistorySize(), steps + 4);
}

TEST(AdjustmentPanel, TurnsMirrorAndDefaultAreStepsOfTheirOwn)
{
    Adjusting a;
    ASSERT_TRUE(a.chosen && a.dlg && a.frame);
    const std::size_t steps = a.HistorySize();
    const CSize size = a.photo->GetPictureSize();
    a.dlg->OnButton(CPlacementDlg::kTurnRight);
    EXPECT_EQ(a.HistorySize(), steps + 1);
    EXPECT_EQ(a.photo->GetRotation(), 90);
    EXPECT_EQ(a.photo->GetPictureSize(), (CSize{size.cy, size.cx}));
    EXPECT_EQ(a.frame->GetRotation(), 90);  // the frame turns along
    a.dlg->OnButton(CPlacementDlg::kMirror);
    EXPECT_TRUE(a.photo->IsMirrored());
    a.dlg->OnButton(CPlacementDlg::kTurnLeft);
    EXPECT_EQ(a.photo->GetRotation(), 180);  // a turn of 270 while mirrored adds 90
    EXPECT_EQ(a.HistorySize(), steps + 3);

    a.Command(ids::kCmdUndo);
    EXPECT_EQ(a.photo->GetRotation(), 90);
    a.Command(ids::kCmdUndo);
    EXPECT_FALSE(a.photo->IsMirrored());
    a.Command(ids::kCmdUndo);
    EXPECT_EQ(a.photo->GetRotation(), 0);
    EXPECT_EQ(a.photo->GetPictureSize(), size);
    EXPECT_EQ(a.frame->GetRotation(), 0);
    a.Command(ids::kCmdRedo);
    EXPECT_EQ(a.photo->GetRotation(), 90);

    a.dlg->OnButton(CPlacementDlg::kEnlarge);
    a.dlg->OnButton(CPlacementDlg::kDefault);
    EXPECT_FALSE(a.dlg->CommitTimer().isActive());
    const CSize place{a.photo->GetWidth(), a.photo->GetHeight()};
    EXPECT_EQ(a.photo->GetPosition(), DefaultPosition(a.photo->GetPictureSize(), place));
}

// A photo's uncorrected base is read only as large as the preview shows it; zooming in reads
// more of it, up to the whole picture.
TEST(AdjustmentPanel, PhotoBaseIsReadAsLargeAsThePreviewShowsIt)
{
    Adjusting a;
    ASSERT_TRUE(a.chosen && a.dlg && a.dlg->BasePicture());
    const CSize full = a.photo->GetPictureSize();
    EXPECT_LT(a.dlg->BasePicture()->Width(), full.cx);
    EXPECT_GE(a.dlg->BasePicture()->Width(), a.dlg->PictureScale().GetPosition().Width() * a.dlg->Fit().num / a.dlg->Fit().den);
    for (int i = 0; i < 60 && a.dlg->BasePicture()->Width() < full.cx; ++i) a.dlg->OnButton(CPlacementDlg::kEnlarge);
    EXPECT_EQ(a.dlg->BasePicture()->Width(), full.cx);
    EXPECT_EQ(a.dlg->BasePicture()->Height(), full.cy);
}

TEST(AdjustmentPanel, QualityShowsAtOnceAndCorrectsThePictureAtTheCommit)
{
    Adjusting a;
    ASSERT_TRUE(a.chosen && a.dlg);
    const std::size_t steps = a.HistorySize();
    auto redAt = [&a] { return a.photo->GetPicture()->RowFromTop(240)[320 * 3 + 2]; };
    const int red = redAt();
    const QImage before = a.dlg->Area()->Image();

    a.dlg->SliderOf(CImageCorrectDlg::kRed)->setValue(20);
    EXPECT_EQ(a.dlg->ValueLabel(CImageCorrectDlg::kRed)->text(), "+20%");
    EXPECT_TRUE(a.dlg->SettingsChanged());
    EXPECT_EQ(redAt(), red);  // the object waits for the commit
    EXPECT_NE(a.dlg->Area()->Image(), before);  // the preview does not
    a.dlg->SliderOf(CImageCorrectDlg::kGreen)->setValue(-5);
    EXPECT_EQ(a.dlg->ValueLabel(CImageCorrectDlg::kGreen)->text(), "-5%");
    a.dlg->OnCommitTimer();
    EXPECT_EQ(a.HistorySize(), steps + 1);
    EXPECT_EQ(redAt(), std::min(255, red * 120 / 100));
    int r, g, b, bright, sharp;
    bool fine;
    a.photo->GetCorrection(r, g, b, bright, sharp, fine);
    EXPECT_EQ(r, 20);
    EXPECT_EQ(g, -5);
    a.Command(ids::kCmdUndo);
    EXPECT_EQ(redAt(), red);
    EXPECT_EQ(a.dlg->SliderOf(CImageCorrectDlg::kRed)->value(), 0);
    EXPECT_EQ(a.dlg->ValueLabel(CImageCorrectDlg::kRed)->text(), "0");
    a.Command(ids::kCmdRedo);
    EXPECT_EQ(a.dlg->SliderOf(CImageCorrectDlg::kRed)->value(), 20);

    // Auto fine print commits at once and becomes the user's default.
    a.dlg->AutoFineOnButton()->click();
    EXPECT_EQ(a.HistorySize(), steps + 2);
    EXPECT_TRUE(a.dlg->AutoFineButton()->isChecked());
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        EXPECT_EQ(ReadRegistryDword("Settings", "DefaultAutoFinePrint", 0), 1u);
    }
    a.dlg->AutoFineOnButton()->click();  // no change, no step
    EXPECT_EQ(a.HistorySize(), steps + 2);
    a.dlg->AutoFineButton()->click();
    EXPECT_FALSE(a.dlg->AutoFineButton()->isChecked());
    EXPECT_EQ(a.HistorySize(), steps + 3);
}

// Every slider shows its value; the brightness slider counts up toward "Bright" at its top and
// brightens the picture (the picture's setting, whose negative values brighten, is its negation).
TEST(AdjustmentPanel, SlidersShowTheirValuesAndBrightGoesUp)
{
    Adjusting a;
    ASSERT_TRUE(a.chosen && a.dlg);
    auto lightAt = [&a] {
        const std::uint8_t* px = a.photo->GetPicture()->RowFromTop(240) + 320 * 3;
        return px[0] + px[1] + px[2];
    };
    const int light = lightAt();
    QSlider* bright = a.dlg->SliderOf(CImageCorrectDlg::kBrightness);
    EXPECT_FALSE(bright->invertedAppearance());  // the maximum is at the top, by "Bright"
    EXPECT_EQ(bright->maximum(), 7);
    const struct {
        CImageCorrectDlg::Slider slider;
        int value;
        const char* text;
    } cases[] = {{CImageCorrectDlg::kBrightness, 6, "+6"}, {CImageCorrectDlg::kSharpness, 2, "2"},
                 {CImageCorrectDlg::kBlue, -10, "-10%"}};
    for (const auto& c : cases) {
        a.dlg->SliderOf(c.slider)->setValue(c.value);
        EXPECT_EQ(a.dlg->ValueLabel(c.slider)->text(), c.text);
    }
    a.dlg->SliderOf(CImageCorrectDlg::kBlue)->setValue(0);
    a.dlg->SliderOf(CImageCorrectDlg::kSharpness)->setValue(0);
    a.dlg->OnCommitTimer();
    EXPECT_GT(lightAt(), light);
    int r, g, b, brightness, sharp;
    bool fine;
    a.photo->GetCorrection(r, g, b, brightness, sharp, fine);
    EXPECT_EQ(brightness, -6);
    a.Command(ids::kCmdUndo);
    a.Command(ids::kCmdRedo);
    EXPECT_EQ(bright->value(), 6);
    EXPECT_EQ(a.dlg->ValueLabel(CImageCorrectDlg::kBrightness)->text(), "+6");
}

TEST(AdjustmentPanel, WithoutPictureEverythingIsOffAndTheTextShows)
{
    Sticker s;
    ASSERT_TRUE(s.opened);
    s.Command(ids::kCmdNextStep);
    auto* dlg = s.Panel<CImageCorrectDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->NoImageText()->isVisible());
    for (int b = 0; b < CPlacementDlg::kButtons; ++b) EXPECT_FALSE(dlg->ButtonOf(CPlacementDlg::Button(b))->isEnabled());
    EXPECT_FALSE(dlg->SliderOf(CImageCorrectDlg::kRed)->isEnabled());
}

// The sticker on its frame step.
struct Framing : Sticker {
    explicit Framing(bool withPhoto)
    {
        if (withPhoto) Choose(1);
        Command(ids::kCmdNextStep);
        Command(ids::kCmdNextStep);
        dlg = Panel<CSealDlg>();
        photo = StepObject();
    }
    CSealDlg* dlg = nullptr;
    CImageObj* photo = nullptr;
};

TEST(FramePanel, TargetFollowsThePhotoAndTheGroupIsRemembered)
{
    {
        Framing f(false);
        ASSERT_NE(f.dlg, nullptr);
        EXPECT_EQ(f.dlg->GetTarget(), CSealDlg::Target::Frame);
        EXPECT_TRUE(f.dlg->TargetButton(CSealDlg::Target::Frame)->isChecked());
        EXPECT_TRUE(f.dlg->ButtonOf(CPlacementDlg::kTurnRight)->isEnabled());  // the heart frame
        f.dlg->SetTarget(CSealDlg::Target::Picture);
        EXPECT_FALSE(f.dlg->ButtonOf(CPlacementDlg::kTurnRight)->isEnabled());
        EXPECT_FALSE(f.dlg->ButtonOf(CPlacementDlg::kLeft)->isEnabled());
    }
    Framing f(true);
    ASSERT_NE(f.dlg, nullptr);
    EXPECT_EQ(f.dlg->GetTarget(), CSealDlg::Target::Picture);
    EXPECT_EQ(Guide(f), ppsid::kGuideChooseFrame);
    QComboBox* groups = f.dlg->GroupBox();
    ASSERT_GE(groups->count(), 2);
    EXPECT_EQ(groups->currentIndex(), 0);  // nothing remembered yet

    // The group shown when the panel is left is remembered; one that is gone gives the first.
    ASSERT_TRUE(f.dlg->SelectGroup(1));
    const std::string second = groups->itemText(1).toStdString();
    f.Command(ids::kCmdPrevStep);
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        EXPECT_EQ(ReadRegistryString("Settings", "LastFrameGroup", nullptr).value_or(""), second);
    }
    f.Command(ids::kCmdNextStep);
    EXPECT_EQ(f.dlg->GroupBox()->currentIndex(), 1);
    f.Command(ids::kCmdPrevStep);
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryString("Settings", "LastFrameGroup", "No longer there");
    }
    f.Command(ids::kCmdNextStep);
    EXPECT_EQ(f.dlg->GroupBox()->currentIndex(), 0);
    EXPECT_EQ(f.dlg->Thumbnails()->GetFolder()->GetPath(), groups->itemData(0).toString().toStdString());
}

TEST(FramePanel, AChosenFrameAndEachMoveOfTheTargetAreUndoSteps)
{
    Framing f(true);
    ASSERT_NE(f.dlg, nullptr);
    CImageObj* frame = f.photo->GetFrame(false);
    ASSERT_NE(frame, nullptr);
    const std::string heart = frame->GetPath();
    const std::size_t steps = f.HistorySize();

    const std::string oval = BuildContent() + "/Frames/simple/Oval.bmp";
    ASSERT_TRUE(f.dlg->ChooseFrame(oval));
    EXPECT_EQ(frame->GetPath(), oval);
    EXPECT_EQ(frame->GetTransparentColor(), RGB(0, 0, 255));
    EXPECT_NE(frame->GetMask(), nullptr);
    const CSize place{f.photo->GetWidth(), f.photo->GetHeight()};
    EXPECT_EQ(frame->GetPosition(), DefaultPosition(frame->GetPictureSize(), place));
    EXPECT_EQ(f.HistorySize(), steps + 1);
    EXPECT_EQ(Guide(f), ppsid::kGuideFrameChosen);

    // "Frame": the buttons move the frame alone; leaving the panel commits.
    f.dlg->SetTarget(CSealDlg::Target::Frame);
    const CRect picture = f.photo->GetPosition();
    const CRect frameAt = f.dlg->FrameScale().GetPosition();
    f.dlg->OnButton(CPlacementDlg::kDown);
    f.dlg->OnButton(CPlacementDlg::kReduce);
    EXPECT_TRUE(f.dlg->CommitTimer().isActive());
    EXPECT_EQ(f.photo->GetPosition(), picture);
    EXPECT_GT(frame->GetPosition().top, frameAt.top);
    EXPECT_LT(frame->GetPosition().Width(), frameAt.Width());
    f.Command(ids::kCmdPrevStep);
    EXPECT_EQ(f.HistorySize(), steps + 2);
    f.Command(ids::kCmdNextStep);
    f.dlg = f.Panel<CSealDlg>();
    ASSERT_NE(f.dlg, nullptr);

    // The timer's commit shows its guide; turning the frame is a step at once.
    f.dlg->SetTarget(CSealDlg::Target::Frame);
    f.dlg->OnButton(CPlacementDlg::kLeft);
    f.dlg->OnCommitTimer();
    EXPECT_EQ(Guide(f), ppsid::kGuideAdjusted);
    EXPECT_EQ(f.HistorySize(), steps + 3);
    f.dlg->OnButton(CPlacementDlg::kTurnLeft);
    EXPECT_EQ(frame->GetRotation(), 270);
    EXPECT_EQ(f.photo->GetRotation(), 0);
    EXPECT_EQ(f.HistorySize(), steps + 4);

    for (int i = 0; i < 4; ++i) f.Command(ids::kCmdUndo);
    EXPECT_EQ(frame->GetPath(), heart);
    EXPECT_EQ(frame->GetRotation(), 0);
}

}  // namespace

namespace {

// A divided print of six places (A to F) with its first place current, a landscape photo of our
// own, and the sheet view on the screen.
struct Divided : PanelsProgram {
    Divided()
    {
        WritePhoto(photo, 640, 480, 1);
        opened = OpenTemplate("divided/Six.jpg");
        view = p.Frame().SheetView();
        a = dynamic_cast<CImageObj*>(p.Doc().GetObjects().Find("PhotoA"));
        c = dynamic_cast<CImageObj*>(p.Doc().GetObjects().Find("PhotoC"));
        const CRect& v = PlaceOf(c);
        middle = view && c ? view->WindowPointOf({(v.left + v.right) / 2, (v.top + v.bottom) / 2}).value_or(QPoint()) : QPoint();
    }
    const CRect& PlaceOf(CObj* obj)
    {
        static const CRect none;
        const CSheet& sheet = p.Doc().GetSheet();
        for (std::size_t i = 0; i < sheet.size(); ++i)
            if (sheet[i].GetObject() == obj) return sheet[i].GetViewport();
        return none;
    }
    void Drop(QPoint at, const std::string& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        Program::Settle();
    }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        Program::Settle();
    }
    void Wheel(QPoint at, int notches)
    {
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }

    testsupport::TempDir dir;
    std::string photo = dir / "Wide.jpg";
    bool opened = false;
    CKolajuView* view = nullptr;
    CImageObj* a = nullptr;
    CImageObj* c = nullptr;
    QPoint middle;
};

}  // namespace

// A picture dropped on a place goes into that place, not the current one; dragging the photo
// moves it inside its place and the wheel zooms it about the pointer; each is one undo step and
// the adjustment panel shows the result.
TEST(SheetEditing, DropDragAndWheelOnThePlaceUnderThePointer)
{
    Divided d;
    ASSERT_TRUE(d.opened && d.view && d.a && d.c);
    ASSERT_EQ(d.StepObject(), d.a);
    const std::size_t steps = d.HistorySize();
    d.Drop(d.middle, d.photo);
    EXPECT_TRUE(d.c->HasPicture());
    EXPECT_FALSE(d.a->HasPicture());
    EXPECT_EQ(d.HistorySize(), steps + 1);
    EXPECT_EQ(d.StepObject(), d.c);  // the place dropped on became current
    d.Command(ids::kCmdNextStep);
    auto* panel = d.Panel<CImageCorrectDlg>();
    ASSERT_NE(panel, nullptr);
    const CRect fitted = DefaultPosition(d.c->GetPictureSize(), {d.c->GetWidth(), d.c->GetHeight()});

    // 60 pixels to the right on the screen: that many sheet units and more (the sheet shows
    // reduced), with the panel following.
    d.Drag(d.middle, d.middle + QPoint(60, 0));
    const CRect moved = d.c->GetPosition();
    EXPECT_GT(moved.left, fitted.left + 60);
    EXPECT_EQ(moved.top, fitted.top);
    EXPECT_EQ(d.HistorySize(), steps + 2);
    EXPECT_EQ(panel->PictureScale().GetPosition(), moved);

    // Two notches toward the user make the photo smaller about the pointer: one step, filed
    // when the wheel rests.
    const CRect& place = d.PlaceOf(d.c);
    const int atX = (place.right - place.left) / 2, atY = (place.bottom - place.top) / 2;
    d.Wheel(d.middle, -1);
    d.Wheel(d.middle, -1);
    EXPECT_TRUE(d.view->SheetEdit()->IsZooming());
    d.view->SheetEdit()->EndZoom();
    Program::Settle();
    const CRect zoomed = d.c->GetPosition();
    EXPECT_LT(zoomed.Width(), moved.Width());
    EXPECT_EQ(d.HistorySize(), steps + 3);
    // The photo's point under the pointer stays there (within the rounding of the steps).
    const double before = double(atX - moved.left) / moved.Width(), after = double(atX - zoomed.left) / zoomed.Width();
    EXPECT_NEAR(before, after, 0.02);
    EXPECT_NEAR(double(atY - moved.top) / moved.Height(), double(atY - zoomed.top) / zoomed.Height(), 0.02);
    EXPECT_EQ(panel->PictureScale().GetPosition(), zoomed);

    d.Command(ids::kCmdUndo);
    EXPECT_EQ(d.c->GetPosition(), moved);
    d.Command(ids::kCmdUndo);
    EXPECT_NE(d.c->GetPosition(), moved);
    d.Command(ids::kCmdRedo);
    d.Command(ids::kCmdRedo);
    EXPECT_EQ(d.c->GetPosition(), zoomed);

    // A drop where no picture can go (outside the sheet) changes nothing.
    const std::size_t now = d.HistorySize();
    d.Drop(QPoint(1, 1), d.photo);
    EXPECT_EQ(d.HistorySize(), now);
}

// Beside the default placement the panel fills the place; zoom clicks reach that size in a few
// steps, stopping on it, and come back to the size that fits.
TEST(AdjustmentPanel, FillTheDividedPlaceAndReachItByZooming)
{
    Divided d;
    ASSERT_TRUE(d.opened && d.c);
    d.Drop(d.middle, d.photo);
    d.Command(ids::kCmdNextStep);
    auto* panel = d.Panel<CImageCorrectDlg>();
    ASSERT_NE(panel, nullptr);
    const CSize place{d.c->GetWidth(), d.c->GetHeight()};
    const CRect fill = FillPosition(d.c->GetPictureSize(), place);
    const std::size_t steps = d.HistorySize();
    ASSERT_TRUE(panel->FillButton()->isEnabled());
    panel->FillButton()->click();
    EXPECT_EQ(d.c->GetPosition(), fill);
    EXPECT_EQ(d.HistorySize(), steps + 1);
    d.Command(ids::kCmdUndo);

    int clicks = 0;
    while (d.c->GetPosition() != fill && clicks < 8) {
        panel->OnButton(CPlacementDlg::kEnlarge);
        panel->CommitNow();
        ++clicks;
    }
    EXPECT_LE(clicks, 4);
    EXPECT_EQ(d.c->GetPosition(), fill);
    // And back down, stopping where the whole picture fits.
    const CRect fit = DefaultPosition(d.c->GetPictureSize(), place);
    for (clicks = 0; d.c->GetPosition() != fit && clicks < 8; ++clicks) {
        panel->OnButton(CPlacementDlg::kReduce);
        panel->CommitNow();
    }
    EXPECT_EQ(d.c->GetPosition(), fit);
}
