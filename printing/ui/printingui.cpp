#include "printing/ui/printingui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include "printing/psprint.h"
#include "resources/strings.h"
#include "sources/ui/messageboxprompt.h"

namespace {

// Texts of the two dialogs.
namespace txt {
constexpr unsigned kTitle = 14400, kPrinterGroup = 14401, kPaperGroup = 14402, kCopies = 14403, kSetup = 14404;
constexpr unsigned kFloppy = 14405, kMirror = 14406, kPrint = 14407, kCancel = 14408, kNoPrinter = 14409;
constexpr unsigned kAbortTitle = 14410, kNowPrinting = 14411, kStopHint = 14412, kStop = 14413;
constexpr unsigned kPrintingState = 2611, kWaitHint = 2612;
}  // namespace txt

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

template <class W> W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QGroupBox* Group(unsigned title, int id, QLabel* content)
{
    auto* group = Named(new QGroupBox(Text(title)), id);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

class WidgetPrintUi : public IPrintUi {
public:
    explicit WidgetPrintUi(QWidget* mainWindow) : m_mainWindow(mainWindow), m_floppyPrompt(mainWindow) {}

    bool RunPrintDialog(CPsPrint& settings, IShell& shell) override
    {
        CPsPrintDlg dialog(settings, shell, m_mainWindow);
        return dialog.exec() == QDialog::Accepted;
    }

    std::optional<PrintSetupChoice> RunPrintSetup(const CPsPrint& settings) override
    {
        const std::optional<DeviceMode>& mode = settings.GetDeviceMode();
        if (!mode) return std::nullopt;
        QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(mode->deviceName)), QPrinter::HighResolution);
        for (const QPageSize& size : QPrinterInfo(printer).supportedPageSizes())
            if (size.key() == QString::fromStdString(mode->paperKey)) printer.setPageSize(size);
        printer.setPageOrientation(mode->orientation == kOrientationPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        printer.setCopyCount(std::max(1, settings.GetCopies()));
        QPrintDialog dialog(&printer, m_mainWindow);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted || printer.printerName().isEmpty()) return std::nullopt;
        return PrintSetupChoice{printer.printerName().toStdString(), printer.pageLayout().pageSize().key().toStdString(),
                                printer.pageLayout().orientation() == QPageLayout::Portrait ? kOrientationPortrait
                                                                                           : kOrientationLandscape,
                                printer.copyCount()};
    }

    std::unique_ptr<IAbortDialog> CreateAbortDialog(const std::string& docName) override
    {
        auto dialog = std::make_unique<CAbortDlg>(docName, m_mainWindow);
        dialog->show();
        return dialog;
    }

    void EnableMainWindow(bool enable) override
    {
        if (!m_mainWindow) return;
        m_mainWindow->setEnabled(enable);
        if (enable) m_mainWindow->update();
    }

    void ShowStatus(const std::string& text) override
    {
        if (auto* frame = qobject_cast<QMainWindow*>(m_mainWindow)) frame->statusBar()->showMessage(QString::fromStdString(text));
    }

    sources::IUserPrompt& FloppyPrompt() override { return m_floppyPrompt; }

private:
    QWidget* m_mainWindow;
    CMessageBoxPrompt m_floppyPrompt;
};

}  // namespace

void RegisterPrintingUi(QWidget* mainWindow) { SetPrintUi(std::make_unique<WidgetPrintUi>(mainWindow)); }

CPsPrintDlg::CPsPrintDlg(CPsPrint& print, IShell& shell, QWidget* parent) : QDialog(parent), m_model(print, shell)
{
    setWindowTitle(Text(txt::kTitle));
    m_printerName = Named(new QLabel, kPrinterName);
    m_paperName = Named(new QLabel, kPaperName);
    m_printerGroup = Group(txt::kPrinterGroup, CPsPrintDlg::kPrinterGroup, m_printerName);
    m_paperGroup = Group(txt::kPaperGroup, CPsPrintDlg::kPaperGroup, m_paperName);
    m_copiesLabel = Named(new QLabel(Text(txt::kCopies)), kCopiesLabel);
    m_copies = Named(new QSpinBox, CPsPrintDlg::kCopies);
    m_copiesLabel->setBuddy(m_copies);
    m_setup = Named(new QPushButton(Text(txt::kSetup)), CPsPrintDlg::kSetup);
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
    copiesRow->addWidget(m_setup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_printerGroup);
    layout->addWidget(m_paperGroup);
    layout->addLayout(copiesRow);
    layout->addWidget(m_floppy);
    layout->addWidget(m_mirror);
    layout->addWidget(buttons);

    connect(m_floppy, &QCheckBox::clicked, this, [this] { m_model.ClickFloppy(); Update(); });
    connect(m_mirror, &QCheckBox::clicked, this, [this] { m_model.ClickMirror(); Update(); });
    connect(m_setup, &QPushButton::clicked, this, [this] { m_model.ClickPrinterSetup(); Update(); });
    connect(m_copies, &QSpinBox::valueChanged, this, [this](int value) { m_model.SetCopies(value); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_model.Accept();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_model.Refresh();
    Update();
}

void CPsPrintDlg::Update()
{
    const bool printer = m_model.ArePrinterControlsEnabled();
    m_floppy->setChecked(m_model.IsFloppyChecked());
    m_mirror->setChecked(m_model.IsMirrorChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{m_printerGroup, m_paperGroup, m_setup, m_printerName, m_paperName})
        w->setEnabled(printer);
    const std::string& name = m_model.GetPrinterName();
    m_printerName->setText(name.empty() ? Text(txt::kNoPrinter) : QString::fromStdString(name));
    m_paperName->setText(QString::fromStdString(m_model.GetPaperName()));
    const bool copies = m_model.AreCopiesEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{m_copies, m_copiesLabel}) w->setEnabled(copies);
    const QSignalBlocker block(m_copies);
    // The spin keeps a value above a lowered maximum, as the model does.
    m_copies->setRange(1, std::max(m_model.GetMaxCopies(), m_model.GetCopies()));
    m_copies->setValue(m_model.GetCopies());
}

CAbortDlg::CAbortDlg(const std::string& docName, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(txt::kAbortTitle));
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
    m_continue = false;
    m_state->setText(Text(txt::kPrintingState));
    m_hint->setText(Text(txt::kWaitHint));
    m_stop->setEnabled(false);
}

bool CAbortDlg::Continue()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_continue;
}
