/*
 * Reads and writes the user's settings under the program root of the current user's hive. Each
 * function opens its own scoped RegistryRootGuard and works on values of the Settings key.
 */
#include "app/usersettings.h"

#include "app/ids.h"
#include "app/paths.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

std::string LastUserFolder()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // When the read gives nothing, the result is ".".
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
    // Only a folder that exists is stored; otherwise the previous setting stays.
    if (platform::IsFolder(folder)) SetLastUserFolder(folder);
}

Message SettingsNoticeMessage(const platform::HiveNotice& notice)
{
    // Only the moved-aside notice names both paths; any other kind reports the settings as not
    // saved.
    if (notice.kind == platform::HiveNotice::Kind::MovedAside)
        return MakeMessage(sid::kSettingsMovedAside, {notice.path, notice.aside});
    return MakeMessage(sid::kSettingsNotSaved, {notice.path});
}

std::string HolidayRegionSetting()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // No default is written back: until the user chooses, the locale decides.
    return ReadRegistryString("Settings", "HolidayRegion", nullptr, 32).value_or("");
}

void SetHolidayRegionSetting(const std::string& code)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "HolidayRegion", code);
}

std::string LastFrameGroup(std::size_t maxBytes)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The byte limit follows the caller, so the frame panel can ask for fewer bytes than
    // kFrameGroupBytes.
    return ReadRegistryString("Settings", "LastFrameGroup", "", maxBytes + 1).value_or("");
}

void SetLastFrameGroup(const std::string& group)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // A missing value compares unequal to any group, so it gets written; an equal value is left
    // alone and nothing is written.
    if (ReadRegistryString("Settings", "LastFrameGroup", nullptr, kFrameGroupBytes + 1) != group)
        WriteRegistryString("Settings", "LastFrameGroup", group);
}
