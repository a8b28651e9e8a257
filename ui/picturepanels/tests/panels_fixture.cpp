/*
 * Builds the program used by the picture panel tests. The constructor copies the build tree's
 * machine settings into the program's hive, registers the image objects, content kinds, template
 * dialog and picture panels, and can then start the program. Start, OpenTemplate and Command each
 * end with Program::Settle, so pending events are handled before a test checks any state. Sticker
 * draws a folder of three photos and opens the default template. Choose then selects one photo by
 * file name, through ItemNamed, in the select panel's thumbnails.
 */
#include "ui/picturepanels/tests/panels_fixture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/document.h"
#include "app/ids.h"
#include "app/paths.h"
#include "app/step.h"
#include "app/undo.h"
#include "content/contentkinds.h"
#include "imaging/imageobj.h"
#include "platform/fsutil.h"
#include "resources/strings.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "platform/testsupport/testsupport.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/paneldialogs.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/picturepanels.h"
#include "ui/templatedlg.h"

std::string BuildContent() { return testsupport::BinaryDir() + "/share/kolaju"; }

PanelsProgram::PanelsProgram(bool start) : p(ids::kKindSeal, false)
{
    // The machine settings are written before any registration or Start, so everything that
    // follows sees the build tree's values.
    testsupport::WriteFile(p.settings.MachineHive(),
                           testsupport::ReadFile(testsupport::BinaryDir() + "/etc/kolaju/machine.reg"));
    RegisterImageObjects();
    RegisterContentKinds();
    RegisterPanelDialog("CTemplateDlg", [] { return std::make_unique<CTemplateDlg>(); });
    RegisterPicturePanels();
    // With start false, a caller can set hooks on p, such as a start dialog hook, before calling
    // Start itself.
    if (start) Start();
}

PanelsProgram::~PanelsProgram() = default;

bool PanelsProgram::Start()
{
    CommandLine cl;
    cl.showSplash = false;
    bool ok = p.Start(cl);
    // The frame is given a real size and shown so that widget geometry, such as the thumbnail
    // tiles a double click aims at, is laid out.
    p.Frame().resize(960, 700);
    p.Frame().show();
    Program::Settle();
    return ok;
}

bool PanelsProgram::OpenTemplate(const std::string& preview)
{
    auto* dlg = Panel<CTemplateDlg>();
    // Fails when the shown panel is not a CTemplateDlg or the file does not open. The default
    // preview gives <content>/Template/<language>/seal/Hearts.jpg.
    if (!dlg || !dlg->OpenTemplate(BuildContent() + "/Template/" + resources::CurrentLanguage() + "/" + preview)) return false;
    Program::Settle();
    return true;
}

CImageObj* PanelsProgram::StepObject()
{
    CStepRoot& steps = p.Doc().GetSteps();
    int i = steps.GetCurrentIndex();
    // A negative index, meaning no current step, gives null, as does a step whose object is not a
    // CImageObj.
    return i >= 0 ? dynamic_cast<CImageObj*>(steps[std::size_t(i)].m_pObj) : nullptr;
}

void PanelsProgram::Command(unsigned id)
{
    p.Frame().ExecuteCommand(id);
    Program::Settle();
}

std::size_t PanelsProgram::HistorySize() { return p.Doc().GetHistory().size(); }
std::size_t PanelsProgram::HistoryCurrent() { return p.Doc().GetHistory().Current(); }

Sticker::Sticker()
{
    platform::MakeFolders(photos);
    // Variants 0, 1 and 2 give a blue, an orange and a blue sky. Only Photo3 gets brown hills,
    // because only variant 2 has variant % 3 == 2.
    for (int i = 0; i < 3; ++i) WritePhoto(photos + "/Photo" + std::to_string(i + 1) + ".jpg", 640, 480, i);
    opened = OpenTemplate();
}

CImageSelectDlg* Sticker::Select() { return Panel<CImageSelectDlg>(); }

bool Sticker::Choose(int n)
{
    CImageSelectDlg* dlg = Select();
    // The folder is opened again on each call, so the grid shows the photos even after a test has
    // opened another folder.
    if (!dlg || !dlg->OpenFolder(photos)) return false;
    CItem* item = ItemNamed(dlg->Thumbnails(), "Photo" + std::to_string(n) + ".jpg");
    if (!item) return false;
    // Returns true once the selection is set; whatever the panel does with the selection is left
    // to the caller to check.
    dlg->Thumbnails()->SetSelection(item);
    return true;
}

CItem* ItemNamed(CThumbnailWnd* thumbs, const std::string& name)
{
    CFolder* folder = thumbs ? thumbs->GetFolder() : nullptr;
    // A null window or an absent folder gives null. Only the file name part is compared, and the
    // first match is returned.
    for (int i = 0; folder && i < folder->GetItemCount(); ++i)
        if (GetFileNamePart(folder->GetItem(i)->GetPath()) == name) return folder->GetItem(i);
    return nullptr;
}

std::string WritePhoto(const std::string& path, int width, int height, int variant)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, width, height);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, variant % 2 ? QColor(250, 150, 90) : QColor(70, 140, 230));
    sky.setColorAt(1, QColor(225, 240, 255));
    painter.fillRect(r, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 215, 60));
    // Both radii are 10% of the height, so the sun stays round whatever the width.
    painter.drawEllipse(QPointF(width * 0.78, height * 0.25), height * 0.1, height * 0.1);
    QPainterPath hills;
    hills.moveTo(0, height);
    hills.lineTo(0, height * 0.65);
    hills.quadTo(width * 0.3, height * 0.35, width * 0.55, height * 0.7);
    hills.quadTo(width * 0.8, height * 0.5, width, height * 0.62);
    hills.lineTo(width, height);
    painter.setBrush(variant % 3 == 2 ? QColor(150, 120, 60) : QColor(60, 150, 70));
    painter.drawPath(hills);
    // A house, so that turns and mirrors show.
    const QRectF house(width * 0.15, height * 0.55, width * 0.18, height * 0.2);
    painter.setBrush(QColor(240, 235, 220));
    painter.drawRect(house);
    painter.setBrush(QColor(190, 50, 40));
    painter.drawPolygon(QPolygonF{house.topLeft() + QPointF(-width * 0.02, 0), house.topRight() + QPointF(width * 0.02, 0),
                                  QPointF(house.center().x(), house.top() - height * 0.12)});
    painter.setBrush(QColor(80, 60, 40));
    painter.drawRect(QRectF(house.left() + house.width() * 0.4, house.top() + house.height() * 0.45,
                            house.width() * 0.2, house.height() * 0.55));
    painter.end();
    // Qt picks the image format from the path's suffix, so ".jpg" gives a JPEG.
    image.save(QString::fromStdString(path));
    return path;
}
