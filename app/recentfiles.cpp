/*
 * Mirrors the recent-file list between memory and the user settings. Load reads File1 to File4
 * under the program root, dropping empty entries and template-folder files. Add and Remove change
 * only the list in memory, and Save writes all four slots back.
 */
#include "app/recentfiles.h"

#include <algorithm>

#include "app/paths.h"
#include "app/templatefolder.h"
#include "platform/registry.h"

namespace {
constexpr const char* kKey = "Recent File List";
}

void CRecentFileList::Load()
{
    m_paths.clear();
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    for (std::size_t i = 1; i <= kSize; ++i) {
        auto path = ReadRegistryString(kKey, "File" + std::to_string(i), nullptr, kMaxPathBytes + 1);
        if (path && !path->empty() && !IsInTemplateFolder(*path)) m_paths.push_back(*path);
    }
}

void CRecentFileList::Save() const
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    for (std::size_t i = 0; i < kSize; ++i)
        WriteRegistryString(kKey, "File" + std::to_string(i + 1), i < m_paths.size() ? m_paths[i] : "");
}

void CRecentFileList::Add(const std::string& path)
{
    if (IsInTemplateFolder(path)) return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > kSize) m_paths.resize(kSize);
}

void CRecentFileList::Remove(std::size_t index)
{
    if (index < m_paths.size()) m_paths.erase(m_paths.begin() + std::ptrdiff_t(index));
}
