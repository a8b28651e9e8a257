// Saving the document: the definition file or, for frame-making documents, the frame picture;
// choosing the name.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "app/definitionfile.h"
#include "app/doctemplate.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/obj.h"
#include "app/objmanager.h"
#include "app/paths.h"
#include "app/shell.h"
#include "app/templatefolder.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "resources/strings.h"

namespace {

std::string DocumentExtension()
{
    std::string ext = GetDocString(DocString::FilterExt);
    // ".KJU" is used when the document strings give no extension.
    return ext.empty() ? ".KJU" : ext;
}
// A proposed name from the title is cut at the first of these characters.
constexpr std::string_view kBadNameChars = "\"*/:<>?\\|";

bool FileMissing(const std::string& path)
{
    struct stat st {};
    // Only ENOENT counts as missing; any other lstat error or a dangling link counts as present,
    // so the file is not deleted after a failed save.
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

bool CKolajuDoc::SaveDefinition(const std::string& path)
{
    CDefinitionWriter file;
    // Sheet and steps go into one buffer, and nothing touches the disk until Commit, so a failed
    // Save leaves the old file as it was.
    if (!m_sheet.Save(*m_objects, file) || !m_steps.Save(*m_objects, file)) return false;
    return file.Commit(path);
}

bool CKolajuDoc::SaveFramePicture(const std::string& path)
{
    // Needs an active object, which ActivateCurrentStep sets; the object's modified flag is
    // cleared only once its file is written.
    if (!m_pActiveObj || !m_pActiveObj->SaveFile(path)) return false;
    m_pActiveObj->SetModified(false);
    return true;
}

bool CKolajuDoc::OnSaveDocument(const std::string& path)
{
    bool wasMissing = FileMissing(path);
    bool ok = false;
    {
        WaitCursor wait(Shell());
        // An exception while saving counts as a failure, so the clean-up and the message below
        // still run.
        try {
            ok = m_frameMaking ? SaveFramePicture(path) : SaveDefinition(path);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (ok) {
        ClearModified();
        return true;
    }
    // A file that did not exist before the save is removed, so a failed save leaves no partial new
    // file.
    if (wasMissing) unlink(path.c_str());
    Message m = m_frameMaking ? MakeMessage(sid::kCannotSaveFrame, {path}) : MakeMessage(sid::kFailedToSave);
    m.icon = MsgIcon::Error;
    Shell().ShowMessage(m);
    return false;
}

bool CKolajuDoc::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    if (m_frameMaking) {
        // A frame-making document always asks through the frame dialog, starting from its path
        // name, and ignores path.
        auto chosen = Shell().RunFrameSaveDialog(GetPathName());
        if (!chosen) return false;
        target = *chosen;
    } else {
        // A document inside a template folder is never overwritten.
        if (!target.empty() && IsInTemplateFolder(target)) target.clear();
        if (target.empty()) {
            // A name is asked for when none was given or the given one lay in a template folder;
            // cancelling returns false with nothing saved.
            auto chosen = AskSaveName(replace);
            if (!chosen) return false;
            target = *chosen;
        }
    }
    if (!OnSaveDocument(target)) return false;
    if (m_frameMaking) {
        // A frame goes into a folder of frames, out of sight: say where it went.
        Message saved = MakeMessage(sid::kFrameSaved, {target});
        saved.icon = MsgIcon::Information;
        Shell().ShowMessage(saved);
    }
    // Without replace (saving a copy), the document keeps its own path name and title.
    if (replace) SetPathName(target);
    // Only definition saves set the folder that later name proposals start from; frame saves leave
    // it as it was.
    if (!m_frameMaking) RememberFolderOf(FullPath(target));
    return true;
}

std::optional<std::string> CKolajuDoc::AskSaveName(bool replace)
{
    FileDialogRequest request;
    request.save = true;
    request.title = LoadString(replace ? sid::kSaveAsTitle : sid::kSaveCopyTitle);
    std::string proposed = GetDefaultSaveName(replace);
    request.folder = GetFolderPart(proposed);
    request.fileName = proposed;
    request.filters = DocumentFilters(false);
    request.mustExist = true;
    request.overwritePrompt = true;
    // The dialog comes back until the user cancels or picks a place outside every template folder.
    for (;;) {
        auto chosen = Shell().RunFileDialog(request);
        if (!chosen || chosen->path.empty()) return std::nullopt;
        std::string target = chosen->path;
        // The chosen path is passed through SetDefaultExtension with the document extension before
        // the template-folder check.
        SetDefaultExtension(target, DocumentExtension());
        if (!IsInTemplateFolder(target)) return target;
        // Picked inside a template folder: ask again for a place of the user's own.
        Message m = MakeMessage(sid::kTemplateProtected);
        m.icon = MsgIcon::Warning;
        Shell().ShowMessage(m);
    }
}

std::string CKolajuDoc::GetDefaultSaveName(bool replace) const
{
    std::string name = GetPathName();
    if (replace && name.empty()) {
        name = GetTitle();
        // The title is cut at its first unsafe character: "Card: spring" becomes "Card", then
        // "Card.KJU".
        if (std::size_t bad = name.find_first_of(kBadNameChars); bad != std::string::npos) name.erase(bad);
        name += DocumentExtension();
    }
    std::string file = GetFileNamePart(name);
    std::string folder = LastUserFolder();
    // A document is never proposed into a template folder: the user's home takes its place.
    if (IsInTemplateFolder(folder.empty() ? "." : folder)) folder = platform::HomeFolder();
    if (platform::IsFolder(folder)) {
        AddTrailingBackslash(folder);
        return folder + file;
    }
    // Without a usable folder the proposal is relative to the working folder: "./" plus the file
    // name, or the whole name when it has no file part.
    return file.empty() ? name : "./" + file;
}

