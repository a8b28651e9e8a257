// The capture program's window against the emulated printer: the picture comes through the
// real capture library and driver module, and is saved where the composition program looks.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/usersettings.h"
#include "capture/qpxcapture.h"
#include "capturetool/capturesave.h"
#include "capturetool/qpxcapdlg.h"
#include "platform/fsutil.h"
#include "printerlink/tests/linkfixture.h"
#include "ui/picturepanels/capturefile.h"
#include "ui/picturepanels/panelsettings.h"

namespace {

int g_argc = 1;
char g_name[] = "capturetool_tests";
char* g_argv[] = {g_name, nullptr};

// Memorises a frame whose bytes run from 60 to 229 and makes the temporary photos folder the
// newest recent folder, so the capture program starts there.
class QpxCap : public EmulatedPrinterTest {
protected:
    void SetUp() override
    {
        EmulatedPrinterTest::SetUp();
        std::vector<std::uint8_t> frame(printersim::kVideoSize);
        for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint8_t(60 + (i * 7) % 170);
        Change([&](printersim::Printer& p) { p.Memorise(frame); });
        CRecentFolderList recent;
        recent.Add(photos.Path());
        recent.Save();
    }
    // The name proposed for today's capture when no folder is given.
    std::string Today() { return ProposeCaptureName(TodayForCapture(), nullptr); }

    // The application member is created before the photos folder and before every widget used in a
    // test.
    QApplication app{g_argc, g_argv};
    testsupport::TempDir photos;
};

}  // namespace

TEST_F(QpxCap, ImportsThePrintersPictureAndSavesItIntoThePhotoFolder)
{
    CQpxCapDlg dialog;
    EXPECT_FALSE(dialog.findChild<QPushButton*>("save")->isEnabled());
    ASSERT_TRUE(dialog.Import());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("save")->isEnabled());
    const QPixmap shown = dialog.findChild<QLabel*>("picture")->pixmap();
    EXPECT_EQ(shown.size(), QSize(688, 512));
    EXPECT_FALSE(Printer()->Connected());

    std::vector<FileDialogRequest> asked;
    // The fake dialog accepts the proposed name, adding .bmp the first time and .jpg the second,
    // both with filter index 1.
    dialog.saveDialog = [&](const FileDialogRequest& request) {
        asked.push_back(request);
        return std::optional<FileDialogResult>(FileDialogResult{request.fileName + (asked.size() == 1 ? ".bmp" : ".jpg"), 1});
    };
    ASSERT_TRUE(dialog.Save());
    ASSERT_TRUE(dialog.Save());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].folder, photos.Path());
    EXPECT_EQ(asked[0].fileName, photos / Today());
    EXPECT_EQ(asked[1].fileName, photos / (Today() + "-2"));  // the first one is taken now

    const std::string bitmap = testsupport::ReadFile(photos / (Today() + ".bmp"));
    // The saved file is a 14-byte file header followed by the block, and it starts with "BM".
    ASSERT_EQ(bitmap.size(), 14 + kQpxCaptureDIBSize);
    EXPECT_EQ(bitmap.substr(0, 2), "BM");
    // The second file starts with the JPEG start-of-image marker.
    EXPECT_EQ(testsupport::ReadFile(photos / (Today() + "-2.jpg")).substr(0, 2), "\xFF\xD8");
    EXPECT_NE(dialog.StatusText().indexOf(QString::fromStdString(Today() + "-2.jpg")), -1);
    // The save also recorded the photos folder as the last user folder.
    EXPECT_EQ(LastUserFolder(), photos.Path());
}

TEST_F(QpxCap, ThePhotoFolderIsTheNewestRecentFolderThenThePicturesFolder)
{
    // A missing pictures folder does not matter while a recent folder exists.
    EXPECT_EQ(CapturePhotoFolder("/nowhere"), photos.Path());
    CRecentFolderList recent;
    recent.Load();
    // After this change the only recent entry is a folder that does not exist, so it is skipped.
    recent.Remove(photos.Path());
    recent.Add(photos / "gone");
    recent.Save();
    testsupport::TempDir pictures;
    EXPECT_EQ(CapturePhotoFolder(pictures.Path()), pictures.Path());
    // With an empty pictures folder the choice falls back to the home folder.
    EXPECT_EQ(CapturePhotoFolder(""), platform::HomeFolder());
}

TEST_F(QpxCap, NothingImportedNothingSaved)
{
    CQpxCapDlg dialog;
    // With a capture that returns null, Import fails, no picture is kept, Save has nothing to
    // write, and the window ends up enabled again.
    dialog.captureSource = [](QWidget*) -> void* { return nullptr; };
    EXPECT_FALSE(dialog.Import());
    EXPECT_FALSE(dialog.HasPicture());
    EXPECT_FALSE(dialog.Save());
    EXPECT_TRUE(dialog.isEnabled());
}
