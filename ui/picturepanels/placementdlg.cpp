/*
 * Shared base of the adjustment and frame panels. It shows a preview of the object's place holding
 * its picture and frame, a row of buttons to move, zoom, turn, mirror or reset, and dragging in
 * the preview. Moves and zooms change the working scales m_picScale and m_frameScale, which
 * WriteScales puts straight into the objects. The change is filed only when the commit timer fires
 * or FlushCommit runs. Changes made through ChangeNow write, change, reread and commit at once.
 * ReadScales must run before the scales are used, so that m_fit matches the current place and
 * area.
 */
#include "ui/picturepanels/placementdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "imaging/imageobj.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/qimage.h"
#include "ui/ctlview.h"
#include "ui/frameservices.h"
#include "ui/picturepanels/picturepanelids.h"
#include "ui/picturepanels/ppictures.h"
#include "ui/repeatbutton.h"
#include "ui/winutil.h"

CPreviewArea::CPreviewArea(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers move events without a button held, which the hover status and cursor
    // need.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CPreviewArea::SetImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void CPreviewArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Until the first Render supplies an image, the area is filled dark.
    if (m_image.isNull()) p.fillRect(rect(), palette().dark());
    else p.drawImage(QPoint(0, 0), m_image);
}

void CPreviewArea::resizeEvent(QResizeEvent*)
{
    if (onResize) onResize();
}

void CPreviewArea::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts and ends a drag; moves are passed on whatever buttons are held.
    if (event->button() == Qt::LeftButton && onPress) onPress(event->position().toPoint());
}

void CPreviewArea::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove) onMove(event->position().toPoint());
}

void CPreviewArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onRelease) onRelease(event->position().toPoint());
}

void CPreviewArea::leaveEvent(QEvent*)
{
    if (onLeave) onLeave();
}

namespace {

// ToSheet converts this step to sheet units, so a click moves the picture the same distance on
// screen whatever the size of the place.
constexpr int kMoveStep = 5;  // preview pixels per click of a move button
// AreaRect stays this many pixels inside the widget's edges.
constexpr int kAreaInset = 3;
constexpr int kButtonIcons[CPlacementDlg::kButtons] = {
    ppids::kIconLeft,      ppids::kIconRight,    ppids::kIconUp,     ppids::kIconDown,    ppids::kIconReduce,
    ppids::kIconEnlarge,   ppids::kIconTurnRight, ppids::kIconTurnLeft, ppids::kIconMirror, ppids::kIconDefault};

// Converts an inclusive logical rectangle to device pixels and rounds it outward: floor for left
// and top, ceil of the exclusive right and bottom minus one. At a pixel ratio of 1.5, (0, 0, 9, 9)
// becomes (0, 0, 14, 14).
CRect Scaled(const CRect& r, double dpr)
{
    return CRect(int(std::floor(r.left * dpr)), int(std::floor(r.top * dpr)), int(std::ceil((r.right + 1) * dpr)) - 1,
                 int(std::ceil((r.bottom + 1) * dpr)) - 1);
}

}  // namespace

CPlacementDlg::CPlacementDlg(unsigned templateId, int areaId, const int (&buttonIds)[kButtons], int noImageId,
                             unsigned hoverStatus, unsigned leaveStatus)
    : CCtlDialog(templateId), m_areaId(areaId), m_noImageId(noImageId), m_hoverStatus(hoverStatus),
      m_leaveStatus(leaveStatus)
{
    for (int i = 0; i < kButtons; ++i) m_buttonIds[i] = buttonIds[i];
    m_commitTimer.setInterval(ppids::kCommitDelay);
    // A QTimer repeats until it is stopped, so OnCommitTimer and FlushCommit stop it before
    // committing, and each waiting change is filed once.
    QObject::connect(&m_commitTimer, &QTimer::timeout, this, [this] { OnCommitTimer(); });
}

void CPlacementDlg::CreatePlacementControls()
{
    m_area = new CPreviewArea(this);
    SetCtrlId(m_area, m_areaId);
    m_area->onPress = [this](QPoint p) { OnAreaPress(p); };
    m_area->onMove = [this](QPoint p) { OnAreaMove(p); };
    m_area->onRelease = [this](QPoint p) { OnAreaRelease(p); };
    m_area->onLeave = [this] {
        // Leaving the area while hovering reports a point outside the preview, so OnAreaMove
        // clears the hover. During a drag the hover is kept until release.
        if (m_hovering && !m_dragging) OnAreaMove(QPoint(-1, -1));
    };
    // A new size changes the fit, so both preview copies are rebuilt at the new shown size.
    m_area->onResize = [this] { RefreshPreview(true); };
    m_noImage = new QLabel(Text(ppsid::kNoImage), this);
    SetCtrlId(m_noImage, m_noImageId);
    m_noImage->setAlignment(Qt::AlignCenter);
    m_noImage->setAutoFillBackground(true);
    m_noImage->hide();
    for (int i = 0; i < kButtons; ++i) {
        const auto b = Button(i);
        QAbstractButton* button;
        // Buttons at or before kEnlarge in Button repeat while held; the others act once per
        // click.
        if (b <= kEnlarge) {
            auto* repeat = new CRepeatButton(this);
            repeat->SetDelays(ppids::kRepeatNext, ppids::kRepeatFirst);
            repeat->onCommand = [this, b] { OnButton(b); };
            button = repeat;
        } else {
            auto* push = new QPushButton(this);
            QObject::connect(push, &QPushButton::clicked, this, [this, b] { OnButton(b); });
            button = push;
        }
        button->setIcon(ppictures::Icon(kButtonIcons[i]));
        button->setIconSize(ppictures::IconSize(kButtonIcons[i]));
        button->setFixedSize(button->iconSize() + QSize(10, 10));
        button->setFocusPolicy(Qt::TabFocus);  // keyboard users reach every move and turn
        SetCtrlId(button, m_buttonIds[i]);
        m_buttons[i] = button;
    }
}

QLayout* CPlacementDlg::MakeAreaLayout()
{
    auto* cell = new QGridLayout;
    cell->addWidget(m_area, 0, 0);
    // The no-image label shares the area's grid cell and is drawn centred over it.
    cell->addWidget(m_noImage, 0, 0, Qt::AlignCenter);
    return cell;
}

QLayout* CPlacementDlg::MakeButtonRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (Button b : {kLeft, kRight, kUp, kDown}) row->addWidget(m_buttons[b]);
    row->addSpacing(6);
    for (Button b : {kReduce, kEnlarge}) row->addWidget(m_buttons[b]);
    row->addSpacing(6);
    for (Button b : {kTurnRight, kTurnLeft, kMirror, kDefault}) row->addWidget(m_buttons[b]);
    row->addStretch(1);
    return row;
}

CRect CPlacementDlg::AreaRect() const
{
    return CRect(kAreaInset, kAreaInset, m_area->width() - 1 - kAreaInset, m_area->height() - 1 - kAreaInset);
}

bool CPlacementDlg::InPreview(QPoint p) const
{
    const CRect& r = m_fit.rect;
    // With an empty fit no point counts as inside, so neither hover nor drag can start.
    return !m_fit.IsEmpty() && p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom;
}

void CPlacementDlg::Activate(bool active)
{
    // A panel being deactivated files its waiting change first, so the change is not left pending.
    if (!active) FlushCommit();
    CCtlDialog::Activate(active);
}

bool CPlacementDlg::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    if (!m_commitTimer.isActive()) return false;
    // A command is about to run: the waiting change is filed first, so the command works on it,
    // and false lets the command be handled as usual.
    if (!ui) {
        FlushCommit();
        return false;
    }
    // The waiting change will be a step of its own: undo is possible even before it is filed.
    if (id != ids::kCmdUndo) return false;
    ui->Enable(true);
    return true;
}

CImageObj* CPlacementDlg::ImageObj() const { return dynamic_cast<CImageObj*>(GetObject()); }

CSize CPlacementDlg::PlaceSize() const
{
    CImageObj* obj = ImageObj();
    return obj ? CSize{obj->GetWidth(), obj->GetHeight()} : CSize{};
}

CImageObj* CPlacementDlg::FrameObj() const
{
    CImageObj* obj = ImageObj();
    CImageObj* frame = obj ? obj->GetFrame(false) : nullptr;
    // GetFrame may return the object itself, and that counts as no frame.
    return frame == obj ? nullptr : frame;
}

void CPlacementDlg::ReadScales()
{
    CImageObj* obj = ImageObj();
    const CSize place = PlaceSize();
    m_fit = FitPreview(place, AreaRect());
    // An object without a picture gets an invalid scale, which turns its move and zoom buttons
    // off.
    m_picScale = obj && obj->HasPicture() ? CWorkScale(obj->GetPosition(), obj->GetPictureSize(), place) : CWorkScale();
    CImageObj* frame = FrameObj();
    m_frameScale =
        frame && frame->HasPicture() ? CWorkScale(frame->GetPosition(), frame->GetPictureSize(), place) : CWorkScale();
    OnScalesRead();
}

void CPlacementDlg::WriteScales()
{
    CImageObj* obj = ImageObj();
    if (!obj) return;
    bool written = false;
    auto write = [&written](CImageObj* o, const CWorkScale& scale) {
        // Only valid, changed scales whose Position differs from the object's are written, so an
        // untouched picture is left as it is.
        if (!o || !scale.IsValid() || !scale.IsChanged() || o->GetPosition() == scale.GetPosition()) return;
        o->SetPosition(scale.GetPosition());
        written = true;
    };
    write(obj, m_picScale);
    write(FrameObj(), m_frameScale);
    // Marked at once, so that closing the document before the commit still asks to save it.
    if (written) obj->SetModified(true);
}

CSize CPlacementDlg::ShownSizeOf(const CWorkScale& scale) const
{
    return ShownSize(scale.GetPictureSize(), scale.GetPosition(), m_fit.num, m_fit.den, m_area->devicePixelRatioF());
}

namespace {

// The preview of an object's picture at the size shown, made from a copy no larger than needed
// (a photo is not made at full size for it).
void MakePreview(CPreviewPicture& preview, const CImageObj& obj, CSize shown)
{
    if (std::shared_ptr<const CBitmap> picture = obj.PictureAtLeast(shown))
        preview.Make(*picture, obj.GetMask(), shown, obj.GetPictureSize());
    else
        preview.Clear();
}

}  // namespace

void CPlacementDlg::RebuildPicturePreview()
{
    CImageObj* obj = ImageObj();
    if (obj && obj->HasPicture() && m_picScale.IsValid()) MakePreview(m_picPreview, *obj, ShownSizeOf(m_picScale));
    else m_picPreview.Clear();
}

void CPlacementDlg::BuildFramePreview()
{
    CImageObj* frame = FrameObj();
    if (frame && frame->HasPicture() && m_frameScale.IsValid()) MakePreview(m_framePreview, *frame, ShownSizeOf(m_frameScale));
    else m_framePreview.Clear();
}

void CPlacementDlg::RefreshPreview(bool rebuildPictures)
{
    // Before CreatePlacementControls has made the area, refreshing and rendering do nothing.
    if (!m_area) return;
    m_fit = FitPreview(PlaceSize(), AreaRect());
    if (rebuildPictures) {
        RebuildPicturePreview();
        BuildFramePreview();
    }
    Render();
}

void CPlacementDlg::Render()
{
    if (!m_area) return;
    const double dpr = m_area->devicePixelRatioF();
    // The bitmap is sized in device pixels and is at least 1 x 1.
    const int w = std::max(1, int(std::ceil(m_area->width() * dpr))), h = std::max(1, int(std::ceil(m_area->height() * dpr)));
    BitmapPtr bitmap = CreateCompatibleBitmap(w, h);
    if (!bitmap) return;
    CDC dc(bitmap.get());
    dc.FillSolidRect(CRect(0, 0, w, h), FromQColor(palette().color(QPalette::Mid)));
    CImageObj* obj = ImageObj();
    if (obj && !m_fit.IsEmpty()) {
        const CRect view = Scaled(m_fit.rect, dpr);
        // With neither preview, the object draws its blank place instead.
        if (m_picPreview.IsEmpty() && m_framePreview.IsEmpty()) {
            DrawBlank(*obj, &dc, m_fit.Place(), m_fit.Place(), view);
        } else {
            // FillSolidRect takes an exclusive rectangle, hence the + 1. The picture is drawn
            // before the frame, so the frame lies on top.
            dc.FillSolidRect(CRect(view.left, view.top, view.right + 1, view.bottom + 1), 0xFFFFFF);
            m_picPreview.Draw(dc, m_picScale.GetPosition(), m_fit.place, view);
            m_framePreview.Draw(dc, m_frameScale.GetPosition(), m_fit.place, view);
        }
    }
    QImage image = ToQImage(*bitmap);
    // Setting the ratio makes the device-sized image paint at the area's logical size.
    image.setDevicePixelRatio(dpr);
    m_area->SetImage(std::move(image));
}

void CPlacementDlg::OnButton(Button b)
{
    // Turns, the mirror and the default return early, skipping the write, render and timer below.
    const int step = m_fit.ToSheet(kMoveStep);
    switch (b) {
    case kLeft: ApplyMove(-step, 0); break;
    case kRight: ApplyMove(step, 0); break;
    case kUp: ApplyMove(0, -step); break;
    case kDown: ApplyMove(0, step); break;
    case kReduce: ApplyZoom(-1); break;
    case kEnlarge: ApplyZoom(1); break;
    case kTurnRight: ApplyTurn(90, false); return;
    case kTurnLeft: ApplyTurn(270, false); return;
    case kMirror: ApplyTurn(0, true); return;
    case kDefault: ApplyDefault(); return;
    default: return;
    }
    // Moves and zooms are written and drawn at once, but filed only when the commit timer fires.
    WriteScales();
    if (b == kReduce || b == kEnlarge) {
        // A picture shown much larger or smaller than its copy gets a new copy.
        if (m_picPreview.NeedsRemake(ShownSizeOf(m_picScale))) RebuildPicturePreview();
        if (m_framePreview.NeedsRemake(ShownSizeOf(m_frameScale))) BuildFramePreview();
    }
    Render();
    UpdateButtons();
    StartCommitTimer();
}

void CPlacementDlg::OnCommitTimer()
{
    m_commitTimer.stop();
    CommitNow();
}

bool CPlacementDlg::FlushCommit()
{
    // Returns whether a change was waiting.
    if (!m_commitTimer.isActive()) return false;
    m_commitTimer.stop();
    CommitNow();
    return true;
}

void CPlacementDlg::EnableMoves(const CWorkScale& scale, bool enable)
{
    const CSize place = m_fit.place;
    const int margin = m_fit.Margin();
    // Without a valid scale or fit, every move and zoom button is off.
    const bool on = enable && scale.IsValid() && !m_fit.IsEmpty();
    m_buttons[kLeft]->setEnabled(on && scale.CanMove(MoveDirection::Left, place, margin));
    m_buttons[kRight]->setEnabled(on && scale.CanMove(MoveDirection::Right, place, margin));
    m_buttons[kUp]->setEnabled(on && scale.CanMove(MoveDirection::Up, place, margin));
    m_buttons[kDown]->setEnabled(on && scale.CanMove(MoveDirection::Down, place, margin));
    m_buttons[kReduce]->setEnabled(on && scale.CanZoom(-1));
    m_buttons[kEnlarge]->setEnabled(on && scale.CanZoom(1));
}

void CPlacementDlg::EnableTurns(bool enable)
{
    for (Button b : {kTurnRight, kTurnLeft, kMirror, kDefault}) m_buttons[b]->setEnabled(enable);
}

void CPlacementDlg::ShowStatus(unsigned id)
{
    // Without a control view or frame, the status text is not shown.
    if (CCtlView* view = GetControlView(); view && view->Frame()) view->Frame()->SetStatusText(Text(id));
}

void CPlacementDlg::Beep()
{
    if (CImageObj* obj = ImageObj(); obj && obj->GetDocument()) obj->GetDocument()->Shell().Beep();
}

void CPlacementDlg::ChangeNow(CImageObj* target, const std::function<bool()>& change)
{
    if (!target || !target->HasPicture()) {
        Beep();
        return;
    }
    // The waiting change is written before the change runs, so the change starts from the shown
    // position. Afterwards the scales are reread from the object and committed at once.
    m_commitTimer.stop();
    WriteScales();
    if (!change()) {
        Beep();
        return;
    }
    ReadScales();
    CommitNow();
}

void CPlacementDlg::FixPosition(CImageObj* target, const CWorkScale& scale)
{
    // An object still on the default (empty) Position gets the scale's explicit rectangle.
    if (target && scale.IsValid() && target->GetPosition().IsRectEmpty()) target->SetPosition(scale.GetPosition());
}

void CPlacementDlg::OnAreaPress(QPoint p)
{
    if (!InPreview(p)) return;
    // The commit waits while dragging and restarts on release, so a whole drag is filed as one
    // change.
    m_commitTimer.stop();
    m_dragging = true;
    m_dragStart = p;
    m_dragApplied = {};
    m_area->setCursor(ppictures::Cursor(ppids::kCursorDrag));
}

void CPlacementDlg::OnAreaMove(QPoint p)
{
    const bool inside = InPreview(p);
    if (inside && !m_hovering) {
        m_hovering = true;
        ShowStatus(m_hoverStatus);
        if (!m_dragging) m_area->setCursor(ppictures::Cursor(ppids::kCursorHover));
    } else if (!inside && m_hovering && !m_dragging) {
        m_hovering = false;
        ShowStatus(m_leaveStatus);
        m_area->unsetCursor();
    }
    if (!m_dragging) return;
    // The pointer's whole way since the press, converted once, so that slow moves add up.
    const CSize want{m_fit.ToSheet(p.x() - m_dragStart.x()), m_fit.ToSheet(p.y() - m_dragStart.y())};
    // With num 3 and den 1, moving 1 pixel at a time gives 0, 0, then 1 sheet unit in total.
    // Converting each single step would give 0 every time.
    const int dx = want.cx - m_dragApplied.cx, dy = want.cy - m_dragApplied.cy;
    m_dragApplied = want;
    if (dx == 0 && dy == 0) return;
    ApplyMove(dx, dy);
    WriteScales();
    Render();
    UpdateButtons();
}

void CPlacementDlg::OnAreaRelease(QPoint p)
{
    const bool inside = InPreview(p);
    if (inside) m_area->setCursor(ppictures::Cursor(ppids::kCursorHover));
    else m_area->unsetCursor();
    // The hover state follows where the button was released, so the next move updates the status
    // correctly.
    m_hovering = inside;
    if (!m_dragging) return;
    m_dragging = false;
    StartCommitTimer();
    Render();
}
