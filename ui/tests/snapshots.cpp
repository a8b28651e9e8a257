// Renders the windows to PNG files for looking at them: the main window with a document, the
// start dialog, the about box, the new frame group dialog and the frame saving dialog.
//   ui_snapshots OUTPUT-FOLDER LANGUAGE     (QT_SCALE_FACTOR or QT_FONT_DPI for other scales)
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <cstdlib>
#include <iostream>

#include "app/step.h"
#include "content/contentkinds.h"
#include "imaging/imageobj.h"
#include "ui/ctlview.h"
#include "ui/panels.h"
#include "ui/templatedlg.h"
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
        // The bundled content of the build tree, the real panels.
        Program p(ids::kKindSeal, false);
        testsupport::WriteFile(p.settings.MachineHive(), testsupport::ReadFile(KOLAJU_BUILD_MACHINE_REG));
        RegisterImageObjects();
        RegisterContentKinds();
        RegisterUiPanels();
        CommandLine cl;
        cl.showSplash = false;
        p.Start(cl);
        p.Frame().resize(900, 640);
        Save(p.Frame(), prefix + "template.png");
        if (auto* dlg = dynamic_cast<CTemplateDlg*>(p.Frame().ControlView()->GetCurrentDialog())) {
            std::string seal = std::string(KOLAJU_BUILD_CONTENT) + "/Template/" + lang.toStdString() + "/seal/Hearts.jpg";
            dlg->OpenTemplate(seal);
            Program::Settle();
        }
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
