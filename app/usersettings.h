// User settings of the application and document (current user, program root, "Settings").
#pragma once

#include <cstddef>
#include <string>

#include "app/shell.h"
#include "platform/hivestore.h"

// The folder the user last opened from or saved to (default ".").
std::string LastUserFolder();
void SetLastUserFolder(const std::string& folder);
// Records the folder part of path when it is an existing folder.
void RememberFolderOf(const std::string& path);

// The message telling the user about a problem of the settings store.
Message SettingsNoticeMessage(const platform::HiveNotice& notice);

// The holiday table the user chose last for calendars (a region code; empty when none was
// chosen, so that the locale decides).
std::string HolidayRegionSetting();
void SetHolidayRegionSetting(const std::string& code);

// The display name of the frame group chosen last (Settings\LastFrameGroup; a missing value
// reads as "" and is written back). The frame panel keeps at most kFramePanelGroupBytes of it;
// frame saving and the frame replacement program take up to kFrameGroupBytes.
inline constexpr std::size_t kFramePanelGroupBytes = 255;
inline constexpr std::size_t kFrameGroupBytes = 1023;
std::string LastFrameGroup(std::size_t maxBytes = kFrameGroupBytes);
// Stores group unless it is stored already.
void SetLastFrameGroup(const std::string& group);
