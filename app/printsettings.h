// The document's print settings as the document and the views need them. The printing module
// provides the real settings object (CPsPrint) and installs its factory with
// SetPrintSettingsFactory; until then every document gets CNoPrinterSettings, which means
// "no printer installed" and cannot print.
#pragma once

#include <functional>
#include <memory>

class CKolajuDoc;

// Page metrics in device pixels (0 without printer).
struct PageMetrics {
    int physicalWidth = 0;
    int physicalHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
};

inline constexpr int kOrientationPortrait = 1;
inline constexpr int kOrientationLandscape = 2;

class IPrintSettings {
public:
    virtual ~IPrintSettings() = default;

    virtual PageMetrics GetPageMetrics() const = 0;
    virtual int GetOrientation() const = 0;
    // Sets the orientation (1 portrait, 2 landscape) and reads the metrics again.
    virtual void SetOrientation(int orientation) = 0;
    virtual bool IsNoPrinter() const = 0;
    virtual bool IsFloppyPrint() const = 0;

    // Whether this build can print at all (false until the printing module is linked).
    virtual bool CanPrint() const = 0;
    // The print command (57607) and the direct-print command (57608) of the document; the
    // document has already checked that the sheet has something to print.
    virtual bool Print(CKolajuDoc& doc, bool direct) = 0;
    // Whether the print setup command is enabled, and the command itself.
    virtual bool CanPrintSetup() const = 0;
    virtual bool PrintSetup() = 0;
    // The system's notice that a printer's settings changed.
    virtual void OnPrinterSettingsChanged() = 0;
};

// Whether page metrics are available: a printer is selected or floppy print mode is on, and
// the reported paper width is not 0.
bool HasPageMetrics(const IPrintSettings& settings);

class CNoPrinterSettings : public IPrintSettings {
public:
    PageMetrics GetPageMetrics() const override { return {}; }
    int GetOrientation() const override { return m_orientation; }
    void SetOrientation(int orientation) override { m_orientation = orientation; }
    bool IsNoPrinter() const override { return true; }
    bool IsFloppyPrint() const override { return false; }
    bool CanPrint() const override { return false; }
    bool Print(CKolajuDoc&, bool) override { return false; }
    bool CanPrintSetup() const override { return false; }
    bool PrintSetup() override { return false; }
    void OnPrinterSettingsChanged() override {}

private:
    int m_orientation = kOrientationLandscape;
};

using PrintSettingsFactory = std::function<std::unique_ptr<IPrintSettings>(CKolajuDoc&)>;

// Installs the factory that makes every new document's print settings (empty: the default).
void SetPrintSettingsFactory(PrintSettingsFactory factory);
std::unique_ptr<IPrintSettings> CreatePrintSettings(CKolajuDoc& doc);
