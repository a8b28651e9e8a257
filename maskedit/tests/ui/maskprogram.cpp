/*
 * Starts the whole program for the widget tests and the snapshots. The machine settings, if given,
 * are copied in first. The image objects, panels and mask editing are then registered, and the
 * frame is started without a splash, sized to 900 x 640 and shown. The helpers load pictures (a
 * generated gradient is written as a BMP into the temporary folder), move to step 1, and find the
 * view by its type and the panel through the control view. They also map picture pixels to window
 * points, and each action ends with Program::Settle so the widgets are up to date before a test
 * looks at them.
 */
#include "maskedit/tests/ui/maskprogram.h"

#include <QImage>

#include "app/ids.h"
#include "app/objmanager.h"
#include "app/step.h"
#include "imaging/imageobj.h"
#include "maskedit/ui/maskediting.h"
#include "ui/ctlview.h"
#include "ui/panels.h"
#include "ui/switchsplitter.h"
#include "ui/winutil.h"

MaskProgram::MaskProgram(const std::string& machineReg) : p(ids::kKindFrameMaking, false)
{
    // The settings file is written before Start so the program reads it when it starts.
    if (!machineReg.empty()) testsupport::WriteFile(p.settings.MachineHive(), testsupport::ReadFile(machineReg));
    RegisterImageObjects();
    RegisterUiPanels();
    RegisterMaskEditing([] { return true; });
    CommandLine cl;
    cl.showSplash = false;
    p.Start(cl);
    p.Frame().resize(900, 640);
    p.Frame().show();
    Program::Settle();
}

CImageObj* MaskProgram::Obj() { return dynamic_cast<CPaintObj*>(p.Doc().GetObjects().Find("Image")); }

bool MaskProgram::LoadPicture(const std::string& path)
{
    CImageObj* obj = Obj();
    // A missing object or a failed load returns false, and no view is told.
    if (!obj || !obj->LoadFile(path)) return false;
    obj->NotifyChanged();
    Program::Settle();
    return true;
}

bool MaskProgram::LoadGradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 160));
    const std::string path = dir / "picture.bmp";
    // The save and the load short-circuit, so a failed save never reaches LoadPicture.
    return image.save(QString::fromStdString(path), "BMP") && LoadPicture(path);
}

bool MaskProgram::ShowTransparentStep()
{
    // Step index 1 is moved to, and the result is whether the move was made.
    const bool moved = p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    Program::Settle();
    return moved;
}

CPaintView* MaskProgram::View()
{
    // Its identifier is the pane's while it is shown, so it is found by its kind.
    for (QWidget* w : p.Frame().findChildren<QWidget*>())
        if (auto* view = dynamic_cast<CPaintView*>(w)) return view;
    return nullptr;
}

CImageTransparentDlg* MaskProgram::Panel()
{
    // This is null while the current dialog is not the transparency panel.
    return dynamic_cast<CImageTransparentDlg*>(p.Frame().ControlView()->GetCurrentDialog());
}

QWidget* MaskProgram::RightPane() { return p.Frame().Splitter()->GetPane(0, 1); }

QPoint MaskProgram::WindowPoint(int x, int y)
{
    CPaintView* view = View();
    int num = 1, den = 1;
    view->GetZoom(num, den);
    const CPoint origin = view->GetOrigin(), scroll = view->GetScrollPosition();
    // (2x + 1) * num / (2 * den) is the centre of picture pixel x in view pixels; at zoom 4/1, x =
    // 10 gives 21 * 4 / 2 = 42, the middle of window pixels 40..43 before the origin and scroll
    // are applied.
    return {origin.x - scroll.x + (2 * x + 1) * num / (2 * den), origin.y - scroll.y + (2 * y + 1) * num / (2 * den)};
}
