// Renders the windows to PNG files for looking at them: the main window with a document, the
// start dialog, the about box, the new frame group dialog and the frame saving dialog.
//   ui_snapshots OUTPUT-FOLDER LANGUAGE     (QT_SCALE_FACTOR or QT_FONT_DPI for other scales)
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <cstdlib>
#include <iostream>

#include "app/step.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "ui/aboutdlg.h"
#include "ui/imagesavedlg.h"
#include "ui/newframegroupdlg.h"
#include "ui/startdlg.h"
#include "ui/tests/program_fixture.h"
#include "ui/uiids.h"

namespace {

void Save(QWidget& w, const QString& file)
{
    w.show();
    QCoreApplication::processEvents();
    if (!w.grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: ui_snapshots OUTPUT-FOLDER LANGUAGE\n";
        return 2;
    }
    testsupport::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("KOLAJU_MACHINE_REG", (home / "machine.reg").c_str(), 1);
    QString out = QString::fromLocal8Bit(argv[1]);
    QString lang = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    QApplication app(argc, argv);
    resources::SetLanguage(lang.toStdString());
    QString prefix = out + "/" + lang + "-";
    {
        Program p;
        p.AddObject("Picture", {"select", "edit", "frame"});
        p.AddObject("Greeting", {"text"});
        p.Doc().GetSteps().AddStep(nullptr, "print", LoadString(61474));
        p.Doc().GetSteps().MoveStep(ids::kMoveTo, 2);
        Program::Settle();
        p.Frame().resize(900, 640);
        Save(p.Frame(), prefix + "main.png");
    }
    CStartDlg start;
    Save(start, prefix + "start.png");
    CAboutDlg about;
    Save(about, prefix + "about.png");
    CNewFrameGroupDlg group(nullptr, home.Path());
    Save(group, prefix + "newgroup.png");
    NullShell shell;
    CImageSaveDlg save(nullptr, home / "frame.bmp", shell);
    Save(save, prefix + "saveframe.png");
    return 0;
}
