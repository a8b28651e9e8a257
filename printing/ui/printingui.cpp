/*
 * Builds the printing windows in Qt on top of a dialog model. WidgetPrintUi answers the printing
 * module's requests by running the print dialog, the page setup dialog or a modeless abort dialog,
 * and RegisterPrintingUi installs it. Each of the two choice dialogs owns its own CPsPrintDlgModel
 * and lays out a CPrintChoicePanel over it: a combo box writes a choice into the model, and then
 * every control is redrawn from the model. Each dialog calls the model's Refresh before its first
 * Update. The preview paints the model's page layout and caches one rendered picture of the sheet
 * for the last pixel size.
 */
#include "printing/ui/printingui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "app/sheet.h"
#include "imaging/qimageconv.h"
#include "printing/psprint.h"
#include "resources/strings.h"
#include "sources/ui/messageboxprompt.h"

namespace {

// Texts of the dialogs.
namespace txt {
constexpr unsigned kTitle = 14400, kPrinterGroup = 14401, kPaperGroup = 14402, kCopies = 14403;
constexpr unsigned kFloppy = 14405, kMirror = 14406, kPrint = 14407, kCancel = 14408, kNoPrinter = 14409;
constexpr unsigned kAbortTitle = 14410, kNowPrinting = 14411, kStopHint = 14412, kStop = 14413;
constexpr unsigned kPrintingState = 2611, kWaitHint = 2612;
constexpr unsigned kPageSetup = 14423, kSize = 14424, kOrientation = 14425, kOrientationAuto = 14426;
constexpr unsigned kPortrait = 14427, kLandscape = 14428, kPlacement = 14429, kFitAuto = 14430;
constexpr unsigned kFit = 14431, kFill = 14432, kActual = 14433, kOk = 14434, kPreview = 14435, kPaperItem = 14436;
}  // namespace txt

// Looks up a resource text by its identifier in the program's language. An identifier with no text
// in that language or in English gives an empty string.
QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

// Uses the control identifier as the widget's object name, so code can find the control by that
// number. The widget is returned so that creating and naming it fit in one expression.
template <class W> W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Paper sizes are given in hundredths of a millimetre. Format 'g' with 4 significant digits drops
// trailing zeros: 21000 shows as 210, and 21590 shows as 215.9.
QString Millimetres(int hundredths) { return QString::number(hundredths / 100.0, 'g', 4); }

QString FitText(PrintFit fit)
{
    // Every fit other than Fill and ActualSize is named with the Fit text.
    switch (fit) {
    case PrintFit::Fill: return Text(txt::kFill);
    case PrintFit::ActualSize: return Text(txt::kActual);
    default: return Text(txt::kFit);
    }
}

// Answers the printing module through IPrintUi with the dialogs below, each one parented to the
// main window. The window is not owned and may be null, and EnableMainWindow and ShowStatus then
// do nothing.
class WidgetPrintUi : public IPrintUi {
public:
    explicit WidgetPrintUi(QWidget* mainWindow) : m_mainWindow(mainWindow), m_floppyPrompt(mainWindow) {}

    bool RunPrintDialog(CPsPrint& settings, IShell& shell) override
    {
        // The dialog's model works on the settings. Only the Print button applies the model, and a
        // cancel returns false.
        CPsPrintDlg dialog(settings, shell, m_mainWindow);
        return dialog.exec() == QDialog::Accepted;
    }

    std::optional<PrintSetupChoice> RunPrintSetup(CPsPrint& settings) override
    {
        // Without a printer the setup command shows nothing and returns no choice.
        if (settings.IsNoPrinter()) return std::nullopt;
        // No shell is passed here, so the dialog builds its model with the constructor that takes
        // only the print settings.
        CPageSetupDlg dialog(settings, nullptr, m_mainWindow);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        PrintSetupChoice choice = dialog.Model().GetChoice();
        // The page setup dialog has no copies control, so the copies are taken from the current
        // settings.
        choice.copies = settings.GetCopies();
        return choice;
    }

    std::unique_ptr<IAbortDialog> CreateAbortDialog(const std::string& docName) override
    {
        // The dialog is shown at once and is not modal. The caller keeps it for the length of the
        // job and polls Continue.
        auto dialog = std::make_unique<CAbortDlg>(docName, m_mainWindow);
        dialog->show();
        return dialog;
    }

    void EnableMainWindow(bool enable) override
    {
        if (!m_mainWindow) return;
        m_mainWindow->setEnabled(enable);
        // Only re-enabling asks for a repaint.
        if (enable) m_mainWindow->update();
    }

    void ShowStatus(const std::string& text) override
    {
        // Only a QMainWindow has a status bar. With any other window, or with none, the text is
        // dropped.
        if (auto* frame = qobject_cast<QMainWindow*>(m_mainWindow)) frame->statusBar()->showMessage(QString::fromStdString(text));
    }

    sources::IUserPrompt& FloppyPrompt() override { return m_floppyPrompt; }

private:
    QWidget* m_mainWindow;
    CMessageBoxPrompt m_floppyPrompt;
};

}  // namespace

// Replaces the user interface that the printing module uses with the windowed one. The main window
// pointer is stored but not owned.
void RegisterPrintingUi(QWidget* mainWindow) { SetPrintUi(std::make_unique<WidgetPrintUi>(mainWindow)); }

// The preview.

CPagePreviewView::CPagePreviewView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CPagePreviewView::SetPage(const std::optional<PagePreview>& preview, const CSheet* sheet)
{
    // The sheet is kept as a non-owning pointer. The cached picture is kept here and is rendered
    // again only when the placed pixel size differs.
    m_preview = preview;
    m_sheet = sheet;
    update();
}

void CPagePreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    // With no preview, only the grey background is drawn.
    if (!m_preview) return;
    const PageMetrics& page = m_preview->page;
    // A page with no width or height is left empty, which also keeps the scale below from dividing
    // by zero.
    if (page.physicalWidth <= 0 || page.physicalHeight <= 0) return;
    // The page scaled into the widget with a margin for its shadow.
    const double scale = std::min((width() - 16.0) / page.physicalWidth, (height() - 16.0) / page.physicalHeight);
    // Centres the scaled page. For example, a page of 21000 by 29700 units in a 260 by 260 widget
    // gives a scale of min(244/21000, 244/29700) ≈ 0.0082155. The paper is then about 173 by 244
    // pixels, at x0 ≈ 43.7 and y0 = 8.
    const double x0 = (width() - page.physicalWidth * scale) / 2, y0 = (height() - page.physicalHeight * scale) / 2;
    // Maps page units, counted from the paper's top-left corner, to widget pixels. Position and
    // size are each rounded on their own.
    auto toWidget = [&](double x, double y, double w, double h) {
        return QRect(int(std::lround(x0 + x * scale)), int(std::lround(y0 + y * scale)), int(std::lround(w * scale)),
                     int(std::lround(h * scale)));
    };
    const QRect paper = toWidget(0, 0, page.physicalWidth, page.physicalHeight);
    // A translucent copy shifted by 3 pixels is painted before the paper, so only its right and
    // bottom edges show as a shadow.
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 90));
    painter.fillRect(paper, Qt::white);
    // The printable area starts at the page's offset from the paper edge.
    const QRect printable = toWidget(page.offsetX, page.offsetY, page.printableWidth, page.printableHeight);
    const PrintPlacement& at = m_preview->placement;
    if (m_sheet && at.Shows()) {
        // The placement is relative to the printable area, so the page offsets are added. One is
        // added to the width and the height, so the right and bottom edges count as inside.
        const QRect placed = toWidget(page.offsetX + at.placed.left, page.offsetY + at.placed.top, at.placed.Width() + 1,
                                      at.placed.Height() + 1);
        // Only a placement between 1 and 7999 pixels wide and high is rendered. Otherwise neither
        // the sheet nor its outline is drawn.
        if (placed.width() > 0 && placed.height() > 0 && placed.width() < 8000 && placed.height() < 8000) {
            const CRect want(0, 0, placed.width(), placed.height());
            // The sheet is rendered again when the pixel size differs from the cached one. It is
            // also rendered again when the last render failed and left a null image, so a failure
            // is retried on the next paint.
            if (m_picture.isNull() || want != m_pictureFor) {
                PackedDIBPtr picture = RenderSheet(*m_sheet, placed.width(), placed.height());
                m_picture = picture ? ToQImage(*picture) : QImage();
                m_pictureFor = want;
            }
            painter.save();
            // The picture is clipped to the printable area, so parts that would not print are cut
            // off. The dotted outline after restore() is not clipped, so it shows any overflow.
            painter.setClipRect(printable);
            if (!m_picture.isNull()) painter.drawImage(placed.topLeft(), m_picture);
            painter.restore();
            painter.setPen(QPen(QColor(200, 60, 60), 1, Qt::DotLine));
            painter.drawRect(placed.adjusted(0, 0, -1, -1));
        }
    }
    // The outlines of the printable area and the paper are drawn last, so the sheet picture never
    // covers them.
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    painter.drawRect(printable.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(paper.adjusted(0, 0, -1, -1));
}

// Printer, paper, orientation, placement.

CPrintChoicePanel::CPrintChoicePanel(CPsPrintDlgModel& model, CPsPrint& print, QWidget* parent)
    : QWidget(parent), m_model(model), m_print(print)
{
    m_printer = Named(new QComboBox, kPrinter);
    m_paper = Named(new QComboBox, kPaper);
    m_orientation = Named(new QComboBox, kOrientation);
    m_fit = Named(new QComboBox, kFit);
    m_preview = Named(new CPagePreviewView, kPreview);
    m_preview->setToolTip(Text(txt::kPreview));
    m_printer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_printer->setMinimumContentsLength(24);
    m_paper->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_paper->setMinimumContentsLength(24);
    // Each orientation item carries the value handed to the model, with 0 for the automatic
    // choice. Update finds the current item by this value, not by its position.
    m_orientation->addItem(Text(txt::kOrientationAuto), 0);
    m_orientation->addItem(Text(txt::kPortrait), kOrientationPortrait);
    m_orientation->addItem(Text(txt::kLandscape), kOrientationLandscape);

    m_printerGroup = Named(new QGroupBox(Text(txt::kPrinterGroup)), kPrinterGroup);
    (new QVBoxLayout(m_printerGroup))->addWidget(m_printer);
    m_paperGroup = Named(new QGroupBox(Text(txt::kPaperGroup)), kPaperGroup);
    auto* form = new QFormLayout(m_paperGroup);
    form->addRow(Text(txt::kSize), m_paper);
    form->addRow(Text(txt::kOrientation), m_orientation);
    form->addRow(Text(txt::kPlacement), m_fit);

    auto* left = new QVBoxLayout;
    left->addWidget(m_printerGroup);
    left->addWidget(m_paperGroup);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addWidget(m_preview, 1);

    // Each choice goes into the model first. The whole panel is then rebuilt from the model, and
    // the owner is told through changed if it has set that callback.
    auto after = [this] {
        Update();
        if (changed) changed();
    };
    // activated is emitted only for choices the user makes, not for the index changes that Update
    // makes, so redrawing never feeds back into the model.
    connect(m_printer, &QComboBox::activated, this, [this, after](int index) { m_model.ChoosePrinter(index); after(); });
    connect(m_paper, &QComboBox::activated, this, [this, after](int index) { m_model.ChoosePaper(index); after(); });
    connect(m_orientation, &QComboBox::activated, this, [this, after](int index) {
        m_model.ChooseOrientation(m_orientation->itemData(index).toInt());
        after();
    });
    connect(m_fit, &QComboBox::activated, this, [this, after](int index) {
        // Item 0 is automatic placement. Items 1 to 3 become PrintFit(index - 1), which relies on
        // the list order Fit, Fill, ActualSize (as Update adds them) matching the enum values 0, 1
        // and 2.
        m_model.ChooseFit(index == 0 ? std::nullopt : std::optional<PrintFit>(PrintFit(index - 1)));
        after();
    });
}

void CPrintChoicePanel::Update()
{
    // All signals of the four combo boxes are blocked while they are cleared and refilled.
    const QSignalBlocker b1(m_printer), b2(m_paper), b3(m_orientation), b4(m_fit);
    m_printer->clear();
    for (const PrinterEntry& p : m_model.GetPrinters()) m_printer->addItem(QString::fromStdString(p.name));
    // A negative index means the current printer is not among the listed ones. It is appended as
    // an extra last item and selected. The item shows the model's printer name, or the no-printer
    // text when that name is empty.
    if (m_model.GetPrinterIndex() < 0)
        m_printer->addItem(m_model.GetPrinterName().empty() ? Text(txt::kNoPrinter) : QString::fromStdString(m_model.GetPrinterName()));
    m_printer->setCurrentIndex(m_model.GetPrinterIndex() < 0 ? m_printer->count() - 1 : m_model.GetPrinterIndex());

    m_paper->clear();
    // The paper item text receives the name, the width and the length in millimetres as %1, %2 and
    // %3.
    for (const PaperSize& p : m_model.GetPapers())
        m_paper->addItem(QString::fromStdString(FormatString(
            txt::kPaperItem, {p.name, Millimetres(p.width).toStdString(), Millimetres(p.length).toStdString()})));
    // A paper the printer does not list is shown by its name.
    if (m_model.GetPaperIndex() < 0) m_paper->addItem(QString::fromStdString(m_model.GetPaperName()));
    m_paper->setCurrentIndex(m_model.GetPaperIndex() < 0 ? m_paper->count() - 1 : m_model.GetPaperIndex());

    // The orientation item is found by its data value, which is the model's orientation choice.
    m_orientation->setCurrentIndex(m_orientation->findData(m_model.GetOrientationChoice()));
    m_fit->clear();
    // The automatic item names the fit the model would use now, so the fit list is rebuilt on
    // every update and its index is set again afterwards.
    m_fit->addItem(QString::fromStdString(FormatString(txt::kFitAuto, {FitText(m_model.GetFit()).toStdString()})));
    for (PrintFit fit : {PrintFit::Fit, PrintFit::Fill, PrintFit::ActualSize}) m_fit->addItem(FitText(fit));
    // Index 0 means automatic placement. Otherwise the index is the enum value plus one, the
    // inverse of the mapping in the fit handler.
    m_fit->setCurrentIndex(m_model.IsFitAutomatic() ? 0 : int(m_model.GetFit()) + 1);

    // Printer and paper are disabled when the model disables printer controls or there is no
    // printer name. Orientation and placement stay enabled.
    const bool enabled = m_model.ArePrinterControlsEnabled() && !m_model.GetPrinterName().empty();
    for (QWidget* w : std::initializer_list<QWidget*>{m_printerGroup, m_paperGroup, m_printer, m_paper}) w->setEnabled(enabled);
    m_preview->SetPage(m_model.GetPreview(), m_print.GetSheet());
}

// The print dialog.

CPsPrintDlg::CPsPrintDlg(CPsPrint& print, IShell& shell, QWidget* parent) : QDialog(parent), m_model(print, shell)
{
    // Lays out the shared choice panel above the copies, floppy and mirror controls. Only Print
    // applies the model before the dialog closes.
    setWindowTitle(Text(txt::kTitle));
    m_choices = new CPrintChoicePanel(m_model, print);
    m_copiesLabel = Named(new QLabel(Text(txt::kCopies)), kCopiesLabel);
    m_copies = Named(new QSpinBox, CPsPrintDlg::kCopies);
    m_copiesLabel->setBuddy(m_copies);
    m_floppy = Named(new QCheckBox(Text(txt::kFloppy)), CPsPrintDlg::kFloppy);
    m_mirror = Named(new QCheckBox(Text(txt::kMirror)), CPsPrintDlg::kMirror);
    auto* buttons = new QDialogButtonBox;
    QPushButton* printButton = Named(buttons->addButton(Text(txt::kPrint), QDialogButtonBox::AcceptRole), kPrint);
    Named(buttons->addButton(Text(txt::kCancel), QDialogButtonBox::RejectRole), kCancel);
    printButton->setDefault(true);

    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(m_copiesLabel);
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choices, 1);
    layout->addLayout(copiesRow);
    layout->addWidget(m_floppy);
    layout->addWidget(m_mirror);
    layout->addWidget(buttons);

    // A click toggles the mode in the model. Update then sets both check marks and the copies from
    // the model, so the box shows the model's state, not the click.
    connect(m_floppy, &QCheckBox::clicked, this, [this] { m_model.ClickFloppy(); Update(); });
    connect(m_mirror, &QCheckBox::clicked, this, [this] { m_model.ClickMirror(); Update(); });
    // The copies go into the model without a redraw. Update blocks this signal while it sets the
    // value itself.
    connect(m_copies, &QSpinBox::valueChanged, this, [this](int value) { m_model.SetCopies(value); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The model applies the choices before the dialog closes with Accepted. Cancel closes
        // without calling Accept.
        m_model.Accept();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A choice in the panel also rereads the copies and the check boxes from the model.
    m_choices->changed = [this] { Update(); };

    // The model is refreshed before the first Update, so the controls start from its current
    // state.
    m_model.Refresh();
    Update();
}

void CPsPrintDlg::Update()
{
    m_choices->Update();
    m_floppy->setChecked(m_model.IsFloppyChecked());
    m_mirror->setChecked(m_model.IsMirrorChecked());
    const bool copies = m_model.AreCopiesEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{m_copies, m_copiesLabel}) w->setEnabled(copies);
    const QSignalBlocker block(m_copies);
    // The spin keeps a value above a lowered maximum, as the model does.
    m_copies->setRange(1, std::max(m_model.GetMaxCopies(), m_model.GetCopies()));
    // The range is set before the value, so the value always fits. For example, a maximum of 5
    // with 8 copies gives a range of 1 to 8 and shows 8.
    m_copies->setValue(m_model.GetCopies());
}

// The page setup dialog.

CPageSetupDlg::CPageSetupDlg(CPsPrint& print, IShell* shell, QWidget* parent)
    : QDialog(parent), m_model(shell ? CPsPrintDlgModel(print, *shell) : CPsPrintDlgModel(print))
{
    // Uses the same choice panel without copies or modes. OK only closes the dialog, and the
    // caller reads the choice from Model() afterwards.
    setWindowTitle(Text(txt::kPageSetup));
    auto* choices = new CPrintChoicePanel(m_model, print);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = Named(buttons->addButton(Text(txt::kOk), QDialogButtonBox::AcceptRole), kOk);
    Named(buttons->addButton(Text(txt::kCancel), QDialogButtonBox::RejectRole), kCancel);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Refresh comes before the panel's first Update, as in the print dialog.
    m_model.Refresh();
    choices->Update();
}

// The abort dialog.

CAbortDlg::CAbortDlg(const std::string& docName, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(txt::kAbortTitle));
    // The dialog is not modal: the job runs in the caller's code, and the dialog receives events
    // only when Continue processes them.
    setModal(false);
    m_state = Named(new QLabel(Text(txt::kNowPrinting)), kState);
    m_hint = Named(new QLabel(Text(txt::kStopHint)), kHint);
    m_stop = Named(new QPushButton(Text(txt::kStop)), CAbortDlg::kStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(Named(new QLabel(QString::fromStdString(docName)), kDocName));
    layout->addWidget(m_hint);
    layout->addWidget(m_stop, 0, Qt::AlignHCenter);
    connect(m_stop, &QPushButton::clicked, this, [this] { OnStop(); });
}

void CAbortDlg::OnStop()
{
    // Only records the request; the job stops the next time it asks Continue. The labels switch to
    // the waiting texts, and Stop is disabled so it can be pressed only once.
    m_continue = false;
    m_state->setText(Text(txt::kPrintingState));
    m_hint->setText(Text(txt::kWaitHint));
    m_stop->setEnabled(false);
}

bool CAbortDlg::Continue()
{
    // Delivers pending events, including a Stop click, before answering. The dialog responds only
    // as often as the job calls this.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_continue;
}
