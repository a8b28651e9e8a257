// The printer settings: printer choice, device mode, metrics and the two print modes.
#include "printing/psprint.h"
#include "app/sheet.h"

#include <QCoreApplication>
#include <QTimer>

#include "printing/printui.h"
#include "platform/registry.h"

namespace {

constexpr int kFloppyMaxCopies = 25;

std::uint32_t ReadSetting(const char* name, std::uint32_t defaultValue)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    return ReadRegistryDword("Settings", name, defaultValue);
}

void WriteSetting(const char* name, bool on)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryDword("Settings", name, on ? 1 : 0);
}

}  // namespace

PageMetrics FloppyPageMetrics(int orientation)
{
    if (orientation == kOrientationPortrait) return {1204, 1687, 1024, 1376, 90, 166};
    return {1687, 1204, 1376, 1024, 166, 90};
}

CPsPrint::CPsPrint(IPrinterSystem& system, IPrintUi& ui, FloppyWriter floppy)
    : m_system(system), m_ui(ui), m_floppyWriter(std::move(floppy))
{
    m_mode = m_system.GetDeviceMode({});
    ReadDeviceMetrics();
    m_mirror = ReadSetting("MagCupPrint", 0) != 0;
}

CPsPrint::~CPsPrint()
{
    if (m_job) EndPrint(m_job.get());
}

void CPsPrint::ReadDeviceMetrics() { m_metrics = m_mode ? m_system.GetDeviceMetrics(*m_mode) : PageMetrics{}; }

bool CPsPrint::SelectPrinter(const std::string& driverName)
{
    // The printer's own paper comes back: the sheet's is looked for again.
    m_followedSheet = CRect();
    if (driverName.empty()) {
        m_mode = m_system.GetDeviceMode({});
        ReadDeviceMetrics();
        return true;
    }
    for (const PrinterEntry& printer : m_system.EnumPrinters()) {
        if (printer.driver != driverName) continue;
        std::optional<DeviceMode> mode = m_system.GetDeviceMode(printer.name);
        if (!mode) return false;
        m_mode = std::move(mode);
        ReadDeviceMetrics();
        return true;
    }
    return false;
}

int CPsPrint::GetOrientation() const
{
    if (m_orientationChoice) return m_orientationChoice;
    return m_mode ? m_mode->orientation : m_orientation;
}

void CPsPrint::SetOrientation(int orientation)
{
    // The sheet's own orientation; a chosen one stands until the choice goes back to automatic.
    m_orientation = orientation;
    FollowSheet();
    ApplyOrientation();
}

void CPsPrint::ApplyOrientation()
{
    const int orientation = m_orientationChoice ? m_orientationChoice : m_orientation;
    if (!m_mode || m_mode->orientation == orientation) return;
    m_mode->orientation = orientation;
    ReadDeviceMetrics();
}

PrintFit CPsPrint::GetFit() const
{
    if (m_fitChoice) return *m_fitChoice;
    if (!m_sheet || !m_mode || m_floppy || m_mode->resolution <= 0) return PrintFit::Fit;
    return DefaultFit(m_sheet->GetRect(), m_metrics, m_mode->resolution);
}

void CPsPrint::FollowSheet()
{
    if (m_paperChosen || !m_mode || !m_sheet || m_sheet->GetRect().IsRectEmpty()) return;
    // Asking the print service is not cheap: only when the sheet or the printer changed.
    const CRect sheet = m_sheet->GetRect();
    if (sheet == m_followedSheet && m_followedPrinter == m_mode->deviceName) return;
    m_followedSheet = sheet;
    m_followedPrinter = m_mode->deviceName;
    const std::vector<PaperSize> papers = m_system.GetPaperSizes(m_mode->deviceName);
    const std::optional<std::size_t> paper = FindPaperForSheet(sheet, papers);
    if (!paper || papers[*paper].key == m_mode->paperKey) return;
    m_mode->paperKey = papers[*paper].key;
    ReadDeviceMetrics();
}

bool CPsPrint::ApplyChoice(const PrintSetupChoice& choice)
{
    std::optional<DeviceMode> mode = m_system.GetDeviceMode(choice.printerName);
    if (!mode) return false;
    if (!choice.paperKey.empty()) mode->paperKey = choice.paperKey;
    m_orientationChoice = choice.orientation == kOrientationPortrait || choice.orientation == kOrientationLandscape
                              ? choice.orientation
                              : 0;
    mode->orientation = m_orientationChoice ? m_orientationChoice : m_orientation;
    mode->copies = std::max(1, choice.copies);
    m_mode = std::move(mode);
    m_fitChoice = choice.fit;
    m_paperChosen = choice.paperChosen;
    m_followedSheet = CRect();
    m_dialogCopies = m_mode->copies;
    ReadDeviceMetrics();
    return true;
}

int CPsPrint::GetDefaultCopies() const
{
    if (!m_mode) return m_copies;
    return m_mode->carriesCopies ? std::max(1, m_mode->copies) : 1;
}

void CPsPrint::SetCopies(int copies)
{
    m_dialogCopies = std::max(1, copies);
    if (!m_mode) m_copies = m_dialogCopies;
}

void CPsPrint::SetJobCopies(int copies)
{
    if (m_mode) m_mode->copies = std::max(1, copies);
}

int CPsPrint::GetMaxCopies() const
{
    if (m_floppy) return kFloppyMaxCopies;
    if (!m_mode || !m_mode->carriesCopies) return 1;
    return m_system.GetMaxCopies(*m_mode);
}

std::string CPsPrint::GetPrinterName() const { return m_mode ? m_mode->deviceName : std::string(); }

std::string CPsPrint::GetPaperName() const { return m_mode ? m_system.GetPaperName(*m_mode) : std::string(); }

PageMetrics CPsPrint::GetPageMetrics() const
{
    return m_floppy ? FloppyPageMetrics(GetOrientation()) : m_metrics;
}

void CPsPrint::SetFloppyPrint(bool on)
{
    m_floppy = on;
    WriteSetting("KamiroPrint", on);
}

void CPsPrint::SetMirrorPrint(bool on)
{
    m_mirror = on;
    WriteSetting("MagCupPrint", on);
}

bool CPsPrint::PrintSetup()
{
    if (!m_mode) return false;
    FollowSheet();
    std::optional<PrintSetupChoice> choice = m_ui.RunPrintSetup(*this);
    return choice && ApplyChoice(*choice);
}

void CPsPrint::OnPrinterSettingsChanged()
{
    // The queue is taken again by its name (queue names are not driver names); a queue that
    // has gone gives way to the default printer. While the print service does not answer the
    // printer stays, so that printing says why it fails rather than falling back to the floppy.
    if (m_mode && m_system.CheckPrinter(m_mode->deviceName).failure == PrintFailure::Unreachable) return;
    if (!m_mode) {
        SelectPrinter({});
        return;
    }
    const int orientation = m_mode->orientation;
    const std::string paper = m_mode->paperKey;
    std::optional<DeviceMode> mode = m_system.GetDeviceMode(m_mode->deviceName);
    const bool same = mode.has_value();
    m_mode = same ? std::move(mode) : m_system.GetDeviceMode({});
    if (m_mode) {
        m_mode->orientation = orientation;
        // The same printer keeps the paper it prints on; another one starts from its own.
        if (same && m_paperChosen) m_mode->paperKey = paper;
    }
    if (!same) m_paperChosen = false;
    m_followedSheet = CRect();
    ReadDeviceMetrics();
    FollowSheet();
}

void CPsPrint::StartWatching(std::function<void()> notice, int intervalMs)
{
    m_notice = std::move(notice);
    m_watchedState = m_system.WatchedState(GetPrinterName());
    if (!QCoreApplication::instance()) return;
    m_watch = std::make_unique<QTimer>();
    QObject::connect(m_watch.get(), &QTimer::timeout, [this] { PollPrinterChanges(); });
    m_watch->start(intervalMs);
}

bool CPsPrint::PollPrinterChanges()
{
    // A change seen while a print runs waits for the next look: the job keeps its printer.
    if (m_printing || m_job) return false;
    std::string state = m_system.WatchedState(GetPrinterName());
    if (state == m_watchedState) return false;
    m_watchedState = std::move(state);
    if (m_notice) m_notice();
    else OnPrinterSettingsChanged();
    // The printer may be another one now: watch its options from here on.
    m_watchedState = m_system.WatchedState(GetPrinterName());
    return true;
}

void SelectDocumentPrinter(CPsPrint& print)
{
    print.SelectPrinter({});
    print.SelectPrinter(kQpxDriverName);
    print.SetOrientation(kOrientationLandscape);
}
