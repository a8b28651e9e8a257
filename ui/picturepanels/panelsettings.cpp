/*
 * Reads and writes the recent image folders in the user's settings, keeps them newest first with a
 * folder and its trailing-separator form counted as one, and picks the first-run folders and the
 * frame group to show. Load fills the list from the entries Folder1 to Folder20. Add and Remove
 * change only the list in memory, so Save must follow for a change to be kept.
 */
#include "ui/picturepanels/panelsettings.h"

#include <algorithm>
#include <filesystem>

#include "app/paths.h"
#include "platform/registry.h"

namespace {

constexpr const char* kRecentSection = "Recent Image Folders";

// Entries are counted from one: EntryName(0) is "Folder1" and EntryName(19) is "Folder20".
std::string EntryName(std::size_t i) { return "Folder" + std::to_string(i + 1); }

std::string Normalised(std::string folder)
{
    RemoveTrailingBackslash(folder);
    return folder;
}

}  // namespace

std::vector<std::string> FirstRunImageFolders(const std::string& userPictures)
{
    std::vector<std::string> folders;
    std::error_code ec;
    // The error code stops filesystem errors from throwing: an unreadable or empty pictures folder
    // is not offered.
    if (!userPictures.empty() && std::filesystem::is_directory(userPictures, ec)
        && !std::filesystem::is_empty(userPictures, ec) && !ec)
        folders.push_back(userPictures);
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    auto samples = ReadRegistryString("Samples", "Folder", nullptr, kMaxPathBytes + 1);
    if (samples && !samples->empty() && std::filesystem::is_directory(*samples, ec)) folders.push_back(*samples);
    return folders;
}

void CRecentFolderList::Load()
{
    // Clearing first makes Load replace the list, not add to it. An empty entry leaves no gap, so
    // a Folder3 after an empty Folder2 becomes the second folder.
    m_folders.clear();
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    for (std::size_t i = 0; i < kSize; ++i) {
        auto folder = ReadRegistryString(kRecentSection, EntryName(i), nullptr, kMaxPathBytes + 1);
        if (folder && !folder->empty()) m_folders.push_back(*folder);
    }
}

void CRecentFolderList::Save() const
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    for (std::size_t i = 0; i < kSize; ++i) {
        // Entries past the end of the list get an empty string, so a shortened list leaves no old
        // folders behind.
        const std::string want = i < m_folders.size() ? m_folders[i] : std::string();
        // Each write replaces the settings file: leave entries that already hold the text.
        if (ReadRegistryString(kRecentSection, EntryName(i), nullptr, kMaxPathBytes + 1).value_or("") != want)
            WriteRegistryString(kRecentSection, EntryName(i), want);
    }
}

bool CRecentFolderList::Add(const std::string& folder)
{
    const std::string f = Normalised(folder);
    if (f.empty()) return false;
    // A folder already in front changes nothing, and false says nothing needs saving: with
    // "C:\Pics" in front, Add("C:\Pics\") returns false.
    if (!m_folders.empty() && Normalised(m_folders.front()) == f) return false;
    // Every matching form is removed before the normalised form is inserted, so each folder
    // appears once.
    Remove(f);
    m_folders.insert(m_folders.begin(), f);
    // The oldest entries are at the end, so resizing drops them and keeps at most kSize.
    if (m_folders.size() > kSize) m_folders.resize(kSize);
    return true;
}

bool CRecentFolderList::Remove(const std::string& folder)
{
    const std::string f = Normalised(folder);
    auto it = std::remove_if(m_folders.begin(), m_folders.end(), [&](const std::string& x) { return Normalised(x) == f; });
    if (it == m_folders.end()) return false;
    m_folders.erase(it, m_folders.end());
    return true;
}

int ChooseFrameGroup(const std::vector<std::string>& groups, const std::string& last)
{
    if (groups.empty()) return -1;
    auto it = std::find(groups.begin(), groups.end(), last);
    // A last group name that is no longer listed falls back to index 0.
    return it == groups.end() ? 0 : int(it - groups.begin());
}
