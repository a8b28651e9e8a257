/*
 * Holds what the print dialog edits between CPsPrint and the window. Refresh reads the printer
 * list, a copy of the device mode and the choices, and must run before the other calls, which rely
 * on m_mode and m_printers. The printer, paper and orientation calls change that copy and
 * m_choice, then ReadPrinter rereads the papers, the paper name and the metrics, so the indexes
 * and preview stay current. The copies range comes from the driver's maximum, or kFloppyMaxCopies
 * in floppy mode. The floppy and mirror boxes write to CPsPrint at once; Accept hands over the
 * rest.
 */
#include "printing/printdlgmodel.h"

#include <algorithm>

#include "app/sheet.h"
#include "app/shell.h"
#include "printing/psprint.h"

PagePreview::Mm PagePreview::OnPaper(const CRect& r) const
{
    // At 306 dpi, 306 pixels give 25.4 mm; a dpi of 0 gives 0 rather than dividing by zero.
    auto mm = [this](int px) { return dpi > 0 ? px * 25.4 / dpi : 0.0; };
    // The offsets move from the printable area to the paper's corner; adding one to right and
    // bottom makes them exclusive.
    return {mm(page.offsetX + r.left), mm(page.offsetY + r.top), mm(page.offsetX + r.right + 1), mm(page.offsetY + r.bottom + 1)};
}

CPsPrintDlgModel::CPsPrintDlgModel(CPsPrint& print, IShell& shell) : m_print(print), m_shell(&shell) {}

CPsPrintDlgModel::CPsPrintDlgModel(CPsPrint& print) : m_print(print), m_shell(nullptr) {}

bool CPsPrintDlgModel::IsFloppyChecked() const { return m_print.IsFloppyPrint(); }

bool CPsPrintDlgModel::IsMirrorChecked() const { return m_print.IsMirrorPrint(); }

void CPsPrintDlgModel::SetRange(int maxCopies, int copies)
{
    m_maxCopies = std::max(1, maxCopies);
    // With a maximum of 1 copies is forced to 1; with 99, a request of 150 becomes 99.
    m_copies = m_maxCopies > 1 ? std::clamp(copies, 1, m_maxCopies) : 1;
}

void CPsPrintDlgModel::SetCopies(int copies) { m_copies = std::clamp(copies, 1, m_maxCopies); }

void CPsPrintDlgModel::Refresh()
{
    m_printers = m_print.System().EnumPrinters();
    // With no printer, m_mode is emptied, so GetPreview shows nothing and Accept skips the printer
    // choices.
    if (m_print.IsNoPrinter()) {
        m_print.SetFloppyPrint(true);
        m_printerName.clear();
        m_paperName.clear();
        m_papers.clear();
        m_mode.reset();
        SetRange(kFloppyMaxCopies, 1);
        return;
    }
    m_print.FollowSheet();
    m_mode = m_print.GetDeviceMode();
    // The copies placeholder 1 is replaced with the real count in Accept.
    m_choice = {m_mode->deviceName, m_mode->paperKey, m_print.GetOrientationChoice(), 1, m_print.GetFitChoice(),
                m_print.IsPaperChosen()};
    ReadPrinter();
    SetRange(m_print.GetMaxCopies(), m_print.GetDefaultCopies());
}

void CPsPrintDlgModel::ReadPrinter()
{
    IPrinterSystem& system = m_print.System();
    m_printerName = m_mode->deviceName;
    m_papers = system.GetPaperSizes(m_mode->deviceName);
    // The orientation goes into the copy before the paper name and metrics are read, so both
    // reflect it.
    m_mode->orientation = PageOrientation();
    m_paperName = system.GetPaperName(*m_mode);
    m_metrics = system.GetDeviceMetrics(*m_mode);
}

int CPsPrintDlgModel::PageOrientation() const
{
    // An explicit choice wins, then the sheet's shape, then the device mode; landscape when none
    // exists.
    if (m_choice.orientation) return m_choice.orientation;
    const CSheet* sheet = m_print.GetSheet();
    if (sheet && !sheet->GetRect().IsRectEmpty()) return SheetOrientation(sheet->GetRect());
    return m_mode ? m_mode->orientation : kOrientationLandscape;
}

int CPsPrintDlgModel::GetPrinterIndex() const
{
    for (std::size_t i = 0; i < m_printers.size(); ++i)
        if (m_printers[i].name == m_printerName) return int(i);
    return -1;
}

void CPsPrintDlgModel::ChoosePrinter(int index)
{
    // Ignored in floppy mode or out of range; a printer with no device mode leaves the current one
    // chosen.
    if (index < 0 || std::size_t(index) >= m_printers.size() || IsFloppyChecked()) return;
    IPrinterSystem& system = m_print.System();
    std::optional<DeviceMode> mode = system.GetDeviceMode(m_printers[std::size_t(index)].name);
    if (!mode) return;
    const std::vector<PaperSize> papers = system.GetPaperSizes(mode->deviceName);
    // A chosen paper goes along when the printer has it; else the sheet's, else the printer's own.
    auto has = [&papers](const std::string& key) {
        return std::any_of(papers.begin(), papers.end(), [&key](const PaperSize& p) { return p.key == key; });
    };
    const CSheet* sheet = m_print.GetSheet();
    // The paper the user chose stays if the new printer lists it; else the paper matching the
    // sheet, else the printer's default, and the choice counts as automatic again.
    if (m_choice.paperChosen && has(m_choice.paperKey)) {
        mode->paperKey = m_choice.paperKey;
    } else if (auto found = sheet ? FindPaperForSheet(sheet->GetRect(), papers) : std::optional<std::size_t>()) {
        mode->paperKey = papers[*found].key;
        m_choice.paperChosen = false;
    } else {
        m_choice.paperChosen = false;
    }
    m_mode = std::move(mode);
    m_choice.printerName = m_mode->deviceName;
    m_choice.paperKey = m_mode->paperKey;
    ReadPrinter();
    // A driver that does not print copies itself gets a range of 1, which resets copies to 1.
    SetRange(m_mode->carriesCopies ? system.GetMaxCopies(*m_mode) : 1, m_copies);
}

int CPsPrintDlgModel::GetPaperIndex() const
{
    if (!m_mode) return -1;
    for (std::size_t i = 0; i < m_papers.size(); ++i)
        if (m_papers[i].key == m_mode->paperKey) return int(i);
    return -1;
}

void CPsPrintDlgModel::ChoosePaper(int index)
{
    if (!m_mode || index < 0 || std::size_t(index) >= m_papers.size() || IsFloppyChecked()) return;
    m_mode->paperKey = m_choice.paperKey = m_papers[std::size_t(index)].key;
    m_choice.paperChosen = true;
    ReadPrinter();
}

void CPsPrintDlgModel::ChooseOrientation(int orientation)
{
    // Any value other than portrait or landscape means automatic.
    if (orientation != kOrientationPortrait && orientation != kOrientationLandscape) orientation = 0;
    m_choice.orientation = orientation;
    if (m_mode) ReadPrinter();
}

PrintFit CPsPrintDlgModel::GetFit() const
{
    if (m_choice.fit) return *m_choice.fit;
    const CSheet* sheet = m_print.GetSheet();
    if (!sheet || !m_mode) return PrintFit::Fit;
    return DefaultFit(sheet->GetRect(), m_metrics, m_mode->resolution);
}

void CPsPrintDlgModel::ChooseFit(std::optional<PrintFit> fit) { m_choice.fit = fit; }

std::optional<PagePreview> CPsPrintDlgModel::GetPreview() const
{
    // A physical width of 0 means the printer is gone, so no preview is offered.
    if (!m_mode || IsFloppyChecked() || m_metrics.physicalWidth <= 0) return std::nullopt;
    PagePreview preview;
    preview.page = m_metrics;
    preview.dpi = m_mode->resolution;
    if (const CSheet* sheet = m_print.GetSheet())
        preview.placement = PlaceSheetOnPage(sheet->GetRect(), m_metrics, preview.dpi, GetFit());
    return preview;
}

void CPsPrintDlgModel::ClickFloppy()
{
    // Leaving floppy mode without a printer is refused; the warning shows only when a shell was
    // given.
    if (m_print.IsFloppyPrint() && m_print.IsNoPrinter()) {
        Message message = MakeMessage(sid::kNoPrinterInstalled);
        message.icon = MsgIcon::Warning;
        if (m_shell) m_shell->ShowMessage(message);
        return;
    }
    m_print.SetFloppyPrint(!m_print.IsFloppyPrint());
    // The spin gets the new range but keeps its value, even above the new maximum.
    int maxCopies = kFloppyMaxCopies;
    // Without a device mode, or one whose driver does not print copies, the range is 1.
    if (!m_print.IsFloppyPrint()) maxCopies = m_mode && m_mode->carriesCopies ? m_print.System().GetMaxCopies(*m_mode) : 1;
    m_maxCopies = std::max(1, maxCopies);
    if (m_maxCopies <= 1) m_copies = 1;
}

void CPsPrintDlgModel::ClickMirror() { m_print.SetMirrorPrint(!m_print.IsMirrorPrint()); }

void CPsPrintDlgModel::Accept()
{
    // Printer choices apply only with a printer outside floppy mode; copies always pass.
    if (m_mode && !m_print.IsFloppyPrint()) {
        m_choice.copies = m_copies;
        m_print.ApplyChoice(m_choice);
    }
    m_print.SetCopies(m_copies);
}
