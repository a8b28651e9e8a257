// The frame program's dialog, offscreen, against the emulated printer.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QUuid>
#include <filesystem>

#include "framefixtures.h"
#include "frametool/framecodec.h"
#include "frametool/frameencoder.h"
#include "frametool/frametransfer.h"
#include "sources/ui/thumbnailwnd.h"
#include "frametool/ui/qpxframedlg.h"
#include "frametool/ui/singleinstance.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "printerlink/tests/linkfixture.h"
#include "printersim/framedata.h"
#include "printerlink/ui/transferprogressdialog.h"

namespace {

QApplication& App()
{
    // argc and argv are static because QApplication keeps references to them for its whole life;
    // the one application serves every test in the binary.
    static int argc = 1;
    static char name[] = "frametool_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class FrameDialog : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        App();
        EmulatedPrinterTest::SetUp();
        ConfigureFrameLink();
        // The content folder holds two groups: hearts, which is empty, and stars, with one 120 x
        // 90 picture and a text file.
        const std::string base = content.Path();
        platform::MakeFolders(base + "/hearts");
        platform::MakeFolders(base + "/stars");
        // Squares of 15 pixels, alternating blue and yellow.
        WritePicture(base + "/stars/sky.bmp", 120, 90, [](int x, int y) { return (x / 15 + y / 15) % 2 ? RGB(20, 30, 120) : RGB(250, 220, 40); });
        // A file that is not a picture, which the chooser must not list.
        testsupport::WriteFile(base + "/stars/notes.txt", "not a picture");
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        // The groups' base folder, and a display name for hearts.
        WriteRegistryString("Frames", "BaseDir1", base);
        WriteRegistryString("Frames\\Mappings", "hearts", "Hearts and flowers");
    }
    void TearDown() override
    {
        // Removing the cache makes every test read its frames from the emulated printer.
        std::filesystem::remove_all(FrameCacheFolder());
        EmulatedPrinterTest::TearDown();
    }
    void SetLastGroup(const std::string& name)
    {
        // The last group is a per-user setting, read when the dialog initialises.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryString("Settings", "LastFrameGroup", name);
    }
    testsupport::TempDir content;
};

}  // namespace

TEST_F(FrameDialog, ShowsTheGroupsAndThePrintersFrames)
{
    SetLastGroup("stars");
    CQPXFrameDlg dialog;
    dialog.Initialize();
    // Widgets are found by their numeric object names.
    auto* combo = dialog.findChild<QComboBox*>("1023");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Hearts and flowers");
    // A group without a mapping is shown by its folder name.
    EXPECT_EQ(combo->currentText(), "stars");
    auto* chooser = dialog.findChild<CThumbnailWnd*>("101");
    ASSERT_EQ(chooser->GetItemCount(), 1);
    EXPECT_EQ(chooser->GetFolder()->GetItem(0)->GetDisplayName(), "sky.bmp");
    auto* frames = dialog.findChild<QListWidget*>("1018");
    EXPECT_EQ(frames->count(), 10);
    // After the first read the progress dialog is gone and the dialog is enabled again; Replace
    // waits for a selection.
    EXPECT_FALSE(dialog.ProgressDialog());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1")->isEnabled());
}

TEST_F(FrameDialog, AGroupThatNoLongerExistsFallsBackToTheFirst)
{
    SetLastGroup("gone");
    CQPXFrameDlg dialog;
    dialog.Initialize();
    EXPECT_EQ(dialog.findChild<QComboBox*>("1023")->currentIndex(), 0);
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The fallback group is saved back as the last group, under its display name.
    EXPECT_EQ(ReadRegistryString("Settings", "LastFrameGroup", nullptr), "Hearts and flowers");
}

TEST_F(FrameDialog, ReplaceSendsTheChosenPictureIntoTheChosenSlot)
{
    SetLastGroup("stars");
    CQPXFrameDlg dialog;
    dialog.Initialize();
    auto* replace = dialog.findChild<QPushButton*>("1");
    auto* chooser = dialog.findChild<CThumbnailWnd*>("101");
    chooser->SetSelection(chooser->GetFolder()->GetItem(0));
    // A picture alone is not enough; Replace also needs a slot.
    EXPECT_FALSE(replace->isEnabled());
    dialog.findChild<QListWidget*>("1018")->item(7)->setSelected(true);
    ASSERT_TRUE(replace->isEnabled());
    replace->click();
    EXPECT_FALSE(dialog.ProgressDialog());
    EXPECT_TRUE(dialog.isEnabled());

    auto slot = Printer()->Slot(7);
    // The slot holds more than the stream, so it is cut to its packed length before it is compared
    // with the cache file.
    slot.resize(printersim::PackedLength(slot.data(), slot.size()));
    EXPECT_EQ(slot, FileBytes(FrameCacheFile(7)));
    auto frame = printersim::UnpackFrame(slot.data(), slot.size());
    ASSERT_TRUE(frame);
    // The checkered picture's top-left square is yellow (column 0 is the letterbox band).
    EXPECT_EQ(frame->codes[frame->pixels[5 * printersim::kFrameCols + 5]], ColorToFrameCode(RGB(250, 220, 40)));
}

TEST(FrameProgramInstance, ASecondStartRaisesTheFirst)
{
    App();
    // A fresh id keeps this pair from meeting any other running instance.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance first(id);
    // With no copy listening yet, the first finds none and then listens itself.
    ASSERT_FALSE(first.AskRunningCopy());
    ASSERT_TRUE(first.Listen());
    bool raised = false;
    QObject::connect(&first, &SingleInstance::RaiseRequested, [&] { raised = true; });
    SingleInstance second(id);
    EXPECT_TRUE(second.AskRunningCopy());
    QElapsedTimer timer;
    timer.start();
    while (!raised && timer.elapsed() < 5000) QApplication::processEvents();
    EXPECT_TRUE(raised);
}

TEST_F(FrameDialog, TheProgressDialogCanBeCancelledWhileItsOwnerIsDisabled)
{
    CQPXFrameDlg dialog;
    dialog.show();
    dialog.CreateProgress();
    dialog.ShowProgress();
    auto* progress = dialog.ProgressDialog();
    // The progress dialog disables its owner while it exists.
    EXPECT_FALSE(dialog.isEnabled());
    auto* cancel = progress->findChild<QPushButton*>("2");
    ASSERT_TRUE(cancel && cancel->isEnabled());
    // The continue flag starts set; Cancel clears it and leaves the dialog up.
    EXPECT_TRUE(dialog.ContinueFlag());
    cancel->click();
    EXPECT_FALSE(dialog.ContinueFlag());
    EXPECT_TRUE(progress->isVisible());  // this program's dialog stays until the transfer ends
    dialog.DestroyProgress();
    // Destroying the progress dialog enables the owner again.
    EXPECT_TRUE(dialog.isEnabled());
}
