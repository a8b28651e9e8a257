#include "app/usersettings.h"

#include "app/paths.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

std::string LastUserFolder()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    return ReadRegistryString("Settings", "LastUserFolder", ".", kMaxPathBytes + 1).value_or(".");
}

void SetLastUserFolder(const std::string& folder)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "LastUserFolder", folder);
}

void RememberFolderOf(const std::string& path)
{
    std::string folder = GetFolderPart(path);
    if (platform::IsFolder(folder)) SetLastUserFolder(folder);
}
