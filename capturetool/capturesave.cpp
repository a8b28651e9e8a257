#include "capturetool/capturesave.h"

#include "app/paths.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "resources/strings.h"
#include "ui/picturepanels/capturefile.h"
#include "ui/picturepanels/panelsettings.h"
#include "ui/picturepanels/picturepanelids.h"

std::string CapturePhotoFolder(const std::string& userPictures)
{
    CRecentFolderList recent;
    recent.Load();
    for (const std::string& folder : recent.Folders())
        if (platform::IsFolder(platform::ExpandUserPath(folder))) return platform::ExpandUserPath(folder);
    if (!userPictures.empty() && platform::IsFolder(userPictures)) return userPictures;
    return platform::HomeFolder();
}

FileDialogRequest CaptureSaveRequest(const std::string& folder)
{
    std::uint32_t type;
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        type = ReadRegistryDword("Settings", "DefaultImageType", 1);
    }
    const std::string name =
        ProposeCaptureName(TodayForCapture(), [&folder](const std::string& n) { return IsCaptureNameTaken(folder, n); });
    FileDialogRequest request;
    request.save = true;
    request.title = LoadString(ppsid::kCaptureSaveTitle);
    request.folder = folder;
    request.fileName = JoinPath(folder, name);
    request.filters = ParseFilterText(LoadString(ppsid::kCaptureFilters));
    request.filterIndex = type == 2 ? 2 : 1;
    request.overwritePrompt = true;
    return request;
}

bool SaveCapturedPicture(const FileDialogResult& chosen, const std::uint8_t* block, std::size_t size)
{
    if (chosen.path.empty() ||
        !WriteCaptureFile(chosen.path, CaptureTypeFor(chosen.path, chosen.filterIndex), block, size))
        return false;
    const std::string folder = GetFolderPart(chosen.path);
    CRecentFolderList recent;
    recent.Load();
    if (recent.Add(folder)) recent.Save();
    SetLastUserFolder(folder);
    return true;
}
