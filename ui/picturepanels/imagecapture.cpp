// The select panel's capture button: the video frame memorised in the printer, saved as a
// picture file under a name made from today's date, then chosen like any other picture.
#include <QApplication>
#include <cstdlib>
#include <memory>

#include "app/document.h"
#include "app/paths.h"
#include "app/shell.h"
#include "capture/qpxcapture.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "resources/strings.h"
#include "ui/picturepanels/capturefile.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/picturepanelids.h"

namespace {

struct FreeBlock {
    void operator()(void* p) const { std::free(p); }
};

// The main window stays disabled while the capture library talks to the printer.
class DisabledWindow {
public:
    explicit DisabledWindow(QWidget* w) : m_window(w) { if (m_window) m_window->setEnabled(false); }
    ~DisabledWindow() { if (m_window) m_window->setEnabled(true); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    QWidget* m_window;
};

}  // namespace

bool CImageSelectDlg::Capture()
{
    IShell* shell = Shell();
    QWidget* mainWindow = window();
    std::unique_ptr<void, FreeBlock> block;
    {
        std::optional<WaitCursor> wait;
        if (shell) wait.emplace(*shell);
        DisabledWindow disabled(mainWindow);
        block.reset(captureSource ? captureSource(mainWindow) : GetQpxCaptureDIB("LPT1", mainWindow));
    }
    if (!block) return false;

    std::string folder;
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        folder = platform::ExpandUserPath(ReadRegistryString("Settings", "LastUserFolder", ".").value_or("."));
    }
    const FileDialogRequest request = CaptureSaveRequest(folder);
    std::optional<FileDialogResult> chosen = shell ? shell->RunFileDialog(request) : std::nullopt;
    if (!chosen || chosen->path.empty()) return false;

    const CaptureFileType as = CaptureTypeFor(chosen->path, chosen->filterIndex);
    const bool saved =
        WriteCaptureFile(chosen->path, as, static_cast<const std::uint8_t*>(block.get()), kQpxCaptureDIBSize);
    block.reset();
    if (!saved) {
        if (shell) shell->ShowMessage(MakeMessage(ppsid::kCannotSaveCapture));
        return false;
    }
    // The saved picture is shown among the others and chosen.
    OpenFolder(GetFolderPart(chosen->path));
    SelectQuietly(chosen->path);
    const bool loaded = ChoosePicture(chosen->path);
    ShowGuide(ppsid::kGuideChosen);
    return loaded;
}
