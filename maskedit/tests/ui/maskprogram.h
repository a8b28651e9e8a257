// The whole program with a frame-making document (a cut-out picture with the steps "select",
// "transparent" and "save"), the mask editing view and the transparency panel registered, for
// the widget tests and the snapshots.
#pragma once

#include <QPoint>
#include <string>

#include "maskedit/ui/paintview.h"
#include "maskedit/ui/transparentdlg.h"
#include "ui/tests/program_fixture.h"

class CImageObj;

struct MaskProgram {
    // machineReg: settings to start with (the build tree's content); empty for none.
    explicit MaskProgram(const std::string& machineReg = {});

    CImageObj* Obj();
    // Loads a picture file into the cut-out picture and tells the views.
    bool LoadPicture(const std::string& path);
    // Writes a width x height picture (a colour gradient) to a file and loads it.
    bool LoadGradient(int width, int height);
    // Makes the step "transparent" current.
    bool ShowTransparentStep();

    // The mask editing view (wherever it is parked) and the panel of the current step.
    CPaintView* View();
    CImageTransparentDlg* Panel();
    QWidget* RightPane();
    // A window point of the view for a picture pixel (its centre).
    QPoint WindowPoint(int x, int y);

    testsupport::TempDir dir;
    Program p;
};
