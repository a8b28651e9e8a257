/*
 * Holds the state of the frame save dialog: the groups found in the "Frames" catalogue, the
 * selected index into them and the proposed name. The constructor fills the groups and restores
 * the last saved group. CanConfirm gates Confirm, which builds the target through TargetPath and
 * records the chosen group in the settings. NewGroup makes a folder below BaseDir2, and Fill then
 * rebuilds m_groups from scratch.
 */
#include "app/framesave.h"

#include <unistd.h>

#include "app/ids.h"
#include "app/paths.h"
#include "app/shell.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "resources/strings.h"

namespace {
// Rejected anywhere in a name, the path separators included, so a name such as "a/b" cannot reach
// a subfolder.
constexpr std::string_view kBadNameChars = "\"*/:<>?\\|";
}

CFrameSaveModel::CFrameSaveModel(const std::string& currentPath)
{
    Fill();
    std::string wanted;
    {
        // The guard is scoped to this block, so the settings root applies only to the reading.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        std::string last = LastFrameGroup();
        wanted = ReadRegistryString("Settings", "LastSavedFrameGroup", last.c_str(), 1024).value_or(last);
    }
    // The first group whose display name matches wins. With no match the first group stays
    // selected, and an empty list leaves -1.
    m_selected = m_groups.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].displayName == wanted) {
            m_selected = int(i);
            break;
        }
    PickFile(currentPath);
}

void CFrameSaveModel::Fill()
{
    m_groups.clear();
    CFilePathList list("Frames");
    for (const CFilePath& p : list) m_groups.push_back({p.GetDisplayName(), p.GetPath()});
}

void CFrameSaveModel::Select(int index) { m_selected = (index >= 0 && index < int(m_groups.size())) ? index : -1; }

void CFrameSaveModel::PickFile(const std::string& path)
{
    m_name = GetFileNamePart(path);
    RemoveExtension(m_name);
}

bool CFrameSaveModel::IsValidName(const std::string& name)
{
    // "." and ".." are refused as well, so joining the name never gives the group folder itself or
    // its parent.
    return !name.empty() && name.find_first_of(kBadNameChars) == std::string::npos && name != "." && name != "..";
}

std::string CFrameSaveModel::TargetPath() const
{
    if (m_selected < 0) return {};
    std::string path = JoinPath(m_groups[std::size_t(m_selected)].folder, m_name);
    SetDefaultExtension(path, ".BMP");
    return path;
}

bool CFrameSaveModel::CanConfirm() const
{
    if (m_selected < 0 || !IsValidName(m_name)) return false;
    std::string target = TargetPath();
    if (platform::IsFolder(target)) return false;
    // An existing file must be writable; a target that does not exist yet passes.
    return !platform::FileExists(target) || access(target.c_str(), W_OK) == 0;
}

std::optional<std::string> CFrameSaveModel::Confirm(IShell& shell)
{
    if (!CanConfirm()) return std::nullopt;
    std::string target = TargetPath();
    if (platform::FileExists(target)) {
        Message m = MakeMessage(sid::kFrameExists);
        m.titleId = sid::kFrameExistsTitle;
        m.buttons = MsgButtons::YesNo;
        m.icon = MsgIcon::Question;
        m.defaultButton = MsgResult::No;
        // Only an explicit Yes replaces the file. No is the default, and it keeps the dialog open
        // with nothing recorded.
        if (shell.ShowMessage(m) != MsgResult::Yes) return std::nullopt;
    }
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "LastSavedFrameGroup", m_groups[std::size_t(m_selected)].displayName);
    return target;
}

bool CFrameSaveModel::NewGroup(IShell& shell, const std::string& name)
{
    std::optional<std::string> base;
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        base = ReadRegistryString("Frames", "BaseDir2", nullptr, kMaxPathBytes + 1);
    }
    if (!base) {
        shell.Beep();
        return false;
    }
    // The name must stay one folder below BaseDir2.
    std::string folder = JoinPath(platform::ExpandUserPath(*base), name);
    if (!IsValidName(name) || !platform::MakeFolders(folder)) {
        shell.ShowMessage(MakeMessage(sid::kCannotMakeFolder));
        return false;
    }
    Fill();
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].folder == folder) m_selected = int(i);
    return true;
}
