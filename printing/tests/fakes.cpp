/*
 * Scripted printer system, print user interface and pattern object that let the printing code run
 * without a real print service or dialog. FakePrinterSystem answers device modes and page metrics
 * from its public fields. Each StartDoc appends a FakeJobRecord, which the returned FakeJob fills
 * in as the code under test starts a page, draws, ends or aborts, and the test then reads those
 * records. FakePrintUi drives the real dialog model, either through a script or by typing copies
 * and accepting, and its abort dialogs share one answer queue. PatternObj paints a fixed colour
 * layout so that turning and mirroring can be read back with PixelAt.
 */
#include "printing/tests/fakes.h"

#include "app/document.h"
#include "app/mapping.h"
#include "printing/printdlgmodel.h"

void PatternObj::Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view,
                      const CRect*, bool, bool, bool print)
{
    // Draws only into a print bitmap. On screen, or when marked empty, nothing is painted.
    if (!print || !target.dib || empty) return;
    // An empty place falls back to the whole sheet. The mapped rectangle has exclusive right and
    // bottom edges, hence the minus ones below.
    const CRect r = MapSheetRect(place.IsRectEmpty() ? sheet : place, sheet, view);
    const int midX = r.left + r.Width() / 2, midY = r.top + r.Height() / 2;
    // FillRect takes inclusive rectangles.
    target.dib->FillRect(CRect(r.left, r.top, midX - 1, r.bottom - 1), kPatternRed);
    target.dib->FillRect(CRect(midX, r.top, r.right - 1, r.bottom - 1), kPatternBlue);
    // Green is painted last so that it covers the top of the red half. For r = (0,0,200,100), red
    // fills columns 0 to 99, blue fills 100 to 199, and green fills columns 0 to 99 of rows 0 to
    // 49.
    target.dib->FillRect(CRect(r.left, r.top, midX - 1, midY - 1), kPatternGreen);
}

COLORREF PixelAt(const CPackedDIB& picture, int x, int y)
{
    // Rows hold three bytes per pixel in blue, green, red order, so the bytes are reversed into
    // RGB. x and y must lie inside the picture.
    const std::uint8_t* p = picture.RowFromTop(y) + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

std::optional<DeviceMode> FakePrinterSystem::GetDeviceMode(const std::string& name)
{
    for (const PrinterEntry& p : printers) {
        // An empty name picks the first default printer; any other name picks the first exact
        // match.
        if (name.empty() ? !p.isDefault : p.name != name) continue;
        DeviceMode mode;
        mode.deviceName = p.name;
        mode.driverName = p.driver;
        mode.carriesCopies = carriesCopies;
        // Every mode starts on paper key P at 306 dots per inch, so GetPaperName gives "Paper P".
        mode.paperKey = "P";
        mode.resolution = 306;
        return mode;
    }
    return std::nullopt;
}

std::string FakePrinterSystem::GetPaperName(const DeviceMode& mode)
{
    std::string name = mode.paperKey;
    name.insert(0, "Paper ");
    return name;
}

PageMetrics FakePrinterSystem::GetDeviceMetrics(const DeviceMode& mode)
{
    const auto paper = paperMetrics.find(mode.paperKey);
    // Metrics registered for the mode's paper key take precedence, and any other key uses the
    // shared default.
    const PageMetrics& m = paper == paperMetrics.end() ? metrics : paper->second;
    if (mode.orientation == kOrientationLandscape) return m;
    // Metrics are kept in landscape form, so every other orientation swaps the axes: {1687, 1204,
    // 1376, 1024, 166, 90} becomes {1204, 1687, 1024, 1376, 90, 166}.
    return {m.physicalHeight, m.physicalWidth, m.printableHeight, m.printableWidth, m.offsetY, m.offsetX};
}

namespace {

class FakeJob : public IPrintJob {
public:
    FakeJob(FakePrinterSystem& system, std::size_t index, CSize printable, bool failStart)
        : m_system(system), m_index(index), m_printable(printable), m_failStart(failStart)
    {
    }
    // Ids follow the record's position, starting at 100, and are reported only after EndDoc has
    // sent the job.
    int JobId() const override { return m_system.jobs[m_index].sent ? int(100 + m_index) : 0; }
    PrintError Error() const override { return m_system.refuse.value_or(PrintError{}); }
    bool StartPage() override { return m_started = !m_failStart; }
    CSize GetPrintableSize() const override { return m_printable; }
    bool DrawPicture(const CPackedDIB& picture, const CRect& dst) override
    {
        FakeJobRecord& r = Record();
        r.dst = dst;
        r.picture = {picture.Width(), picture.Height()};
        r.topLeft = PixelAt(picture, 0, 0);
        if (m_system.inspect) m_system.inspect(picture);
        return true;
    }
    // A page ends only if it started and the job was not aborted in the meantime.
    bool EndPage() override { return m_started && !Record().aborted; }
    // The job counts as sent exactly when no refusal is configured.
    bool EndDoc() override { return Record().sent = !m_system.refuse; }
    void AbortDoc() override { Record().aborted = true; }

private:
    // The record is looked up by index each time because a later StartDoc push_back can move the
    // records.
    FakeJobRecord& Record() { return m_system.jobs[m_index]; }
    FakePrinterSystem& m_system;
    std::size_t m_index;
    CSize m_printable;
    bool m_failStart;
    bool m_started = false;
};

class FakeAbortDialog : public IAbortDialog {
public:
    explicit FakeAbortDialog(std::deque<bool>& answers) : m_answers(answers) {}
    bool Continue() override
    {
        // Once the scripted answers run out, printing continues.
        if (m_answers.empty()) return true;
        bool go = m_answers.front();
        m_answers.pop_front();
        return go;
    }

private:
    // This is FakePrintUi's queue, so every abort dialog it creates consumes answers from the same
    // sequence.
    std::deque<bool>& m_answers;
};

}  // namespace

std::unique_ptr<IPrintJob> FakePrinterSystem::StartDoc(const DeviceMode& mode, const std::string& docName)
{
    // A failed start records no job.
    if (failStartDoc) return nullptr;
    jobs.push_back({mode, docName, {}, {}, 0, false, false});
    const PageMetrics m = GetDeviceMetrics(mode);
    // The job's printable size comes from the metrics already turned for the mode's orientation.
    return std::make_unique<FakeJob>(*this, jobs.size() - 1, CSize{m.printableWidth, m.printableHeight}, failStartPage);
}

bool FakePrintUi::RunPrintDialog(CPsPrint& settings, IShell& shell)
{
    ++dialogs;
    CPsPrintDlgModel dialog(settings, shell);
    dialog.Refresh();
    // A script replaces typing and accepting, so it must call Accept itself. accept still decides
    // the return value.
    if (script) {
        script(dialog, settings);
        return accept;
    }
    if (copies) dialog.SetCopies(*copies);
    if (accept) dialog.Accept();
    return accept;
}

std::unique_ptr<IAbortDialog> FakePrintUi::CreateAbortDialog(const std::string& docName)
{
    abortDialogs.push_back(docName);
    return std::make_unique<FakeAbortDialog>(abortAnswers);
}

PatternObj& AddPattern(CKolajuDoc& doc, const CRect& sheet, const CRect& place, std::vector<std::unique_ptr<CObj>>& owner)
{
    doc.GetSheet().SetRect(sheet);
    owner.push_back(std::make_unique<PatternObj>(&doc));
    // The owner vector keeps the object alive; the sheet receives only its address.
    auto& obj = static_cast<PatternObj&>(*owner.back());
    doc.GetSheet().AddPlace(place, &obj);
    return obj;
}
