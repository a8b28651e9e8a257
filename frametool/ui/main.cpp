// qpxframe: replaces the decorative frames stored in the QPX-R70 printer.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "frametool/frametransfer.h"
#include "frametool/ui/qpxframedlg.h"
#include "frametool/ui/singleinstance.h"
#include "platform/hivestore.h"
#include "printerlink/linkhooks.h"
#include "resources/strings.h"

namespace {

// Messages of the link library: error boxes with no owner window.
class UnownedMessages final : public LinkMessages {
public:
    void ShowError(const std::string& caption, const std::string& text) override
    {
        QMessageBox::critical(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    }
};

// Settings problems, told once the event loop runs (they may be met on any thread).
void ShowSettingsNotice(const platform::HiveNotice& notice)
{
    QMetaObject::invokeMethod(
        qApp,
        [notice] {
            const bool aside = notice.kind == platform::HiveNotice::Kind::MovedAside;
            const std::string text = FormatText(LoadString("frametool", aside ? 20100 : 20101), {notice.path, notice.aside});
            QMessageBox::warning(nullptr, QString::fromStdString(LoadString("frametool", 103)), QString::fromStdString(text));
        },
        Qt::QueuedConnection);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("QPXFrame");
    QApplication::setDesktopFileName("org.kolaju.QPXFrame");
    platform::HiveStore::SetNoticeHandler(ShowSettingsNotice);

    SingleInstance instance("02c48a60-0c69-11d2-8a4b-00c04fd5e7bd");
    if (instance.AskRunningCopy()) return 0;
    instance.Listen();

    // The design also refuses the NEC PC-9801/9821 family by the type of drive A:; no such
    // machine runs Linux, so the program goes on.
    ConfigureFrameLink();
    UnownedMessages messages;
    SetLinkMessages(&messages);
    if (!IsPrinterModel("LPT1", "Orvo", "QPX-R70")) {
        // A port the user may not open is said as such: no printer check could succeed.
        std::string text = PortPermissionAdvice();
        if (text.empty()) text = LoadString("frametool", 108) + LoadString("frametool", 109);
        QMessageBox::critical(nullptr, QString::fromStdString(LoadString("frametool", 103)), QString::fromStdString(text));
        return 0;
    }

    CQPXFrameDlg dialog;
    QObject::connect(&instance, &SingleInstance::RaiseRequested, &dialog, [&dialog] {
        dialog.showNormal();
        dialog.raise();
        dialog.activateWindow();
    });
    QTimer::singleShot(0, &dialog, &CQPXFrameDlg::Initialize);
    dialog.exec();
    return 0;
}
