#include "content/exportcommand.h"

#include <QGuiApplication>
#include <cstdlib>

#include "app/document.h"
#include "app/paths.h"
#include "app/shell.h"
#include "content/contentids.h"
#include "platform/fsutil.h"
#include "resources/strings.h"

namespace {

// A shell without windows that keeps the last message, so that a failure can be explained.
class CaptureShell : public NullShell {
public:
    MsgResult ShowMessage(const Message& m) override
    {
        last = m.text;
        return m.defaultButton;
    }
    std::string last;
};

int OutputType(const std::string& path)
{
    if (EndsWithNoCase(path, ".bmp")) return 1;
    if (EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg")) return 2;
    if (EndsWithNoCase(path, ".png")) return 3;
    return 0;
}

// Text is drawn by Qt's painter, which needs a GUI application; without a display the
// offscreen platform serves.
bool EnsureGuiApplication()
{
    if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    static int argc = 1;
    static char name[] = "kolaju";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(argc, argv);
    return true;
}

}  // namespace

bool ExportDocumentToFile(const std::string& documentPath, const std::string& outputPath, std::string& error)
{
    error.clear();
    const int type = OutputType(outputPath);
    if (type == 0) {
        error = FormatString(sid::kExportUnknownType, {outputPath});
        return false;
    }
    if (!EnsureGuiApplication()) {
        error = LoadString(sid::kExportNoDisplay);
        return false;
    }
    CaptureShell shell;
    CKolajuDoc doc(shell);
    if (!platform::FileExists(documentPath) || !doc.OnOpenDocument(FullPath(documentPath))) {
        error = FormatString(sid::kExportOpenFailed, {documentPath});
        if (!shell.last.empty()) error += "\n" + shell.last;
        return false;
    }
    CRect sheet = doc.GetSheet().GetRect();
    if (sheet.left > sheet.right || sheet.top > sheet.bottom || sheet.IsRectNull()) {
        const CSize picture = doc.GetSheet().GetPictureSize();
        if (picture.cx > 0 && picture.cy > 0) doc.GetSheet().SetRect(doc.ComputePictureSheet(picture.cx, picture.cy));
    }
    sheet = doc.GetSheet().GetRect();
    if (sheet.left > sheet.right || sheet.top > sheet.bottom || sheet.IsRectNull()) {
        error = FormatString(sid::kExportNoSheet, {documentPath});
        return false;
    }
    if (!doc.ExportImage(outputPath, type)) {
        error = FormatString(sid::kExportWriteFailed, {outputPath});
        return false;
    }
    return true;
}
