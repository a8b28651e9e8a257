// The select panel's capture button against the emulated printer on LPT1: the memorised video
// frame is saved under the proposed name and becomes the photo; a printer with nothing
// memorised saves nothing.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/paths.h"
#include "capture/qpxcapture.h"
#include "imaging/imageobj.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "printerlink/tests/linkfixture.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/picturepanels/capturefile.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/tests/panels_fixture.h"

namespace {

class CaptureButton : public EmulatedPrinterTest {
protected:
    // The program's settings replace the fixture's: the printer goes into them.
    void UsePrinter()
    {
        // The printer setting is written under the machine hive as "sim:" plus the emulator's
        // folder, so the program opens the emulated printer. LastUserFolder under the user hive
        // points at `saves`, which is why the save dialog is expected to offer that folder.
        RegistryRootGuard machine(Hive::LocalMachine, kProgramRoot);
        WriteRegistryString("Printer", "Device", "sim:" + PrinterFolder());
        RegistryRootGuard user(Hive::CurrentUser, kProgramRoot);
        WriteRegistryString("Settings", "LastUserFolder", saves.Path());
    }
    void Memorise()
    {
        const std::string photo = WritePhoto(saves / "source.png", 640, 480, 1);
        // The emulator is told to memorise a 640 x 480 photo; a non-zero exit stops the test. The
        // photo is removed afterwards, so `saves` holds only what the test writes there next.
        const std::string command = testsupport::BinaryDir() + "/bin/qpxsim --printer " + PrinterFolder() + " memorise " + photo;
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::remove(photo.c_str());
    }
    testsupport::TempDir saves;
};

TEST_F(CaptureButton, TheVideoFrameIsSavedUnderTodaysNameAndChosen)
{
    Sticker s;
    ASSERT_TRUE(s.opened);
    UsePrinter();
    Memorise();
    // This is the name proposed when nothing is taken. The earlier capture written under it takes
    // that name, so the dialog must propose the same name with "-2".
    const std::string today = ProposeCaptureName(TodayForCapture(), {});
    testsupport::WriteFile(saves / (today + ".BMP"), "an earlier capture");
    std::optional<FileDialogRequest> asked;
    // The hook stands in for the file dialog. It records the request and answers with the proposed
    // name plus ".bmp" in the proposed folder, with filter index 1.
    s.p.ui.fileDialogHook = [&](const FileDialogRequest& r) -> std::optional<FileDialogResult> {
        asked = r;
        return FileDialogResult{JoinPath(r.folder, GetFileNamePart(r.fileName) + ".bmp"), 1};
    };
    CImageSelectDlg* dlg = s.Select();
    ASSERT_NE(dlg, nullptr);
    const std::size_t steps = s.HistorySize();
    ASSERT_TRUE(dlg->Capture());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, "Save the imported picture");
    EXPECT_EQ(GetFileNamePart(asked->fileName), today + "-2");
    EXPECT_EQ(asked->folder, saves.Path());
    ASSERT_EQ(asked->filters.size(), 2u);
    EXPECT_EQ(asked->filterIndex, 1);
    EXPECT_TRUE(asked->overwritePrompt);

    const std::string saved = saves / (today + "-2.bmp");
    const std::string file = testsupport::ReadFile(saved);
    // The saved bitmap is a 14-byte file header followed by the library's DIB block of
    // kQpxCaptureDIBSize bytes.
    ASSERT_EQ(file.size(), 14 + kQpxCaptureDIBSize);
    EXPECT_EQ(file.substr(0, 2), "BM");
    CImageObj* photo = s.StepObject();
    EXPECT_EQ(photo->GetPath(), saved);
    // The chosen photo is 688 x 512, the size the capture delivers, not the 640 x 480 of the
    // memorised source.
    EXPECT_EQ(photo->GetPictureSize(), (CSize{688, 512}));
    // The capture and its choice add exactly one undo step.
    EXPECT_EQ(s.HistorySize(), steps + 1);
    EXPECT_EQ(dlg->Thumbnails()->GetFolder()->GetPath(), saves.Path());
    EXPECT_TRUE(dlg->window()->isEnabled());
    EXPECT_FALSE(Printer()->Connected());
}

TEST_F(CaptureButton, NothingMemorisedSavesNothing)
{
    Sticker s;
    ASSERT_TRUE(s.opened);
    UsePrinter();
    Change([](printersim::Printer& p) { p.Forget(); });
    bool asked = false;
    s.p.ui.fileDialogHook = [&](const FileDialogRequest&) -> std::optional<FileDialogResult> {
        asked = true;
        return std::nullopt;
    };
    // The library explains the failure in its own message box.
    QTimer closer;
    // Every 20 ms the timer accepts whatever message box is modal, so Capture does not wait
    // forever on the library's error box.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    closer.start(20);
    CImageSelectDlg* dlg = s.Select();
    const std::size_t steps = s.HistorySize();
    EXPECT_FALSE(dlg->Capture());
    EXPECT_FALSE(asked);
    // Failure leaves the step's object without a picture and the history unchanged.
    EXPECT_FALSE(s.StepObject()->HasPicture());
    EXPECT_EQ(s.HistorySize(), steps);
    EXPECT_TRUE(dlg->window()->isEnabled());
}

}  // namespace
