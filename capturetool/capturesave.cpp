/*
 * Chooses the folder the capture program starts in, and saves a captured block into a chosen file.
 * CapturePhotoFolder takes the first folder in the recent folder list that exists once expanded,
 * then the given pictures folder, then the home folder. SaveCapturedPicture writes the block with
 * the file type taken from the path and the dialog's filter index. Only after a successful write
 * does it add the file's folder to the recent list and record it as the last user folder, which is
 * the folder the next CapturePhotoFolder call finds.
 */
#include "capturetool/capturesave.h"

#include "app/paths.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "ui/picturepanels/capturefile.h"
#include "ui/picturepanels/panelsettings.h"

std::string CapturePhotoFolder(const std::string& userPictures)
{
    CRecentFolderList recent;
    recent.Load();
    for (const std::string& folder : recent.Folders())
        if (platform::IsFolder(platform::ExpandUserPath(folder))) return platform::ExpandUserPath(folder);
    // An empty or missing pictures folder falls through to the home folder, so the result is never
    // empty because of the desktop setting.
    if (!userPictures.empty() && platform::IsFolder(userPictures)) return userPictures;
    return platform::HomeFolder();
}

bool SaveCapturedPicture(const FileDialogResult& chosen, const std::uint8_t* block, std::size_t size)
{
    // An empty path or a failed write returns false before the recent list is loaded, so a failed
    // save leaves no trace in the settings.
    if (chosen.path.empty() ||
        !WriteCaptureFile(chosen.path, CaptureTypeFor(chosen.path, chosen.filterIndex), block, size))
        return false;
    const std::string folder = GetFolderPart(chosen.path);
    CRecentFolderList recent;
    recent.Load();
    // The list is written back only when Add reports a change.
    if (recent.Add(folder)) recent.Save();
    SetLastUserFolder(folder);
    return true;
}
