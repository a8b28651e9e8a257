// The export command.
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "app/document.h"
#include "app/exportnames.h"
#include "app/ids.h"
#include "app/shell.h"

bool CKolajuDoc::OnFileExport(const std::function<bool(const std::string& path, int type, int dpi)>& exportImage)
{
    // A cancelled dialog or an empty path returns false without a message.
    auto chosen = Shell().RunFileDialog(ExportDialogRequest(*this));
    if (!chosen || chosen->path.empty()) return false;
    RememberExportChoice(*chosen);
    // The lost-file list is emptied before the export, so the report after success names only
    // files lost during this export.
    ForgetLostPictureFiles();
    struct stat st {};
    // Only a clear ENOENT counts as missing, so a failed export deletes a file only if the export
    // itself created it.
    bool wasMissing = lstat(chosen->path.c_str(), &st) != 0 && errno == ENOENT;
    if (exportImage && exportImage(chosen->path, ExportTypeOf(*chosen), ExportDpiOf(*chosen))) {
        ReportLostPictureFiles();
        return true;
    }
    if (wasMissing) unlink(chosen->path.c_str());
    Message m = MakeMessage(sid::kFailedToSave);
    m.icon = MsgIcon::Error;
    Shell().ShowMessage(m);
    return false;
}

void CKolajuDoc::NoteLostPictureFile(const std::string& path)
{
    // Each path is noted once, however often it is lost.
    if (std::find(m_lostPictureFiles.begin(), m_lostPictureFiles.end(), path) == m_lostPictureFiles.end())
        m_lostPictureFiles.push_back(path);
}

void CKolajuDoc::ReportLostPictureFiles()
{
    if (m_lostPictureFiles.empty()) return;
    std::string list;
    // Paths are joined with line feeds into one message, and the list is emptied so the next
    // report starts fresh.
    for (const std::string& path : m_lostPictureFiles) list += (list.empty() ? "" : "\n") + path;
    m_lostPictureFiles.clear();
    Shell().ShowMessage(MakeMessage(sid::kPictureFilesLost, {list}));
}
