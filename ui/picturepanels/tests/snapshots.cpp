// Renders the picture panels in use to PNG files for looking at them: a sticker document from
// the bundled "Hearts" template, a photo chosen in the select panel, moved, zoomed and
// corrected in the adjustment panel, a frame chosen in the frame panel.
//   picturepanels_snapshots OUTPUT-FOLDER LANGUAGE   (QT_SCALE_FACTOR=2 for 192 dpi)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSlider>
#include <QThread>
#include <cstdlib>
#include <iostream>

#include "app/ids.h"
#include "imaging/imageobj.h"
#include "platform/fsutil.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/picturepanels/imagecorrectdlg.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/sealdlg.h"
#include "ui/picturepanels/tests/panels_fixture.h"

namespace {

void Save(QWidget& w, const QString& file)
{
    // Twenty passes of the event loop let pending layout and paint events run before grab() copies
    // the widget. A failed save is only reported on stderr and does not stop the run.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    if (!w.grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

// Lets the thumbnail workers finish.
void WaitForThumbnails(CThumbnailWnd* thumbs)
{
    // Polls at most 400 times with a 10 ms sleep, so the wait is capped at about four seconds. A
    // null thumbnail window skips straight to the final event pass.
    for (int i = 0; i < 400 && thumbs && thumbs->IsWorking(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage and 1 means a panel was not found.
    if (argc != 3) {
        std::cerr << "usage: picturepanels_snapshots OUTPUT-FOLDER LANGUAGE\n";
        return 2;
    }
    // The fixture finds the build tree's content and settings as the tests do.
    setenv("KOLAJU_BINARY_DIR", KOLAJU_BUILD_DIR, 0);
    // HOME, the XDG folders and the machine registry file all point into a temporary folder, so
    // the run neither reads nor changes the user's real settings or cache. These calls pass
    // overwrite 1, unlike the build-dir call above, which passes 0 so that a value already set
    // wins.
    testsupport::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".data").c_str(), 1);
    setenv("KOLAJU_MACHINE_REG", (home / "machine.reg").c_str(), 1);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString lang = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    // The environment is set before the application object is created.
    QApplication app(argc, argv);
    resources::SetLanguage(lang.toStdString());
    // Files are named OUTPUT-FOLDER/LANGUAGE-name.png, so folder "out" with language "de" gives
    // "out/de-select.png".
    const QString prefix = out + "/" + lang + "-";

    const std::string photos = home / "Pictures";
    platform::MakeFolders(photos);
    // Writes five 640x480 JPEGs, Holiday1.jpg to Holiday5.jpg, with a different last argument for
    // each.
    for (int i = 0; i < 5; ++i) WritePhoto(photos + "/Holiday" + std::to_string(i + 1) + ".jpg", 640, 480, i);

    PanelsProgram prog;
    prog.OpenTemplate();
    auto* select = prog.Panel<CImageSelectDlg>();
    if (!select) {
        std::cerr << "no select panel\n";
        return 1;
    }
    select->OpenFolder(photos);
    WaitForThumbnails(select->Thumbnails());
    Save(*select, prefix + "select-empty.png");
    // Selects the folder item at index 1 only after the empty-selection shots are saved.
    select->Thumbnails()->SetSelection(select->Thumbnails()->GetFolder()->GetItem(1));
    WaitForThumbnails(select->Thumbnails());
    Save(prog.p.Frame(), prefix + "select.png");
    Save(*select, prefix + "select-panel.png");

    // Each step change is followed by a Panel<> lookup, and a null result ends the run with 1.
    prog.Command(ids::kCmdNextStep);
    auto* correct = prog.Panel<CImageCorrectDlg>();
    if (!correct) {
        std::cerr << "no adjustment panel\n";
        return 1;
    }
    Save(*correct, prefix + "correct-start.png");
    correct->OnButton(CPlacementDlg::kEnlarge);
    correct->OnButton(CPlacementDlg::kEnlarge);
    correct->OnButton(CPlacementDlg::kRight);
    correct->SliderOf(CImageCorrectDlg::kRed)->setValue(12);
    correct->SliderOf(CImageCorrectDlg::kBrightness)->setValue(3);
    // Calls the commit handler directly, so the screenshots show its result without waiting for a
    // timer.
    correct->OnCommitTimer();
    Save(prog.p.Frame(), prefix + "correct.png");
    Save(*correct, prefix + "correct-panel.png");

    prog.Command(ids::kCmdNextStep);
    auto* seal = prog.Panel<CSealDlg>();
    if (!seal) {
        std::cerr << "no frame panel\n";
        return 1;
    }
    // findData returns -1 when no group carries that path, and the current group then stays
    // selected.
    int simple = seal->GroupBox()->findData(QString::fromStdString(BuildContent() + "/Frames/simple"));
    if (simple >= 0) seal->SelectGroup(simple);
    WaitForThumbnails(seal->Thumbnails());
    // Picks the item at index 2 only when the folder exists and holds more than two items.
    if (CFolder* f = seal->Thumbnails()->GetFolder(); f && f->GetItemCount() > 2)
        seal->Thumbnails()->SetSelection(f->GetItem(2));
    WaitForThumbnails(seal->Thumbnails());
    seal->SetTarget(CSealDlg::Target::Frame);
    Save(prog.p.Frame(), prefix + "seal.png");
    Save(*seal, prefix + "seal-panel.png");
    return 0;
}
