/*
 * Exports without windows. ExportDocumentToFile picks the output type from the extension, ensures
 * a QGuiApplication and opens the document with a shell that records messages instead of showing
 * them. It then repairs or rejects the sheet rectangle, checks the pixel size and hands off to
 * ExportImage. Any message recorded while opening fails the export, with those texts as the error.
 * ParseExportResolution turns the user's resolution word into the dpi argument.
 */
#include "content/exportcommand.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/document.h"
#include "app/paths.h"
#include "app/shell.h"
#include "content/contentids.h"
#include "imaging/sheetdraw.h"
#include "platform/fsutil.h"
#include "resources/strings.h"

namespace {

// A shell without windows that keeps the messages, so that a failure can be explained.
class CaptureShell : public NullShell {
public:
    MsgResult ShowMessage(const Message& m) override
    {
        // Returning the default button lets the document code continue as if the user had accepted
        // it.
        shown.push_back(m.text);
        return m.defaultButton;
    }
    std::vector<std::string> shown;
};

int OutputType(const std::string& path)
{
    // The comparison ignores case; 0 means unsupported, and the other numbers are the type passed
    // to ExportImage.
    if (EndsWithNoCase(path, ".bmp")) return 1;
    if (EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg")) return 2;
    if (EndsWithNoCase(path, ".png")) return 3;
    if (EndsWithNoCase(path, ".pdf")) return 4;
    return 0;
}

// Text is drawn by Qt's painter, which needs a GUI application; without a display the
// offscreen platform serves.
bool EnsureGuiApplication()
{
    // An existing application cannot be replaced, so a non-GUI one makes the export fail.
    if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Static because QGuiApplication requires argc and argv to stay valid for its whole lifetime.
    static int argc = 1;
    static char name[] = "kolaju";
    static char* argv[] = {name, nullptr};
    // Overwrite is 0, and offscreen is chosen only when there is no display and no platform was
    // named.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(argc, argv);
    return true;
}

}  // namespace

std::optional<int> ParseExportResolution(const std::string& text)
{
    if (EqualsNoCase(text, "screen")) return kScreenDpi;
    if (EqualsNoCase(text, "sheet")) return 0;
    // At most five digits keeps stoi in range. "0300" gives 300, "-5" fails the digit test and
    // "99999" fails the range check.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int dpi = std::stoi(text);
    if (dpi < 1 || dpi > kMaxExportDpi) return std::nullopt;
    return dpi;
}

bool ExportDocumentToFile(const std::string& documentPath, const std::string& outputPath, std::string& error, int dpi)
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
        if (!shell.shown.empty()) error += "\n" + shell.shown.back();
        return false;
    }
    // The window would have shown these (a picture that cannot be read): the sheet would miss it.
    if (!shell.shown.empty()) {
        for (const std::string& text : shell.shown) error += (error.empty() ? "" : "\n") + text;
        return false;
    }
    CRect sheet = doc.GetSheet().GetRect();
    // A reversed or null rectangle counts as no sheet; one is derived from the picture size when
    // the document has a picture.
    if (sheet.left > sheet.right || sheet.top > sheet.bottom || sheet.IsRectNull()) {
        const CSize picture = doc.GetSheet().GetPictureSize();
        if (picture.cx > 0 && picture.cy > 0) doc.GetSheet().SetRect(doc.ComputePictureSheet(picture.cx, picture.cy));
    }
    sheet = doc.GetSheet().GetRect();
    if (sheet.left > sheet.right || sheet.top > sheet.bottom || sheet.IsRectNull()) {
        error = FormatString(sid::kExportNoSheet, {documentPath});
        return false;
    }
    const CSize pixels = ExportPixelSize(doc.GetSheet(), dpi);
    if (pixels.cx <= 0 || pixels.cy <= 0) {
        // Width and height are inclusive and computed in long long for the message.
        const long long w = (long long)sheet.right - sheet.left + 1, h = (long long)sheet.bottom - sheet.top + 1;
        error = FormatString(sid::kExportSheetTooLarge, {documentPath, std::to_string(w), std::to_string(h)});
        return false;
    }
    if (!ExportImage(doc, outputPath, type, dpi)) {
        error = FormatString(sid::kExportWriteFailed, {outputPath});
        return false;
    }
    return true;
}
