#include "printing/printdlgmodel.h"

#include <algorithm>

#include "app/shell.h"
#include "printing/psprint.h"

CPsPrintDlgModel::CPsPrintDlgModel(CPsPrint& print, IShell& shell) : m_print(print), m_shell(shell) {}

bool CPsPrintDlgModel::IsFloppyChecked() const { return m_print.IsFloppyPrint(); }

bool CPsPrintDlgModel::IsMirrorChecked() const { return m_print.IsMirrorPrint(); }

void CPsPrintDlgModel::SetRange(int maxCopies, int copies)
{
    m_maxCopies = std::max(1, maxCopies);
    m_copies = m_maxCopies > 1 ? std::clamp(copies, 1, m_maxCopies) : 1;
}

void CPsPrintDlgModel::SetCopies(int copies) { m_copies = std::clamp(copies, 1, m_maxCopies); }

void CPsPrintDlgModel::Refresh()
{
    if (m_print.IsNoPrinter()) {
        m_print.SetFloppyPrint(true);
        m_printerName.clear();
        m_paperName.clear();
        SetRange(kFloppyMaxCopies, 1);
        return;
    }
    m_printerName = m_print.GetPrinterName();
    m_paperName = m_print.GetPaperName();
    SetRange(m_print.GetMaxCopies(), m_print.GetDefaultCopies());
}

void CPsPrintDlgModel::ClickFloppy()
{
    if (m_print.IsFloppyPrint() && m_print.IsNoPrinter()) {
        Message message = MakeMessage(sid::kNoPrinterInstalled);
        message.icon = MsgIcon::Warning;
        m_shell.ShowMessage(message);
        return;
    }
    m_print.SetFloppyPrint(!m_print.IsFloppyPrint());
    // The spin gets the new range but keeps its value, even above the new maximum.
    m_maxCopies = std::max(1, m_print.IsFloppyPrint() ? kFloppyMaxCopies : m_print.GetMaxCopies());
    if (m_maxCopies <= 1) m_copies = 1;
}

void CPsPrintDlgModel::ClickMirror() { m_print.SetMirrorPrint(!m_print.IsMirrorPrint()); }

void CPsPrintDlgModel::ClickPrinterSetup()
{
    m_print.PrintSetup();
    Refresh();
}

void CPsPrintDlgModel::Accept() { m_print.SetCopies(m_copies); }
