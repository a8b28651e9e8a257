/*
 * Builds the adjustment panel's widgets and keeps its correction sliders, the automatic fine print
 * buttons and the picture placement in step with the picture object. ReadObject pulls the object's
 * settings and an uncorrected base picture into the panel. Slider and button handlers change
 * m_settings, correct a reduced copy of the base for the preview and then commit, either through
 * the commit timer or at once. CommitNow writes the scales and, when settings changed, a corrected
 * full-size picture (or only the settings, for a photo that corrects itself) back to the object.
 * Moves, zooms, turns and fills act on m_picScale, and m_follower carries the frame along.
 */
#include "ui/picturepanels/imagecorrectdlg.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>
#include <optional>

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "imaging/imageobj.h"
#include "ui/picturepanels/picturepanelids.h"
#include "ui/picturepanels/ppictures.h"
#include "ui/winutil.h"

namespace {

constexpr int kCorrectButtons[CPlacementDlg::kButtons] = {
    ppids::kIdMoveLeft, ppids::kIdMoveRight,  ppids::kIdMoveUp,   ppids::kIdMoveDown, ppids::kIdReduce,
    ppids::kIdEnlarge,  ppids::kIdTurnRight,  ppids::kIdTurnLeft, ppids::kIdMirror,   ppids::kIdDefault};

struct SliderSpec {
    int id;
    int low, high, page;
};
// The entries follow the order of the Slider enum, because CreateSliders indexes this array by
// slider. The colours run from -20 to 20, brightness from -7 to 7 and sharpness from 0 to 3.
constexpr SliderSpec kSliderSpecs[CImageCorrectDlg::kSliders] = {
    {ppids::kIdRed, -20, 20, 10},     {ppids::kIdGreen, -20, 20, 10},   {ppids::kIdBlue, -20, 20, 10},
    {ppids::kIdBrightness, -7, 7, 1}, {ppids::kIdSharpness, 0, 3, 1}};

// Gives the setting a slider edits, by reference, so callers can read and write it through one
// path. Every value past kBrightness, kSharpness included, falls to sharpness.
int& SettingOf(CorrectionSettings& s, CImageCorrectDlg::Slider slider)
{
    switch (slider) {
    case CImageCorrectDlg::kRed: return s.red;
    case CImageCorrectDlg::kGreen: return s.green;
    case CImageCorrectDlg::kBlue: return s.blue;
    case CImageCorrectDlg::kBrightness: return s.brightness;
    default: return s.sharpness;
    }
}

}  // namespace

CImageCorrectDlg::CImageCorrectDlg()
    : CPlacementDlg(ppids::kCorrectTemplate, ppids::kIdCorrectArea, kCorrectButtons, ppids::kIdCorrectNoImage,
                    ppsid::kStatusCorrectHover, ppsid::kStatusCorrectLeave)
{
}

CImageCorrectDlg::~CImageCorrectDlg() = default;

QString CImageCorrectDlg::ValueText(int value, Slider s)
{
    // Zero is shown bare for every slider, without a sign or percent, so a neutral colour reads
    // "0" rather than "+0%".
    if (value == 0) return QStringLiteral("0");
    if (s == kSharpness) return QString::number(value);
    return QString::asprintf(s == kBrightness ? "%+d" : "%+d%%", value);
}

namespace {
// The slider shows the brightness the user's way round: up toward "Bright" is more.
int SliderValue(CImageCorrectDlg::Slider s, int setting) { return s == CImageCorrectDlg::kBrightness ? -setting : setting; }
}  // namespace

bool CImageCorrectDlg::OnInitDialog()
{
    // The placement controls must exist before the area, the no-image label and ButtonOf(kDefault)
    // are used below.
    CreatePlacementControls();
    auto* layout = new QVBoxLayout(this);
    Area()->setMinimumHeight(fontMetrics().height() * 7);
    NoImageText()->show();
    layout->addLayout(MakeAreaLayout(), 1);
    // Treating MakeButtonRow's result as a QHBoxLayout is what makes insertWidget and indexOf
    // available here.
    auto* buttons = static_cast<QHBoxLayout*>(MakeButtonRow());
    CreateFillButton();
    // The fill button goes directly after the default placement button, so the two placements sit
    // side by side.
    buttons->insertWidget(buttons->indexOf(ButtonOf(kDefault)) + 1, m_fill);
    layout->addLayout(buttons);
    CreateSliders();
    layout->addLayout(BuildColourGrid());
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(BuildBrightnessColumn());
    bottom->addLayout(BuildSharpnessGrid(), 1);
    layout->addLayout(bottom);

    // A click on the checkable button passes its new checked state. SetAutoFinePrint puts the
    // check back when it refuses the change.
    connect(m_autoFine, &QPushButton::clicked, this, [this](bool on) { SetAutoFinePrint(on); });
    connect(m_autoOn, &QPushButton::clicked, this, [this] { SetAutoFinePrint(true); });
    connect(m_autoOff, &QPushButton::clicked, this, [this] { SetAutoFinePrint(false); });
    // Runs once the sliders and buttons exist, so their enabled state matches the current object
    // from the start.
    UpdateButtons();
    return true;
}

void CImageCorrectDlg::CreateSliders()
{
    for (int i = 0; i < kSliders; ++i) {
        const SliderSpec& range = kSliderSpecs[i];
        // Only brightness stands vertical, between its "Bright" and "Dark" labels.
        auto* slider = new QSlider(i == kBrightness ? Qt::Vertical : Qt::Horizontal, this);
        slider->setRange(range.low, range.high);
        slider->setPageStep(range.page);
        slider->setSingleStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        // Colour sliders get a tick every 10 over -20..20, which gives five ticks. Brightness and
        // sharpness get one tick per step.
        slider->setTickInterval(i <= kBlue ? 10 : 1);
        SetCtrlId(slider, range.id);
        const auto s = Slider(i);
        connect(slider, &QSlider::valueChanged, this, [this, s](int v) { OnSlider(s, v); });
        m_sliders[i] = slider;
    }
    // Brighter towards the label "Bright" at the top, where a vertical slider has its maximum.
    m_sliders[kBrightness]->setTickPosition(QSlider::TicksRight);
    // The widest colour text plus 4 pixels reserves room, so the label does not resize the grid as
    // the value changes.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("+20%")) + 4;
    for (int i = 0; i < kSliders; ++i) {
        // The labels start at "0". ShowSettings later writes the object's real values into them.
        m_values[i] = new QLabel(ValueText(0, Slider(i)), this);
        m_values[i]->setMinimumWidth(width);
        m_values[i]->setAlignment((i == kBrightness ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    }
}

// Beside the default placement (the whole picture inside the place): the place filled.
void CImageCorrectDlg::CreateFillButton()
{
    const QSize size = ButtonOf(kDefault)->iconSize();
    // The pixmap is painted at twice the icon size with a device pixel ratio of 2, so it stays
    // sharp on high-density screens.
    QPixmap icon(size * 2);
    icon.setDevicePixelRatio(2);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        // The place is a 60 % by 50 % rectangle in the middle of the icon. The lighter fill
        // extends it by 15 % of the height above and below.
        const QRectF place(size.width() * 0.2, size.height() * 0.25, size.width() * 0.6, size.height() * 0.5);
        // The picture overhanging the place above and below, the place's outline over it.
        p.fillRect(place.adjusted(0, -size.height() * 0.15, 0, size.height() * 0.15), QColor(120, 170, 230, 110));
        p.fillRect(place, QColor(60, 120, 200));
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
        p.drawRect(place);
    }
    m_fill = new QPushButton(QIcon(icon), QString(), this);
    m_fill->setIconSize(size);
    SetCtrlId(m_fill, ppids::kIdFill);
    connect(m_fill, &QPushButton::clicked, this, [this] { ApplyFill(); });
}

// Red, green and blue: name, slider and value in percent.
QLayout* CImageCorrectDlg::BuildColourGrid()
{
    auto* colours = new QGridLayout;
    const unsigned names[3] = {ppsid::kCorrectRed, ppsid::kCorrectGreen, ppsid::kCorrectBlue};
    const int valueIds[3] = {ppids::kIdRedValue, ppids::kIdGreenValue, ppids::kIdBlueValue};
    for (int i = 0; i < 3; ++i) {
        auto* name = new QLabel(Text(names[i]), this);
        // setBuddy lets the label's mnemonic move focus to its slider.
        name->setBuddy(m_sliders[i]);
        // The colour value labels get their ids here, while the brightness and sharpness labels
        // keep none.
        SetCtrlId(m_values[i], valueIds[i]);
        colours->addWidget(name, i, 0);
        colours->addWidget(m_sliders[i], i, 1);
        colours->addWidget(m_values[i], i, 2);
    }
    // Only the slider column stretches, so names and values keep their natural width.
    colours->setColumnStretch(1, 1);
    return colours;
}

// The brightness slider standing between "Bright" and "Dark".
QLayout* CImageCorrectDlg::BuildBrightnessColumn()
{
    auto* brightness = new QVBoxLayout;
    auto* bright = new QLabel(Text(ppsid::kCorrectBright), this);
    auto* dark = new QLabel(Text(ppsid::kCorrectDark), this);
    bright->setBuddy(m_sliders[kBrightness]);
    // Four text lines is the least height the vertical slider keeps, so it stays usable even in a
    // short panel.
    m_sliders[kBrightness]->setMinimumHeight(fontMetrics().height() * 4);
    brightness->addWidget(bright, 0, Qt::AlignHCenter);
    brightness->addWidget(m_sliders[kBrightness], 1, Qt::AlignHCenter);
    brightness->addWidget(dark, 0, Qt::AlignHCenter);
    brightness->addWidget(m_values[kBrightness], 0, Qt::AlignHCenter);
    return brightness;
}

// The sharpness slider and the automatic fine print buttons.
QLayout* CImageCorrectDlg::BuildSharpnessGrid()
{
    auto* rest = new QGridLayout;
    auto* sharpness = new QLabel(Text(ppsid::kCorrectSharpness), this);
    sharpness->setBuddy(m_sliders[kSharpness]);
    rest->addWidget(sharpness, 0, 0, 1, 3);
    // The value beside the slider in the same cell: a column of its own would narrow the
    // fine print buttons below.
    auto* sharpnessRow = new QHBoxLayout;
    sharpnessRow->addWidget(m_sliders[kSharpness], 1);
    sharpnessRow->addWidget(m_values[kSharpness]);
    rest->addLayout(sharpnessRow, 1, 0, 1, 3);
    m_autoFine = new QPushButton(ppictures::Icon(ppids::kBitmapAutoFine), Text(ppsid::kCorrectAutoFine), this);
    m_autoFine->setIconSize(ppictures::IconSize(ppids::kBitmapAutoFine));
    m_autoFine->setCheckable(true);
    SetCtrlId(m_autoFine, ppids::kIdAutoFine);
    m_autoOn = new QPushButton(Text(ppsid::kCorrectOn), this);
    SetCtrlId(m_autoOn, ppids::kIdAutoFineOn);
    m_autoOff = new QPushButton(Text(ppsid::kCorrectOff), this);
    SetCtrlId(m_autoOff, ppids::kIdAutoFineOff);
    rest->addWidget(m_autoFine, 2, 0, 1, 3);
    rest->addWidget(m_autoOn, 3, 1);
    rest->addWidget(m_autoOff, 3, 2);
    // An empty stretching row below the buttons pushes the sharpness block to the top.
    rest->setRowStretch(4, 1);
    return rest;
}

// The object's settings and its uncorrected base (reloaded only when the picture or its turn
// changed); any change not yet committed is dropped.
void CImageCorrectDlg::ReadObject()
{
    // Stopping the timer before clearing m_settingsChanged stops a pending commit from writing the
    // discarded values.
    CommitTimer().stop();
    m_settingsChanged = false;
    m_settings = {};
    CImageObj* obj = ImageObj();
    if (!obj || !obj->HasPicture()) {
        m_base.Clear();
        m_reducedBase.reset();
    } else {
        obj->GetCorrection(m_settings.red, m_settings.green, m_settings.blue, m_settings.brightness,
                           m_settings.sharpness, m_settings.autoFinePrint);
        // A base read for another path, rotation or mirroring is dropped together with its reduced
        // copy.
        if (!m_base.Matches(obj->GetPath(), obj->GetRotation(), obj->IsMirrored())) {
            m_reducedBase.reset();
            m_base.Clear();
        }
    }
    // The scales are read before the base is loaded, because LoadBase sizes a self-correcting
    // photo's base from m_picScale.
    ReadScales();
    // A picture whose file is gone keeps its look; only its quality cannot change.
    if (obj && obj->HasPicture() && !m_base.Picture()) LoadBase(*obj);
    // ShowSettings blocks the sliders' signals, so setting their values does not reach OnSlider or
    // mark the settings changed.
    ShowSettings();
    RefreshPreview(true);
    UpdateButtons();
}

bool CImageCorrectDlg::OnPanelActivated()
{
    ReadObject();
    CImageObj* obj = ImageObj();
    // A place of zero width or height gets the guide asking for something to be opened first.
    const bool hasPlace = obj && obj->GetWidth() > 0 && obj->GetHeight() > 0;
    ShowGuide(hasPlace ? ppsid::kGuideAdjust : ppsid::kGuideOpenFirst);
    return true;
}

void CImageCorrectDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    // Only object changes to this panel's own object reload it. A null object never matches.
    if (change.kind == DocChangeKind::Object && change.object && change.object == GetObject()) ReadObject();
}

// The follower is attached from freshly read scales, so later moves of the picture are copied to
// the frame.
void CImageCorrectDlg::OnScalesRead() { m_follower.Attach(m_picScale, m_frameScale); }

void CImageCorrectDlg::ShowSettings()
{
    for (int i = 0; i < kSliders; ++i) {
        QSignalBlocker block(m_sliders[i]);
        const int value = SliderValue(Slider(i), SettingOf(m_settings, Slider(i)));
        m_sliders[i]->setValue(value);
        m_values[i]->setText(ValueText(value, Slider(i)));
    }
    m_autoFine->setChecked(m_settings.autoFinePrint);
}

void CImageCorrectDlg::UpdateButtons()
{
    // While NoImageText() is null the method returns before touching any sliders or buttons.
    if (!NoImageText()) return;
    CImageObj* obj = ImageObj();
    const bool hasPicture = obj && obj->HasPicture();
    EnableMoves(m_picScale, hasPicture);
    EnableTurns(hasPicture);
    if (m_fill) m_fill->setEnabled(hasPicture);
    // Moves, turns and fill need only a picture. Quality controls also need a readable base, so a
    // picture whose file is gone can be placed but not corrected.
    const bool quality = hasPicture && m_base.Picture();
    for (QSlider* s : m_sliders) s->setEnabled(quality);
    for (QPushButton* b : {m_autoFine, m_autoOn, m_autoOff}) b->setEnabled(quality);
    NoImageText()->setVisible(!hasPicture);
    // raise() keeps the no-image label above the area's other widgets.
    if (!hasPicture) NoImageText()->raise();
}

CSize CImageCorrectDlg::ShownPictureSize(const CImageObj& obj) const
{
    // Combines the picture size, the current scale position, the fit ratio and the area's device
    // pixel ratio.
    return ShownSize(obj.GetPictureSize(), m_picScale.GetPosition(), m_fit.num, m_fit.den, Area()->devicePixelRatioF());
}

bool CImageCorrectDlg::LoadBase(CImageObj& obj)
{
    CCorrectionBase base;
    // An empty size asks Load for the whole picture. A photo that corrects itself is read only as
    // large as the preview shows it.
    const CSize shown = obj.CorrectsItself() ? ShownPictureSize(obj) : CSize{};
    if (!base.Load(obj.GetPath(), obj.GetRotation(), obj.IsMirrored(), shown, obj.GetPictureSize())) return false;
    // m_base is replaced only after a successful load, so a failed read leaves the previous base
    // in place.
    m_base = std::move(base);
    return true;
}

void CImageCorrectDlg::RebuildPicturePreview()
{
    CImageObj* obj = ImageObj();
    // After zooming in, a base read smaller than the shown size is read again larger, and a failed
    // reload keeps the old base.
    if (obj && obj->HasPicture() && m_base.Picture() && !m_base.Covers(ShownPictureSize(*obj))) LoadBase(*obj);
    const CBitmap* base = m_base.Picture();
    if (!obj || !obj->HasPicture() || !base) {
        m_reducedBase.reset();
        // With no base, the preview falls back to the base class's uncorrected picture.
        CPlacementDlg::RebuildPicturePreview();
        return;
    }
    // The base is reduced once per rebuild. Slider moves then correct only this reduced copy in
    // CorrectPreview.
    m_reducedBase = ReduceBitmap(*base, ShownPictureSize(*obj), false);
    CorrectPreview();
}

void CImageCorrectDlg::CorrectPreview()
{
    CImageObj* obj = ImageObj();
    const CBitmap* base = m_base.Picture();
    if (!obj || !m_reducedBase || !base) return;
    // If correction fails, the preview keeps its previous picture.
    BitmapPtr corrected = CorrectPicture(*m_reducedBase, m_settings);
    if (!corrected) return;
    const CBitmap* mask = obj->GetMask();
    BitmapPtr reducedMask =
        mask ? ReduceBitmap(*mask, {corrected->Width(), corrected->Height()}, true) : nullptr;
    m_picPreview.Set(std::move(corrected), std::move(reducedMask), obj->GetPictureSize());
}

void CImageCorrectDlg::OnSlider(Slider s, int value)
{
    CImageObj* obj = ImageObj();
    if (!obj || !obj->HasPicture() || !m_base.Picture()) return;
    int& setting = SettingOf(m_settings, s);
    // Calls that would not change the stored setting stop here, so nothing is marked changed or
    // committed for them.
    if (setting == SliderValue(s, value)) return;
    // The stored value is the slider value run through SliderValue again: brightness slider 5
    // stores -5 and shows "+5".
    setting = SliderValue(s, value);
    m_values[s]->setText(ValueText(value, s));
    m_settingsChanged = true;
    CorrectPreview();
    Render();
    // Slider moves wait for the commit timer, while auto fine print commits at once.
    StartCommitTimer();
}

void CImageCorrectDlg::SetAutoFinePrint(bool on)
{
    CImageObj* obj = ImageObj();
    // The check is first put back to the stored state, so a click that is refused below leaves the
    // button showing the truth.
    m_autoFine->setChecked(m_settings.autoFinePrint);
    if (!obj || !obj->HasPicture() || !m_base.Picture() || m_settings.autoFinePrint == on) return;
    m_settings.autoFinePrint = on;
    m_autoFine->setChecked(on);
    m_settingsChanged = true;
    CorrectPreview();
    Render();
    // The pending timer is stopped so the change is not committed a second time.
    CommitTimer().stop();
    CommitNow();
}

void CImageCorrectDlg::OnCommitTimer()
{
    // Not while the user still holds the mouse button (a slider or the picture).
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
    // The timer is stopped only when a commit actually runs. The early return above leaves it as
    // it is.
    CommitTimer().stop();
    CommitNow();
}

void CImageCorrectDlg::CommitNow()
{
    CImageObj* obj = ImageObj();
    if (!obj) return;
    // The scales are written on every commit, even when no correction changed.
    WriteScales();
    if (m_settingsChanged && m_base.Picture()) {
        std::optional<WaitCursor> wait;
        if (obj->GetDocument()) wait.emplace(obj->GetDocument()->Shell());
        // A photo corrects itself at the size it is drawn: no full-size picture is made here.
        BitmapPtr corrected = obj->CorrectsItself() ? nullptr : CorrectPicture(*m_base.Picture(), m_settings);
        if (corrected || obj->CorrectsItself()) {
            const CorrectionSettings& s = m_settings;
            obj->SetCorrection(std::move(corrected), s.red, s.green, s.blue, s.brightness, s.sharpness,
                               s.autoFinePrint);
        } else {
            // A failed full-size correction only beeps, and the flag below is cleared, so the same
            // settings are not retried.
            Beep();
        }
        m_settingsChanged = false;
    }
    // Even a commit of scales alone marks the object modified and commits the property.
    obj->SetModified(true);
    CommitProperty(true);
}

void CImageCorrectDlg::ApplyMove(int dx, int dy)
{
    m_picScale.Move(dx, dy, PlaceSize(), m_fit.Margin());
    // The frame follows every move of the picture.
    m_follower.Apply(m_picScale, m_frameScale);
}

void CImageCorrectDlg::ApplyZoom(int step)
{
    // With Shift held, the fine zoom step is used.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        m_picScale.Zoom(step);
    } else if (CImageObj* obj = ImageObj(); obj && obj->HasPicture()) {
        const CSize picture = obj->GetPictureSize();
        const CRect fit = DefaultPosition(picture, PlaceSize()), fill = FillPosition(picture, PlaceSize());
        // The coarse step stops at the numerators for fit and fill. A zero result leaves the scale
        // as it was.
        const std::int64_t next = m_picScale.CoarseStep(step, {CWorkScale::NumeratorOf(fit), CWorkScale::NumeratorOf(fill)});
        // Reaching either size from a centred picture gives exactly that placement.
        const CPoint mine = m_picScale.Centre(), middle = CWorkScale(fit, picture, PlaceSize()).Centre();
        // Centred means within 2 units on each axis of the fit placement's centre.
        const bool centred = std::abs(mine.x - middle.x) <= 2 && std::abs(mine.y - middle.y) <= 2;
        // Without the centred test, the picture would jump to the fill or fit rectangle even after
        // the user had moved it aside.
        if (next == CWorkScale::NumeratorOf(fill) && centred) m_picScale.Set(fill.left, fill.top, next);
        else if (next == CWorkScale::NumeratorOf(fit) && centred) m_picScale.Set(fit.left, fit.top, next);
        else if (next) m_picScale.ZoomTo(next, m_picScale.Centre());
    }
    m_follower.Apply(m_picScale, m_frameScale);
}

void CImageCorrectDlg::ApplyFill() { ApplyPlacement(FillPosition); }

// The picture placed by `position`; the frame stays the place's border, as with the default
// placement.
void CImageCorrectDlg::ApplyPlacement(CRect (*position)(CSize, CSize))
{
    CImageObj* obj = ImageObj();
    ChangeNow(obj, [&] {
        // The picture goes where `position` puts it for the current place size, and then the frame
        // is fitted to the place.
        obj->SetPosition(position(obj->GetPictureSize(), PlaceSize()));
        if (CImageObj* frame = FrameObj(); frame && frame->HasPicture())
            frame->SetPosition(DefaultPosition(frame->GetPictureSize(), PlaceSize()));
        return true;
    });
}

// A zero delta or an invalid scale changes nothing. Nothing is clamped, so the picture can leave
// the place entirely.
void CImageCorrectDlg::OnWheel(int delta)
{
    if (!m_picScale.IsValid() || delta == 0) return;
    // Rolling away from the user moves the picture to the left; no limits apply.
    m_picScale.Shift(-delta, 0);
    m_follower.Apply(m_picScale, m_frameScale);
    WriteScales();
    Render();
    UpdateButtons();
    StartCommitTimer();
}

void CImageCorrectDlg::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel angle is used. Accepting the event stops it from scrolling a parent.
    OnWheel(event->angleDelta().y());
    event->accept();
}

void CImageCorrectDlg::ApplyTurn(int angle, bool mirror)
{
    CImageObj* obj = ImageObj();
    ChangeNow(obj, [&] {
        CImageObj* frame = FrameObj();
        // A frame with no picture is treated as absent, so it is neither fixed nor turned.
        if (frame && !frame->HasPicture()) frame = nullptr;
        // Both positions are fixed from their scales before turning, so the turn starts from what
        // the preview shows.
        FixPosition(obj, m_picScale);
        FixPosition(frame, m_frameScale);
        // A failed turn returns false and leaves the frame and base untouched.
        if (!obj->RotateMirror(angle, mirror)) return false;
        // The frame turns about its own centre, then keeps its place beside the picture turned.
        if (frame && frame->RotateMirror(angle, mirror))
            frame->SetPosition(TurnFrameOffset(obj->GetPosition(), frame->GetPosition(), angle, mirror));
        // The base is turned in memory when possible. Otherwise it is cleared, and ReadObject
        // later loads a new base whenever none is present.
        if (!m_base.Turn(angle, mirror, obj->GetRotation(), obj->IsMirrored())) m_base.Clear();
        return true;
    });
}

void CImageCorrectDlg::ApplyDefault() { ApplyPlacement(DefaultPosition); }
