// The export command. Kept apart from the rest of the document: ExportImage comes with the
// drawing layer, so only programs that link it pull this in.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "app/document.h"
#include "app/exportnames.h"
#include "app/ids.h"
#include "app/shell.h"

bool CKolajuDoc::OnFileExport()
{
    auto chosen = Shell().RunFileDialog(ExportDialogRequest(*this));
    if (!chosen || chosen->path.empty()) return false;
    RememberExportChoice(*chosen);
    struct stat st {};
    bool wasMissing = lstat(chosen->path.c_str(), &st) != 0 && errno == ENOENT;
    if (ExportImage(chosen->path, ExportTypeOf(*chosen), ExportDpiOf(*chosen))) return true;
    if (wasMissing) unlink(chosen->path.c_str());
    Message m = MakeMessage(sid::kFailedToSave);
    m.icon = MsgIcon::Error;
    Shell().ShowMessage(m);
    return false;
}
