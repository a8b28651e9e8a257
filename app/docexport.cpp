// The export command.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "app/document.h"
#include "app/exportnames.h"
#include "app/ids.h"
#include "app/shell.h"

bool CKolajuDoc::OnFileExport(const std::function<bool(const std::string& path, int type, int dpi)>& exportImage)
{
    auto chosen = Shell().RunFileDialog(ExportDialogRequest(*this));
    if (!chosen || chosen->path.empty()) return false;
    RememberExportChoice(*chosen);
    struct stat st {};
    bool wasMissing = lstat(chosen->path.c_str(), &st) != 0 && errno == ENOENT;
    if (exportImage && exportImage(chosen->path, ExportTypeOf(*chosen), ExportDpiOf(*chosen))) return true;
    if (wasMissing) unlink(chosen->path.c_str());
    Message m = MakeMessage(sid::kFailedToSave);
    m.icon = MsgIcon::Error;
    Shell().ShowMessage(m);
    return false;
}
