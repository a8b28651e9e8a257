// qpxcap: imports the picture memorised in the QPX printer and saves it as a picture file,
// which the composition program then offers with the other pictures of its photo folder.
#include <QApplication>
#include <QTimer>

#include "capturetool/qpxcapdlg.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("QPXCap");
    CQpxCapDlg dialog;
    // The picture is read as soon as the window is up, as the start dialog's button promises.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Import(); });
    dialog.exec();
    return 0;
}
