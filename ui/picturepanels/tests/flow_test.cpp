// A sticker made through every picture panel, then every step taken back and done again.
#include <gtest/gtest.h>

#include <QComboBox>

#include "app/ids.h"
#include "app/properties.h"
#include "imaging/imageobj.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/picturepanels/imagecorrectdlg.h"
#include "ui/picturepanels/sealdlg.h"
#include "ui/picturepanels/tests/panels_fixture.h"

namespace {

using State = std::vector<std::pair<std::string, std::string>>;

// What the photo and its frame would store.
State StateOf(CImageObj* photo)
{
    CProperties props;
    // The photo's and, when GetFrame(false) returns one, its frame's properties go into one set.
    // Any change to either appears in the compared state.
    photo->SaveProperties(props);
    if (CImageObj* frame = photo->GetFrame(false)) frame->SaveProperties(props);
    return props.Pairs();
}

TEST(PictureFlow, AStickerThroughEveryPanelAndEachStepUndoneAndRedone)
{
    Sticker s;
    ASSERT_TRUE(s.opened);
    CImageObj* photo = s.StepObject();
    ASSERT_NE(photo, nullptr);
    // states[0] is the untouched photo. Each later entry is taken after an action that must add
    // exactly one history step, which the count check below relies on.
    std::vector<State> states{StateOf(photo)};
    const std::size_t start = s.HistorySize();

    ASSERT_TRUE(s.Choose(3));
    states.push_back(StateOf(photo));

    s.Command(ids::kCmdNextStep);
    auto* correct = s.Panel<CImageCorrectDlg>();
    ASSERT_NE(correct, nullptr);
    // Three enlarges and one move up are buttons only. Calling OnCommitTimer directly turns all
    // four into a single history step, so one state is recorded for them.
    for (auto b : {CPlacementDlg::kEnlarge, CPlacementDlg::kEnlarge, CPlacementDlg::kEnlarge, CPlacementDlg::kUp})
        correct->OnButton(b);
    correct->OnCommitTimer();
    states.push_back(StateOf(photo));
    // A turn is recorded as its own step without the commit timer.
    correct->OnButton(CPlacementDlg::kTurnRight);
    states.push_back(StateOf(photo));

    s.Command(ids::kCmdNextStep);
    auto* seal = s.Panel<CSealDlg>();
    ASSERT_NE(seal, nullptr);
    // Each group's entry carries its folder path as item data, so the group is found by path
    // rather than by its text.
    const int decorated = seal->GroupBox()->findData(QString::fromStdString(BuildContent() + "/Frames/decorated"));
    ASSERT_GE(decorated, 0);
    ASSERT_TRUE(seal->SelectGroup(decorated));
    CItem* stars = ItemNamed(seal->Thumbnails(), "Stars.bmp");
    ASSERT_NE(stars, nullptr);
    // Selecting the thumbnail alone is enough to make it the photo's frame.
    seal->Thumbnails()->SetSelection(stars);
    EXPECT_EQ(photo->GetFrame(false)->GetPath(), BuildContent() + "/Frames/decorated/Stars.bmp");
    states.push_back(StateOf(photo));

    ASSERT_EQ(s.HistorySize(), start + states.size() - 1);
    // Undo walks back from the last state, each undo matching the state before it. After the last
    // undo the photo has no picture again.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        s.Command(ids::kCmdUndo);
        EXPECT_EQ(StateOf(photo), states[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_FALSE(photo->HasPicture());
    // Redo walks forward again and must reproduce every state in order.
    for (std::size_t i = 1; i < states.size(); ++i) {
        s.Command(ids::kCmdRedo);
        EXPECT_EQ(StateOf(photo), states[i]) << "redo to " << i;
    }
    // The rotation of 90 comes from the single turn right. The group box keeps the decorated group
    // through all the undos and redos.
    EXPECT_EQ(photo->GetRotation(), 90);
    EXPECT_EQ(seal->GroupBox()->currentIndex(), decorated);
}

}  // namespace
