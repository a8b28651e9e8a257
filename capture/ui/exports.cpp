// The exported functions: the capture with its message boxes and progress dialog.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "capture/captureconvert.h"
#include "capture/capturesession.h"
#include "capture/qpxcapture.h"
#include "printerlink/linkhooks.h"
#include "printerlink/ui/transferprogressdialog.h"
#include "resources/strings.h"

namespace {

using namespace capture;

// Connects the capture sequence to Qt: messages become modal boxes and progress goes to a
// TransferProgressDialog. As LinkMessages it also receives the link layer's errors and shows them
// unowned.
class WidgetCaptureUi final : public CaptureUi, public LinkMessages {
public:
    explicit WidgetCaptureUi(QWidget* window) : m_window(window) {}

    void ShowMessage(bool owned, const std::string& caption, const std::string& text) override
    {
        // An owned box is parented to the caller's window. The QPointer gives null if that window
        // has been destroyed, so the box then has no parent.
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                        QMessageBox::Ok, owned ? m_window.data() : nullptr);
        box.exec();
    }
    void ShowError(const std::string& caption, const std::string& text) override { ShowMessage(false, caption, text); }
    void OpenProgress() override
    {
        QWidget* owner = m_window.data();
        m_dialog = std::make_unique<TransferProgressDialog>(
            owner, QString::fromStdString(LoadString("capture", 14300)),
            QString::fromStdString(LoadString("capture", 14305)), TransferProgressDialog::CancelCloses::Yes, false,
            TransferProgressDialog::DisableOwner::No);  // the caller disables its window itself
        m_dialog->SetText(kTextStatus, QString::fromStdString(LoadString("capture", 14301)));
        m_dialog->ShowNow();
    }
    void SetProgressText(int control, const std::string& text) override
    {
        // Progress calls made before OpenProgress or after CloseProgress are ignored.
        if (m_dialog) m_dialog->SetText(control, QString::fromStdString(text));
    }
    void SetProgressBar(int control, int range, int position) override
    {
        if (m_dialog) m_dialog->SetBar(control, range, position);
    }
    void Repaint() override
    {
        if (m_dialog) m_dialog->repaint();
    }
    void PumpMessages() override { QApplication::processEvents(); }
    // Without a dialog there is nothing to cancel, so the capture continues.
    bool ContinueFlag() override { return !m_dialog || m_dialog->ContinueFlag(); }
    // Resetting the pointer destroys the dialog, so later progress calls are ignored.
    void CloseProgress() override { m_dialog.reset(); }

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<TransferProgressDialog> m_dialog;
};

// Runs one capture; the result copied into a block from malloc.
void* RunExport(const char* portName, QWidget* window, bool dib)
{
    // A caller without an application object of its own gets one for the call.
    std::unique_ptr<QApplication> app;
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "OrvoQpx";
    static char* argv[] = {name, nullptr};
    // The temporary application exists only when the caller has none, and it is destroyed when
    // this function returns.
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);

    WidgetCaptureUi ui(window);
    ConfigureCaptureLink();
    // The link's messages go through this UI for the whole capture, and the previous sink is
    // restored afterwards.
    LinkMessages* previous = SetLinkMessages(&ui);
    CQpxCapture capture(portName, ui);
    std::vector<std::uint8_t> block = capture.Capture([dib](const std::uint8_t* frame) {
        return PackPicture(dib ? MakeCaptureDIB(frame) : MakeCaptureBmp(frame));
    });
    SetLinkMessages(previous);
    // An empty result, from a failure or a cancel, becomes a null pointer.
    if (block.empty()) return nullptr;
    // The copy is made with malloc, so the caller frees it with free; if the allocation fails, the
    // caller gets null.
    void* result = std::malloc(block.size());
    if (result) std::memcpy(result, block.data(), block.size());
    return result;
}

}  // namespace

// Gives the four-bytes-per-pixel bitmap with the white-level gain.
void* GetQpxCaptureBmp(const char* portName, QWidget* window)
{
    return RunExport(portName, window, false);
}

// Gives the 24-bit bitmap from the floating-point conversion.
void* GetQpxCaptureDIB(const char* portName, QWidget* window)
{
    return RunExport(portName, window, true);
}
